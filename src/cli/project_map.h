// --project DIR: the disassembly project whose files hold the open ROM image's level streams.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/session.h"
#include "project/content_index.h"
#include "project/level_map.h"

namespace tesselor::cli {

// The project's files and the map of the open image's level streams to them, made when the
// image is opened (before any edit).
struct ProjectMapping {
  std::string folder;
  std::unique_ptr<project::ContentIndex> index;  // the map names its files
  project::LevelMap map;
};

// The mapping of the open cartridge image; none after printing why (`folder` is not a project
// folder, or the game's levels are not read from a cartridge table).
std::optional<ProjectMapping> MapProject(Session& session, const std::string& folder,
                                         const std::string& command);

// Prints which project file holds each level stream, and one message naming the streams no
// single file holds.
int PrintProjectMap(Session& session, const std::string& folder);

// Writes each level stream the image in memory now holds differently from when it was mapped
// into its project file, and prints what was written, what else changed with a shared file and
// what could not be written (kExitUnusableFile then). The ROM image itself is not written.
int SaveIntoProject(Session& session, const ProjectMapping& mapping);

}  // namespace tesselor::cli
