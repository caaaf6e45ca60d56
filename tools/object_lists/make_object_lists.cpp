// Generates the object definition lists and their sprite sheets from the readable tables here:
//   s1obj.lst  from s1.tsv    s2bobj.lst and s2obj.lst  from s2.tsv
//   s3kobj.lst from s3k.tsv   scdobj.lst                from scd.tsv
// each with its sheets <list>1.spr (the marker and the family bodies) and <list>2.spr (the type
// numbers, in the small font of small_font.txt). Sheet 0 is the editor's own "stuff.spr".
//
// Usage: make_object_lists TABLE_DIRECTORY PICTURE_SOURCE_DIRECTORY OUTPUT_DIRECTORY
#include <cstdio>
#include <fstream>
#include <string>

#include "../canvas.h"
#include "../diagnostics.h"
#include "../font_source.h"
#include "../palette_source.h"
#include "../text_lines.h"
#include "list_writer.h"
#include "object_art.h"
#include "object_table.h"
#include "render/pcx_image.h"

namespace tesselor::tools {
namespace {

struct GameList {
  const char* listName;
  const char* table;
  GameListStyle style;
};

// Sonic 1 and Sonic CD flip with y bits 14 and 15 (nybble bits 2 and 3), Sonic 2 and Sonic 3 &
// Knuckles with y bits 13 and 14 (nybble bits 1 and 2).
constexpr GameList kLists[] = {
    {"s1obj", "s1.tsv", {2, 3, false}},   {"s2bobj", "s2.tsv", {1, 2, false}},
    {"s2obj", "s2.tsv", {1, 2, false}},   {"s3kobj", "s3k.tsv", {1, 2, true}},
    {"scdobj", "scd.tsv", {2, 3, false}},
};

std::vector<SourceLine> ReadOrReport(const std::string& path, Diagnostics& diagnostics) {
  auto lines = ReadSourceLines(path);
  if (!lines) diagnostics.Error(path, 0, "cannot read the file");
  return lines.value_or(std::vector<SourceLine>{});
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

int Run(const std::string& tables, const std::string& pictures, const std::string& output) {
  Diagnostics diagnostics;
  NamedPalette palette;
  Font font;
  ParsePalette(ReadOrReport(pictures + "/palette.txt", diagnostics), pictures + "/palette.txt",
               palette, diagnostics);
  if (diagnostics.ok()) {
    ParseFont(ReadOrReport(pictures + "/small_font.txt", diagnostics), pictures + "/small_font.txt",
              palette, font, diagnostics);
  }
  const std::vector<Family> families = ReadFamilies(tables + "/families.txt", diagnostics);
  Canvas bodies, labels;
  DrawBodySheet(bodies);
  if (diagnostics.ok() && !DrawLabelSheet(font, labels)) {
    diagnostics.Error(pictures + "/small_font.txt", 0, "the type numbers cannot be written");
  }
  for (const GameList& list : kLists) {
    if (!diagnostics.ok()) break;
    const auto pairs = ReadObjectTable(tables + "/" + list.table, diagnostics);
    const std::string base = output + "/" + list.listName;
    if (!diagnostics.ok()) break;
    if (!WriteText(base + ".lst", WriteDefinitionList(pairs, families, list.style)) ||
        !WritePcx(base + "1.spr", bodies.pixels, kSheetWidth, kSheetHeight, palette.colours) ||
        !WritePcx(base + "2.spr", labels.pixels, kSheetWidth, kSheetHeight, palette.colours)) {
      diagnostics.Error(base, 0, "cannot write the list or its sheets");
    }
  }
  for (const std::string& error : diagnostics.errors) std::fprintf(stderr, "%s\n", error.c_str());
  return diagnostics.ok() ? 0 : 1;
}

}  // namespace
}  // namespace tesselor::tools

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: make_object_lists TABLE_DIRECTORY PICTURE_SOURCE_DIRECTORY "
                 "OUTPUT_DIRECTORY\n");
    return 2;
  }
  return tesselor::tools::Run(argv[1], argv[2], argv[3]);
}
