// The Enigma encoder. For a given incrementing start and literal value the stream is fixed up to
// the choice of packets: every word that equals the counter when it comes is taken by an
// incrementing packet (6 bits, and it moves the counter on), every other word but the literal is
// an inline value, so the mask and L follow, and the packets over the rest are chosen by a
// shortest-path search. A handful of likely starts and literals are tried and the smallest
// stream kept.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "compressors/bit_writer.h"
#include "compressors/enigma.h"

namespace tesselor::compressors {
namespace {

constexpr unsigned kMaxRepeat = 16;    // a packet's count field holds 1-16 words
constexpr unsigned kMaxList = 15;      // a list of 16 would read as the end packet
constexpr unsigned kShortPacket = 6;   // 00 cccc and 01 cccc
constexpr unsigned kInlinePacket = 7;  // 1mm cccc, before its inline values
constexpr std::size_t kIncrementTries = 8;
constexpr std::size_t kLiteralTries = 3;
constexpr std::size_t kWordValues = 65536;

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

std::vector<uint16_t> ReadWords(std::span<const uint8_t> bytes) {
  std::vector<uint16_t> words(bytes.size() / 2);
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = Read16BE(&bytes[2 * i]);
  return words;
}

// The words an incrementing counter starting at `start` takes, scanning once from the front.
std::vector<uint8_t> CounterCoverage(const std::vector<uint16_t>& words, uint16_t start) {
  std::vector<uint8_t> covered(words.size(), 0);
  uint16_t counter = start;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] != counter) continue;
    covered[i] = 1;
    ++counter;
  }
  return covered;
}

// Starting values whose counter would take the most words. The chain from a word at position p
// continues at the first later position holding that word + 1, so every chain length comes out
// of one backward pass.
std::vector<uint16_t> IncrementCandidates(const std::vector<uint16_t>& words) {
  constexpr std::size_t kUnseen = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> firstSeen(kWordValues, kUnseen);  // after the pass: first places
  std::vector<std::size_t> chain(words.size());
  for (std::size_t p = words.size(); p-- > 0;) {
    const std::size_t next = firstSeen[static_cast<uint16_t>(words[p] + 1)];
    chain[p] = 1 + (next == kUnseen ? 0 : chain[next]);
    firstSeen[words[p]] = p;
  }
  std::vector<std::size_t> starts;  // first positions, longest chain (then earliest) first
  for (std::size_t position : firstSeen) {
    if (position != kUnseen) starts.push_back(position);
  }
  const std::size_t kept = std::min(starts.size(), kIncrementTries);
  std::partial_sort(starts.begin(), starts.begin() + kept, starts.end(),
                    [&](std::size_t a, std::size_t b) {
                      return chain[a] != chain[b] ? chain[a] > chain[b] : a < b;
                    });
  starts.resize(kept);
  std::vector<uint16_t> candidates;
  for (std::size_t position : starts) candidates.push_back(words[position]);
  if (candidates.empty()) candidates.push_back(0);
  return candidates;
}

// The most frequent words the counter leaves, most frequent (then first seen) first.
std::vector<uint16_t> LiteralCandidates(const std::vector<uint16_t>& words,
                                        const std::vector<uint8_t>& covered) {
  struct Seen {
    uint32_t count = 0;
    std::size_t first = 0;
  };
  std::vector<Seen> seen(kWordValues);
  std::vector<std::size_t> firsts;  // where each value the counter leaves is first met
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (covered[i]) continue;
    Seen& entry = seen[words[i]];
    if (entry.count++ == 0) {
      entry.first = i;
      firsts.push_back(i);
    }
  }
  auto before = [&](std::size_t a, std::size_t b) {
    const Seen &x = seen[words[a]], &y = seen[words[b]];
    return x.count != y.count ? x.count > y.count : x.first < y.first;
  };
  const std::size_t kept = std::min(firsts.size(), kLiteralTries);
  std::partial_sort(firsts.begin(), firsts.begin() + kept, firsts.end(), before);
  std::vector<uint16_t> candidates;
  for (std::size_t i = 0; i < kept; ++i) candidates.push_back(words[firsts[i]]);
  if (candidates.empty()) candidates.push_back(0);
  return candidates;
}

unsigned BitWidth(unsigned value) {
  return std::max(1u, static_cast<unsigned>(std::bit_width(value)));
}

