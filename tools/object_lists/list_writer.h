// Writing a definition list: the sprite groups (the ring and the marker, the bodies, the type
// numbers) and one definition per (type, subtype) pair, whose property slots draw the body
// flipped as the flip bits of the property nybble say.
#pragma once

#include <string>
#include <vector>

#include "object_table.h"

namespace tesselor::tools {

struct GameListStyle {
  // Bits of the property nybble (the top four bits of the y word) that flip the object.
  int flipXBit;
  int flipYBit;
  bool twoSets;  // Sonic 3 & Knuckles: SK1 and SK2 numberings chosen by zone
};

// The whole list text, lines ending in carriage return and line feed.
std::string WriteDefinitionList(const std::vector<ObjectPair>& pairs,
                                const std::vector<Family>& families, const GameListStyle& style);

}  // namespace tesselor::tools
