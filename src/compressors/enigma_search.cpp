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

std::size_t RunSearch(const std::vector<uint16_t>& words, const std::vector<RunLengths>& runs,
                      const std::vector<uint8_t>& covered, LiteralSearch& search) {
  const std::size_t n = words.size();
  // The words whose coverage changed lie in [first, last); a new search changes them all.
  std::size_t first = 0, last = n;
  if (search.valid && search.covered.size() == n) {
    while (last > 0 && search.covered[last - 1] == covered[last - 1]) --last;
    if (last == 0) return search.bits;
    while (search.covered[first] == covered[first]) ++first;
  } else {
    search.cost.assign(n + 1, 0);
    search.cost[n] = kEndBits;
    search.steps.assign(n, Step{Packet::kList, 1});
  }
  search.covered = covered;
  search.valid = true;

  const std::size_t inlineBits = std::popcount(search.flagMask) + search.lowBits;
  const std::size_t runBits = kInlinePacket + inlineBits;
  // The word bits an inline value carries; other words need another packet.
  const unsigned carried = search.flagMask << 11 | ((1u << search.lowBits) - 1);
  const uint16_t literal = search.literal;
  // Plain pointers and local windows: the byte-sized steps written each turn could otherwise
  // alias them, and the compiler would reload them all.
  std::size_t* const cost = search.cost.data();
  Step* const steps = search.steps.data();
  const uint16_t* const word = words.data();
  const uint8_t* const taken = covered.data();
  const RunLengths* const runLengths = runs.data();
  WindowMinimum literals, lists, repeats, ups, downs;

  const std::size_t start = std::min(n, last + kWarmUp);
  unsigned counterRun = 0, literalRun = 0, listRun = 0;  // from word i + 1 on
  // The first word after i the counter takes, or the end, or a word 16 past i (runs stop at 16).
  std::size_t counterNext = start;
  while (counterNext < std::min(n, start + kMaxRepeat) && !taken[counterNext]) ++counterNext;
  std::size_t distance = 0, same = 0;  // from the old costs, and for how many words in a row
  for (std::size_t i = start; i-- > 0;) {
    std::size_t best = std::numeric_limits<std::size_t>::max();
    Step step{Packet::kList, 1};
    if (taken[i]) {  // counter words: one packet takes as many in a row as it can hold
      counterRun = std::min(counterRun + 1, kMaxRepeat);
      literalRun = listRun = 0;
      counterNext = i;
      best = kShortPacket + cost[i + counterRun];
      step = {Packet::kIncrement, static_cast<uint8_t>(counterRun)};
    } else {
      counterRun = 0;
      if (word[i] == literal) {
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
      const bool inlineStart = (word[i] & ~carried) == 0;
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
      const RunLengths r = runLengths[i];
      auto length = [room](uint8_t run) {
        return static_cast<unsigned>(std::min<std::size_t>(run, room));
      };
      OfferRun(i, repeats, length(r.repeat), Packet::kRepeat, runBits, inlineStart, cost, best,
               step);
      OfferRun(i, ups, length(r.up), Packet::kUp, runBits, inlineStart, cost, best, step);
      OfferRun(i, downs, length(r.down), Packet::kDown, runBits, inlineStart, cost, best, step);
    }
    if (i >= last) continue;  // warming up: the old cost stands
    if (i < first) {
      const std::size_t d = best - cost[i];
      same = d == distance ? same + 1 : 1;
      distance = d;
    }
    cost[i] = best;
    steps[i] = step;
    if (same == kSettled) {
      for (std::size_t j = 0; j < i; ++j) cost[j] += distance;
      break;
    }
  }
  search.bits = cost[0];
  return search.bits;
}

}  // namespace tesselor::compressors::enigma
