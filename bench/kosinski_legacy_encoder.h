// The Kosinski encoder the editor used before its optimal parse, kept for the benchmarks only:
// they set its sizes and times beside the current encoder's in the same run. A plain backward
// scan over the last 4,096 bytes, sped up by hash chains and by taking runs of one byte whole.
// At each position pos:
//  1. run: the number of bytes from pos on equal to the byte at pos (1-256, within the input);
//  2. copy: the longest earlier copy of at least `run` bytes (at most 256, within the input)
//     starting 1-4,096 bytes back and ending at or before pos; of equals, the nearest;
//  3. a copy that ends exactly at pos runs on while the bytes repeat (an overlapping copy);
//  4. with no copy, a run that continues the byte before pos is a copy from one back;
//  5. otherwise, or for a copy of one byte, or of two from further than 127 back: a literal,
//     then the rest of a run of three or more (all 256 if the run was cut there and goes on) as
//     a copy from one back;
//  6. copies of 2-5 bytes up to 127 back take the short form, others the long form, with a
//     count byte above 9 bytes;
//  7. the end command carries the offset of the last command.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "common/bytes.h"

namespace tesselor::bench {

namespace legacy_detail {

constexpr int kWindow = 4096;     // how far back the encoder looks
constexpr int kMaxLength = 256;   // longest copy a command can describe
constexpr int kShortReach = 127;  // the encoder uses the short form this far back only
constexpr int kShortMaxLength = 5;
constexpr int kMidMaxLength = 9;  // longest copy the long form holds without a count byte
constexpr std::size_t kLargestInput = 1 << 28;

// Collects descriptor bits and data bytes. The place of the next descriptor is reserved as soon
// as the current one fills, before the data bytes of the command that filled it.
struct KosinskiWriter {
  std::vector<uint8_t>& packed;
  std::size_t capacity;
  uint16_t bitWord = 0;
  int bitCount = 0;
  std::size_t descriptorPos = 0;
  bool overflow = false;

  KosinskiWriter(std::vector<uint8_t>& out, std::size_t cap) : packed(out), capacity(cap) {
    packed.clear();
    Reserve();  // the first descriptor
  }
  bool Reserve() {
    if (packed.size() > capacity || capacity - packed.size() < 2) {
      overflow = true;
      return false;
    }
    packed.push_back(0);
    packed.push_back(0);
    return true;
  }
  void PutBit(unsigned bit) {
    if (overflow) return;
    ++bitCount;
    if (bit) bitWord |= static_cast<uint16_t>(1u << (bitCount - 1));
    if (bitCount == 16) {
      Write16LE(&packed[descriptorPos], bitWord);
      descriptorPos = packed.size();
      Reserve();
      bitWord = 0;
      bitCount = 0;
    }
  }
  void PutByte(uint8_t byte) {
    if (packed.size() >= capacity) {
      overflow = true;
      return;
    }
    packed.push_back(byte);
  }
  void Finish() { Write16LE(&packed[descriptorPos], bitWord); }
};

inline void PutLiteral(KosinskiWriter& writer, uint8_t byte) {
  writer.PutBit(1);
  writer.PutByte(byte);
}

inline void PutMatch(KosinskiWriter& writer, int offset, int length) {
  writer.PutBit(0);
  const auto low = static_cast<uint8_t>(offset);
  const auto high = static_cast<uint8_t>((offset >> 5) & 0xF8);
  if (length <= kShortMaxLength && offset >= -kShortReach) {
    writer.PutBit(0);
    writer.PutBit(((length - 2) >> 1) & 1);
    writer.PutBit((length - 2) & 1);
    writer.PutByte(low);
  } else if (length <= kMidMaxLength) {
    writer.PutBit(1);
    writer.PutByte(low);
    writer.PutByte(static_cast<uint8_t>(high | ((length - 2) & 7)));
  } else {
    writer.PutBit(1);
    writer.PutByte(low);
    writer.PutByte(high);
    writer.PutByte(static_cast<uint8_t>(length - 1));
  }
}

inline void PutEnd(KosinskiWriter& writer, int lastOffset) {
  writer.PutBit(0);
  writer.PutBit(1);
  writer.PutByte(static_cast<uint8_t>(lastOffset));
  writer.PutByte(static_cast<uint8_t>((lastOffset >> 5) & 0xF8));
  writer.PutByte(0);
}

struct Match {
  int length = 0;      // 0 when there is no copy of at least two bytes
  int candidate = -1;  // where the copy starts
};

// Runs of equal bytes: for each position, where its run began and how many equal bytes follow
// from it (itself included).
struct Runs {
  std::vector<int> start;
  std::vector<int> length;
  explicit Runs(std::span<const uint8_t> in) : start(in.size()), length(in.size()) {
    for (std::size_t i = 0; i < in.size(); ++i) {
      start[i] = i > 0 && in[i - 1] == in[i] ? start[i - 1] : static_cast<int>(i);
    }
    for (std::size_t i = in.size(); i-- > 0;) {
      length[i] = i + 1 < in.size() && in[i + 1] == in[i] ? length[i + 1] + 1 : 1;
    }
  }
};

// Chains of earlier positions by a hash of their first two and of their first three bytes,
// newest first, so the nearest candidates are met first. The tables grow with the input, up to
// one head per two-byte value.
class MatchFinder {
 public:
  explicit MatchFinder(std::span<const uint8_t> input)
      : in_(input),
        runs_(input),
        bits2_(TableBits(input.size(), 16)),
        bits3_(TableBits(input.size(), 15)),
        head2_(std::size_t{1} << bits2_, -1),
        head3_(std::size_t{1} << bits3_, -1),
        prev2_(input.size(), -1),
        prev3_(input.size(), -1) {}

