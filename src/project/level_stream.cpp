#include "project/level_stream.h"

namespace tesselor::project {

const char* KindName(LevelKind kind) {
  switch (kind) {
    case LevelKind::kPatterns:
      return "patterns";
    case LevelKind::kBlocks:
      return "blocks";
    case LevelKind::kChunks:
      return "chunks";
    case LevelKind::kLayout:
      return "layout";
    case LevelKind::kBackground:
      return "background";
    case LevelKind::kObjects:
      return "objects";
    case LevelKind::kRings:
      return "rings";
    case LevelKind::kPalette:
      return "palette";
    case LevelKind::kCollision:
      return "collision";
    case LevelKind::kStart:
      return "start";
  }
  return "?";
}

std::string StreamName(const LevelStream& stream) {
  std::string name = "zone " + std::to_string(stream.zone);
  if (stream.act >= 0) name += " act " + std::to_string(stream.act + 1);
  name += std::string(" ") + KindName(stream.kind);
  if (stream.part > 0) name += " " + std::to_string(stream.part + 1);
  return name;
}

}  // namespace tesselor::project
