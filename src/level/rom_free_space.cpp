#include "level/rom_free_space.h"

#include <array>
#include <cstring>

namespace tesselor {
namespace {

// The padding is passed over a piece at a time (the library's comparison is many times faster
// than a loop over bytes), as a save looks for it once per writer and a large hack's image
// can end in megabytes of it.
constexpr std::size_t kScanPiece = 4096;

// How many bytes before `end` are all `fill`.
uint32_t PaddingBefore(std::span<const uint8_t> rom, uint32_t end, uint8_t fill) {
  std::array<uint8_t, kScanPiece> piece;
  piece.fill(fill);
  uint32_t at = end;
  while (at >= kScanPiece && std::memcmp(&rom[at - kScanPiece], piece.data(), kScanPiece) == 0)
    at -= kScanPiece;
  while (at > 0 && rom[at - 1] == fill) --at;
  return end - at;
}

uint64_t AlignUp(uint64_t value, uint32_t alignment) {
  return (value + alignment - 1) & ~uint64_t(alignment - 1);
}

}  // namespace

RomFreeSpace::RomFreeSpace(std::span<const uint8_t> rom)
    : romSize_(static_cast<uint32_t>(rom.size())), next_(romSize_) {
  if (rom.empty()) return;
  const uint8_t last = rom.back();
  if (last != 0x00 && last != 0xFF) return;  // the image ends in data: grow it
  const uint32_t dataEnd = romSize_ - PaddingBefore(rom, romSize_, last);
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
