#include "objects/object_video_memory.h"

#include <algorithm>

namespace tesselor {

Sonic1ArtFault ReadSonic1ObjectVideoMemory(std::span<const uint8_t> rom,
                                           const Sonic1Revision& revision, int zone,
                                           std::vector<uint8_t>& videoMemory) {
  std::vector<uint8_t> memory;
  if (Sonic1ArtFault fault = ReadSonic1VideoMemory(rom, revision, zone, memory); !fault.empty()) {
    return fault;
  }
  std::vector<Sonic1CueEntry> entries;
  for (const uint8_t cue : kSonic1CommonCues) {
    uint32_t list = 0;
    if (Sonic1ArtFault fault = FindSonic1CueList(rom, revision, cue, list); !fault.empty()) {
      return fault;
    }
    if (Sonic1ArtFault fault = ReadSonic1CueEntries(rom, list, entries); !fault.empty()) {
      return fault;
    }
  }
  std::vector<uint8_t> art;
  for (const Sonic1CueEntry& entry : entries) {
    if (entry.destination >= memory.size()) continue;  // outside video memory: not shown
    std::size_t packed = 0;
    if (Sonic1ArtFault fault = DecodeSonic1CueArt(rom, entry, art, packed); !fault.empty()) {
      return fault;
    }
    const std::size_t room = memory.size() - entry.destination;
    std::copy_n(art.begin(), std::min(room, art.size()), memory.begin() + entry.destination);
  }
  videoMemory = std::move(memory);
  return {};
}

}  // namespace tesselor
