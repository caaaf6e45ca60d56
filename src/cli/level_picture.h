// A whole layout plane as one picture, drawn by the level editor itself: the plane is drawn one
// 640x480 frame after another at the scroll positions that tile it (both priority passes, and
// the objects and rings between them when they are shown), without the status text, cursor or
// selection, and the frames are put together.
#pragma once

#include "app/program.h"
#include "render/png_file.h"

namespace tesselor::cli {

struct PictureOptions {
  int plane = 0;          // 0 plane A, 1 plane B
  bool objects = false;   // objects and rings over plane A, as the level editor shows them
  bool grid = false;      // one-pixel lines on the chunk borders
  int zoom = 1;           // every pixel drawn zoom x zoom
  uint8_t collision = 0;  // a CollisionView: 0 none, 1 or 2 that path's shapes over plane A
};

// The picture covers the whole plane the level stores, less the columns at its right and the
// rows at its bottom whose cells draw only the backdrop (in 128-pixel-chunk games cell 0 is
// chunk 0, which may have art); a plane with nothing but backdrop gives an empty picture. The
// view is left as it was. `picture` may be the one of the last level: its memory is used again
// (a level is a hundred megabytes).
void DrawLevelPicture(Program& program, const PictureOptions& options, RgbImage& picture);
inline RgbImage DrawLevelPicture(Program& program, const PictureOptions& options) {
  RgbImage picture;
  DrawLevelPicture(program, options, picture);
  return picture;
}

}  // namespace tesselor::cli