  int RunAt(int pos) const { return runs_.length[pos]; }

  // Adds every position below `pos` to the chains.
  void InsertBelow(int pos) {
    const int size = static_cast<int>(in_.size());
    for (; inserted_ < pos; ++inserted_) {
      const int p = inserted_;
      if (p + 1 < size) {
        const int key = Key2(p);
        prev2_[p] = head2_[key];
        head2_[key] = p;
      }
      if (p + 2 < size) {
        const int key = Key3(p);
        prev3_[p] = head3_[key];
        head3_[key] = p;
      }
    }
  }

  // The longest earlier copy of the bytes at `pos` (at most `cap` long) that starts at most
  // 4,096 bytes back and ends at or before `pos`; among copies of that length, the nearest.
  Match Find(int pos, int cap) const {
    const int lowest = std::max(0, pos - kWindow);
    if (cap >= 3) {
      const Match best = FindLong(pos, cap, lowest);
      if (best.length >= 3) return best;
    }
    // No copy of three: the nearest copy of two that ends at or before pos.
    if (cap >= 2) {
      const uint8_t* here = in_.data() + pos;
      int c = head2_[Key2(pos)];
      if (c >= 0 && c == pos - 1) c = prev2_[c];  // a copy must end at or before pos
      for (; c >= lowest; c = prev2_[c]) {
        if (in_[c] == here[0] && in_[c + 1] == here[1]) return {2, c};
      }
    }
    return {};
  }

 private:
  // The search state of one position: candidates are offered nearest first, and only a longer
  // copy replaces the best so far.
  struct Search {
    const uint8_t* in;
    int pos;
    int cap;
    Match best;
    bool Done() const { return best.length == cap; }
    // `known`: how many leading bytes are already known to match.
    void Offer(int c, int known = 0) {
      const int limit = std::min(cap, pos - c);  // the copy must end at or before pos
      const uint8_t* here = in + pos;
      if (limit <= best.length || in[c + best.length] != here[best.length]) return;
      const uint8_t* there = in + c;
      int length = std::min(known, limit);
      while (length < limit && there[length] == here[length]) ++length;
      if (length >= 3 && length > best.length) best = {length, c};
    }
  };

  Match FindLong(int pos, int cap, int lowest) const {
    Search search{in_.data(), pos, cap, {}};
    const int hereRun = runs_.length[pos];
    for (int c = head3_[Key3(pos)]; c >= lowest && !search.Done();) {
      if (hereRun >= 3 && in_[c] == in_[pos] && runs_.length[c] >= 3) {
        c = OfferRun(search, c, lowest);
      } else {
        search.Offer(c);
        c = prev3_[c];
      }
    }
    return search.best;
  }

