// Putting Sonic 2 streams that were packed again into the ROM image without moving anything
// else: a stream no longer than the room of its place (the longest stream found or written
// there, Sonic2Cache::s2StreamRoom) goes there (the bytes past the new stream's end stay as
// they were: the game stops unpacking at the stream's end command); a longer one goes to free space
// at an even address (level/rom_free_space.h) and every pointer of its kind that named the old
// address is pointed at it. Only when that cannot be done (a pointer that cannot be read, or no
// place its field reaches) is the whole level set laid out again (level/write_sonic2_level_data.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "level/rom_free_space.h"
#include "level/sonic2_cache.h"
#include "level/sonic2_stream_slots.h"
#include "level/write_context.h"

namespace tesselor {

// One stream packed again: the pointer that names it, the packed length it had, its new bytes.
struct Sonic2Placement {
  Sonic2Slot slot;
  uint32_t oldSize;
  std::vector<uint8_t> packed;
};

// The core. `cache` already holds the new bytes of each placement's own stream; the streams of
// the other pointers that named the same address take them too once the image is written.
// `space` hands out the free space; null: the image's own, found here. A stream whose old length
// is 0 (it could not be unpacked when the image was opened) is refused. All or nothing: on a
// fault `rom` and the cache are as they were.
WriteFault PlaceSonic2Streams(std::vector<uint8_t>& rom, Sonic2Cache& cache,
                              const std::vector<Sonic2Placement>& placements,
                              RomFreeSpace* space = nullptr);

}  // namespace tesselor
