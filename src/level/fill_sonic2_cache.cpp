#include "level/fill_sonic2_cache.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "level/kosinski.h"
#include "level/sonic2_supplements.h"

namespace tesselor {
namespace {

// Unpacks the stream at `address` into `unpacked`, keeps its packed bytes and returns the
// unpacked length. Both buffers and the packed size are zero on entry. On failure they are
// zeroed again and nothing is returned.
std::optional<std::size_t> UnpackStream(std::span<const uint8_t> rom,
                                        std::optional<uint32_t> address, KosinskiState& kosinski,
                                        std::span<uint8_t> unpacked, std::span<uint8_t> packed,
                                        uint32_t& packedSize) {
  const std::optional<std::size_t> length =
      address ? KosinskiDecode(kosinski, rom, *address, unpacked) : std::nullopt;
  if (!length || kosinski.packedLength > packed.size()) {
    std::memset(unpacked.data(), 0, unpacked.size());
    return std::nullopt;
  }
  packedSize = kosinski.packedLength;
  std::copy_n(rom.begin() + *address, packedSize, packed.begin());
  return length;
}

// The 24-bit address at `byte` of the zone's level table entry.
std::optional<uint32_t> LevelTableAddress(std::span<const uint8_t> rom, int zone, uint32_t byte) {
  const uint64_t at = kSonic2LevelTable + uint64_t(zone) * kSonic2LevelEntryBytes + byte;
  if (!InBounds(rom.size(), at, 3)) return std::nullopt;
  return Read32BE(&rom[at - 1]) & 0xFFFFFF;
}

std::optional<uint32_t> LayoutAddress(std::span<const uint8_t> rom, int zone, int act) {
  if (!InBounds(rom.size(), kSonic2LayoutTablePointer, 4)) return std::nullopt;
  const uint64_t table = Read32BE(&rom[kSonic2LayoutTablePointer]);
  const uint64_t entry = table + uint64_t(zone) * 4 + uint64_t(act) * 2;
  if (!InBounds(rom.size(), entry, 2)) return std::nullopt;
  const uint64_t address = table + Read16BE(&rom[entry]);
  if (address > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(address);
}

void ClearZone(Sonic2Cache& cache, int zone) {
  for (int act = 0; act < kSonic2ActCount; ++act) {
    cache.s2Layouts[zone][act].fill(0);
    cache.s2LayoutsPacked[zone][act].fill(0);
    cache.s2LayoutPackedSize[zone][act] = 0;
  }
  cache.s2Patterns[zone].fill(0);
  cache.s2PatternsPacked[zone].fill(0);
  cache.s2Blocks[zone].fill(0);
  cache.s2BlocksPacked[zone].fill(0);
  cache.s2Chunks[zone].fill(0);
  cache.s2ChunksPacked[zone].fill(0);
  cache.s2PatternPackedSize[zone] = 0;
  cache.s2BlockPackedSize[zone] = 0;
  cache.s2ChunkPackedSize[zone] = 0;
  cache.s2PatternSize[zone] = 0;
  cache.s2BlockSize[zone] = 0;
}

// The stream address at the supplement's operand, when it lies among the image's data.
std::optional<uint32_t> SupplementAddress(std::span<const uint8_t> rom,
                                          const Sonic2Supplement& supplement) {
  if (!InBounds(rom.size(), supplement.operand, 4)) return std::nullopt;
  const uint32_t address = Read32BE(&rom[supplement.operand]);
  if (address < kSonic2FirstStreamAddress || address >= rom.size()) return std::nullopt;
  return address;
}

// A ROM image without a supplement's loader has other bytes at its operand: whatever they name
// is taken for a supplement only when it unpacks, to at least one byte, within the room the
// game gives it. Otherwise the zone is read without one, and nothing is reported.
void FillSupplements(std::span<const uint8_t> rom, KosinskiState& kosinski, Sonic2Cache& cache) {
  for (int i = 0; i < kSonic2SupplementCount; ++i) {
    cache.s2Supplements[i].fill(0);
    cache.s2SupplementsPacked[i].fill(0);
    cache.s2SupplementPackedSize[i] = 0;
    cache.s2SupplementSize[i] = 0;
    const Sonic2Supplement& row = kSonic2Supplements[i];
    const auto unpacked = std::span(cache.s2Supplements[i]).first(Sonic2SupplementRoom(row));
    const auto length = UnpackStream(rom, SupplementAddress(rom, row), kosinski, unpacked,
                                     cache.s2SupplementsPacked[i], cache.s2SupplementPackedSize[i]);
    if (length && *length > 0) {
      cache.s2SupplementSize[i] = static_cast<uint32_t>(*length);
    } else {
      cache.s2SupplementsPacked[i].fill(0);
      cache.s2SupplementPackedSize[i] = 0;
    }
  }
}

template <std::size_t N>
bool SamePacked(const ByteBuffer<N>& a, uint32_t aSize, const ByteBuffer<N>& b, uint32_t bSize) {
  return aSize > 0 && aSize == bSize && std::equal(a.begin(), a.begin() + aSize, b.begin());
}

// Zones whose entries name one stream (or streams of the same bytes, as a ROM image the editor
// laid out again holds them) share it.
void FindOwners(Sonic2Cache& cache) {
  for (int zone = 0; zone < kSonic2ZoneCount; ++zone) {
    const auto owner = [&](auto same) {
      for (int earlier = 0; earlier < zone; ++earlier) {
        if (same(earlier)) return static_cast<uint8_t>(earlier);
      }
      return static_cast<uint8_t>(zone);
    };
    cache.s2ArtOwner[kS2ArtPatterns][zone] = owner([&](int e) {
      return SamePacked(cache.s2PatternsPacked[e], cache.s2PatternPackedSize[e],
                        cache.s2PatternsPacked[zone], cache.s2PatternPackedSize[zone]);
    });
    cache.s2ArtOwner[kS2ArtBlocks][zone] = owner([&](int e) {
      return SamePacked(cache.s2BlocksPacked[e], cache.s2BlockPackedSize[e],
                        cache.s2BlocksPacked[zone], cache.s2BlockPackedSize[zone]);
    });
    cache.s2ArtOwner[kS2ArtChunks][zone] = owner([&](int e) {
      return SamePacked(cache.s2ChunksPacked[e], cache.s2ChunkPackedSize[e],
                        cache.s2ChunksPacked[zone], cache.s2ChunkPackedSize[zone]);
    });
  }
}

}  // namespace

ReadFault FillSonic2CacheFromRom(std::span<const uint8_t> rom, Sonic2Cache& cache) {
  auto kosinski = std::make_unique<KosinskiState>();
  std::string failed;
  const auto note = [&](int zone, const std::string& kind) {
    failed += "zone " + std::to_string(zone) + ": " + kind + "\n";
  };
  for (int zone = 0; zone < kSonic2ZoneCount; ++zone) {
    ClearZone(cache, zone);
    for (int act = 0; act < kSonic2ActCount; ++act) {
      if (!UnpackStream(rom, LayoutAddress(rom, zone, act), *kosinski, cache.s2Layouts[zone][act],
                        cache.s2LayoutsPacked[zone][act], cache.s2LayoutPackedSize[zone][act])) {
        note(zone, "layout of act " + std::to_string(act + 1));
      }
    }
    if (const auto length =
            UnpackStream(rom, LevelTableAddress(rom, zone, 1), *kosinski, cache.s2Patterns[zone],
                         cache.s2PatternsPacked[zone], cache.s2PatternPackedSize[zone])) {
      cache.s2PatternSize[zone] = static_cast<uint32_t>(*length);
    } else {
      note(zone, "8x8 tiles");
    }
    if (const auto length =
            UnpackStream(rom, LevelTableAddress(rom, zone, 5), *kosinski, cache.s2Blocks[zone],
                         cache.s2BlocksPacked[zone], cache.s2BlockPackedSize[zone])) {
      cache.s2BlockSize[zone] = static_cast<uint32_t>(*length);
    } else {
      note(zone, "16x16 blocks");
    }
    if (!UnpackStream(rom, LevelTableAddress(rom, zone, 9), *kosinski, cache.s2Chunks[zone],
                      cache.s2ChunksPacked[zone], cache.s2ChunkPackedSize[zone])) {
      note(zone, "128x128 chunks");
    }
  }
  FillSupplements(rom, *kosinski, cache);
  FindOwners(cache);
  if (failed.empty()) return {};
  return "These parts of the level set could not be unpacked from the ROM image; they are "
         "read as empty:\n" +
         failed;
}

void FillSonic2Cache(LevelContext& context) {
  const LoadedFile* rom = context.files.Slot(context.files.romSlot);
  if (rom == nullptr) return;
  ReportReadFault(context.platform, FillSonic2CacheFromRom(rom->data, context.s2));
}

}  // namespace tesselor
