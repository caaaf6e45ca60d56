#include "files/sonic1_rom.h"

#include <algorithm>

#include "common/bytes.h"
#include "common/hex_text.h"
#include "compressors/enigma.h"
#include "compressors/kosinski.h"
#include "compressors/nemesis.h"

namespace tesselor {
namespace {

namespace codec = compressors;

constexpr uint32_t kSerialOffset = 0x180;
constexpr std::size_t kPatternBytes = 32;
constexpr uint32_t kAddressMask = 0x00FFFFFF;

std::string ZoneName(int zone) {
  return "zone " + std::to_string(zone);
}

// An image larger than the cartridge is one only when its level art was moved past the
// cartridge's end: some zone's header or cues point there. (The Sonic 2 prototype, 1 MB, carries
// revision 1's serial.)
bool GrownBySonic1Art(std::span<const uint8_t> rom);

}  // namespace

Sonic1ArtFault ReadSonic1Header(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                int zone, Sonic1LevelHeader& header) {
  if (zone < 0 || zone >= kSonic1HeaderZones) return "Sonic 1 has no " + ZoneName(zone) + ".";
  const uint64_t at = revision.levelHeaders + uint64_t(zone) * kSonic1HeaderBytes;
  if (!InBounds(rom.size(), at, kSonic1HeaderBytes)) {
    return "The level header of " + ZoneName(zone) + " lies past the end of the ROM.";
  }
  header.cues[0] = rom[at];
  header.cues[1] = rom[at + kSonic1HeaderBlocks];
  header.blocks = Read32BE(&rom[at + kSonic1HeaderBlocks]) & kAddressMask;
  header.chunks = Read32BE(&rom[at + kSonic1HeaderChunks]);
  return {};
}

uint32_t Sonic1CueCount(std::span<const uint8_t> rom, const Sonic1Revision& revision) {
  if (!InBounds(rom.size(), revision.cueTable, 2)) return 0;
  return Read16BE(&rom[revision.cueTable]) / 2u;
}

Sonic1ArtFault FindSonic1CueList(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                 int cue, uint32_t& list) {
  if (!InBounds(rom.size(), revision.cueTable, 2)) {
    return "The pattern-load cue table lies past the end of the ROM.";
  }
  const uint32_t cueCount = Sonic1CueCount(rom, revision);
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

Sonic1ArtFault ReadSonic1CueEntries(std::span<const uint8_t> rom, uint32_t list,
                                    std::vector<Sonic1CueEntry>& entries) {
  if (!InBounds(rom.size(), list, 2)) {
    return "The pattern-load cue list at " + HexText(list) + " lies past the end of the ROM.";
  }
  const uint32_t count = Read16BE(&rom[list]) + 1u;
  if (!InBounds(rom.size(), list + 2, uint64_t(count) * kSonic1CueEntryBytes)) {
    return "The pattern-load cue list at " + HexText(list) + " runs past the end of the ROM.";
  }
  for (uint32_t e = 0; e < count; ++e) {
    const uint32_t at = list + 2 + e * kSonic1CueEntryBytes;
    entries.push_back({at, Read32BE(&rom[at]), Read16BE(&rom[at + 4])});
  }
  return {};
}

Sonic1ArtFault ReadSonic1ZoneCues(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                  int zone, std::vector<Sonic1CueEntry>& entries) {
  Sonic1LevelHeader header;
  if (Sonic1ArtFault fault = ReadSonic1Header(rom, revision, zone, header); !fault.empty()) {
    return fault;
  }
  std::vector<Sonic1CueEntry> found;
  for (const uint8_t cue : header.cues) {
    uint32_t list = 0;
    if (Sonic1ArtFault fault = FindSonic1CueList(rom, revision, cue, list); !fault.empty()) {
      return fault;
    }
    if (Sonic1ArtFault fault = ReadSonic1CueEntries(rom, list, found); !fault.empty()) {
      return fault;
    }
  }
  entries = std::move(found);
  return {};
}

Sonic1ArtFault DecodeSonic1CueArt(std::span<const uint8_t> rom, const Sonic1CueEntry& entry,
                                  std::vector<uint8_t>& art, std::size_t& packedLength) {
  if (entry.source >= rom.size()) {
    return "The art at " + HexText(entry.source) + " lies past the end of the ROM.";
  }
  art.clear();
  const codec::CodecResult result =
      codec::DecodeNemesis(rom.subspan(entry.source), kVideoMemoryBytes - entry.destination, art);
  if (result.status != codec::CodecStatus::kOk) {
    return "The Nemesis art at " + HexText(entry.source) +
           " is damaged or does not fit video memory.";
  }
  packedLength = result.consumed;
  return {};
}

namespace {

bool GrownBySonic1Art(std::span<const uint8_t> rom) {
  if (rom.size() <= kSonic1RomSize || rom.size() > kSonic1LargestImage) return false;
  for (const Sonic1Revision& revision : kSonic1Revisions) {
    for (int zone = 0; zone < kSonic1HeaderZones; ++zone) {
      Sonic1LevelHeader header;
      std::vector<Sonic1CueEntry> entries;
      if (!ReadSonic1Header(rom, revision, zone, header).empty() ||
          !ReadSonic1ZoneCues(rom, revision, zone, entries).empty()) {
        continue;
      }
      std::vector<uint32_t> addresses{header.blocks, header.chunks};
      for (const Sonic1CueEntry& entry : entries) addresses.push_back(entry.source);
      for (const uint32_t address : addresses)
        if (address >= kSonic1RomSize && address < rom.size()) return true;
    }
  }
  return false;
}

}  // namespace

int RecogniseSonic1(std::span<const uint8_t> rom) {
  if (rom.size() != kSonic1RomSize && !GrownBySonic1Art(rom)) return kNoSonic1Revision;
  for (int index = 0; index < int(std::size(kSonic1Revisions)); ++index) {
    const Sonic1Revision& revision = kSonic1Revisions[index];
    const std::string_view serial(reinterpret_cast<const char*>(&rom[kSerialOffset]),
                                  revision.serial.size());
    if (serial != revision.serial) continue;
    Sonic1LevelHeader header;
    uint32_t list = 0;
    if (!ReadSonic1Header(rom, revision, 0, header).empty() ||
        !FindSonic1CueList(rom, revision, header.cues[0], list).empty() ||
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
  std::vector<Sonic1CueEntry> entries;
  if (Sonic1ArtFault fault = ReadSonic1ZoneCues(rom, revision, zone, entries); !fault.empty()) {
    return fault;
  }
  std::vector<uint8_t> memory(kVideoMemoryBytes, 0);
  std::vector<bool> patterns(kVideoMemoryBytes / kPatternBytes, false);
  std::vector<uint8_t> art;
  for (const Sonic1CueEntry& entry : entries) {
    std::size_t packed = 0;
    if (Sonic1ArtFault fault = DecodeSonic1CueArt(rom, entry, art, packed); !fault.empty()) {
      return fault;
    }
    std::copy(art.begin(), art.end(), memory.begin() + entry.destination);
    for (std::size_t b = entry.destination / kPatternBytes;
         b * kPatternBytes < entry.destination + art.size() && b < patterns.size(); ++b) {
      patterns[b] = true;
    }
  }
  videoMemory = std::move(memory);
  if (filled != nullptr) *filled = std::move(patterns);
  return {};
}

Sonic1ArtFault ReadSonic1BlockWords(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                    int zone, std::vector<uint8_t>& words) {
  Sonic1LevelHeader header;
  if (Sonic1ArtFault fault = ReadSonic1Header(rom, revision, zone, header); !fault.empty()) {
    return fault;
  }
  if (header.blocks >= rom.size()) {
    return "The block mappings at " + HexText(header.blocks) + " lie past the end of the ROM.";
  }
  std::vector<uint8_t> decoded;
  const codec::CodecResult result =
      codec::DecodeEnigma(rom.subspan(header.blocks), kSonic1BlockBytes, decoded);
  if (result.status != codec::CodecStatus::kOk) {
    return "The Enigma block mappings at " + HexText(header.blocks) + " are damaged.";
  }
  decoded.resize(kSonic1BlockBytes, 0);
  words = std::move(decoded);
  return {};
}

Sonic1ArtFault ReadSonic1ChunkWords(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                    int zone, std::vector<uint8_t>& words) {
  Sonic1LevelHeader header;
  if (Sonic1ArtFault fault = ReadSonic1Header(rom, revision, zone, header); !fault.empty()) {
    return fault;
  }
  if (header.chunks >= rom.size()) {
    return "The chunk mappings at " + HexText(header.chunks) + " lie past the end of the ROM.";
  }
  std::vector<uint8_t> decoded;
  if (codec::DecodeKosinski(rom.subspan(header.chunks), kSonic1ChunkBytes, decoded).status !=
      codec::CodecStatus::kOk) {
    return "The Kosinski chunk mappings at " + HexText(header.chunks) + " are damaged.";
  }
  decoded.resize(kSonic1ChunkBytes, 0);
  words = std::move(decoded);
  return {};
}

}  // namespace tesselor
