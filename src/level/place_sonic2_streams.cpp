#include "level/place_sonic2_streams.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "level/fill_sonic2_cache.h"
#include "level/write_sonic2_level_data.h"

namespace tesselor {
namespace {

// Where one placement's bytes go, and the pointers to set when they moved.
struct Target {
  const Sonic2Placement* placement;
  uint32_t from;
  uint32_t to;
  std::vector<Sonic2Slot> sharers;  // every pointer of its kind that named `from`
  bool placed = true;               // false: no place its pointer reaches was found
};

std::vector<Sonic2Slot> SlotsNaming(std::span<const uint8_t> rom, const Sonic2Slot& slot,
                                    uint32_t address) {
  std::vector<Sonic2Slot> found;
  for (const Sonic2Slot& other : AllSonic2Slots()) {
    if (SameKindOfSlot(other, slot) && Sonic2SlotAddress(rom, other) == address) {
      found.push_back(other);
    }
  }
  return found;
}

bool SameSlot(const Sonic2Slot& a, const Sonic2Slot& b) {
  return SameKindOfSlot(a, b) && a.zone == b.zone && a.act == b.act && a.index == b.index;
}

// The other pointers' streams take the bytes of the placement's own.
void ShareStreams(Sonic2Cache& cache, const std::vector<Target>& targets) {
  for (const Target& target : targets) {
    const Sonic2Stream own = Sonic2SlotStream(cache, target.placement->slot);
    for (const Sonic2Slot& slot : target.sharers) {
      if (SameSlot(slot, target.placement->slot)) continue;
      const Sonic2Stream other = Sonic2SlotStream(cache, slot);
      if (other.unpacked.size() != own.unpacked.size()) continue;
      std::copy(own.unpacked.begin(), own.unpacked.end(), other.unpacked.begin());
      std::copy(own.packed.begin(), own.packed.end(), other.packed.begin());
      other.packedSize = own.packedSize;
    }
  }
}

// Lays the whole set out again, with the sharers' streams as the placements made them.
WriteFault LayOutAgain(std::vector<uint8_t>& rom, Sonic2Cache& cache,
                       const std::vector<Target>& targets) {
  auto shared = std::make_unique<Sonic2Cache>(cache);
  ShareStreams(*shared, targets);
  if (WriteFault fault = RebuildSonic2LevelDataKeepingRooms(rom, *shared); !fault.empty()) {
    return fault;
  }
  ShareStreams(cache, targets);
  cache.s2StreamRoom = shared->s2StreamRoom;
  return {};
}

// The layouts' table and every layout, as they are to be, laid out together: what is left when a
// layout that grew finds no place the table's 16-bit offsets reach.
struct LayoutBlock {
  uint32_t table = 0;
  std::vector<uint8_t> bytes;                        // the table, then the layouts
  std::vector<std::pair<uint32_t, uint32_t>> moved;  // old address, new address
  std::vector<std::pair<uint32_t, uint32_t>> rooms;  // new address, length
};

std::optional<LayoutBlock> PlanLayoutBlock(std::span<const uint8_t> rom, Sonic2Cache& cache,
                                           const std::vector<Target>& targets,
                                           RomFreeSpace& space) {
  constexpr uint32_t kTableBytes = kSonic2ZoneCount * kSonic2ActCount * 2;
  LayoutBlock block;
  block.bytes.resize(kTableBytes, 0);
  for (const Sonic2Slot& slot : AllSonic2Slots()) {
    if (slot.kind != Sonic2SlotKind::kLayout) continue;
    const std::optional<uint32_t> from = Sonic2SlotAddress(rom, slot);
    if (!from) return std::nullopt;
    // Acts whose offsets named one layout still name one.
    auto known = std::find_if(block.moved.begin(), block.moved.end(),
                              [&](const auto& pair) { return pair.first == *from; });
    if (known == block.moved.end()) {
      std::span<const uint8_t> bytes;
      const auto target = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
        return t.from == *from && t.placement->slot.kind == Sonic2SlotKind::kLayout;
      });
      if (target != targets.end()) {
        bytes = target->placement->packed;
      } else {
        const Sonic2Stream stream = Sonic2SlotStream(cache, slot);
        bytes = stream.packed.first(stream.packedSize);
      }
      if (block.bytes.size() % 2 != 0) block.bytes.push_back(0);
      if (block.bytes.size() > 0xFFFF) return std::nullopt;
      const auto offset = static_cast<uint32_t>(block.bytes.size());
      block.bytes.insert(block.bytes.end(), bytes.begin(), bytes.end());
      block.moved.emplace_back(*from, offset);
      block.rooms.emplace_back(offset, static_cast<uint32_t>(bytes.size()));
      known = block.moved.end() - 1;
    }
    Write16BE(&block.bytes[slot.zone * 4 + slot.act * 2], static_cast<uint16_t>(known->second));
  }
  const std::optional<uint32_t> at =
      space.Take(static_cast<uint32_t>(block.bytes.size()), 2, RomFreeSpace::kLargestImage);
  if (!at) return std::nullopt;
  block.table = *at;
  for (auto& pair : block.moved) pair.second += *at;
  for (auto& pair : block.rooms) pair.first += *at;
  return block;
}

}  // namespace