// The least value over a window [lo, hi] of at most 16 positions as the search slides it
// towards the start: lo falls by one at each step and hi never rises, until the window is reset.
// Of equal values the lowest position is kept, as the packet taking fewest words wins ties.
class WindowMinimum {
 public:
  void Reset() { head_ = tail_ = 0, next_ = kUnset; }

  // Slides the window to [lo, hi] (reset when lo > hi); `value` gives position j's value. The
  // least value and its position go to `least` and `at`; false for an empty window.
  template <typename Value>
  bool Slide(std::size_t lo, std::size_t hi, Value value, std::size_t& at, std::size_t& least) {
    if (lo > hi) {
      Reset();
      return false;
    }
    if (next_ == kUnset) next_ = hi + 1;
    // Newer positions enter at the tail; any kept value no smaller than theirs will never win.
    while (next_ > lo) {
      --next_;
      const std::size_t v = value(next_);
      while (tail_ != head_ && values_[(tail_ - 1) & kMask] >= v) --tail_;
      positions_[tail_ & kMask] = next_;
      values_[tail_ & kMask] = v;
      ++tail_;
    }
    while (head_ != tail_ && positions_[head_ & kMask] > hi) ++head_;
    at = positions_[head_ & kMask];
    least = values_[head_ & kMask];
    return true;
  }

 private:
  static constexpr std::size_t kUnset = std::numeric_limits<std::size_t>::max();
  static constexpr uint32_t kMask = 31;  // room for a window and one more
  std::array<std::size_t, kMask + 1> positions_{}, values_{};
  uint32_t head_ = 0, tail_ = 0;  // kept entries: head_ (farthest, least) .. tail_ - 1
  std::size_t next_ = kUnset;     // the lowest position entered so far
};

// Shortest packet sequence over the words for one choice of counter start and literal. Before
// the search, one backward pass measures at every word how far each kind of packet could run
// from it, so the search itself only compares costs.
class PacketSearch {
 public:
  PacketSearch(const std::vector<uint16_t>& words, const std::vector<uint8_t>& covered)
      : words_(words), covered_(covered) {}

  void Run(Plan& plan);

 private:
  // How many words from i on a packet of each kind could take (0: none starts at i); the runs
  // count the words that follow the value at i whether or not a run can start there.
  struct Reach {
    uint8_t counter, literal, list, repeat, up, down;
  };
  void ChooseMask(Plan& plan) const;
  void MeasureReach(const Plan& plan);
  // Slides the window of `packet` to [lo, hi] and, when `allowed`, offers that packet: `bits`
  // plus the window's least value, taking the words up to the window's best position. It
  // replaces the packet kept so far only when strictly cheaper. The sums are taken modulo 2^64,
  // so `bits` may be a list's header less an offset its values carry.
  template <typename Value>
  void Offer(std::size_t i, WindowMinimum& window, std::size_t lo, std::size_t hi, Value value,
             Packet packet, std::size_t bits, bool allowed, Plan& plan) {
    std::size_t at = 0, least = 0;
    if (!window.Slide(lo, hi, value, at, least) || !allowed) return;
    if (bits + least < cost_[i]) {
      cost_[i] = bits + least;
      plan.steps[i] = {packet, static_cast<uint8_t>(at - i)};
    }
  }

  const std::vector<uint16_t>& words_;
  const std::vector<uint8_t>& covered_;
  std::vector<Reach> reach_;
  std::vector<std::size_t> cost_;  // cost_[i]: fewest bits for words i..end
  WindowMinimum literals_, lists_, repeats_, ups_, downs_;
};

// The mask and L carry every word but the counter's and the literal's.
void PacketSearch::ChooseMask(Plan& plan) const {
  unsigned mask = 0, widest = 0;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    if (covered_[i] || words_[i] == plan.literal) continue;
    mask |= (words_[i] >> 11) & 0x1F;
    widest |= words_[i] & 0x7FF;
  }
  plan.flagMask = mask;
  plan.lowBits = BitWidth(widest);
}

