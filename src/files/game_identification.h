// Deciding which game a file belongs to: from the serial in a cartridge or Mega-CD disc
// header, or from markers inside a PC executable.
#pragma once

#include <cstdint>
#include <span>

#include "common/game.h"
#include "files/loaded_file_table.h"
#include "platform/platform.h"

namespace tesselor {

// Exit codes of the paths that end the program while a file is opened.
inline constexpr int kExitUnusableFile = 1;  // unidentified or unreadable
inline constexpr int kExitGaveUp = 0;        // the user declined to locate Sonic CD for PC

enum class FileIdentity {
  kCartridge,             // a header serial of the table: `game`
  kUnknownSerial,         // a "GM" header whose serial no row has
  kMegaCdDisc,            // Sonic CD's serial: a disc image
  kDinowaveExecutable,    // Sonic CD for PC carrying "DINOWAVE"
  kSonicCdExecutable,     // Sonic CD for PC, the 115,712-byte build
  kCollectionExecutable,  // the Sonic & Knuckles Collection
  kUnmarkedExecutable,    // an executable of one of those sizes without its marker
  kUnknownExecutable,     // an executable of any other size
  kUnknownFile,           // neither a "GM" header nor an executable
};

struct Identification {
  FileIdentity identity = FileIdentity::kUnknownFile;
  int32_t game = kNoGame;
};

// What the bytes of an opened file are, from the first test that holds.
Identification IdentifyBytes(std::span<const uint8_t> bytes);

// Sets the game (and for Sonic CD its source fields) from the ROM slot. An unidentified file
// ends the program after its message. A Mega-CD disc image's slot is released and the Sonic CD
// PC executable located in its place. An executable of a known size without its marker sets
// nothing.
void IdentifyGame(LoadedFileTable& files, GameState& game, platform::Platform& platform);

// The message and exit of a file that could not be loaded at opening.
[[noreturn]] void EndOnUnreadableFile(platform::Platform& platform, const std::string& path);

}  // namespace tesselor
