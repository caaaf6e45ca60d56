#include "project/rom_streams.h"

#include <optional>

#include "common/bytes.h"
#include "compressors/enigma.h"
#include "compressors/kosinski.h"
#include "files/sonic1_rom.h"
#include "level/fill_sonic2_cache.h"

namespace tesselor::project {
namespace {

constexpr uint32_t kPaletteEntryBytes = 8;
constexpr std::size_t kObjectEntry = 6, kRingEntry = 4, kStartBytes = 4;

std::optional<std::vector<uint8_t>> Take(std::span<const uint8_t> rom, uint64_t at,
                                         uint64_t length) {
  if (!InBounds(rom.size(), at, length)) return std::nullopt;
  const auto first = rom.begin() + static_cast<std::ptrdiff_t>(at);
  return std::vector<uint8_t>(first, first + static_cast<std::ptrdiff_t>(length));
}

// A list of `entry`-byte entries ending at a first byte of 0xFF; the end mark taken as a whole
// entry where the image has room for one, else as the bytes left.
std::optional<LevelStream> ListAt(std::span<const uint8_t> rom, std::optional<uint32_t> at,
                                  std::size_t entry) {
  if (!at) return std::nullopt;
  for (uint64_t p = *at; p < rom.size(); p += entry) {
    if (rom[p] != 0xFF) continue;
    LevelStream s;
    s.address = *at;
    s.form = StreamForm::kList;
    s.bytes = *Take(rom, *at, p - *at);
    const uint64_t mark = std::min<uint64_t>(entry, rom.size() - p);
    s.endMark = *Take(rom, p, mark);
    return s;
  }
  return std::nullopt;
}

std::optional<LevelStream> PaletteOf(std::span<const uint8_t> rom, const CartridgeTables& tables,
                                     int zone, int act) {
  const std::optional<uint16_t> index = tables.paletteIndex(zone, act);
  if (!index) return std::nullopt;
  const uint64_t entry = tables.paletteTable + uint64_t{*index} * kPaletteEntryBytes;
  if (!InBounds(rom.size(), entry, kPaletteEntryBytes)) return std::nullopt;
  const uint32_t address = Read32BE(&rom[entry]);
  const uint64_t length = (uint64_t{Read16BE(&rom[entry + 6])} + 1) * 4;  // long words - 1
  auto bytes = Take(rom, address, length);
  if (!bytes) return std::nullopt;
  return LevelStream{
      zone, act, 0, LevelKind::kPalette, address, std::move(*bytes), StreamForm::kConcatenated, {}};
}

// A plane of a sized-rows layout: width - 1, height - 1, then the rows.
std::optional<LevelStream> PlaneAt(std::span<const uint8_t> rom, std::optional<uint32_t> at) {
  if (!at || !InBounds(rom.size(), *at, 2)) return std::nullopt;
  const uint64_t cells = (uint64_t{rom[*at]} + 1) * (uint64_t{rom[*at + 1]} + 1);
  auto bytes = Take(rom, *at, 2 + cells);
  if (!bytes) return std::nullopt;
  LevelStream s;
  s.address = *at;
  s.bytes = std::move(*bytes);
  return s;
}

void Add(std::vector<LevelStream>& out, std::optional<LevelStream> s, int zone, int act,
         LevelKind kind) {
  if (!s) return;
  s->zone = zone;
  s->act = act;
  s->kind = kind;
  out.push_back(std::move(*s));
}

// A stream the ROM holds whole (no end mark kept apart).
LevelStream Whole(int zone, int act, int part, LevelKind kind, uint32_t address,
                  std::vector<uint8_t> bytes) {
  return {zone, act, part, kind, address, std::move(bytes), StreamForm::kWhole, {}};
}

using Decoder = compressors::CodecResult (*)(std::span<const uint8_t>, std::size_t,
                                             std::vector<uint8_t>&);

// The packed stream at `at` as far as it decodes; none when it does not.
std::optional<std::vector<uint8_t>> PackedAt(std::span<const uint8_t> rom, uint32_t at,
                                             Decoder decode, std::size_t capacity) {
  if (at >= rom.size()) return std::nullopt;
  std::vector<uint8_t> unpacked;
  const compressors::CodecResult result = decode(rom.subspan(at), capacity, unpacked);
  if (result.status != compressors::CodecStatus::kOk) return std::nullopt;
  return Take(rom, at, result.consumed);
}

}  // namespace

std::vector<LevelStream> Sonic1ArtStreams(std::span<const uint8_t> rom) {
  std::vector<LevelStream> out;
  const int index = RecogniseSonic1(rom);
  if (index < 0) return out;
  const Sonic1Revision& revision = kSonic1Revisions[index];
  for (int zone = 0; zone < kSonic1HeaderZones; ++zone) {
    std::vector<Sonic1CueEntry> cues;
    if (ReadSonic1ZoneCues(rom, revision, zone, cues).empty()) {
      for (std::size_t i = 0; i < cues.size(); ++i) {
        std::vector<uint8_t> art;
        std::size_t length = 0;
        if (!DecodeSonic1CueArt(rom, cues[i], art, length).empty()) continue;
        if (auto bytes = Take(rom, cues[i].source, length))
          out.push_back(Whole(zone, -1, static_cast<int>(i), LevelKind::kPatterns, cues[i].source,
                              std::move(*bytes)));
      }
    }
    Sonic1LevelHeader header{};
    if (!ReadSonic1Header(rom, revision, zone, header).empty()) continue;
    if (auto blocks = PackedAt(rom, header.blocks, compressors::DecodeEnigma, kSonic1BlockBytes))
      out.push_back(Whole(zone, -1, 0, LevelKind::kBlocks, header.blocks, std::move(*blocks)));
    if (auto chunks = PackedAt(rom, header.chunks, compressors::DecodeKosinski, kSonic1ChunkBytes))
      out.push_back(Whole(zone, -1, 0, LevelKind::kChunks, header.chunks, std::move(*chunks)));
  }
  return out;
}

std::vector<LevelStream> Sonic2CacheStreams(std::span<const uint8_t> rom,
                                            const Sonic2Cache& cache) {
  std::vector<LevelStream> out;
  const auto add = [&](int zone, int act, LevelKind kind, std::optional<uint32_t> at,
                       const uint8_t* packed, uint32_t size) {
    if (!at || size == 0) return;
    out.push_back(Whole(zone, act, 0, kind, *at, std::vector<uint8_t>(packed, packed + size)));
  };
  GameState game;
  game.currentGame = GameId::kSonic2;
  const CartridgeTables* tables = FindCartridgeTables(game);
  constexpr LevelKind kArt[kSonic2ArtKinds] = {LevelKind::kPatterns, LevelKind::kBlocks,
                                               LevelKind::kChunks};
  for (int zone = 0; zone < kSonic2ZoneCount; ++zone) {
    const auto z = static_cast<std::size_t>(zone);
    const uint64_t entry = kSonic2LevelTable + uint64_t(z) * kSonic2LevelEntryBytes;
    for (int kind = 0; kind < kSonic2ArtKinds; ++kind) {
      if (cache.s2ArtOwner[static_cast<std::size_t>(kind)][z] != zone) continue;
      const uint64_t at = entry + uint64_t(kind) * 4;
      if (!InBounds(rom.size(), at, 4)) continue;
      const uint32_t address = Read32BE(&rom[at]) & 0xFFFFFF;
      if (kind == kS2ArtPatterns)
        add(zone, -1, kArt[kind], address, cache.s2PatternsPacked[z].data(),
            cache.s2PatternPackedSize[z]);
      else if (kind == kS2ArtBlocks)
        add(zone, -1, kArt[kind], address, cache.s2BlocksPacked[z].data(),
            cache.s2BlockPackedSize[z]);
      else
        add(zone, -1, kArt[kind], address, cache.s2ChunksPacked[z].data(),
            cache.s2ChunkPackedSize[z]);
    }
    for (int act = 0; act < kSonic2ActCount; ++act) {
      const auto a = static_cast<std::size_t>(act);
      add(zone, act, LevelKind::kLayout, ResolveTable(rom, tables->layout, zone, act),
          cache.s2LayoutsPacked[z][a].data(), cache.s2LayoutPackedSize[z][a]);
    }
  }
  return out;
}

std::vector<LevelStream> TableStreams(std::span<const uint8_t> rom, const CartridgeTables& tables) {
  std::vector<LevelStream> out;
  for (int zone = 0; zone < tables.listZones; ++zone) {
    for (int act = 0; act < tables.listActs; ++act) {
      if (tables.layoutFormat == LayoutFormat::kSizedRows) {
        Add(out, PlaneAt(rom, ResolveTable(rom, tables.layout, zone, act)), zone, act,
            LevelKind::kLayout);
        Add(out, PlaneAt(rom, ResolveTable(rom, tables.layout, zone, act, 2)), zone, act,
            LevelKind::kBackground);
      }
      Add(out, ListAt(rom, ResolveTable(rom, tables.objects, zone, act), kObjectEntry), zone, act,
          LevelKind::kObjects);
      if (tables.rings.lookup != TableLookup::kNone)
        Add(out, ListAt(rom, ResolveTable(rom, tables.rings, zone, act), kRingEntry), zone, act,
            LevelKind::kRings);
      if (const auto at = ResolveTable(rom, tables.start, zone, act)) {
        if (auto bytes = Take(rom, *at, kStartBytes))
          out.push_back({zone,
                         act,
                         0,
                         LevelKind::kStart,
                         *at,
                         std::move(*bytes),
                         StreamForm::kConcatenated,
                         {}});
      }
      Add(out, PaletteOf(rom, tables, zone, act), zone, act, LevelKind::kPalette);
    }
  }
  return out;
}

std::vector<LevelStream> RomLevelStreams(std::span<const uint8_t> rom,
                                         const CartridgeTables& tables, const Sonic2Cache* cache) {
  std::vector<LevelStream> out;
  if (tables.game == GameId::kSonic2 && cache != nullptr) out = Sonic2CacheStreams(rom, *cache);
  if (tables.game == GameId::kSonic1) out = Sonic1ArtStreams(rom);
  std::vector<LevelStream> listed = TableStreams(rom, tables);
  out.insert(out.end(), std::make_move_iterator(listed.begin()),
             std::make_move_iterator(listed.end()));
  return out;
}

}  // namespace tesselor::project
