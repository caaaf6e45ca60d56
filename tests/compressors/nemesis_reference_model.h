// The size of the stream the best-known other Nemesis encoder writes, computed here from how it
// searches, for comparing sizes (its tie-breaking among equal counts is a guess):
//   - the nybbles are cut greedily into runs of at most 8, in plain and in XOR mode;
//   - the runs seen more than once are the candidate symbols; an optimal code of at most 8 bits
//     over the whole code space (package-merge) is made canonical by length, then count (most
//     first), nybble and run (longest first), moving a code that is all ones (up to 6 bits) or
//     111111 then zeros (7-8 bits), and the rest of its length, one bit longer, those past 8
//     bits going inline;
//   - a run without a code costs its best split into shorter coded runs of its nybble, or 13
//     bits inline;
//   - the symbols are dropped one at a time, either the least frequent or the one whose codes
//     and table entry cost least (13 bits a run when it has no code), and the smallest stream
//     of the four searches is kept.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace tesselor::testing {
namespace nemesis_model {

constexpr unsigned kSymbols = 16 * 8;
constexpr uint64_t kInline = 13;

// Symbol = nybble x 8 + run length - 1.
using Table = std::array<unsigned, kSymbols>;  // code length per symbol, 0 when none

// Optimal lengths of at most `limit` bits (Kraft sum at most 1) by package-merge, with each
// package carrying how many coins of each symbol it holds.
inline std::vector<unsigned> PackageMerge(const std::vector<uint64_t>& weights, unsigned limit) {
  const std::size_t n = weights.size();
  if (n == 1) return {1};
  struct Item {
    uint64_t weight;
    std::vector<unsigned> coins;
  };
  std::vector<Item> leaves;
  for (std::size_t i = 0; i < n; ++i) {
    Item leaf{weights[i], std::vector<unsigned>(n, 0)};
    leaf.coins[i] = 1;
    leaves.push_back(leaf);
  }
  std::stable_sort(leaves.begin(), leaves.end(),
                   [](const Item& a, const Item& b) { return a.weight < b.weight; });
  std::vector<Item> list = leaves;
  for (unsigned level = 1; level < limit; ++level) {
    std::vector<Item> packages;
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
      Item package{list[i].weight + list[i + 1].weight, list[i].coins};
      for (std::size_t s = 0; s < n; ++s) package.coins[s] += list[i + 1].coins[s];
      packages.push_back(package);
    }
    std::vector<Item> merged;
    std::merge(leaves.begin(), leaves.end(), packages.begin(), packages.end(),
               std::back_inserter(merged),
               [](const Item& a, const Item& b) { return a.weight < b.weight; });
    list = merged;
  }
  std::vector<unsigned> lengths(n, 0);
  for (std::size_t i = 0; i < 2 * n - 2; ++i) {
    for (std::size_t s = 0; s < n; ++s) lengths[s] += list[i].coins[s];
  }
  return lengths;
}

inline Table CanonicalWithShifts(const std::vector<unsigned>& symbols,
                                 const std::vector<unsigned>& lengths,
                                 const std::array<uint64_t, kSymbols>& counts) {
  std::vector<std::size_t> order(symbols.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const unsigned sa = symbols[a], sb = symbols[b];
    if (lengths[a] != lengths[b]) return lengths[a] < lengths[b];
    if (counts[sa] != counts[sb]) return counts[sa] > counts[sb];
    if (sa / 8 != sb / 8) return sa / 8 < sb / 8;
    return sa % 8 > sb % 8;
  });
  std::array<std::size_t, 9> perLength{};
  for (unsigned length : lengths) ++perLength[length];
  std::vector<unsigned> codeLengths;  // the codes handed out, in order
  std::size_t carry = 0;
  unsigned base = 0;
  for (unsigned length = 1; length <= 8; ++length) {
    std::size_t count = perLength[length] + carry;
    carry = 0;
    const unsigned ones = (1u << length) - 1;
    const unsigned barred = length <= 6 ? ones : ones & ~((1u << (length - 6)) - 1);
    for (std::size_t j = 0; j < count; ++j) {
      if (base + j == barred) {
        carry = count - j;
        count = j;
        break;
      }
      codeLengths.push_back(length);
    }
    base = static_cast<unsigned>((base + count) << 1);
  }
  Table table{};
  for (std::size_t i = 0; i < order.size() && i < codeLengths.size(); ++i)
    table[symbols[order[i]]] = codeLengths[i];
  return table;
}

