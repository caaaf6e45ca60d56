// The Enigma encoder's packet search: for one counter start, literal, mask and L, the shortest
// packet sequence over the words, found from the end towards the start. The encoder tries
// several counter starts with the same few literals; consecutive starts often leave the
// counter almost the same words, so a search is kept per literal and redone only where the
// counter's words changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace tesselor::compressors::enigma {

constexpr unsigned kMaxRepeat = 16;    // a packet's count field holds 1-16 words
constexpr unsigned kMaxList = 15;      // a list of 16 would read as the end packet
constexpr unsigned kShortPacket = 6;   // 00 cccc and 01 cccc
constexpr unsigned kInlinePacket = 7;  // 1mm cccc, before its inline values
constexpr unsigned kEndBits = 7;       // 111 1111

enum class Packet : uint8_t { kIncrement, kLiteral, kRepeat, kUp, kDown, kList };

struct Step {
  Packet packet;
  uint8_t count;
};

// How many words from each word on a run of each kind could take (1-16), over all the words.
// A word the counter takes ends a run; the search cuts these lengths there.
struct RunLengths {
  uint8_t repeat, up, down;
};
std::vector<RunLengths> MeasureRuns(const std::vector<uint16_t>& words);

// One literal's search and what it found, for the counter words it last ran with.
struct LiteralSearch {
  uint16_t literal = 0;
  unsigned flagMask = 0;
  unsigned lowBits = 1;
  bool valid = false;  // cost and steps hold a finished search with these values
  std::size_t bits = std::numeric_limits<std::size_t>::max();
  std::vector<uint8_t> covered;   // covered[i]: the counter takes word i
  std::vector<std::size_t> cost;  // cost[i]: fewest bits for words i..end
  std::vector<Step> steps;        // steps[i]: the packet that starts at word i (when one does)
};

// Brings `search` up to date for the counter words `covered` and returns its stream's bit
// count. A valid search is redone only from the last word whose coverage changed down to where
// its costs settle at a constant distance from the old ones: below that every choice is the
// same, so the old choices stand and their costs move by that distance, down to the next
// changed word, where the search starts again.
std::size_t RunSearch(const std::vector<uint16_t>& words, const std::vector<RunLengths>& runs,
                      const std::vector<uint8_t>& covered, LiteralSearch& search);

}  // namespace tesselor::compressors::enigma
