// What sets one game apart from another, in one row per game: its name, the side of its chunks,
// its object list, its data menus, the level size it starts with and the side files it exports.
// Every layer reads these rows; the readers and writers that really differ stay separate
// functions in their own layers, chosen by the enums named here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/game.h"

namespace tesselor {

// The data menu trees; games that share a format share a tree.
enum class MenuSet : uint8_t { kSonic1, kSonic2, kSonic3K, kSonicCd };
constexpr int kMenuSetCount = 4;

// The kinds of level data a side file holds.
enum class SideFileKind : uint8_t { kPalette, kObjects, kLayout, kBlocks, kChunks, kPatterns };
constexpr int kSideFileKindCount = 6;

// Which exporters write a game's side files.
enum class ExportFamily : uint8_t {
  kSonic1,   // Sonic 1 files, compressed through the libraries in kens/
  kSonic2,   // Sonic 2 files, Kosinski-compressed by the editor itself
  kObjects,  // palette and objects only
  kNone,     // nothing is exported
};

// One file of a side-file run.
struct SideFile {
  SideFileKind kind;
  std::string_view fileName;
};

// The side files of a game, written into the directory the program started in under the names
// the games' fan tools and disassemblies expect. The Sonic 1 layout is written one file per
// plane, "S1FG.DAT" and "S1BG.DAT", whatever name it is given; the first stands for both here.
struct SideFileNames {
  // The file a single export of each kind writes, by SideFileKind; empty when none.
  std::array<std::string_view, kSideFileKindCount> single;
  std::span<const SideFile> all;  // the files the "all" export writes, in order
  bool inMenus;                   // whether the "&File" menu items reach them
};

// The default level size and ring step a game starts with; the layout readers set the level
// size again for every level they read.
struct GameSettings {
  int32_t levelWidth = 0;  // chunks
  int32_t levelHeight = 0;
  int32_t levelPixelWidth = 0;
  int32_t levelPixelHeight = 0;
  uint16_t ringStep = 0;
};

// The settings a game is set up with when it is opened.
struct GameStart {
  bool setsLevelSize;  // false: the level size stays as it was, only the ring step is set
  GameSettings settings;
};

struct GameDescription {
  int32_t game;
  std::string_view name;
  uint16_t chunkSize;            // side of a chunk in pixels
  std::string_view objectList;   // the object definition list; empty when the game has none
  bool asksForSaveState;         // whether opening asks for a save-state
  std::optional<MenuSet> menus;  // none: the game has no data menus and is not set up
  GameStart start;
  ExportFamily exportFamily;
  SideFileNames sideFiles;
};

// The row of `game`, or null for an identifier no row has (kNoGame before the first
// identification, or a number that names no game).
const GameDescription* FindGameDescription(int32_t game);

// Every game, in identifier order.
std::span<const GameDescription> GameDescriptions();

}  // namespace tesselor
