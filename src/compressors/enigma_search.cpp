#include "compressors/enigma_search.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tesselor::compressors::enigma {
namespace {

// Words a redone search runs through above the last changed one before it changes a cost: its
// run counts and windows come right within 16 words, and hold all of their words 16 later.
constexpr std::size_t kWarmUp = 48;
// Words in a row, all below the first changed one, whose new costs must lie one distance from
// the old before the rest is taken as settled: the 16 a packet reaches, and the 16 more the run
// counts of the words below them look at.
constexpr std::size_t kSettled = 32;

// The least cost over the positions a packet may end at, as the search moves towards the start.
// Each step adds the position just below the kept ones and may drop the farthest, so it never
// holds more than 16. Of equal costs the nearest position is kept, as the packet taking fewest
// words wins ties.
class WindowMinimum {
 public:
  void Reset() { head_ = tail_ = 0; }

  // Adds position `at` with cost `value` and drops the positions beyond `last` (>= at).
  void Slide(std::size_t at, std::size_t value, std::size_t last) {
    // A kept cost no smaller than the new one will never win again.
    while (tail_ != head_ && values_[(tail_ - 1) & kMask] >= value) --tail_;
    positions_[tail_ & kMask] = at;
    values_[tail_ & kMask] = value;
    ++tail_;
    while (positions_[head_ & kMask] > last) ++head_;
  }
  std::size_t Least() const { return values_[head_ & kMask]; }
  std::size_t At() const { return positions_[head_ & kMask]; }

 private:
  static constexpr uint32_t kMask = 31;  // room for a window and one more
  std::array<std::size_t, kMask + 1> positions_{}, values_{};
  uint32_t head_ = 0, tail_ = 0;  // kept entries: head_ (farthest, least) .. tail_ - 1
};

// Offers a run of `kind` from word i over up to `length` words (a run of one is a list, which
// was offered first). Its window slides on over words that cannot start a run.
inline void OfferRun(std::size_t i, WindowMinimum& window, unsigned length, Packet kind,
                     std::size_t bits, bool inlineStart, const std::size_t* cost, std::size_t& best,
                     Step& step) {
  if (length < 2) return;
  if (length == 2) window.Reset();  // a new run: the word after next had none
  window.Slide(i + 2, cost[i + 2], i + length);
  if (inlineStart && bits + window.Least() < best) {
    best = bits + window.Least();
    step = {kind, static_cast<uint8_t>(window.At() - i)};
  }
}

}  // namespace

std::vector<RunLengths> MeasureRuns(const std::vector<uint16_t>& words) {
  const std::size_t n = words.size();
  std::vector<RunLengths> runs(n);
  auto extend = [](uint8_t next) {
    return static_cast<uint8_t>(std::min<unsigned>(next + 1u, kMaxRepeat));
  };
  for (std::size_t i = n; i-- > 0;) {
    if (i + 1 == n) {
      runs[i] = {1, 1, 1};
      continue;
    }
    const uint16_t word = words[i], following = words[i + 1];
    const RunLengths& next = runs[i + 1];
    runs[i] = {following == word ? extend(next.repeat) : uint8_t{1},
               following == static_cast<uint16_t>(word + 1) ? extend(next.up) : uint8_t{1},
               following == static_cast<uint16_t>(word - 1) ? extend(next.down) : uint8_t{1}};
  }
  return runs;
}

namespace {

// Where a redone pass settled: below `at` every new cost is the old one plus `distance`
// (modulo 2^64), up to the next word whose coverage changed.
struct Settled {
  bool settled = false;
  std::size_t at = 0, distance = 0;
};

// One pass of the search from the end towards the start, over plain pointers and local windows:
// the byte-sized steps written each turn could otherwise alias them, and the compiler would
// reload them all.
class SearchPass {
 public:
  SearchPass(const std::vector<uint16_t>& words, const std::vector<RunLengths>& runs,
             const std::vector<uint8_t>& covered, LiteralSearch& search)
      : n_(words.size()),
        inlineBits_(std::popcount(search.flagMask) + search.lowBits),
        carried_(search.flagMask << 11 | ((1u << search.lowBits) - 1)),
        literal_(search.literal),
        cost_(search.cost.data()),
        steps_(search.steps.data()),
        words_(words.data()),
        taken_(covered.data()),
        runs_(runs.data()) {}

  // Searches from word `start` - 1 down, changing the costs and steps below `last` only (the
  // words from `last` on hold theirs already, and the pass runs over them to warm up). With
  // `before`, the coverage the costs were found for, it stops where they settle.
  Settled Run(std::size_t start, std::size_t last, const uint8_t* before);

