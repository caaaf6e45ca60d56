// One game opened for a command: the whole program state without a window, connected to the
// same readers, writers and editors the window uses, on the headless platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "cli/headless_platform.h"
#include "cli/level_list.h"

namespace tesselor::cli {

// Exit codes of every command.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitUnusableFile = 2;

// The cartridge header as the file held it, before setting up for the game touched the image.
struct RomHeader {
  bool present = false;  // false for Sonic CD's files
  std::string serial;
  uint16_t storedChecksum = 0;
  uint16_t computedChecksum = 0;
  uint32_t size = 0;
};

struct SessionOptions {
  std::filesystem::path executableDirectory;  // the program's data and libraries
  std::string romPath;
  std::string statePath;
  std::string cdExecutablePath;  // Sonic CD for PC, asked for when a disc image is opened
  bool keepBackups = true;
  bool quiet = false;  // notices that do not stop a command are not printed
};

class Session {
 public:
  explicit Session(const SessionOptions& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Opens the ROM (and save-state) as the window does; false after printing why not.
  bool Open();

  // Reads `level` whole; the messages that say what could not be read, empty when all was read.
  // Notices (what a game reads from its save-state) are printed once each.
  std::vector<std::string> ReadLevel(const CliLevel& level);
  // Whether the level in memory differs from the one ReadLevel read last (in `part` alone).
  bool LevelChanged() const;
  bool LevelChanged(LevelPart part) const;
  // Writes the level in memory back into the ROM image (or Sonic CD's files) as "&All" of
  // Write Data does, or with --state into the save-state (the kinds it holds); the writers'
  // complaints, empty when all was written.
  std::vector<std::string> WriteLevel(const CliLevel& level);
  // Writes the ROM image to `path` (empty: back to its own file when it changed), header
  // checksum fixed, atomically and with the backup; false after printing why not.
  bool SaveRom(const std::string& path);

  // Whether the levels are read from and written into the save-state given with --state: it
  // was loaded, and the game's levels are ones the save-state readers take.
  bool FromState() const;
  // The level the save-state was saved in, named as the game's menus name it (or by its zone
  // and act when they name no such level); none without a save-state.
  std::optional<CliLevel> StateLevel() const;
  // Empty when the save-state looks saved in a level in play; else why not.
  std::string StateDoubt() const;
  // Writes the save-state to `path` (empty: back to its own file when it changed), atomically
  // and with the backup; false after printing why not.
  bool SaveState(const std::string& path);

  Program& program() { return *program_; }
  HeadlessPlatform& platform() { return platform_; }
  const std::vector<CliLevel>& levels() const { return levels_; }
  const RomHeader& header() const { return header_; }
  const std::string& gameName() const { return gameName_; }
  const std::string& romPath() const { return options_.romPath; }
  std::string ContainerText() const;

  // Prints the messages shown so far (questions left out) and forgets them.
  void PrintMessages();

 private:
  DataRequest RequestFor(const CliLevel& level, DataDirection direction) const;
  std::vector<std::string> RunAndCollect(const DataRequest& request);
  void RecordHeader();
  void Notice(const std::string& text);

  SessionOptions options_;
  HeadlessPlatform platform_;
  std::unique_ptr<Program> program_;
  std::vector<CliLevel> levels_;
  RomHeader header_;
  std::string gameName_;
  std::set<std::string> noticesTold_;
  LevelFingerprints levelRead_{};
};

}  // namespace tesselor::cli