  // The bytes at pos begin a run of hereRun equal bytes, and c, the nearest candidate left,
  // lies in an earlier run [s, e) of that byte, all of whose positions up to c are candidates
  // (each repeats three of the byte). Only three of them can give the best copy, and they are
  // offered nearest first:
  //  - from c down to e - hereRun + 1 the copy is cut by the run's end at e - candidate bytes
  //    and by the distance: longest, and then nearest, at one point;
  //  - e - hereRun ends its run exactly where the run at pos ends, and may go on matching;
  //  - below it every copy holds the whole run at pos and no more, cut by the distance only.
  // Returns the next candidate below the run.
  int OfferRun(Search& search, int c, int lowest) const {
    const int pos = search.pos;
    const int cap = search.cap;
    const int hereRun = runs_.length[pos];
    const int s = runs_.start[c];
    const int e = c + runs_.length[c];
    const int bottom = std::max(lowest, s);
    const int aligned = e - hereRun;
    // Both runs match for the shorter of their lengths.
    auto offer = [&](int candidate) { search.Offer(candidate, std::min(e - candidate, hereRun)); };
    if (c > aligned) {
      const int low = std::max(bottom, aligned + 1);
      const bool reachesCap = std::min(e, pos) - low >= cap;
      offer(reachesCap ? std::min(c, std::min(e, pos) - cap) : low);
    }
    if (!search.Done() && aligned >= bottom && aligned <= c) offer(aligned);
    const int high = std::min(c, aligned - 1);
    if (!search.Done() && high >= bottom) {
      const int whole = std::min(hereRun, cap);
      offer(pos - bottom >= whole ? std::min(high, pos - whole) : bottom);
    }
    return s >= lowest ? prev3_[s] : -1;
  }

  // A 16-bit table holds every two-byte value apart; the three-byte table stays at 15 bits,
  // which measures faster than 16 on full-size buffers (it stays in cache).
  static int TableBits(std::size_t size, int most) {
    int bits = 10;
    while (bits < most && (std::size_t{1} << bits) < size * 2) ++bits;
    return bits;
  }
  // Multiplying by an odd number mixes the bytes into the high bits that are kept.
  int Key2(int p) const {
    const uint32_t v = uint32_t{in_[p]} << 8 | in_[p + 1];
    return static_cast<int>(((v * 40503u) & 0xFFFF) >> (16 - bits2_));
  }
  int Key3(int p) const {
    const uint32_t v = uint32_t{in_[p]} << 16 | uint32_t{in_[p + 1]} << 8 | in_[p + 2];
    return static_cast<int>((v * 2654435761u) >> (32 - bits3_));
  }

  std::span<const uint8_t> in_;
  Runs runs_;
  int bits2_, bits3_;
  std::vector<int> head2_, head3_, prev2_, prev3_;
  int inserted_ = 0;
};

}  // namespace legacy_detail

inline bool EncodeKosinskiLegacy(std::span<const uint8_t> input, std::vector<uint8_t>& packed,
                                 std::size_t capacity) {
  using namespace legacy_detail;
  KosinskiWriter writer(packed, capacity);
  // Positions are ints; the games' buffers are at most 64 KB.
  if (input.size() > kLargestInput) {
    packed.clear();
    return false;
  }
  const int size = static_cast<int>(input.size());
  MatchFinder finder(input);
  int lastOffset = 0;
  int pos = 0;
  while (pos < size && !writer.overflow) {
    const int run = std::min(finder.RunAt(pos), kMaxLength);
    const int cap = std::min(kMaxLength, size - pos);
    finder.InsertBelow(pos);
    const Match match = finder.Find(pos, cap);
    bool haveOffset = false;
    int offset = 0;
    int length = run;
    if (match.length >= 2 && match.length >= run) {
      haveOffset = true;
      length = match.length;
      offset = match.candidate - pos;
      // A copy that ends right here may run on over the bytes it produces.
      if (offset == -length) {
        const int distance = length;
        while (length < cap && input[pos + length] == input[pos + length - distance]) ++length;
      }
    } else if (pos > 0 && input[pos - 1] == input[pos]) {
      haveOffset = true;
      offset = -1;  // the run continues the previous byte
    }
    if (!haveOffset || (length <= 2 && offset < -kShortReach) || length < 2) {
      // A literal; the rest of a fresh run then follows as a copy of it.
      const bool runCut =
          run == kMaxLength && pos + kMaxLength < size && input[pos + kMaxLength] == input[pos];
      PutLiteral(writer, input[pos]);
      ++pos;
      lastOffset = offset = -1;
      if (length <= 2) continue;
      if (!runCut) --length;
    }
    PutMatch(writer, offset, length);
    pos += length;
    lastOffset = offset;
  }
  if (!writer.overflow) PutEnd(writer, lastOffset);
  if (writer.overflow) {
    packed.clear();
    return false;
  }
  writer.Finish();
  return true;
}

}  // namespace tesselor::bench
