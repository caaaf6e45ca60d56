#include "cli/project_map.h"

#include <iostream>

#include "level/cartridge_tables.h"
#include "project/project_folder.h"
#include "project/project_save.h"
#include "project/rom_streams.h"

namespace tesselor::cli {
namespace {

// The level streams of the image in memory; false when the game has no cartridge tables.
bool StreamsNow(Session& session, std::vector<project::LevelStream>& streams) {
  const Program& p = session.program();
  const CartridgeTables* tables = FindCartridgeTables(p.game);
  const LoadedFile* rom = p.files.Slot(p.files.romSlot);
  if (tables == nullptr || rom == nullptr) return false;
  streams = project::RomLevelStreams(rom->data, *tables, &p.sonic2Cache);
  return true;
}

}  // namespace

std::optional<ProjectMapping> MapProject(Session& session, const std::string& folder,
                                         const std::string& command) {
  if (!project::IsProjectFolder(folder)) {
    std::cerr << "tesselor " << command << ": " << folder
              << " is not a project folder (a build script and .asm sources)\n";
    return std::nullopt;
  }
  std::vector<project::LevelStream> streams;
  if (!StreamsNow(session, streams)) {
    std::cerr << "tesselor " << command
              << ": this game's levels are not mapped to a project's files\n";
    return std::nullopt;
  }
  ProjectMapping mapping;
  mapping.folder = folder;
  mapping.index =
      std::make_unique<project::ContentIndex>(project::ListDataFiles(folder, {session.romPath()}));
  mapping.map = project::MapLevelStreams(streams, *mapping.index);
  return mapping;
}

int PrintProjectMap(Session& session, const std::string& folder) {
  const std::optional<ProjectMapping> mapping = MapProject(session, folder, "info");
  if (!mapping) return kExitUsage;
  const project::LevelMap& map = mapping->map;
  std::cout << "project: " << folder << "\n";
  for (const project::MappedStream& m : map.streams) {
    if (m.pieces.empty()) continue;
    std::cout << "  " << project::StreamName(m.stream) << ":";
    for (const project::StreamPiece& piece : m.pieces)
      for (const std::size_t file : piece.files) std::cout << " " << (*map.files)[file].relative;
    std::cout << "\n";
  }
  if (const std::string unmapped = project::UnmappedMessage(map); !unmapped.empty())
    std::cout << unmapped << "\n";
  return kExitOk;
}

int SaveIntoProject(Session& session, const ProjectMapping& mapping) {
  std::vector<project::LevelStream> now;
  if (!StreamsNow(session, now)) return kExitUnusableFile;
  const project::ProjectSaveReport report = project::SaveChangedStreams(
      mapping.folder, mapping.map, now, &session.program().files.backups);
  const std::string message = report.Message();
  if (!message.empty()) (report.ok() ? std::cout : std::cerr) << message << "\n";
  if (report.ok() && !report.written.empty())
    std::cout << "The ROM image is older than the project now: build the project again.\n";
  return report.ok() ? kExitOk : kExitUnusableFile;
}

}  // namespace tesselor::cli
