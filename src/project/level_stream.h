// A level's data of one kind as the ROM image holds it: the bytes the ROM readers find, where
// they are, and the allowances a project's file of it may differ by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tesselor::project {

enum class LevelKind : uint8_t {
  kPatterns,
  kBlocks,
  kChunks,
  kLayout,
  kBackground,  // a layout kept apart from the foreground (Sonic 1)
  kObjects,
  kRings,
  kPalette,
  kCollision,
  kStart,
};

const char* KindName(LevelKind kind);

enum class StreamForm : uint8_t {
  kWhole,         // a stream whose file may be padded with zeros
  kList,          // entries whose file may lack the end mark the build appends
  kConcatenated,  // may be several files laid one after another (palettes, starts)
};

struct LevelStream {
  int zone = 0;
  int act = -1;  // -1: the zone's, for every act
  int part = 0;  // one of several streams of a kind (Sonic 1's pattern cues): its number
  LevelKind kind = LevelKind::kPatterns;
  uint32_t address = 0;
  std::vector<uint8_t> bytes;  // a list's entries without the end mark
  StreamForm form = StreamForm::kWhole;
  std::vector<uint8_t> endMark;  // a list's end mark as the ROM has it
};

// "zone 3 act 1 objects", "zone 3 patterns", "zone 3 patterns 2" (a second part).
std::string StreamName(const LevelStream& stream);

}  // namespace tesselor::project