WriteFault PlaceSonic2Streams(std::vector<uint8_t>& rom, Sonic2Cache& cache,
                              const std::vector<Sonic2Placement>& placements, RomFreeSpace* space) {
  if (placements.empty()) return {};  // nothing was packed again: the image stays as it is
  std::optional<RomFreeSpace> own;
  if (space == nullptr) space = &own.emplace(rom);
  std::vector<Target> targets;
  bool layOutAgain = false;
  for (const Sonic2Placement& placement : placements) {
    // The cache holds nothing of a stream that could not be unpacked: what the image has
    // there is not written over.
    if (placement.oldSize == 0) {
      return std::string(
          "A stream of the level set could not be unpacked when the ROM image "
          "was opened, so it is not written over.\nNothing was written.");
    }
    const std::optional<uint32_t> from = Sonic2SlotAddress(rom, placement.slot);
    if (!from) {
      layOutAgain = true;
      continue;
    }
    // A stream named twice (the zones that share it) is written once.
    const auto same = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
      return t.from == *from && SameKindOfSlot(t.placement->slot, placement.slot);
    });
    if (same != targets.end()) {
      if (same->placement->packed != placement.packed) {
        return std::string("Two zones that share one stream were given different data for it.") +
               "\nNothing was written.";
      }
      continue;
    }
    const auto size = static_cast<uint32_t>(placement.packed.size());
    Target target{&placement, *from, *from, SlotsNaming(rom, placement.slot, *from)};
    const auto known = cache.s2StreamRoom.find(*from);
    const uint32_t room =
        std::max(placement.oldSize, known == cache.s2StreamRoom.end() ? 0u : known->second);
    if (size > room || uint64_t(*from) + room > rom.size()) {
      const uint64_t limit = std::min<uint64_t>(Sonic2SlotLimit(rom, placement.slot, size),
                                                RomFreeSpace::kLargestImage);
      const std::optional<uint32_t> to = space->Take(size, 2, static_cast<uint32_t>(limit));
      if (to) {
        target.to = *to;
      } else {
        target.placed = false;
        layOutAgain |= placement.slot.kind != Sonic2SlotKind::kLayout;
      }
    }
    targets.push_back(std::move(target));
  }
  const bool layoutsUnplaced = std::any_of(targets.begin(), targets.end(), [](const Target& t) {
    return !t.placed && t.placement->slot.kind == Sonic2SlotKind::kLayout;
  });
  std::optional<LayoutBlock> block;
  if (layoutsUnplaced && !layOutAgain) {
    block = PlanLayoutBlock(rom, cache, targets, *space);
    layOutAgain = !block;
  }
  if (layOutAgain) return LayOutAgain(rom, cache, targets);

  std::vector<uint8_t> image(rom);
  GrowImage(image, *space);
  if (block) {
    Write32BE(&image[kSonic2LayoutTablePointer], block->table);
    std::copy(block->bytes.begin(), block->bytes.end(), image.begin() + block->table);
    for (Target& target : targets) {
      if (target.placement->slot.kind != Sonic2SlotKind::kLayout) continue;
      for (const auto& [from, to] : block->moved) {
        if (from == target.from) target.to = to;
      }
    }
  }
  for (const Target& target : targets) {
    if (block && target.placement->slot.kind == Sonic2SlotKind::kLayout) continue;
    if (target.to != target.from) {
      for (const Sonic2Slot& slot : target.sharers) {
        if (!SetSonic2SlotAddress(image, slot, target.to)) return LayOutAgain(rom, cache, targets);
      }
    }
    std::copy(target.placement->packed.begin(), target.placement->packed.end(),
              image.begin() + target.to);
  }
  rom.swap(image);
  ShareStreams(cache, targets);
  for (const Target& target : targets) {
    uint32_t& room = cache.s2StreamRoom[target.to];
    room = std::max(room, static_cast<uint32_t>(target.placement->packed.size()));
  }
  if (block) {
    for (const auto& [at, size] : block->rooms) cache.s2StreamRoom[at] = size;
  }
  return {};
}

}  // namespace tesselor
