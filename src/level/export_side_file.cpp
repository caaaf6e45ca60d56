#include "level/export_side_file.h"

#include "level/export_blocks.h"
#include "level/export_chunks.h"
#include "level/export_layout.h"
#include "level/export_objects.h"
#include "level/export_palette.h"
#include "level/export_patterns.h"

namespace tesselor {
namespace {

void ExportSonic1(LevelContext& context, const CompressionLibraries& libraries, ExportKind kind,
                  std::string_view name) {
  switch (kind) {
    case ExportKind::kPalette:
      return ExportPalette(context, name);
    case ExportKind::kObjects:
      return ExportObjectsS1(context, name);
    case ExportKind::kLayout:
      return ExportLayoutS1(context);
    case ExportKind::kBlocks:
      return ExportBlocksS1(context, libraries, name);
    case ExportKind::kChunks:
      return ExportChunksS1(context, libraries, name);
    case ExportKind::kPatterns:
      return ExportPatternsS1(context, libraries, name);
  }
}

void ExportSonic2(LevelContext& context, ExportKind kind, std::string_view name) {
  switch (kind) {
    case ExportKind::kPalette:
      return ExportPalette(context, name);
    case ExportKind::kObjects:
      return ExportObjects(context, name);
    case ExportKind::kLayout:
      return ExportLayoutS2(context, name);
    case ExportKind::kBlocks:
      return ExportBlocksS2(context, name);
    case ExportKind::kChunks:
      return ExportChunksS2(context, name);
    case ExportKind::kPatterns:
      return ExportPatternsS2(context, name);
  }
}

void ExportPaletteAndObjects(LevelContext& context, ExportKind kind, std::string_view name) {
  if (kind == ExportKind::kPalette) ExportPalette(context, name);
  if (kind == ExportKind::kObjects) ExportObjects(context, name);
}

}  // namespace

void ExportSideFile(LevelContext& context, const CompressionLibraries& libraries, ExportKind kind,
                    std::string_view name) {
  switch (ExportFamilyOf(context.game.currentGame)) {
    case ExportFamily::kSonic1:
      return ExportSonic1(context, libraries, kind, name);
    case ExportFamily::kSonic2:
      return ExportSonic2(context, kind, name);
    case ExportFamily::kObjects:
      return ExportPaletteAndObjects(context, kind, name);
    case ExportFamily::kNone:
      return;
  }
}

void ExportAll(LevelContext& context, const CompressionLibraries& libraries) {
  for (const ExportStep& step : ExportAllSteps(context.game.currentGame)) {
    ExportSideFile(context, libraries, step.kind, step.fileName);
  }
}

}  // namespace tesselor