inline uint64_t StreamBytes(const Table& table, const std::array<uint64_t, kSymbols>& counts) {
  uint64_t bits = 3 * 8;
  for (unsigned nybble = 0; nybble < 16; ++nybble) {
    bool selected = false;
    for (unsigned run = 1; run <= 8; ++run) {
      const unsigned s = nybble * 8 + run - 1;
      if (table[s]) {
        bits += (selected ? 0 : 8) + 16;
        selected = true;
      }
      if (!counts[s]) continue;
      uint64_t each = table[s];
      if (!each) {
        // The best split into shorter coded runs, else inline.
        std::array<uint64_t, 9> split{};
        for (unsigned m = 1; m <= run; ++m) {
          split[m] = std::numeric_limits<uint32_t>::max();
          for (unsigned k = 1; k <= m && k < run; ++k) {
            const unsigned part = table[nybble * 8 + k - 1];
            if (part) split[m] = std::min<uint64_t>(split[m], split[m - k] + part);
          }
        }
        each = std::min(kInline, split[run]);
      }
      bits += counts[s] * each;
    }
  }
  return (bits + 7) / 8;
}

enum class Drop { kLeastCount, kLeastCodedCost };

inline uint64_t SearchBytes(const std::array<uint64_t, kSymbols>& counts, Drop drop) {
  std::vector<unsigned> symbols;
  for (unsigned s = 0; s < kSymbols; ++s) {
    if (counts[s] > 1) symbols.push_back(s);
  }
  uint64_t best = StreamBytes(Table{}, counts);
  while (symbols.size() > 1) {
    std::vector<uint64_t> weights;
    for (unsigned s : symbols) weights.push_back(counts[s]);
    const Table table = CanonicalWithShifts(symbols, PackageMerge(weights, 8), counts);
    best = std::min(best, StreamBytes(table, counts));
    auto cost = [&](unsigned s) {
      return drop == Drop::kLeastCount ? counts[s]
             : table[s]                ? table[s] * counts[s] + 16
                                       : kInline * counts[s];
    };
    auto worst = std::min_element(symbols.begin(), symbols.end(), [&](unsigned a, unsigned b) {
      if (cost(a) != cost(b)) return cost(a) < cost(b);
      if (drop == Drop::kLeastCodedCost && (a % 8 + 1) * counts[a] != (b % 8 + 1) * counts[b])
        return (a % 8 + 1) * counts[a] > (b % 8 + 1) * counts[b];
      return a % 8 > b % 8;
    });
    symbols.erase(worst);
  }
  if (symbols.size() == 1) {
    Table table{};
    table[symbols[0]] = 1;
    best = std::min(best, StreamBytes(table, counts));
  }
  return best;
}

}  // namespace nemesis_model

inline std::size_t ReferenceNemesisBytes(std::span<const uint8_t> patterns) {
  using namespace nemesis_model;
  std::vector<uint8_t> bytes(patterns.begin(), patterns.end());
  bytes.resize((bytes.size() + 31) / 32 * 32, 0);
  uint64_t best = std::numeric_limits<uint64_t>::max();
  for (bool xorMode : {false, true}) {
    std::vector<uint8_t> coded = bytes;
    if (xorMode) {
      for (std::size_t i = 4; i < coded.size(); ++i) coded[i] = bytes[i] ^ bytes[i - 4];
    }
    std::array<uint64_t, kSymbols> counts{};
    unsigned nybble = 16, run = 0;
    for (uint8_t byte : coded) {
      for (unsigned value : {unsigned{byte} >> 4, unsigned{byte} & 15}) {
        if (value == nybble && run < 8) {
          ++run;
          continue;
        }
        if (run) ++counts[nybble * 8 + run - 1];
        nybble = value;
        run = 1;
      }
    }
    ++counts[nybble * 8 + run - 1];
    for (Drop drop : {Drop::kLeastCount, Drop::kLeastCodedCost})
      best = std::min(best, SearchBytes(counts, drop));
  }
  return static_cast<std::size_t>(best);
}

}  // namespace tesselor::testing
