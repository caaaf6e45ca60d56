// The Enigma encoder as it was before its search was made faster, kept as a reference: the
// current encoder must give the same streams, or smaller ones, and the benchmarks time both in
// the same run.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "common/bytes.h"
#include "compressors/bit_writer.h"

namespace tesselor::compressors::legacy {
namespace enigma_detail {

constexpr unsigned kMaxRepeat = 16;    // a packet's count field holds 1-16 words
constexpr unsigned kMaxList = 15;      // a list of 16 would read as the end packet
constexpr unsigned kShortPacket = 6;   // 00 cccc and 01 cccc
constexpr unsigned kInlinePacket = 7;  // 1mm cccc, before its inline values
constexpr std::size_t kIncrementTries = 8;
constexpr std::size_t kLiteralTries = 3;

enum class Packet : uint8_t { kIncrement, kLiteral, kRepeat, kUp, kDown, kList };

struct Step {
  Packet packet;
  uint8_t count;
};

struct Plan {
  uint16_t increment = 0;
  uint16_t literal = 0;
  unsigned flagMask = 0;
  unsigned lowBits = 1;
  std::size_t bits = std::numeric_limits<std::size_t>::max();
  std::vector<Step> steps;  // steps[i]: the packet that starts at word i (when one does)
};

inline std::vector<uint16_t> ReadWords(std::span<const uint8_t> bytes) {
  std::vector<uint16_t> words(bytes.size() / 2);
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = Read16BE(&bytes[2 * i]);
  return words;
}

// The words an incrementing counter starting at `start` takes, scanning once from the front.
inline std::vector<bool> CounterCoverage(const std::vector<uint16_t>& words, uint16_t start) {
  std::vector<bool> covered(words.size());
  uint16_t counter = start;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] != counter) continue;
    covered[i] = true;
    ++counter;
  }
  return covered;
}

// Starting values whose counter would take the most words. The chain from a word at position p
// continues at the first later position holding that word + 1, so every chain length comes out
// of one backward pass.
inline std::vector<uint16_t> IncrementCandidates(const std::vector<uint16_t>& words) {
  std::unordered_map<uint16_t, std::size_t> firstSeen;  // after the pass: each value's first place
  firstSeen.reserve(words.size());
  std::vector<std::size_t> chain(words.size());
  for (std::size_t p = words.size(); p-- > 0;) {
    auto next = firstSeen.find(static_cast<uint16_t>(words[p] + 1));
    chain[p] = 1 + (next == firstSeen.end() ? 0 : chain[next->second]);
    firstSeen[words[p]] = p;
  }
  std::vector<std::size_t> starts;  // first positions, longest chain (then earliest) first
  for (const auto& [value, position] : firstSeen) starts.push_back(position);
  std::sort(starts.begin(), starts.end(), [&](std::size_t a, std::size_t b) {
    return chain[a] != chain[b] ? chain[a] > chain[b] : a < b;
  });
  if (starts.size() > kIncrementTries) starts.resize(kIncrementTries);
  std::vector<uint16_t> candidates;
  for (std::size_t position : starts) candidates.push_back(words[position]);
  if (candidates.empty()) candidates.push_back(0);
  return candidates;
}

// The most frequent words the counter leaves, most frequent (then first seen) first.
inline std::vector<uint16_t> LiteralCandidates(const std::vector<uint16_t>& words,
                                               const std::vector<bool>& covered) {
  struct Seen {
    uint32_t count;
    std::size_t first;
  };
  std::unordered_map<uint16_t, Seen> seen;
  seen.reserve(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (covered[i]) continue;
    auto [entry, added] = seen.try_emplace(words[i], Seen{0, i});
    ++entry->second.count;
  }
  std::vector<Seen> ranked;
  for (const auto& [value, entry] : seen) ranked.push_back(entry);
  const std::size_t kept = std::min(ranked.size(), kLiteralTries);
  std::partial_sort(ranked.begin(), ranked.begin() + kept, ranked.end(),
                    [](const Seen& a, const Seen& b) {
                      return a.count != b.count ? a.count > b.count : a.first < b.first;
                    });
  std::vector<uint16_t> candidates;
  for (std::size_t i = 0; i < kept; ++i) candidates.push_back(words[ranked[i].first]);
  if (candidates.empty()) candidates.push_back(0);
  return candidates;
}

inline unsigned BitWidth(unsigned value) {
  return std::max(1u, static_cast<unsigned>(std::bit_width(value)));
}

// Shortest packet sequence over the words for one choice of counter start and literal.
class PacketSearch {
 public:
  PacketSearch(const std::vector<uint16_t>& words, const std::vector<bool>& covered, Plan& plan)
      : words_(words), covered_(covered), plan_(plan) {}

  void Run();

 private:
  // Words the mask and L must carry: all but the counter's and the literal's.
  bool MustInline(std::size_t i) const { return !covered_[i] && words_[i] != plan_.literal; }
  // Words that can be inline values: those, and literal words that happen to fit.
  bool Inline(std::size_t i) const {
    if (covered_[i]) return false;
    const unsigned flags = (words_[i] >> 11) & 0x1F, low = words_[i] & 0x7FF;
    return (flags & ~plan_.flagMask) == 0 && (low >> plan_.lowBits) == 0;
  }
  bool Free(std::size_t i) const { return !covered_[i]; }
  void Consider(std::size_t i, Packet packet, std::size_t count, std::size_t bits);
  void SequencesFrom(std::size_t i, std::size_t inlineBits);

  const std::vector<uint16_t>& words_;
  const std::vector<bool>& covered_;
  Plan& plan_;
  std::vector<std::size_t> cost_;  // cost_[i]: fewest bits for words i..end
};

