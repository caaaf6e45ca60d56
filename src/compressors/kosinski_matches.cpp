#include "compressors/kosinski_matches.h"

#include <algorithm>

namespace tesselor::compressors {
namespace {

constexpr int kSlots = 16384;  // a power of two above the long reach
constexpr int kSlotMask = kSlots - 1;
constexpr int32_t kNone = -1;

}  // namespace

KosinskiMatchTree::KosinskiMatchTree(std::span<const uint8_t> input)
    : in_(input), head_(65536, kNone), smaller_(kSlots, kNone), larger_(kSlots, kNone) {}

KosinskiMatches KosinskiMatchTree::Next(int pos, int limit) {
  KosinskiMatches found;
  const int size = static_cast<int>(in_.size());
  // A copy is at least two bytes, so the last byte neither has a match nor is one.
  if (pos + 1 >= size) return found;
  // The tree orders positions by at most this many bytes; positions equal that far are one.
  const int cap = std::min(kKosinskiMaxCopy, size - pos);
  const uint8_t* here = in_.data() + pos;
  const int key = here[0] << 8 | here[1];
  int32_t candidate = head_[key];
  head_[key] = pos;
  // Where the next candidate found smaller (larger) than pos hangs, and how many bytes every
  // candidate left on that side shares with pos.
  int32_t* smallerLink = &smaller_[pos & kSlotMask];
  int32_t* largerLink = &larger_[pos & kSlotMask];
  int smallerShared = 2, largerShared = 2;  // the tree's key is the leading byte pair
  while (candidate != kNone && pos - candidate <= kKosinskiLongReach) {
    const uint8_t* there = in_.data() + candidate;
    int length = std::min(smallerShared, largerShared);
    while (length < cap && there[length] == here[length]) ++length;
    const int distance = pos - candidate;
    const int usable = std::min(length, limit) >= 2 ? std::min(length, limit) : 0;
    if (usable > found.farLength) {
      found.farLength = static_cast<uint16_t>(usable);
      found.farDistance = static_cast<uint16_t>(distance);
    }
    if (distance <= kKosinskiShortReach && usable > found.nearLength) {
      found.nearLength = static_cast<uint16_t>(usable);
      found.nearDistance = static_cast<uint16_t>(distance);
    }
    const int slot = candidate & kSlotMask;
    if (length == cap) {
      // Equal as far as the tree looks: pos takes the candidate's place and its subtrees; the
      // candidate, older and no longer, is not needed again.
      *smallerLink = smaller_[slot];
      *largerLink = larger_[slot];
      return found;
    }
    // Everything the candidate has on pos's side stays to be searched; the other side does not.
    if (there[length] < here[length]) {
      *smallerLink = candidate;
      smallerLink = &larger_[slot];
      smallerShared = length;
      candidate = larger_[slot];
    } else {
      *largerLink = candidate;
      largerLink = &smaller_[slot];
      largerShared = length;
      candidate = smaller_[slot];
    }
  }
  *smallerLink = kNone;
  *largerLink = kNone;
  return found;
}

}  // namespace tesselor::compressors
