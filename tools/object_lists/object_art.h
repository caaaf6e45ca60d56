// The object lists' own sprites: sheet 1 holds the marker and one body per object family (a
// shape and colour of its own, with a notch in its top left corner so that flips show), sheet 2
// the type numbers 00-FF written in the small font, drawn over the body unflipped.
#pragma once

#include <string>
#include <vector>

#include "../canvas.h"
#include "../font_source.h"

namespace tesselor::tools {

struct FrameRect {
  int sheet = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

struct BodyStyle {
  std::string family;
  int width, height;
};

// The families in the order of their frames in group 1; the ring family draws the editor's own
// ring (group 0, frame 0, from "stuff.spr") instead.
const std::vector<BodyStyle>& BodyStyles();
// Index into BodyStyles() of a family, or of "other" for an unknown one.
int BodyIndex(const std::string& family);

FrameRect RingFrame();    // group 0, frame 0
FrameRect MarkerFrame();  // group 0, frame 1
FrameRect BodyFrame(int body);
FrameRect LabelFrame(int type);  // the type number, 17 x 9 with its shadow

void DrawBodySheet(Canvas& canvas);
bool DrawLabelSheet(const Font& font, Canvas& canvas);

}  // namespace tesselor::tools
