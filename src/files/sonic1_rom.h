// Sonic 1's level art in its cartridge image: the level headers, the pattern-load cues and the
// Nemesis, Enigma and Kosinski streams they point to. Both revisions of the 512 KB cartridge hold
// the same tables at different addresses; an image is recognised as one of them by its serial,
// its size and Green Hill's art reading back whole. Revision 1 shares its serial with the
// Sonic 2 prototype, so this is what tells the two apart.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesselor {

struct Sonic1Revision {
  std::string_view serial;
  uint32_t levelHeaders;   // 16 bytes a zone
  uint32_t cueTable;       // 16-bit offsets of the cue lists from the table's start
  uint32_t greenHillCues;  // where Green Hill's first cue list is
};

inline constexpr uint32_t kSonic1RomSize = 0x80000;
// The 68000's cartridge space: the art's 32-bit addresses reach all of it.
inline constexpr uint32_t kSonic1LargestImage = 0x400000;
inline constexpr Sonic1Revision kSonic1Revisions[] = {
    {"GM 00001009-00", 0x1D5A2, 0x1D612, 0x1D696},
    {"GM 00004049-01", 0x1DD16, 0x1DD86, 0x1DE0A},
};
inline constexpr int kNoSonic1Revision = -1;

// Green Hill, Labyrinth, Marble, Star Light, Spring Yard, Scrap Brain and the ending.
inline constexpr int kSonic1HeaderZones = 7;
inline constexpr uint32_t kVideoMemoryBytes = 0x10000;
inline constexpr uint32_t kSonic1BlockBytes = 1024 * 4 * 2;   // 1,024 blocks of four words
inline constexpr uint32_t kSonic1ChunkBytes = 128 * 256 * 2;  // 128 chunks of 256 words

// The index in kSonic1Revisions of the revision `rom` is, or kNoSonic1Revision. An image that
// grew past 512 KB is recognised when its level art was moved there (a write moves it).
int RecogniseSonic1(std::span<const uint8_t> rom);

// What the readers below report: empty when the data was read, else why not.
using Sonic1ArtFault = std::string;

inline constexpr uint32_t kSonic1HeaderBytes = 16;
inline constexpr uint32_t kSonic1CueEntryBytes = 6;  // Nemesis art address, video-memory address
// Where in a level header the addresses are: the first long's low 24 bits point at the level's
// art (the cues load it; the game does not read this pointer), the second's at the blocks (its
// top byte is the second cue's number), the third long is the chunks' address.
inline constexpr uint32_t kSonic1HeaderArt = 0, kSonic1HeaderBlocks = 4, kSonic1HeaderChunks = 8;

// The zone's level header: its two cue numbers and the block and chunk stream addresses.
struct Sonic1LevelHeader {
  uint8_t cues[2];
  uint32_t blocks;
  uint32_t chunks;
};
Sonic1ArtFault ReadSonic1Header(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                int zone, Sonic1LevelHeader& header);
// How many cue lists the table holds: the game lays the first list right after the table.
uint32_t Sonic1CueCount(std::span<const uint8_t> rom, const Sonic1Revision& revision);
// Where cue list `cue` is.
Sonic1ArtFault FindSonic1CueList(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                 int cue, uint32_t& list);

// One entry of a cue list: where the entry itself is, the Nemesis art's address and the
// video-memory byte address the art is unpacked to.
struct Sonic1CueEntry {
  uint32_t at;
  uint32_t source;
  uint32_t destination;
};
Sonic1ArtFault ReadSonic1CueEntries(std::span<const uint8_t> rom, uint32_t list,
                                    std::vector<Sonic1CueEntry>& entries);
// The entries of the zone's first cue list, then its second's, in the order the game loads them.
Sonic1ArtFault ReadSonic1ZoneCues(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                  int zone, std::vector<Sonic1CueEntry>& entries);
// The patterns of one entry's stream; `packedLength` is how many bytes the stream takes.
Sonic1ArtFault DecodeSonic1CueArt(std::span<const uint8_t> rom, const Sonic1CueEntry& entry,
                                  std::vector<uint8_t>& art, std::size_t& packedLength);

// The zone's video memory after its two cue lists (first, then second) are decoded into it in
// list order; bytes no entry fills stay 0. `videoMemory` is replaced only on success, and so is
// `filled` when given: one flag a 32-byte pattern, set where an entry wrote into it.
Sonic1ArtFault ReadSonic1VideoMemory(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                     int zone, std::vector<uint8_t>& videoMemory,
                                     std::vector<bool>* filled = nullptr);
// The zone's block mapping words, kSonic1BlockBytes bytes, those the stream leaves out 0.
Sonic1ArtFault ReadSonic1BlockWords(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                    int zone, std::vector<uint8_t>& words);
// The zone's chunk mapping words, kSonic1ChunkBytes bytes, those the stream leaves out 0.
Sonic1ArtFault ReadSonic1ChunkWords(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                    int zone, std::vector<uint8_t>& words);

}  // namespace tesselor
