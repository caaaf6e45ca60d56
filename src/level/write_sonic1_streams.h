// Writing Sonic 1's level art back into a recognised cartridge image as the game stores it: the
// patterns as the Nemesis streams the zone's pattern-load cues unpack, the blocks as Enigma and
// the chunks as Kosinski streams, through the level headers. A stream that fits where the old
// one was is written there; one that grew moves to free space (rom_free_space.h) and every
// header and cue pointer to the old stream is pointed at it. Nothing else changes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "files/sonic1_rom.h"

namespace tesselor {

struct Sonic1ArtWrite {
  Sonic1ArtFault fault;  // empty when written; then `rom` holds the new streams
  // The other zones whose art changed with this one's, because they use a stream it rewrote.
  std::vector<int> otherZones;
  int streamsWritten = 0;
  int streamsMoved = 0;
};

// `videoMemory` is the zone's whole video memory (kVideoMemoryBytes) as edited. Each byte belongs
// to the last cue entry that unpacks to it; only streams with a byte that differs from what they
// unpack now are re-encoded. A changed byte that no entry unpacks is refused.
Sonic1ArtWrite WriteSonic1VideoMemory(std::vector<uint8_t>& rom, const Sonic1Revision& revision,
                                      int zone, std::span<const uint8_t> videoMemory);
// What WriteSonic1VideoMemory would refuse `videoMemory` for, found without packing anything;
// empty when it would be written.
Sonic1ArtFault CheckSonic1VideoMemory(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                      int zone, std::span<const uint8_t> videoMemory);
// `words` are kSonic1BlockBytes / kSonic1ChunkBytes of big-endian mapping words. The stream keeps
// the length it unpacks to, grown to whole blocks or chunks to hold any edited past it.
Sonic1ArtWrite WriteSonic1BlockWords(std::vector<uint8_t>& rom, const Sonic1Revision& revision,
                                     int zone, std::span<const uint8_t> words);
Sonic1ArtWrite WriteSonic1ChunkWords(std::vector<uint8_t>& rom, const Sonic1Revision& revision,
                                     int zone, std::span<const uint8_t> words);

}  // namespace tesselor
