#include "level/place_sonic2_streams.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "level/write_sonic2_level_data.h"

namespace tesselor {
namespace {

// Where one placement's bytes go, and the pointers to set when they moved.
struct Target {
  const Sonic2Placement* placement;
  uint32_t from;
  uint32_t to;
  std::vector<Sonic2Slot> sharers;  // every pointer of its kind that named `from`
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

}  // namespace

WriteFault PlaceSonic2Streams(std::vector<uint8_t>& rom, Sonic2Cache& cache,
                              const std::vector<Sonic2Placement>& placements, RomFreeSpace* space) {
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
      if (!to) {
        layOutAgain = true;
        continue;
      }
      target.to = *to;
    }
    targets.push_back(std::move(target));
  }
  if (layOutAgain) return LayOutAgain(rom, cache, targets);

  std::vector<uint8_t> image(rom);
  GrowImage(image, *space);
  for (const Target& target : targets) {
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
  return {};
}

}  // namespace tesselor
