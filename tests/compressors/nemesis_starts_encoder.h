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
#include "compressors/nemesis_legacy_encoder.h"
#include "compressors/prefix_code.h"

namespace tesselor::compressors::legacy {
namespace nemesis_starts_detail {
// What this encoder shares with the legacy one (runs, codes, the table, the stream).
using namespace nemesis_detail;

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