void PacketSearch::MeasureReach(const Plan& plan) {
  const std::size_t n = words_.size();
  reach_.assign(n + 1, Reach{});
  auto extend = [](uint8_t next, std::size_t cap) {
    return static_cast<uint8_t>(std::min<std::size_t>(next + 1u, cap));
  };
  for (std::size_t i = n; i-- > 0;) {
    Reach& r = reach_[i];
    const Reach& next = reach_[i + 1];
    if (covered_[i]) {
      r.counter = extend(next.counter, kMaxRepeat);
      continue;
    }
    const uint16_t word = words_[i];
    if (word == plan.literal) r.literal = extend(next.literal, kMaxRepeat);
    // Runs of a value go on over any words the counter leaves, whether they fit inline or not.
    const bool more = i + 1 < n && !covered_[i + 1];
    const uint16_t following = more ? words_[i + 1] : 0;
    r.repeat = more && following == word ? extend(next.repeat, kMaxRepeat) : 1;
    r.up = more && following == static_cast<uint16_t>(word + 1) ? extend(next.up, kMaxRepeat) : 1;
    r.down =
        more && following == static_cast<uint16_t>(word - 1) ? extend(next.down, kMaxRepeat) : 1;
    // Words the mask and L can carry (literal words may happen to fit too) start inline packets.
    const unsigned flags = (word >> 11) & 0x1F, low = word & 0x7FF;
    if ((flags & ~plan.flagMask) == 0 && (low >> plan.lowBits) == 0) {
      r.list = extend(next.list, kMaxList);
    }
  }
}

void PacketSearch::Run(Plan& plan) {
  ChooseMask(plan);
  MeasureReach(plan);
  const std::size_t n = words_.size();
  const std::size_t inlineBits = std::popcount(plan.flagMask) + plan.lowBits;
  constexpr std::size_t kEndBits = 7;
  cost_.assign(n + 1, std::numeric_limits<std::size_t>::max());
  cost_[n] = kEndBits;
  plan.steps.assign(n, Step{Packet::kList, 1});
  for (WindowMinimum* window : {&literals_, &lists_, &repeats_, &ups_, &downs_}) window->Reset();
  const auto rest = [&](std::size_t j) { return cost_[j]; };
  // A list's cost grows by inlineBits a word: counted from the end, it is the same for all j.
  const auto restOfList = [&](std::size_t j) { return cost_[j] + j * inlineBits; };
  for (std::size_t i = n; i-- > 0;) {
    const Reach& r = reach_[i];
    if (r.counter) {  // counter words: one packet takes as many in a row as it can hold
      for (WindowMinimum* window : {&literals_, &lists_, &repeats_, &ups_, &downs_}) {
        window->Reset();
      }
      cost_[i] = kShortPacket + cost_[i + r.counter];
      plan.steps[i] = {Packet::kIncrement, r.counter};
      continue;
    }
    Offer(i, literals_, i + 1, i + r.literal, rest, Packet::kLiteral, kShortPacket, true, plan);
    // A list first, so a single word becomes a list, as the games' own data has it.
    Offer(i, lists_, i + 1, i + r.list, restOfList, Packet::kList, kInlinePacket - i * inlineBits,
          true, plan);
    // Runs start from an inline value; a run of one word costs what a list of one does, which
    // came first. Their windows slide on over words that cannot start one.
    const std::size_t runBits = kInlinePacket + inlineBits;
    const bool inlineStart = r.list != 0;
    Offer(i, repeats_, i + 2, i + r.repeat, rest, Packet::kRepeat, runBits, inlineStart, plan);
    Offer(i, ups_, i + 2, i + r.up, rest, Packet::kUp, runBits, inlineStart, plan);
    Offer(i, downs_, i + 2, i + r.down, rest, Packet::kDown, runBits, inlineStart, plan);
  }
  plan.bits = cost_[0];
}

void WriteInline(BitWriter& out, const Plan& plan, uint16_t word) {
  for (int bit = 4; bit >= 0; --bit) {
    if ((plan.flagMask >> bit) & 1) out.Write((word >> (11 + bit)) & 1u, 1);
  }
  out.Write(word & ((1u << plan.lowBits) - 1), plan.lowBits);
}

void WriteStream(const std::vector<uint16_t>& words, const Plan& plan,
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

}  // namespace

bool EncodeEnigma(std::span<const uint8_t> bytes, std::vector<uint8_t>& packed) {
  packed.clear();
  if (bytes.size() % 2 != 0) return false;
  const std::vector<uint16_t> words = ReadWords(bytes);
  Plan best, plan;
  for (uint16_t increment : IncrementCandidates(words)) {
    const std::vector<uint8_t> covered = CounterCoverage(words, increment);
    PacketSearch search(words, covered);
    for (uint16_t literal : LiteralCandidates(words, covered)) {
      plan.increment = increment;
      plan.literal = literal;
      search.Run(plan);
      if (plan.bits < best.bits) std::swap(best, plan);
    }
  }
  WriteStream(words, best, packed);
  return true;
}

}  // namespace tesselor::compressors
