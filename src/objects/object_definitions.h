// The object definition tables of one game: sprite groups cut from the list's sprite sheets, and
// per (type, subtype) pair how to draw the object, where it can be clicked and what it and its
// property values are called. The games keep none of this; the editor's own list supplies it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/placement_list.h"
#include "render/sprite_image.h"

namespace tesselor {

constexpr int kZoneSlots = 25;      // zones 0-24 of objectsLevel
constexpr int kPropertySlots = 16;  // one per value of the property nybble
constexpr uint32_t NotFound = 0x10000;

// Frame 1 of group 0 marks every object without a definition, the start positions and bumpers.
constexpr int kMarkerGroup = 0;
constexpr int kMarkerFrame = 1;

struct SpriteGroup {
  std::vector<SpriteImage> frames;
};

// Flip 0 draws the frame as stored, 1 mirrored left-right, 2 top-bottom, 3 both.
struct SpritePiece {
  uint8_t frame = 0;
  uint8_t group = 0;
  uint8_t flip = 0;
  int16_t dx = 0;  // from the object's position to the frame's top left corner
  int16_t dy = 0;
};

struct PropertyEntry {
  std::string propertyName;
  std::vector<SpritePiece> pieces;
};

// How an object looks in one or more zones. Property slots may share one entry; an empty slot
// counts as no definition.
struct ZoneAppearance {
  int16_t left = 0;  // the hit box around the position, exclusive on every side
  int16_t right = 0;
  int16_t top = 0;
  int16_t bottom = 0;
  std::string objectName;
  std::array<std::shared_ptr<const PropertyEntry>, kPropertySlots> propertySlots;
};

// Zone slots may share one appearance; an empty slot counts as no definition.
struct ObjectDefinition {
  uint8_t type = 0;
  uint8_t subtype = 0;
  std::array<std::shared_ptr<const ZoneAppearance>, kZoneSlots> zoneSlots;

  uint16_t Key() const { return static_cast<uint16_t>(type << 8 | subtype); }
};

struct ObjectDefinitions {
  std::vector<SpriteGroup> spriteGroups;
  std::vector<ObjectDefinition> definitions;  // ascending Key() once sorted
};

// Releases everything (each shared appearance and entry once, with its last reference).
void FreeObjectDefinitions(ObjectDefinitions& tables);

// Orders the definitions by ascending key with the exchange sort the lists were always sorted
// with: for each position, every later definition with a smaller key is swapped in.
void SortObjectDefinitions(ObjectDefinitions& tables);

// The index of the definition whose key is type x 256 + subtype (low bytes of the words) of
// object record `index`, by binary search; NotFound when there is none.
uint32_t FindObjectDefinition(const ObjectDefinitions& tables, const PlacementList& list,
                              std::size_t index);
uint32_t FindDefinitionByKey(const ObjectDefinitions& tables, uint16_t key);

// The appearance for `zone` and its entry for `nybble`; null where a slot is empty or out of
// range.
const ZoneAppearance* AppearanceFor(const ObjectDefinition& definition, uint32_t zone);
const PropertyEntry* EntryFor(const ObjectDefinition& definition, uint32_t zone, uint32_t nybble);

// Frame `frame` of group `group`, or null when the tables have no such frame.
const SpriteImage* SpriteFrame(const ObjectDefinitions& tables, uint32_t group, uint32_t frame);

}  // namespace tesselor
