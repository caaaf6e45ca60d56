#include "level/sonic2_supplements.h"

#include <algorithm>

namespace tesselor {
namespace {

std::span<const uint8_t> ZoneStream(const Sonic2Cache& cache, int zone, Sonic2ArtKind kind) {
  switch (kind) {
    case kS2ArtPatterns:
      return cache.s2Patterns[zone];
    case kS2ArtBlocks:
      return cache.s2Blocks[zone];
    case kS2ArtChunks:
      break;
  }
  return cache.s2Chunks[zone];
}

// How many bytes of the supplement `index` lie in the zone's art.
std::size_t SupplementBytes(const Sonic2Cache& cache, int index) {
  return std::min<std::size_t>(cache.s2SupplementSize[index],
                               Sonic2SupplementRoom(kSonic2Supplements[index]));
}

}  // namespace

std::size_t Sonic2SupplementRoom(const Sonic2Supplement& supplement) {
  const std::size_t end =
      supplement.kind == kS2ArtBlocks ? kS2BlockTableBytes : std::size_t{kS2PatternBytes};
  return end - supplement.destination;
}

std::vector<int> Sonic2SupplementsOf(const Sonic2Cache& cache, int zone, Sonic2ArtKind kind) {
  std::vector<int> found;
  for (int i = 0; i < kSonic2SupplementCount; ++i) {
    const Sonic2Supplement& row = kSonic2Supplements[i];
    if (row.zone == zone && row.kind == kind && cache.s2SupplementPackedSize[i] > 0) {
      found.push_back(i);
    }
  }
  return found;
}

std::optional<uint32_t> Sonic2PatternLimitBytes(const Sonic2Cache& cache, int zone) {
  // The game sets the count for a zone with a supplement when it loads the supplement; a ROM
  // image without it is read as its streams stand.
  for (int i : Sonic2SupplementsOf(cache, zone, kS2ArtPatterns)) {
    const uint32_t patterns = kSonic2Supplements[i].patterns;
    if (patterns != 0) return std::min<uint32_t>(patterns * kS2BytesPerPattern, kS2PatternBytes);
  }
  for (const Sonic2PatternLimit& row : kSonic2PatternLimits) {
    if (row.zone == zone) return row.patterns * kS2BytesPerPattern;
  }
  return std::nullopt;
}

std::vector<uint8_t> Sonic2ZoneArt(const Sonic2Cache& cache, int zone, Sonic2ArtKind kind) {
  const std::span<const uint8_t> stream = ZoneStream(cache, zone, kind);
  std::vector<uint8_t> art(stream.begin(), stream.end());
  for (int i : Sonic2SupplementsOf(cache, zone, kind)) {
    const uint32_t at = kSonic2Supplements[i].destination;
    const std::size_t n = std::min(SupplementBytes(cache, i), art.size() - at);
    std::copy_n(cache.s2Supplements[i].begin(), n, art.begin() + at);
  }
  if (kind == kS2ArtPatterns) {
    if (const auto limit = Sonic2PatternLimitBytes(cache, zone)) {
      std::fill(art.begin() + std::min<std::size_t>(*limit, art.size()), art.end(), 0);
    }
  }
  return art;
}

uint32_t Sonic2ZonePatternBytes(const Sonic2Cache& cache, int zone) {
  const auto limit = Sonic2PatternLimitBytes(cache, zone);
  if (!limit) return cache.s2PatternSize[zone];
  // With a supplement the game copies its count whatever the streams hold; Death Egg's count
  // only cuts its stream short.
  if (!Sonic2SupplementsOf(cache, zone, kS2ArtPatterns).empty()) return *limit;
  return std::min(*limit, cache.s2PatternSize[zone]);
}

std::vector<uint8_t> SplitSonic2ZoneArt(const Sonic2Cache& cache, int zone, Sonic2ArtKind kind,
                                        std::span<const uint8_t> art,
                                        std::span<const uint8_t> mainInRom,
                                        std::vector<std::vector<uint8_t>>& supplements) {
  const std::vector<int> indices = Sonic2SupplementsOf(cache, zone, kind);
  const auto limit = kind == kS2ArtPatterns ? Sonic2PatternLimitBytes(cache, zone) : std::nullopt;
  if (indices.empty() && !limit) return {art.begin(), art.end()};
  std::vector<uint8_t> main(mainInRom.begin(), mainInRom.end());
  main.resize(art.size(), 0);
  const std::size_t shown = std::min<std::size_t>(art.size(), limit.value_or(art.size()));
  std::vector<bool> covered(shown, false);
  for (std::size_t k = 0; k < indices.size() && k < supplements.size(); ++k) {
    const uint32_t at = kSonic2Supplements[indices[k]].destination;
    std::vector<uint8_t>& bytes = supplements[k];
    const std::size_t n = std::min(SupplementBytes(cache, indices[k]), bytes.size());
    for (std::size_t b = at; b < std::min(at + n, shown); ++b) {
      bytes[b - at] = art[b];
      covered[b] = true;
    }
  }
  for (std::size_t b = 0; b < shown; ++b) {
    if (!covered[b]) main[b] = art[b];
  }
  return main;
}

std::vector<int> Sonic2ZonesSharing(const Sonic2Cache& cache, int zone, Sonic2ArtKind kind) {
  std::vector<int> zones;
  for (int other = 0; other < kSonic2ZoneCount; ++other) {
    if (other != zone && cache.s2ArtOwner[kind][other] == cache.s2ArtOwner[kind][zone]) {
      zones.push_back(other);
    }
  }
  return zones;
}

}  // namespace tesselor
