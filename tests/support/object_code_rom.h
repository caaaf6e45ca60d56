// Fixture images holding object code as the games lay it out: the object loop that calls
// through the object code pointer table, the table's entries, object routines with and without
// a routine dispatch, and sprite mappings. Only the bytes the editor reads are written; the rest
// of the image is zero.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tesselor::test {

class ObjectCodeRom {
 public:
  explicit ObjectCodeRom(std::size_t size) : bytes(size, 0) {}

  std::vector<uint8_t> bytes;

  void Word(uint32_t at, uint16_t value) {
    bytes.at(at) = static_cast<uint8_t>(value >> 8);
    bytes.at(at + 1) = static_cast<uint8_t>(value);
  }
  void Long(uint32_t at, uint32_t value) {
    Word(at, static_cast<uint16_t>(value >> 16));
    Word(at + 2, static_cast<uint16_t>(value));
  }
  // Words one after another from `at`; returns where the next would go.
  uint32_t Words(uint32_t at, std::initializer_list<uint16_t> words) {
    for (const uint16_t w : words) {
      Word(at, w);
      at += 2;
    }
    return at;
  }

  // add.w d0,d0; add.w d0,d0; movea.l table-4(pc,d0.w),a1; jsr (a1). The displacement is
  // counted from the extension word, at + 6.
  void ObjectLoop(uint32_t at, uint32_t table) {
    const int32_t displacement = int32_t(table) - 4 - int32_t(at + 6);
    Words(at, {0xD040, 0xD040, 0x227B, static_cast<uint16_t>(displacement & 0xFF), 0x4E91});
  }
  void Entry(uint32_t table, int id, uint32_t code) { Long(table + 4 * (id - 1), code); }

  // moveq #0,d0; move.b $24(a0),d0; move.w index(pc,d0.w),d1; jmp index(pc,d1.w), then the
  // routine index naming `first` as routine 0. Returns where the index ends.
  uint32_t Dispatch(uint32_t code, uint32_t first) {
    const uint32_t index = Words(code, {0x7000, 0x1028, 0x0024, 0x323B, 0x0006, 0x4EFB, 0x1002});
    Word(index, static_cast<uint16_t>(first - index));
    return index + 2;
  }
  // move.l #mappings,4(a0) / move.w #pattern,2(a0) / move.b #frame,$1A(a0); return the next.
  uint32_t SetMappings(uint32_t at, uint32_t mappings) {
    Words(at, {0x217C});
    Long(at + 2, mappings);
    return Words(at + 6, {0x0004});
  }
  uint32_t SetPattern(uint32_t at, uint16_t pattern) {
    return Words(at, {0x317C, pattern, 0x0002});
  }
  uint32_t SetFrame(uint32_t at, uint8_t frame) { return Words(at, {0x117C, frame, 0x001A}); }
  uint32_t Rts(uint32_t at) { return Words(at, {0x4E75}); }
  // addq.b #2,$24(a0): an instruction the scan passes over.
  uint32_t NextRoutine(uint32_t at) { return Words(at, {0x5428, 0x0024}); }
};

// Object code put into the free end of a 512 KB fixture image (0x7C000-0x7D100, zero before):
// object 1 shows one 8 x 8 piece at (-4, -4) of pattern 0x780 (video-memory byte 0xF000) on
// palette line 2; object 2 sets no appearance.
inline constexpr uint32_t kFixtureObjectCode = 0x7C000, kFixtureObjectMappings = 0x7D000;
inline void PutFixtureObjectCode(std::vector<uint8_t>& image) {
  constexpr uint32_t kLoop = kFixtureObjectCode + 0x100, kTable = kFixtureObjectCode + 0x140;
  ObjectCodeRom rom(0);
  rom.bytes = std::move(image);
  rom.ObjectLoop(kLoop, kTable);
  rom.Entry(kTable, 1, kFixtureObjectCode);
  rom.Rts(rom.SetMappings(rom.SetPattern(kFixtureObjectCode, 0x4780), kFixtureObjectMappings));
  rom.Entry(kTable, 2, kFixtureObjectCode + 0x40);
  rom.Rts(kFixtureObjectCode + 0x40);
  rom.Words(kFixtureObjectMappings, {0x0002});
  // count 1; y -4, 1 x 1, pattern word 0, x -4
  rom.bytes.at(kFixtureObjectMappings + 2) = 1;
  rom.bytes.at(kFixtureObjectMappings + 3) = 0xFC;
  rom.bytes.at(kFixtureObjectMappings + 7) = 0xFC;
  image = std::move(rom.bytes);
}

}  // namespace tesselor::test
