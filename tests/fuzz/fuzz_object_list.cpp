// Object definition lists: the reader cuts frames from sheets, so it is given a whole sheet of
// numbered pixels for every sheet a list names.
#include <algorithm>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "objects/definition_list_reader.h"

namespace tesselor::fuzz {

TESSELOR_FUZZ_TARGET(input) {
  // Pixel i of sheet n is (i + n) mod 256: copied from one numbered run, which costs a copy a
  // sheet instead of an instrumented loop over every pixel.
  static const std::vector<uint8_t> numbered = [] {
    std::vector<uint8_t> pixels(PcxImage{}.pixels.size() + 256);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i);
    return pixels;
  }();
  const SheetReader readSheet = [](uint8_t number, PcxImage& sheet) {
    const std::size_t count = std::min(sheet.pixels.size(), numbered.size() - 256);
    std::copy_n(numbered.begin() + number, count, sheet.pixels.begin());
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
