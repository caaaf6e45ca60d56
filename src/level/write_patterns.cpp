#include "level/write_patterns.h"

#include <algorithm>
#include <span>
#include <vector>

#include "common/game_description.h"
#include "level/mega_drive_encodings.h"
#include "level/read_rom_sonic1.h"
#include "level/sonic2_cache.h"
#include "level/sonic2_supplements.h"
#include "level/write_sonic1_art.h"
#include "level/write_sonic2_art.h"
#include "level/write_sonic2_cache.h"

namespace tesselor {
namespace {

bool AskYesNo(platform::Platform& platform, const char* text, const char* caption) {
  return platform.ShowMessage({text, caption, platform::MessageButtons::kYesNo,
                               platform::MessageIcon::kQuestion}) == platform::MessageResult::kYes;
}

WriteFault WriteSonic2Patterns(WriteContext& context, int zone) {
  if (WriteFault fault = CheckSonic2Level(zone, 0); !fault.empty()) return fault;
  Sonic2Cache& cache = context.s2;
  std::vector<uint8_t> fresh(kS2PatternBytes);
  EncodePatterns(std::span(context.level.patternPixels).first(kPatternCount * kPixelsPerPattern),
                 fresh);
  const uint32_t stored = cache.s2PatternSize[zone];
  // Where the game unpacks a supplement, it loads a fixed count of patterns whatever the
  // streams hold: each stream keeps its length.
  const uint32_t size =
      Sonic2SupplementsOf(cache, zone, kS2ArtPatterns).empty()
          ? ChooseSonic2PatternSize(context.platform, context.level.patternDataSize, stored)
          : std::min<uint32_t>(stored, kS2PatternBytes);
  return StoreSonic2Art(context, zone, SplitSonic2Art(cache, zone, kS2ArtPatterns, fresh), size,
                        size != stored, &cache.s2PatternSize, "8x8 tiles");
}

}  // namespace

uint32_t ChooseSonic2PatternSize(platform::Platform& platform, uint32_t patternDataSize,
                                 uint32_t stored) {
  uint32_t size = stored;
  if (patternDataSize == kS2PatternBytes) {
    if (AskYesNo(platform, kPatternsFromStateQuestion, kPatternsFromStateCaption)) {
      size = kPatternBytesFromState;
    }
  } else if (stored < patternDataSize) {
    if (AskYesNo(platform, kMorePatternsQuestion, kNotAvailableCaption)) size = patternDataSize;
  }
  return std::min<uint32_t>(size, kS2PatternBytes);
}

void WritePatterns(WriteContext& context, int zone, int /*act*/) {
  ShowWriteNotice(context, kWritingPatterns);
  switch (RomMappingsOf(context.game.currentGame)) {
    case RomMappings::kSonic2Streams:
      if (context.files.Slot(context.files.romSlot) == nullptr) return;
      ReportWriteFault(context.platform, WriteSonic2Patterns(context, zone));
      return;
    case RomMappings::kSonic1Revision:
      if (const Sonic1Revision* revision = RomArtRevision(context.game)) {
        ReportWriteFault(context.platform, WriteRomPatternsS1(context, *revision, zone));
        return;
      }
      RefuseUnlessQuiet(context, kPatternsToStateOnly, PartBit(LevelPart::kPatterns));
      return;
    case RomMappings::kStateWithLayout:
    case RomMappings::kState:
      RefuseUnlessQuiet(context, kPatternsToStateOnly, PartBit(LevelPart::kPatterns));
      return;
    case RomMappings::kNone:
      return;
  }
}

}  // namespace tesselor
