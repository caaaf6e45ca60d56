// The earlier copies a Kosinski encoder can point at from each position: the longest copy within
// the whole 8,192-byte reach of the long form, and the longest within the 256 bytes of the
// short form. A command's cost depends only on its length and on which of the two reaches its
// copy lies in, so these two answers (each with one distance that gives it) are all an optimal
// parse needs: a copy of length m also gives every shorter length at the same distance.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tesselor::compressors {

constexpr int kKosinskiLongReach = 8192;  // the long form's offsets: -8,192 to -1
constexpr int kKosinskiShortReach = 256;  // the short form's offsets: -256 to -1
constexpr int kKosinskiMaxCopy = 256;     // the longest copy one command describes

struct KosinskiMatches {
  uint16_t farLength = 0;  // 0 when no earlier copy of two bytes lies within the long reach
  uint16_t farDistance = 0;
  uint16_t nearLength = 0;  // the same within the short reach
  uint16_t nearDistance = 0;
};

// Finds the matches of each position in turn, from the first. Positions go into a binary tree
// ordered by the (up to 256) bytes that follow them, one tree per leading byte pair, the newest
// position at the root and older ones below it. Searching for a new position walks down from
// the root and re-roots the tree at it, so the walk meets its candidates newest first and passes
// the nearest copy of every length; a node past the long reach ends the walk, as everything
// below it is older still.
class KosinskiMatchTree {
 public:
  explicit KosinskiMatchTree(std::span<const uint8_t> input);

  // The matches at `pos`, with copies no longer than `limit` bytes; `pos` must be one more than
  // the previous call's (starting from 0).
  KosinskiMatches Next(int pos, int limit);

 private:
  std::span<const uint8_t> in_;
  std::vector<int32_t> head_;  // newest position by leading byte pair, or -1
  // Children by position modulo the slot count, which exceeds the reach: a slot is reused only
  // after its position has left the reach.
  std::vector<int32_t> smaller_, larger_;
};

}  // namespace tesselor::compressors
