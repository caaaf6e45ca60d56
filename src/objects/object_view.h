// Drawing the placed items over the level and finding the one under the mouse: objects with
// the sprites of their definitions, ring groups as rows or columns of rings, start positions
// and bumpers as the marker. Hit testing also starts and ends the dragging of an item.
#pragma once

#include <cstdint>
#include <string>

#include "common/screen_palette.h"
#include "common/view_state.h"
#include "display/display_state.h"
#include "objects/object_code_sprites.h"
#include "objects/object_definitions.h"
#include "objects/placement_list.h"
#include "render/sprite_image.h"

namespace tesselor {

constexpr uint32_t NoPlacement = 99999;

struct GrabOffset {
  int32_t x = 0;  // the mouse's level position minus the item's x word
  int32_t y = 0;  // ... minus its whole y word, nybble or ring shape included
};

struct ObjectViewState {
  uint32_t hoveredIndex = NoPlacement;
  uint32_t draggedIndex = NoPlacement;
  GrabOffset grabOffset;
  std::string objectText;    // the hovered object's name
  std::string propertyText;  // and its property's name
};

// What the drawing reads besides the placement list.
struct PlacementArt {
  const ObjectDefinitions& definitions;
  const SpriteImage& ringImage;
  // Objects whose appearance was found in the game's code are drawn with its frame; the rest,
  // and every object when this is null, from the definitions' sprite sheets.
  const ObjectCodeSprites* codeSprites = nullptr;
};

// Draws a frame found in the game's code with the placement's position at (x, y), mirrored as
// the placement's flips say: its low-priority picture, or with `high` its high-priority one.
void DrawObjectCodeSprite(const DisplayState& display, const ScreenPalette& palette,
                          const ObjectCodeSprite& sprite, uint8_t flip, int32_t originX,
                          int32_t originY, int32_t x, int32_t y, bool high = false);

// The marker for objects without a definition, start positions and bumpers: frame 1 of group
// 0, or, when the list has none (no list could be loaded), a small marker of the editor's own
// so that the items stay visible and can still be dragged.
const SpriteImage& MarkerFrame(const ObjectDefinitions& definitions);

// Draws every item, in this order: objects, ring groups, the start position(s), bumpers. The
// objects drawn from the game's code show their low-priority pieces here.
void DrawPlacements(const DisplayState& display, const ScreenPalette& palette,
                    const ViewState& view, const PlacementList& list, const PlacementArt& art);
// The high-priority pieces of the objects drawn from the game's code, for after the level's
// high-priority patterns.
void DrawHighPriorityPlacements(const DisplayState& display, const ScreenPalette& palette,
                                const ViewState& view, const PlacementList& list,
                                const PlacementArt& art);

// Draws `entry`'s pieces with the object's position at (x, y), each frame in its flip form.
void DrawPropertyEntry(const DisplayState& display, const ScreenPalette& palette,
                       const ObjectDefinitions& definitions, const PropertyEntry& entry,
                       int32_t originX, int32_t originY, int32_t x, int32_t y);

// True while an item is being dragged.
bool DragActive(const ObjectViewState& state, const PlacementList& list);

// Finds the item under the mouse (mouseX + scrollX, mouseY + scrollY): ring groups first, then
// objects, the start positions and bumpers, each section from the top-most item down. Starts a
// drag when the left button is down over an item; with the button up ends any drag and puts
// each section in which an item moved back in order. An object drawn from the game's code is
// hit inside its drawn frame's box.
void HitTestPlacements(ObjectViewState& state, PlacementList& list,
                       const ObjectDefinitions& definitions, const ViewState& view,
                       bool leftButtonDown, const ObjectCodeSprites* codeSprites = nullptr);

}  // namespace tesselor
