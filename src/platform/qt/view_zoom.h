// The windowed view shows the 640x480 frame enlarged by a whole number of device pixels per
// image pixel, so that every pixel stays a sharp square: a chosen factor (1x to 4x) or Fit, the
// largest factor the view holds. The mouse is mapped back through the same rectangle, so a
// click lands on the image pixel drawn under it at every zoom.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tesselor::platform::qt {

constexpr int kZoomFit = 0;
constexpr int kZoomMax = 4;

// The next zoom in or out from `zoom` (Fit counts as `fitFactor`), kept in 1..kZoomMax.
int ZoomIn(int zoom, int fitFactor);
int ZoomOut(int zoom, int fitFactor);

// Device pixels per image pixel for a chosen factor on a screen of `devicePixelRatio`: the
// factor counts logical pixels, rounded to whole device pixels (at least one).
int DeviceFactor(int zoom, double devicePixelRatio);

// The largest whole factor at which the image fits the view (both in device pixels); 0 when
// even one device pixel per image pixel does not fit.
int FitFactor(int32_t viewWidth, int32_t viewHeight, int32_t imageWidth, int32_t imageHeight);

// Where the image is drawn in a view of viewWidth x viewHeight device pixels (right and bottom
// exclusive): at the zoom's factor, centred on each axis where it fits and from the top-left
// edge where it does not. Fit in a view smaller than the image shrinks it with its aspect kept.
Rect ZoomedImageRect(int32_t viewWidth, int32_t viewHeight, int32_t imageWidth, int32_t imageHeight,
                     int zoom, double devicePixelRatio);

// The image pixel under the device position (x, y) of the view when the image is drawn at
// `drawn`; positions outside the image map outside it (negative or past the far edge), as a
// cursor beyond a 1x window does.
Point ImagePixelAt(double x, double y, const Rect& drawn, int32_t imageWidth, int32_t imageHeight);

}  // namespace tesselor::platform::qt
