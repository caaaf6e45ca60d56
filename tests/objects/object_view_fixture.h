// Definition tables built in code for the drawing, hit-testing and editor tests.
#pragma once

#include <memory>
#include <string>

#include "objects/object_definitions.h"
#include "objects/placement_list.h"

namespace tesselor::testing {

// A w x h frame filled with `index`.
inline SpriteImage SolidFrame(uint32_t w, uint32_t h, uint8_t index) {
  SpriteImage image;
  InitSpriteImage(image, w, h);
  image.frame.assign(size_t{w} * h, index);
  return image;
}

// An entry with one piece: `frame` of group `group` at (dx, dy) in form `flip`.
inline std::shared_ptr<const PropertyEntry> OnePiece(const std::string& name, uint8_t frame,
                                                     uint8_t group, uint8_t flip, int16_t dx,
                                                     int16_t dy) {
  auto entry = std::make_shared<PropertyEntry>();
  entry->propertyName = name;
  entry->pieces.push_back(SpritePiece{frame, group, flip, dx, dy});
  return entry;
}

// A definition whose one appearance fills every zone and every property slot.
inline ObjectDefinition BoxDefinition(uint8_t type, uint8_t subtype, int16_t left, int16_t right,
                                      int16_t top, int16_t bottom, const std::string& name,
                                      std::shared_ptr<const PropertyEntry> entry) {
  auto appearance = std::make_shared<ZoneAppearance>();
  appearance->left = left;
  appearance->right = right;
  appearance->top = top;
  appearance->bottom = bottom;
  appearance->objectName = name;
  appearance->propertySlots.fill(entry);
  ObjectDefinition d;
  d.type = type;
  d.subtype = subtype;
  d.zoneSlots.fill(appearance);
  return d;
}

inline PlacementRecord Item(uint16_t x, uint16_t y, uint16_t type = 0, uint16_t subtype = 0) {
  PlacementRecord r;
  r.x = x;
  r.y = y;
  r.type = type;
  r.subtype = subtype;
  return r;
}

}  // namespace tesselor::testing
