// The Nemesis encoder as it was before it judged codes by the whole data re-cut under them: the
// legacy search plus other run limits and symbol judgements. The current encoder's streams are
// never larger.
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <vector>

#include "common/bytes.h"
#include "compressors/bit_writer.h"
#include "compressors/nemesis.h"
#include "compressors/prefix_code.h"

namespace tesselor::compressors::legacy {
namespace nemesis_starts_detail {

constexpr unsigned kSymbols = 16 * 8;
constexpr unsigned kMaxRun = 8;
constexpr unsigned kMaxCodeLength = 8;
constexpr unsigned kEscapeLength = 6;
constexpr unsigned kInlineBits = 6 + 3 + 4;  // 111111, run length - 1, nybble
constexpr unsigned kRefinements = 8;

using Counts = std::array<uint64_t, kSymbols>;
using Lengths = std::array<uint8_t, kSymbols>;  // 0: sent inline

inline unsigned Symbol(unsigned nybble, unsigned run) {
  return nybble * kMaxRun + run - 1;
}

struct NybbleRun {
  uint8_t nybble;
  std::size_t length;  // any length; cut into pieces of 1-8 when coded
};

// The data's maximal runs of equal nybbles, after the row XOR transform in XOR mode.
inline std::vector<NybbleRun> MaximalRuns(std::span<const uint8_t> patterns,
                                          std::size_t patternCount, bool xorMode) {
  std::vector<NybbleRun> runs;
  uint32_t previous = 0;
  for (std::size_t row = 0; row < patternCount * 8; ++row) {
    uint8_t bytes[4] = {};
    for (std::size_t b = 0; b < 4; ++b) {
      std::size_t at = row * 4 + b;
      if (at < patterns.size()) bytes[b] = patterns[at];
    }
    uint32_t value = Read32BE(bytes);
    uint32_t coded = xorMode ? value ^ previous : value;
    previous = value;
    for (int shift = 28; shift >= 0; shift -= 4) {
      uint8_t nybble = static_cast<uint8_t>((coded >> shift) & 0xF);
      if (!runs.empty() && runs.back().nybble == nybble) {
        ++runs.back().length;
      } else {
        runs.push_back({nybble, 1});
      }
    }
  }
  return runs;
}

// Cuts a maximal run into pieces of 1-8 nybbles of least total cost; calls emit(piece length).
class RunCutter {
 public:
  template <typename Emit>
  uint64_t Cut(const NybbleRun& run, const Lengths& lengths, Emit emit) {
    best_.assign(run.length + 1, 0);
    choice_.assign(run.length + 1, 0);
    for (std::size_t r = 1; r <= run.length; ++r) {
      best_[r] = std::numeric_limits<uint64_t>::max();
      for (unsigned k = std::min<std::size_t>(kMaxRun, r); k >= 1; --k) {
        unsigned length = lengths[Symbol(run.nybble, k)];
        uint64_t cost = best_[r - k] + (length ? length : kInlineBits);
        if (cost < best_[r]) {
          best_[r] = cost;
          choice_[r] = static_cast<uint8_t>(k);
        }
      }
    }
    for (std::size_t r = run.length; r > 0; r -= choice_[r]) emit(choice_[r]);
    return best_[run.length];
  }

