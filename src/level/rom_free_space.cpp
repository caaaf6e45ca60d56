#include "level/rom_free_space.h"

namespace tesselor {
namespace {

uint64_t AlignUp(uint64_t value, uint32_t alignment) {
  return (value + alignment - 1) & ~uint64_t(alignment - 1);
}

}  // namespace

RomFreeSpace::RomFreeSpace(std::span<const uint8_t> rom)
    : romSize_(static_cast<uint32_t>(rom.size())), next_(romSize_) {
  if (rom.empty()) return;
  const uint8_t last = rom.back();
  if (last != 0x00 && last != 0xFF) return;  // the image ends in data: grow it
  uint32_t dataEnd = romSize_;
  while (dataEnd > 0 && rom[dataEnd - 1] == last) --dataEnd;
  padding_ = last;
  if (romSize_ - dataEnd < kShortestPadding) return;
  next_ = static_cast<uint32_t>(AlignUp(uint64_t(dataEnd) + kGuard, 16));
  if (next_ > romSize_) next_ = romSize_;
}

std::optional<uint32_t> RomFreeSpace::Take(uint32_t size, uint32_t alignment, uint32_t limit) {
  const uint64_t at = AlignUp(next_, alignment);
  const uint64_t after = at + size;
  if (after > limit) return std::nullopt;
  next_ = static_cast<uint32_t>(after);
  if (next_ > end_) end_ = next_;
  return static_cast<uint32_t>(at);
}

void GrowImage(std::vector<uint8_t>& rom, const RomFreeSpace& space) {
  if (rom.size() < space.EndNeeded()) rom.resize(space.EndNeeded(), space.PaddingByte());
}

}  // namespace tesselor
