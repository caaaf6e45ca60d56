#include "level/write_sonic1_streams.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "common/bytes.h"
#include "common/hex_text.h"
#include "compressors/enigma.h"
#include "compressors/kosinski.h"
#include "compressors/nemesis.h"
#include "level/rom_free_space.h"

namespace tesselor {
namespace {

namespace codec = compressors;

constexpr uint32_t kAddress24 = 0x00FFFFFF;
constexpr uint32_t kAddress32 = 0xFFFFFFFF;
constexpr std::size_t kBlockBytes = 8;    // four words
constexpr std::size_t kChunkBytes = 512;  // 256 words

// A long in the image that holds a stream's address in the bits of `mask`.
struct PointerSite {
  uint32_t at;
  uint32_t mask;
};

// Every header and cue pointer to level art: the game finds the streams through nothing else.
std::vector<PointerSite> FindPointers(std::span<const uint8_t> rom,
                                      const Sonic1Revision& revision) {
  std::vector<PointerSite> sites;
  for (int zone = 0; zone < kSonic1HeaderZones; ++zone) {
    const uint64_t at = revision.levelHeaders + uint64_t(zone) * kSonic1HeaderBytes;
    if (!InBounds(rom.size(), at, kSonic1HeaderBytes)) continue;
    const auto header = static_cast<uint32_t>(at);
    sites.push_back({header + kSonic1HeaderArt, kAddress24});
    sites.push_back({header + kSonic1HeaderBlocks, kAddress24});
    sites.push_back({header + kSonic1HeaderChunks, kAddress32});
  }
  std::set<uint32_t> lists;
  for (uint32_t cue = 0; cue < Sonic1CueCount(rom, revision); ++cue) {
    uint32_t list = 0;
    if (FindSonic1CueList(rom, revision, int(cue), list).empty()) lists.insert(list);
  }
  for (const uint32_t list : lists) {
    std::vector<Sonic1CueEntry> entries;
    if (!ReadSonic1CueEntries(rom, list, entries).empty()) continue;
    for (const Sonic1CueEntry& entry : entries) sites.push_back({entry.at, kAddress32});
  }
  return sites;
}

// Stores streams into a copy of the image, moving those that grew.
class StreamStore {
 public:
  StreamStore(const std::vector<uint8_t>& rom, const Sonic1Revision& revision)
      : image_(rom), sites_(FindPointers(rom, revision)) {}

  // Writes `packed` over the stream at `old` (`oldLength` bytes) when it fits, else in free space
  // with every pointer to `old` pointed at it.
  Sonic1ArtFault Store(uint32_t old, std::size_t oldLength, std::span<const uint8_t> packed,
                       Sonic1ArtWrite& write) {
    uint32_t at = old;
    if (packed.size() > oldLength) {
      if (!space_) space_.emplace(image_);
      const std::optional<uint32_t> taken = space_->Take(static_cast<uint32_t>(packed.size()), 2);
      if (!taken) return "There is no room left in the ROM for the stream at " + HexText(old) + ".";
      GrowImage(image_, *space_);
      at = *taken;
      Repoint(old, at);
      ++write.streamsMoved;
    }
    std::copy(packed.begin(), packed.end(), image_.begin() + at);
    ++write.streamsWritten;
    return {};
  }

  std::vector<uint8_t>& image() { return image_; }

 private:
  void Repoint(uint32_t old, uint32_t now) {
    for (const PointerSite& site : sites_) {
      const uint32_t value = Read32BE(&image_[site.at]);
      if ((value & site.mask) == old) Write32BE(&image_[site.at], (value & ~site.mask) | now);
    }
  }

