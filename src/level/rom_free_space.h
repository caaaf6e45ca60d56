// Where data that no longer fits in its old place can go in a cartridge image. The games' images
// end in a run of padding (all 0xFF or all 0x00 bytes) after the last of their data; moved data
// goes there first, and past the end of the image, growing it, when the padding is used up.
// Nothing else is ever taken: the image's code and data, and the hacks' own, stay where they are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tesselor {

class RomFreeSpace {
 public:
  // Bytes left between the last data byte and the first byte handed out, so that a terminator
  // made of padding-like bytes (an object list's FFFF, a stream's trailing zeros) is never
  // mistaken for free space.
  static constexpr uint32_t kGuard = 16;
  // A padding run shorter than this is not taken for free space.
  static constexpr uint32_t kShortestPadding = 256;
  // The 68000's cartridge space without a bank mapper: 4 MB.
  static constexpr uint32_t kLargestImage = 0x400000;

  // Finds the padding at the end of `rom`; the image is not changed.
  explicit RomFreeSpace(std::span<const uint8_t> rom);

  // An address for `size` bytes at a multiple of `alignment` (a power of two), never handed out
  // before, whose last byte lies below `limit` (what the pointer to it can reach); null, taking
  // nothing, when no such place is left. Past `OriginalSize()` the image must grow to
  // `EndNeeded()`.
  std::optional<uint32_t> Take(uint32_t size, uint32_t alignment = 2,
                               uint32_t limit = kLargestImage);

  uint32_t OriginalSize() const { return romSize_; }
  // The image size that everything handed out needs: at least the original size.
  uint32_t EndNeeded() const { return end_ > romSize_ ? end_ : romSize_; }
  // The byte the padding is made of (0xFF when the image ends in data).
  uint8_t PaddingByte() const { return padding_; }

 private:
  uint32_t romSize_;
  uint32_t next_;  // the first byte not yet handed out
  uint32_t end_ = 0;
  uint8_t padding_ = 0xFF;
};

// Grows `rom` to `size` bytes with the padding byte; nothing when it is that large already.
void GrowImage(std::vector<uint8_t>& rom, const RomFreeSpace& space);

}  // namespace tesselor
