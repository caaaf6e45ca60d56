// Object definition lists: the reader cuts frames from sheets, so it is given a whole sheet of
// numbered pixels for every sheet a list names.
#include <memory>

#include "fuzz_support.h"
#include "objects/definition_list_reader.h"

namespace tesselor::fuzz {

TESSELOR_FUZZ_TARGET(input) {
  const SheetReader readSheet = [](uint8_t number, PcxImage& sheet) {
    for (std::size_t i = 0; i < sheet.pixels.size(); ++i) {
      sheet.pixels[i] = static_cast<uint8_t>(i + number);
    }
  };
  auto sheet = std::make_unique<PcxImage>();
  ObjectDefinitions tables;
  const DefinitionListResult result = ReadDefinitionList(input, tables, *sheet, readSheet);
  if (!result.ok) {
    Require(tables.definitions.empty() && tables.spriteGroups.empty(), "a refusal keeps nothing");
    Require(result.problem.find("(line ") != std::string::npos, "a refusal names its line");
    return;
  }
  for (const SpriteGroup& group : tables.spriteGroups) {
    for (const SpriteImage& frame : group.frames) {
      Require(frame.frame.size() == std::size_t{frame.width} * frame.height, "frames are cut");
    }
  }
}

}  // namespace tesselor::fuzz