inline void PacketSearch::Consider(std::size_t i, Packet packet, std::size_t count,
                                   std::size_t bits) {
  if (cost_[i + count] == std::numeric_limits<std::size_t>::max()) return;
  const std::size_t total = bits + cost_[i + count];
  if (total < cost_[i]) {
    cost_[i] = total;
    plan_.steps[i] = {packet, static_cast<uint8_t>(count)};
  }
}

// Inline packets starting at word i: a list first (so a single word becomes a list, as the
// games' own data has it), then the three runs of one inline value.
inline void PacketSearch::SequencesFrom(std::size_t i, std::size_t inlineBits) {
  const std::size_t n = words_.size();
  for (std::size_t k = 1; k <= kMaxList && i + k <= n && Inline(i + k - 1); ++k) {
    Consider(i, Packet::kList, k, kInlinePacket + k * inlineBits);
  }
  if (!Inline(i)) return;
  const uint16_t first = words_[i];
  constexpr std::array<std::pair<Packet, uint16_t>, 3> kRuns{
      {{Packet::kRepeat, 0}, {Packet::kUp, 1}, {Packet::kDown, 0xFFFF}}};
  for (auto [packet, step] : kRuns) {
    uint16_t expected = first;
    for (std::size_t k = 1; k <= kMaxRepeat && i + k <= n; ++k) {
      if (!Free(i + k - 1) || words_[i + k - 1] != expected) break;
      Consider(i, packet, k, kInlinePacket + inlineBits);
      expected = static_cast<uint16_t>(expected + step);
    }
  }
}

inline void PacketSearch::Run() {
  const std::size_t n = words_.size();
  unsigned mask = 0, widest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!MustInline(i)) continue;
    mask |= (words_[i] >> 11) & 0x1F;
    widest |= words_[i] & 0x7FF;
  }
  plan_.flagMask = mask;
  plan_.lowBits = BitWidth(widest);
  const std::size_t inlineBits = std::popcount(mask) + plan_.lowBits;

  constexpr std::size_t kEndBits = 7;
  cost_.assign(n + 1, std::numeric_limits<std::size_t>::max());
  cost_[n] = kEndBits;
  plan_.steps.assign(n, Step{Packet::kList, 1});
  for (std::size_t i = n; i-- > 0;) {
    if (covered_[i]) {  // counter words: one packet takes as many in a row as it can hold
      std::size_t k = 1;
      while (k < kMaxRepeat && i + k < n && covered_[i + k]) ++k;
      Consider(i, Packet::kIncrement, k, kShortPacket);
      continue;
    }
    if (words_[i] == plan_.literal) {
      for (std::size_t k = 1; k <= kMaxRepeat && i + k <= n; ++k) {
        if (covered_[i + k - 1] || words_[i + k - 1] != plan_.literal) break;
        Consider(i, Packet::kLiteral, k, kShortPacket);
      }
    }
    SequencesFrom(i, inlineBits);
  }
  plan_.bits = cost_[0];
}

inline void WriteInline(BitWriter& out, const Plan& plan, uint16_t word) {
  for (int bit = 4; bit >= 0; --bit) {
    if ((plan.flagMask >> bit) & 1) out.Write((word >> (11 + bit)) & 1u, 1);
  }
  out.Write(word & ((1u << plan.lowBits) - 1), plan.lowBits);
}

inline void WriteStream(const std::vector<uint16_t>& words, const Plan& plan,
                        std::vector<uint8_t>& packed) {
  packed.assign(6, 0);
  packed[0] = static_cast<uint8_t>(plan.lowBits);
  packed[1] = static_cast<uint8_t>(plan.flagMask);
  Write16BE(&packed[2], plan.increment);
  Write16BE(&packed[4], plan.literal);
  BitWriter out(packed);
  for (std::size_t i = 0; i < words.size();) {
    const Step step = plan.steps[i];
    const unsigned count = step.count;
    switch (step.packet) {
      case Packet::kIncrement:
        out.Write(0b00, 2);
        break;
      case Packet::kLiteral:
        out.Write(0b01, 2);
        break;
      case Packet::kRepeat:
        out.Write(0b100, 3);
        break;
      case Packet::kUp:
        out.Write(0b101, 3);
        break;
      case Packet::kDown:
        out.Write(0b110, 3);
        break;
      case Packet::kList:
        out.Write(0b111, 3);
        break;
    }
    out.Write(count - 1, 4);
    if (step.packet == Packet::kList) {
      for (unsigned k = 0; k < count; ++k) WriteInline(out, plan, words[i + k]);
    } else if (step.packet != Packet::kIncrement && step.packet != Packet::kLiteral) {
      WriteInline(out, plan, words[i]);
    }
    i += count;
  }
  out.Write(0b1111111, 7);
  out.Flush();
}

}  // namespace enigma_detail

inline bool EncodeEnigmaLegacy(std::span<const uint8_t> bytes, std::vector<uint8_t>& packed) {
  using namespace enigma_detail;
  packed.clear();
  if (bytes.size() % 2 != 0) return false;
  const std::vector<uint16_t> words = ReadWords(bytes);
  Plan best;
  for (uint16_t increment : IncrementCandidates(words)) {
    const std::vector<bool> covered = CounterCoverage(words, increment);
    for (uint16_t literal : LiteralCandidates(words, covered)) {
      Plan plan;
      plan.increment = increment;
      plan.literal = literal;
      PacketSearch(words, covered, plan).Run();
      if (plan.bits < best.bits) best = std::move(plan);
    }
  }
  WriteStream(words, best, packed);
  return true;
}

}  // namespace tesselor::compressors::legacy
