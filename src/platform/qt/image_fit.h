// Full screen shows the 640x480 image as large as the screen allows with its aspect kept,
// centred between black bars; the mouse is mapped back from the screen into the image.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tesselor::platform::qt {

// Where an image of imageWidth x imageHeight is drawn inside `outer` (right and bottom
// exclusive): the largest rectangle of the image's aspect that fits, centred.
Rect FitImageRect(const Rect& outer, int32_t imageWidth, int32_t imageHeight);

// The image pixel under `cursor` (screen coordinates) when the image is fitted into `outer`;
// a cursor on the bars or off the window maps to the nearest edge pixel.
Point MapCursorToImage(Point cursor, const Rect& outer, int32_t imageWidth, int32_t imageHeight);

}  // namespace tesselor::platform::qt