 private:
  std::vector<uint64_t> best_;
  std::vector<uint8_t> choice_;
};

inline std::size_t TableBytes(const Lengths& lengths) {
  std::size_t bytes = 1;  // the end marker
  for (unsigned nybble = 0; nybble < 16; ++nybble) {
    std::size_t entries = 0;
    for (unsigned run = 1; run <= kMaxRun; ++run) entries += lengths[Symbol(nybble, run)] != 0;
    if (entries) bytes += 1 + 2 * entries;
  }
  return bytes;
}

inline uint64_t StreamBytes(const Counts& counts, const Lengths& lengths) {
  uint64_t bits = 0;
  for (unsigned s = 0; s < kSymbols; ++s)
    bits += counts[s] * (lengths[s] ? lengths[s] : kInlineBits);
  return 2 + TableBytes(lengths) + (bits + 7) / 8;
}

// How a symbol's worth is judged when choosing which to send inline: by its two table bytes
// alone, or also by the selector byte its nybble needs while any of its runs has a code.
enum class TableCost { kEntries, kEntriesAndSelectors };

// The code for these counts: an optimal code over the used symbols, dropping to inline the
// symbol that saves least, and keeping the smallest stream met on the way.
inline Lengths ChooseCode(const Counts& counts, TableCost judge) {
  std::vector<unsigned> coded;
  for (unsigned s = 0; s < kSymbols; ++s) {
    if (counts[s]) coded.push_back(s);
  }
  Lengths best{};
  uint64_t bestBytes = StreamBytes(counts, best);
  while (!coded.empty()) {
    std::vector<uint64_t> weights;
    for (unsigned s : coded) weights.push_back(counts[s]);
    std::vector<uint8_t> found = LengthLimitedCodeLengths(weights, kMaxCodeLength, kEscapeLength);
    Lengths lengths{};
    for (std::size_t i = 0; i < coded.size(); ++i) lengths[coded[i]] = found[i];
    uint64_t bytes = StreamBytes(counts, lengths);
    if (bytes < bestBytes) {
      bestBytes = bytes;
      best = lengths;
    }
    std::array<unsigned, 16> perNybble{};
    for (unsigned s : coded) ++perNybble[s / kMaxRun];
    // Bits a symbol saves over inline runs, less its two table bytes (and the selector when it is
    // its nybble's last coded run).
    auto saving = [&](unsigned s) {
      const int64_t table =
          judge == TableCost::kEntriesAndSelectors && perNybble[s / kMaxRun] == 1 ? 24 : 16;
      return static_cast<int64_t>(counts[s] * (kInlineBits - lengths[s])) - table;
    };
    auto worst = std::min_element(coded.begin(), coded.end(),
                                  [&](unsigned a, unsigned b) { return saving(a) < saving(b); });
    coded.erase(worst);
  }
  return best;
}

struct Encoding {
  Lengths lengths{};
  uint64_t bytes = std::numeric_limits<uint64_t>::max();
};

// Counts the symbols when every run is cut by `lengths`, or with no code yet into pieces of at
// most `limit` nybbles, longest first.
inline uint64_t CountPieces(const std::vector<NybbleRun>& runs, const Lengths* lengths,
                            unsigned limit, Counts& counts) {
  counts.fill(0);
  RunCutter cutter;
  for (const NybbleRun& run : runs) {
    if (!lengths) {
      for (std::size_t left = run.length; left > 0; left -= std::min<std::size_t>(left, limit)) {
        ++counts[Symbol(run.nybble, static_cast<unsigned>(std::min<std::size_t>(left, limit)))];
      }
      continue;
    }
    cutter.Cut(run, *lengths, [&](unsigned k) { ++counts[Symbol(run.nybble, k)]; });
  }
  return lengths ? StreamBytes(counts, *lengths) : 0;
}

// One way to start the search: the longest piece of the first cut, and how symbols are judged.
struct Start {
  unsigned limit;
  TableCost judge;
};
// The first is the search as it always ran; the others win only with a smaller stream. Shorter
// first pieces and judging selectors too give fewer symbols, which pays on small sets of
// patterns, where the table is a large part of the stream.
constexpr Start kStarts[] = {{kMaxRun, TableCost::kEntries},
                             {kMaxRun, TableCost::kEntriesAndSelectors},
                             {4, TableCost::kEntriesAndSelectors},
                             {2, TableCost::kEntriesAndSelectors},
                             {1, TableCost::kEntriesAndSelectors}};
// Above this many patterns a table is too small a part of the stream for the other starts to pay
// for their time.
constexpr std::size_t kAllStartsUpTo = 64;

inline Encoding ChooseEncoding(const std::vector<NybbleRun>& runs, Start start) {
  Counts counts{};
  CountPieces(runs, nullptr, start.limit, counts);
  Encoding best;
  for (unsigned round = 0; round < kRefinements; ++round) {
    Lengths lengths = ChooseCode(counts, start.judge);
    const Counts cutBefore = counts;
    uint64_t bytes = CountPieces(runs, &lengths, start.limit, counts);
    if (bytes >= best.bytes) break;
    best = Encoding{lengths, bytes};
    // The same cut would choose the same code again, and no smaller stream.
    if (counts == cutBefore) break;
  }
  return best;
}

inline void WriteStream(std::size_t patternCount, bool xorMode, const std::vector<NybbleRun>& runs,
                        const Lengths& lengths, std::vector<uint8_t>& out) {
  const uint16_t header = static_cast<uint16_t>((xorMode ? 0x8000 : 0) | patternCount);
  out.assign(2, 0);
  Write16BE(out.data(), header);
  const std::vector<uint32_t> codes = CanonicalCodes(lengths);
  for (unsigned nybble = 0; nybble < 16; ++nybble) {
    bool selected = false;
    for (unsigned run = 1; run <= kMaxRun; ++run) {
      unsigned s = Symbol(nybble, run);
      if (!lengths[s]) continue;
      if (!selected) out.push_back(static_cast<uint8_t>(0x80 | nybble));
      selected = true;
      out.push_back(static_cast<uint8_t>((run - 1) << 4 | lengths[s]));
      out.push_back(static_cast<uint8_t>(codes[s]));
    }
  }
  out.push_back(0xFF);
  BitWriter bits(out);
  RunCutter cutter;
  for (const NybbleRun& run : runs) {
    cutter.Cut(run, lengths, [&](unsigned k) {
      unsigned s = Symbol(run.nybble, k);
      if (lengths[s]) {
        bits.Write(codes[s], lengths[s]);
      } else {
        bits.Write(0x3F, 6);
        bits.Write(k - 1, 3);
        bits.Write(run.nybble, 4);
      }
    });
  }
  bits.Flush();
}

// The smallest encoding of the patterns in one mode, over the starts worth trying.
inline Encoding BestInMode(const std::vector<NybbleRun>& runs, std::size_t patternCount) {
  Encoding best;
  for (const Start& start : kStarts) {
    Encoding encoding = ChooseEncoding(runs, start);
    if (encoding.bytes < best.bytes) best = encoding;
    if (patternCount > kAllStartsUpTo) break;
  }
  return best;
}

}  // namespace nemesis_starts_detail

inline bool EncodeNemesisStarts(std::span<const uint8_t> patterns, std::vector<uint8_t>& packed,
                                NemesisMode mode) {
  using namespace nemesis_starts_detail;
  packed.clear();
  const std::size_t patternCount =
      (patterns.size() + kNemesisPatternBytes - 1) / kNemesisPatternBytes;
  if (patternCount == 0 || patternCount > kNemesisMaxPatterns) return false;
  // Plain mode first: XOR mode is kept only when strictly smaller.
  bool bestXor = false;
  std::vector<NybbleRun> bestRuns;
  Encoding best;
  for (bool xorMode : {false, true}) {
    if (mode == (xorMode ? NemesisMode::kPlain : NemesisMode::kXor)) continue;
    std::vector<NybbleRun> runs = MaximalRuns(patterns, patternCount, xorMode);
    const Encoding encoding = BestInMode(runs, patternCount);
    if (encoding.bytes < best.bytes) {
      best = encoding;
      bestXor = xorMode;
      bestRuns = std::move(runs);
    }
  }
  WriteStream(patternCount, bestXor, bestRuns, best.lengths, packed);
  return true;
}

}  // namespace tesselor::compressors::legacy
