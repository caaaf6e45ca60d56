// Draws a 320x200 picture from a short text description, one command per line, coordinates
// in picture pixels (x to the right, y down), sizes in pixels, colours by palette name:
//
//   fill X Y W H COLOUR              a filled rectangle ("clear" is index 0, transparent)
//   frame X Y W H COLOUR             a one-pixel outline, the inside left as it is
//   grid X Y COLUMNS ROWS COLOUR     the lines around COLUMNS x ROWS cells of 8x8 pixels, one
//                                    line between cells; the top-left line corner is (X, Y)
//   swatches X Y COLUMNS ROWS        8x8 squares every 9 pixels from (X, Y): the square in
//                                    column c and row r holds palette index 16 * r + c
//   key CHAR COLOUR                  what CHAR stands for in the rows of later shapes
//   shape NAME W H                   a W x H bitmap, given by the H rows that follow: '.' leaves
//                                    the picture as it is, '#' is the colour given to `put`,
//                                    any other character the colour of its key
//   put NAME X Y [COLOUR]            draws the shape with its top-left pixel at (X, Y)
//   text X Y COLOUR "TEXT"           TEXT in the small font, 8 pixels per character
//
// Everything drawn must lie inside the picture.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "diagnostics.h"
#include "font_source.h"
#include "palette_source.h"
#include "text_lines.h"

namespace tesselor::tools {

bool RunPictureScript(const std::vector<SourceLine>& lines, const std::string& file,
                      const NamedPalette& palette, const Font& font, Canvas& canvas,
                      Diagnostics& diagnostics);

}  // namespace tesselor::tools
