#include "files/sonic1_rom.h"

#include <algorithm>

#include "common/bytes.h"
#include "compressors/enigma.h"
#include "compressors/kosinski.h"
#include "compressors/nemesis.h"

namespace tesselor {
namespace {

namespace codec = compressors;

constexpr uint32_t kSerialOffset = 0x180;
constexpr uint32_t kHeaderBytes = 16;
constexpr uint32_t kCueEntryBytes = 6;  // Nemesis art address, video-memory byte address
constexpr std::size_t kPatternBytes = 32;
constexpr uint32_t kAddressMask = 0x00FFFFFF;

std::string Hex(uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  return "0x" + text;
}

std::string ZoneName(int zone) {
  return "zone " + std::to_string(zone);
}

// The zone's level header: cue numbers and the block and chunk stream addresses.
struct LevelHeader {
  uint8_t cues[2];
  uint32_t blocks;
  uint32_t chunks;
};

Sonic1ArtFault ReadHeader(std::span<const uint8_t> rom, const Sonic1Revision& revision, int zone,
                          LevelHeader& header) {
  if (zone < 0 || zone >= kSonic1HeaderZones) return "Sonic 1 has no " + ZoneName(zone) + ".";
  const uint64_t at = revision.levelHeaders + uint64_t(zone) * kHeaderBytes;
  if (!InBounds(rom.size(), at, kHeaderBytes)) {
    return "The level header of " + ZoneName(zone) + " lies past the end of the ROM.";
  }
  header.cues[0] = rom[at];
  header.cues[1] = rom[at + 4];
  header.blocks = Read32BE(&rom[at + 4]) & kAddressMask;
  header.chunks = Read32BE(&rom[at + 8]);
  return {};
}

// Where cue list `cue` is. The game lays the first list right after the table, so the table
// ends where cue 0's list begins.
Sonic1ArtFault FindCueList(std::span<const uint8_t> rom, const Sonic1Revision& revision, int cue,
                           uint32_t& list) {
  if (!InBounds(rom.size(), revision.cueTable, 2)) {
    return "The pattern-load cue table lies past the end of the ROM.";
  }
  const uint32_t cueCount = Read16BE(&rom[revision.cueTable]) / 2;
  if (uint32_t(cue) >= cueCount) {
    return "The level header names pattern-load cue " + std::to_string(cue) + "; the table has " +
           std::to_string(cueCount) + ".";
  }
  const uint64_t entry = revision.cueTable + uint64_t(cue) * 2;
  if (!InBounds(rom.size(), entry, 2)) {
    return "The pattern-load cue table runs past the end of the ROM.";
  }
  list = revision.cueTable + Read16BE(&rom[entry]);
  return {};
}

Sonic1ArtFault DecodeCueList(std::span<const uint8_t> rom, uint32_t list,
                             std::vector<uint8_t>& videoMemory, std::vector<bool>& filled) {
  if (!InBounds(rom.size(), list, 2)) {
    return "The pattern-load cue list at " + Hex(list) + " lies past the end of the ROM.";
  }
  const uint32_t entries = Read16BE(&rom[list]) + 1u;
  if (!InBounds(rom.size(), list + 2, uint64_t(entries) * kCueEntryBytes)) {
    return "The pattern-load cue list at " + Hex(list) + " runs past the end of the ROM.";
  }
  std::vector<uint8_t> art;
  for (uint32_t e = 0; e < entries; ++e) {
    const uint8_t* entry = &rom[list + 2 + e * kCueEntryBytes];
    const uint32_t source = Read32BE(entry);
    const uint32_t destination = Read16BE(entry + 4);
    if (source >= rom.size()) {
      return "The art at " + Hex(source) + " lies past the end of the ROM.";
    }
    art.clear();
    const codec::CodecResult result =
        codec::DecodeNemesis(rom.subspan(source), kVideoMemoryBytes - destination, art);
    if (result.status != codec::CodecStatus::kOk) {
      return "The Nemesis art at " + Hex(source) + " is damaged or does not fit video memory.";
    }
    std::copy(art.begin(), art.end(), videoMemory.begin() + destination);
    for (std::size_t b = destination / kPatternBytes;
         b * kPatternBytes < destination + art.size() && b < filled.size(); ++b) {
      filled[b] = true;
    }
  }
  return {};
}

}  // namespace

int RecogniseSonic1(std::span<const uint8_t> rom) {
  if (rom.size() != kSonic1RomSize) return kNoSonic1Revision;
  for (int index = 0; index < int(std::size(kSonic1Revisions)); ++index) {
    const Sonic1Revision& revision = kSonic1Revisions[index];
    const std::string_view serial(reinterpret_cast<const char*>(&rom[kSerialOffset]),
                                  revision.serial.size());
    if (serial != revision.serial) continue;
    LevelHeader header;
    uint32_t list = 0;
    if (!ReadHeader(rom, revision, 0, header).empty() ||
        !FindCueList(rom, revision, header.cues[0], list).empty() ||
        list != revision.greenHillCues) {
      continue;
    }
    // Green Hill's art must read back whole.
    std::vector<uint8_t> bytes;
    if (ReadSonic1VideoMemory(rom, revision, 0, bytes).empty() &&
        ReadSonic1BlockWords(rom, revision, 0, bytes).empty() &&
        ReadSonic1ChunkWords(rom, revision, 0, bytes).empty()) {
      return index;
    }
  }
  return kNoSonic1Revision;
}

Sonic1ArtFault ReadSonic1VideoMemory(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                     int zone, std::vector<uint8_t>& videoMemory,
                                     std::vector<bool>* filled) {
  LevelHeader header;
  if (Sonic1ArtFault fault = ReadHeader(rom, revision, zone, header); !fault.empty()) return fault;
  std::vector<uint8_t> memory(kVideoMemoryBytes, 0);
  std::vector<bool> patterns(kVideoMemoryBytes / kPatternBytes, false);
  for (const uint8_t cue : header.cues) {
    uint32_t list = 0;
    if (Sonic1ArtFault fault = FindCueList(rom, revision, cue, list); !fault.empty()) return fault;
    if (Sonic1ArtFault fault = DecodeCueList(rom, list, memory, patterns); !fault.empty()) {
      return fault;
    }
  }
  videoMemory = std::move(memory);
  if (filled != nullptr) *filled = std::move(patterns);
  return {};
}

Sonic1ArtFault ReadSonic1BlockWords(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                    int zone, std::vector<uint8_t>& words) {
  LevelHeader header;
  if (Sonic1ArtFault fault = ReadHeader(rom, revision, zone, header); !fault.empty()) return fault;
  if (header.blocks >= rom.size()) {
    return "The block mappings at " + Hex(header.blocks) + " lie past the end of the ROM.";
  }
  std::vector<uint8_t> decoded;
  const codec::CodecResult result =
      codec::DecodeEnigma(rom.subspan(header.blocks), kSonic1BlockBytes, decoded);
  if (result.status != codec::CodecStatus::kOk) {
    return "The Enigma block mappings at " + Hex(header.blocks) + " are damaged.";
  }
  decoded.resize(kSonic1BlockBytes, 0);
  words = std::move(decoded);
  return {};
}

Sonic1ArtFault ReadSonic1ChunkWords(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                    int zone, std::vector<uint8_t>& words) {
  LevelHeader header;
  if (Sonic1ArtFault fault = ReadHeader(rom, revision, zone, header); !fault.empty()) return fault;
  if (header.chunks >= rom.size()) {
    return "The chunk mappings at " + Hex(header.chunks) + " lie past the end of the ROM.";
  }
  std::vector<uint8_t> decoded;
  if (codec::DecodeKosinski(rom.subspan(header.chunks), kSonic1ChunkBytes, decoded).status !=
      codec::CodecStatus::kOk) {
    return "The Kosinski chunk mappings at " + Hex(header.chunks) + " are damaged.";
  }
  decoded.resize(kSonic1ChunkBytes, 0);
  words = std::move(decoded);
  return {};
}

}  // namespace tesselor
