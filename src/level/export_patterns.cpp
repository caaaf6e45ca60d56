#include "level/export_patterns.h"

#include <algorithm>
#include <span>

#include "level/export_kens.h"
#include "level/export_sonic2_stream.h"
#include "level/mega_drive_encodings.h"
#include "level/sonic2_cache.h"

namespace tesselor {
namespace {

constexpr std::size_t kPatternDataBytes = std::size_t{kPatternCount} * kPatternBytes;
// Pattern data read from a save-state's video memory has no count of its own.
constexpr uint32_t kSaveStatePatternBytes = 65536;
// What "save them all" keeps of save-state patterns: the first 1,024.
constexpr uint32_t kSaveStateKeptBytes = 32768;

constexpr const char* kSaveStateQuestion =
    "Tiles are from a Save-State, so the number is unspecified.\nDo you wish to save them "
    "all?\n(This may cause object art to not load\nChoosing no will save only the number "
    "previously stored in ROM)\n";
constexpr const char* kMorePatternsQuestion =
    "More tiles are used than were used originally in ROM.\nDo you wish to save them all?\n(This "
    "may cause object art to not load\nChoosing no will save only the number previously stored "
    "in ROM)\n";

bool AskYes(platform::Platform& platform, const char* text, const char* caption) {
  return platform.ShowMessage({text, caption, platform::MessageButtons::kYesNo,
                               platform::MessageIcon::kQuestion}) == platform::MessageResult::kYes;
}

}  // namespace

std::vector<uint8_t> PatternBytes(const LevelBuffers& level) {
  std::vector<uint8_t> bytes(kPatternDataBytes);
  EncodePatterns(std::span(level.patternPixels).first(kPatternCount * kPixelsPerPattern), bytes);
  return bytes;
}

uint32_t ChooseSonic2PatternSize(platform::Platform& platform, uint32_t patternDataSize,
                                 uint32_t zoneSize) {
  if (patternDataSize == kSaveStatePatternBytes) {
    if (AskYes(platform, kSaveStateQuestion, "Too many Tiles.")) return kSaveStateKeptBytes;
  } else if (zoneSize < patternDataSize) {
    if (AskYes(platform, kMorePatternsQuestion, kNotAvailableCaption)) return patternDataSize;
  }
  return zoneSize;
}

void ExportPatternsS1(LevelContext& context, const CompressionLibraries& libraries,
                      std::string_view name) {
  ExportThroughLibrary(libraries, KensCompressor::kNemesis, context.files, context.platform, name,
                       PatternBytes(context.level));
}

void ExportPatternsS2(LevelContext& context, std::string_view name) {
  const auto level = Sonic2ExportLevel(context.view, context.platform, name);
  if (!level) return;
  auto& staged = context.s2.s2Patterns[level->zone];
  const std::vector<uint8_t> bytes = PatternBytes(context.level);
  std::copy(bytes.begin(), bytes.end(), staged.begin());
  uint32_t& size = context.s2.s2PatternSize[level->zone];
  // The zone's buffer holds no more than 65,536 bytes, whatever a count says.
  size = static_cast<uint32_t>(std::min<std::size_t>(
      ChooseSonic2PatternSize(context.platform, context.level.patternDataSize, size),
      staged.size()));
  ExportKosinskiStream(context.files, context.platform, name,
                       std::span<const uint8_t>(staged).first(size));
}

}  // namespace tesselor