  std::vector<uint8_t> image_;
  std::vector<PointerSite> sites_;
  std::optional<RomFreeSpace> space_;
};

void AddZone(std::vector<int>& zones, int zone) {
  if (std::find(zones.begin(), zones.end(), zone) == zones.end()) zones.push_back(zone);
}

// --- Patterns ------------------------------------------------------------------------------

struct DecodedEntry {
  Sonic1CueEntry entry;
  std::vector<uint8_t> art;
  std::size_t packedLength = 0;
};

constexpr int kNoEntry = -1;

// The new contents of each stream with an edited byte, by address.
using EditedStreams = std::map<uint32_t, std::vector<uint8_t>>;

Sonic1ArtFault CollectEdits(const std::vector<DecodedEntry>& decoded,
                            std::span<const uint8_t> videoMemory, EditedStreams& edited) {
  std::vector<uint8_t> loaded(kVideoMemoryBytes, 0);
  std::vector<int> owner(kVideoMemoryBytes, kNoEntry);
  for (std::size_t e = 0; e < decoded.size(); ++e) {
    const uint32_t destination = decoded[e].entry.destination;
    std::copy(decoded[e].art.begin(), decoded[e].art.end(), loaded.begin() + destination);
    std::fill_n(owner.begin() + destination, decoded[e].art.size(), int(e));
  }
  // Bytes a stream has are set once; a byte two entries of one stream hold must agree.
  std::map<uint32_t, std::vector<bool>> set;
  for (uint32_t byte = 0; byte < kVideoMemoryBytes; ++byte) {
    if (videoMemory[byte] == loaded[byte]) continue;
    if (owner[byte] == kNoEntry) {
      return "Pattern " + std::to_string(byte / 32) +
             " was changed, but no pattern-load cue of the zone fills it.";
    }
    const DecodedEntry& entry = decoded[std::size_t(owner[byte])];
    const uint32_t source = entry.entry.source;
    auto [stream, fresh] = edited.try_emplace(source, entry.art);
    if (fresh) set[source].assign(entry.art.size(), false);
    const std::size_t offset = byte - entry.entry.destination;
    if (set[source][offset] && stream->second[offset] != videoMemory[byte]) {
      return "The art at " + HexText(source) +
             " is loaded to two places, which were changed differently.";
    }
    stream->second[offset] = videoMemory[byte];
    set[source][offset] = true;
  }
  return {};
}

// The zones other than `zone` whose cues load one of `streams`.
std::vector<int> ZonesLoading(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                              int zone, const EditedStreams& streams) {
  std::vector<int> zones;
  for (int other = 0; other < kSonic1HeaderZones; ++other) {
    std::vector<Sonic1CueEntry> entries;
    if (other == zone || !ReadSonic1ZoneCues(rom, revision, other, entries).empty()) continue;
    for (const Sonic1CueEntry& entry : entries)
      if (streams.count(entry.source) != 0) AddZone(zones, other);
  }
  return zones;
}

// --- Mappings ------------------------------------------------------------------------------

using MappingDecoder = codec::CodecResult (*)(std::span<const uint8_t>, std::size_t,
                                              std::vector<uint8_t>&);
using MappingEncoder = bool (*)(std::span<const uint8_t>, std::vector<uint8_t>&);

bool EncodeKosinskiDefault(std::span<const uint8_t> input, std::vector<uint8_t>& packed) {
  return codec::EncodeKosinski(input, packed);
}

struct MappingKind {
  bool blocks;        // the header's block pointer, else its chunk pointer
  std::size_t bytes;  // the buffer the game unpacks them to, as the reader reads it
  std::size_t unit;   // one block or chunk
  MappingDecoder decode;
  MappingEncoder encode;
  const char* what;
};

const MappingKind kBlocks{.blocks = true,
                          .bytes = kSonic1BlockBytes,
                          .unit = kBlockBytes,
                          .decode = codec::DecodeEnigma,
                          .encode = codec::EncodeEnigma,
                          .what = "Enigma block mappings"};
const MappingKind kChunks{.blocks = false,
                          .bytes = kSonic1ChunkBytes,
                          .unit = kChunkBytes,
                          .decode = codec::DecodeKosinski,
                          .encode = EncodeKosinskiDefault,
                          .what = "Kosinski chunk mappings"};

uint32_t MappingAddress(const Sonic1LevelHeader& header, const MappingKind& kind) {
  return kind.blocks ? header.blocks : header.chunks;
}

// The length the stream must unpack to: what it unpacks to now, grown to the end of the last
// block or chunk that was edited past it.
std::size_t WrittenLength(std::span<const uint8_t> words, std::size_t stored, std::size_t unit) {
  std::size_t end = words.size();
  while (end > stored && words[end - 1] == 0) --end;
  if (end <= stored) return stored;
  return std::min(words.size(), (end + unit - 1) / unit * unit);
}

Sonic1ArtWrite WriteMapping(std::vector<uint8_t>& rom, const Sonic1Revision& revision, int zone,
                            std::span<const uint8_t> words, const MappingKind& kind) {
  Sonic1ArtWrite write;
  Sonic1LevelHeader header;
  if (write.fault = ReadSonic1Header(rom, revision, zone, header); !write.fault.empty()) {
    return write;
  }
  if (words.size() != kind.bytes) {
    write.fault = std::string("The ") + kind.what + " to write are not the game's size.";
    return write;
  }
  const uint32_t address = MappingAddress(header, kind);
  std::vector<uint8_t> stored;
  const codec::CodecResult result =
      address < rom.size() ? kind.decode(std::span(rom).subspan(address), kind.bytes, stored)
                           : codec::CodecResult{};
  if (result.status != codec::CodecStatus::kOk) {
    write.fault = std::string("The ") + kind.what + " at " + HexText(address) + " are damaged.";
    return write;
  }
  const std::size_t length = WrittenLength(words, stored.size(), kind.unit);
  stored.resize(length, 0);
  if (std::equal(stored.begin(), stored.end(), words.begin())) return write;

  std::vector<uint8_t> packed;
  if (!kind.encode(words.first(length), packed)) {
    write.fault = std::string("The ") + kind.what + " could not be packed.";
    return write;
  }
  StreamStore store(rom, revision);
  if (write.fault = store.Store(address, result.consumed, packed, write); !write.fault.empty()) {
    return write;
  }
  for (int other = 0; other < kSonic1HeaderZones; ++other) {
    Sonic1LevelHeader theirs;
    if (other != zone && ReadSonic1Header(rom, revision, other, theirs).empty() &&
        MappingAddress(theirs, kind) == address) {
      AddZone(write.otherZones, other);
    }
  }
  rom = std::move(store.image());
  return write;
}

// The zone's cue entries unpacked, and the streams `videoMemory` edits.
Sonic1ArtFault FindEdits(std::span<const uint8_t> rom, const Sonic1Revision& revision, int zone,
                         std::span<const uint8_t> videoMemory, std::vector<DecodedEntry>& decoded,
                         EditedStreams& edited) {
  std::vector<Sonic1CueEntry> entries;
  if (Sonic1ArtFault fault = ReadSonic1ZoneCues(rom, revision, zone, entries); !fault.empty()) {
    return fault;
  }
  if (videoMemory.size() != kVideoMemoryBytes) {
    return "The patterns to write do not fill video memory.";
  }
  for (const Sonic1CueEntry& entry : entries) {
    DecodedEntry& d = decoded.emplace_back(DecodedEntry{entry, {}, 0});
    if (Sonic1ArtFault fault = DecodeSonic1CueArt(rom, entry, d.art, d.packedLength);
        !fault.empty()) {
      return fault;
    }
  }
  return CollectEdits(decoded, videoMemory, edited);
}

}  // namespace

Sonic1ArtFault CheckSonic1VideoMemory(std::span<const uint8_t> rom, const Sonic1Revision& revision,
                                      int zone, std::span<const uint8_t> videoMemory) {
  std::vector<DecodedEntry> decoded;
  EditedStreams edited;
  return FindEdits(rom, revision, zone, videoMemory, decoded, edited);
}

Sonic1ArtWrite WriteSonic1VideoMemory(std::vector<uint8_t>& rom, const Sonic1Revision& revision,
                                      int zone, std::span<const uint8_t> videoMemory) {
  Sonic1ArtWrite write;
  std::vector<DecodedEntry> decoded;
  EditedStreams edited;
  write.fault = FindEdits(rom, revision, zone, videoMemory, decoded, edited);
  if (!write.fault.empty() || edited.empty()) return write;

  StreamStore store(rom, revision);
  for (const auto& [source, art] : edited) {
    const auto same = [source = source](const DecodedEntry& d) { return d.entry.source == source; };
    const DecodedEntry& old = *std::find_if(decoded.begin(), decoded.end(), same);
    std::vector<uint8_t> packed;
    if (!codec::EncodeNemesis(art, packed)) {
      write.fault = "The art at " + HexText(source) + " could not be packed.";
      return write;
    }
    write.fault = store.Store(source, old.packedLength, packed, write);
    if (!write.fault.empty()) return write;
  }
  write.otherZones = ZonesLoading(rom, revision, zone, edited);
  rom = std::move(store.image());
  return write;
}

Sonic1ArtWrite WriteSonic1BlockWords(std::vector<uint8_t>& rom, const Sonic1Revision& revision,
                                     int zone, std::span<const uint8_t> words) {
  return WriteMapping(rom, revision, zone, words, kBlocks);
}

Sonic1ArtWrite WriteSonic1ChunkWords(std::vector<uint8_t>& rom, const Sonic1Revision& revision,
                                     int zone, std::span<const uint8_t> words) {
  return WriteMapping(rom, revision, zone, words, kChunks);
}

}  // namespace tesselor