 private:
  const std::size_t n_, inlineBits_;
  const unsigned carried_;  // the word bits an inline value carries
  const uint16_t literal_;
  std::size_t* const cost_;
  Step* const steps_;
  const uint16_t* const words_;
  const uint8_t* const taken_;
  const RunLengths* const runs_;
};

Settled SearchPass::Run(std::size_t start, std::size_t last, const uint8_t* before) {
  std::size_t* const cost = cost_;
  const std::size_t inlineBits = inlineBits_, runBits = kInlinePacket + inlineBits_;
  WindowMinimum literals, lists, repeats, ups, downs;
  unsigned counterRun = 0, literalRun = 0, listRun = 0;  // from word i + 1 on
  // The first word after i the counter takes, or the end, or a word 16 past i (runs stop at 16).
  std::size_t counterNext = start;
  while (counterNext < std::min(n_, start + kMaxRepeat) && !taken_[counterNext]) ++counterNext;
  std::size_t distance = 0, same = 0;  // from the old costs, and for how many words in a row
  for (std::size_t i = start; i-- > 0;) {
    std::size_t best = std::numeric_limits<std::size_t>::max();
    Step step{Packet::kList, 1};
    if (taken_[i]) {  // counter words: one packet takes as many in a row as it can hold
      counterRun = std::min(counterRun + 1, kMaxRepeat);
      literalRun = listRun = 0;
      counterNext = i;
      best = kShortPacket + cost[i + counterRun];
      step = {Packet::kIncrement, static_cast<uint8_t>(counterRun)};
    } else {
      counterRun = 0;
      const uint16_t word = words_[i];
      if (word == literal_) {
        literalRun = std::min(literalRun + 1, kMaxRepeat);
        if (literalRun == 1) literals.Reset();
        literals.Slide(i + 1, cost[i + 1], i + literalRun);
        best = kShortPacket + literals.Least();
        step = {Packet::kLiteral, static_cast<uint8_t>(literals.At() - i)};
      } else {
        literalRun = 0;
      }
      // A list first, so a single word becomes a list, as the games' own data has it. A list's
      // cost grows by inlineBits a word: counted from the end, it is the same for every
      // length, and the sums are taken modulo 2^64.
      const bool inlineStart = (word & ~carried_) == 0;
      if (inlineStart) {
        listRun = std::min(listRun + 1, kMaxList);
        if (listRun == 1) lists.Reset();
        lists.Slide(i + 1, cost[i + 1] + (i + 1) * inlineBits, i + listRun);
        const std::size_t bits = kInlinePacket - i * inlineBits + lists.Least();
        if (bits < best) {
          best = bits;
          step = {Packet::kList, static_cast<uint8_t>(lists.At() - i)};
        }
      } else {
        listRun = 0;
      }
      // Runs go on over any words the counter leaves, whether they fit inline or not.
      const std::size_t room = counterNext - i;
      const RunLengths r = runs_[i];
      auto length = [room](uint8_t run) {
        return static_cast<unsigned>(std::min<std::size_t>(run, room));
      };
      OfferRun(i, repeats, length(r.repeat), Packet::kRepeat, runBits, inlineStart, cost, best,
               step);
      OfferRun(i, ups, length(r.up), Packet::kUp, runBits, inlineStart, cost, best, step);
      OfferRun(i, downs, length(r.down), Packet::kDown, runBits, inlineStart, cost, best, step);
    }
    if (i >= last) continue;  // warming up: the cost stands
    if (before != nullptr) {
      if (before[i] != taken_[i]) {
        same = 0;  // settling counts only words below the changed ones
      } else {
        const std::size_t d = best - cost[i];
        same = same != 0 && d == distance ? same + 1 : 1;
        distance = d;
      }
    }
    cost[i] = best;
    steps_[i] = step;
    if (same == kSettled) return {true, i, distance};
  }
  return {};
}

}  // namespace

std::size_t RunSearch(const std::vector<uint16_t>& words, const std::vector<RunLengths>& runs,
                      const std::vector<uint8_t>& covered, LiteralSearch& search) {
  const std::size_t n = words.size();
  const bool redo = search.valid && search.covered.size() == n;
  // One past the highest word whose coverage changed; a new search changes them all.
  std::size_t last = n;
  if (redo) {
    while (last > 0 && search.covered[last - 1] == covered[last - 1]) --last;
    if (last == 0) return search.bits;
  } else {
    search.cost.assign(n + 1, 0);
    search.cost[n] = kEndBits;
    search.steps.assign(n, Step{Packet::kList, 1});
  }
  const uint8_t* const before = redo ? search.covered.data() : nullptr;
  SearchPass pass(words, runs, covered, search);
  // Each settled pass leaves the costs down to the next changed word as the old ones moved by
  // its distance; they are moved, and the next pass starts above that word.
  for (;;) {
    const Settled end = pass.Run(std::min(n, last + kWarmUp), last, before);
    if (!end.settled) break;
    std::size_t next = end.at;
    while (next > 0 && before[next - 1] == covered[next - 1]) --next;
    for (std::size_t j = next; j < end.at; ++j) search.cost[j] += end.distance;
    if (next == 0) break;
    last = next;
  }
  search.covered = covered;
  search.valid = true;
  search.bits = search.cost[0];
  return search.bits;
}

}  // namespace tesselor::compressors::enigma
