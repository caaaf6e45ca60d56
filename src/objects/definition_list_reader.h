// Reading an object definition list from its bytes into the two tables.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "objects/object_definitions.h"
#include "render/pcx_image.h"

namespace tesselor {

// Reads sheet `number` (0 the shared "stuff.spr", otherwise the list's own numbered sheet)
// into the sheet buffer. A sheet that cannot be read leaves the buffer as it was.
using SheetReader = std::function<void(uint8_t number, PcxImage& sheetBuffer)>;

struct DefinitionListResult {
  bool ok = false;
  std::string problem;  // what was wrong and on which line, when not ok
};

// Fills `tables` (emptied first) from the bytes of a list. Frames are cut from `sheetBuffer`
// after `readSheet` has read their sheet into it; a sheet is read again only when a frame
// names another sheet than the one read last. A list that ends early or holds an impossible
// value (an empty or over-long value, a frame outside its sheet, a zone above 0x18, a piece
// naming a group or frame that does not exist) stops the reading and leaves `tables` empty.
DefinitionListResult ReadDefinitionList(std::span<const uint8_t> bytes, ObjectDefinitions& tables,
                                        PcxImage& sheetBuffer, const SheetReader& readSheet);

}  // namespace tesselor
