#include "app/view_on_start.h"

#include <algorithm>

#include "app/scroll_bars.h"

namespace tesselor {
namespace {

bool HasStart(const PlacementRecord& start) {
  if (start.x == kNoStartWord || start.y == kNoStartWord) return false;
  return start.x != 0 || start.y != 0;
}

}  // namespace

int32_t CentredScroll(int32_t at, int32_t levelPixels, int32_t viewPixels) {
  const int32_t farthest = std::max(0, levelPixels - viewPixels) / kScrollUnit;
  return std::clamp((at - viewPixels / 2) / kScrollUnit, 0, farthest) * kScrollUnit;
}

void ShowPlayerStart(Program& program, platform::Platform& platform) {
  const PlacementList& list = program.placement;
  ViewState& view = program.view;
  if (view.currentPlane != 0 || list.StartIndex() >= list.records.size()) return;
  const PlacementRecord& start = list.records[list.StartIndex()];
  if (!HasStart(start)) return;
  const int32_t chunk = program.game.chunkSize;
  view.scrollX = CentredScroll(start.x, program.level.layoutWidth[0] * chunk, kScreenWidth);
  view.scrollY = CentredScroll(start.y, program.level.layoutHeight[0] * chunk, kScreenHeight);
  if (view.editorMode == kTileEditor) return;  // its bars scroll the selector
  FollowScroll(view, platform);
}

}  // namespace tesselor
