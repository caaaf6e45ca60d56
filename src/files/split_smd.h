// Super Magic Drive images split over numbered files: the image's path with its extension
// replaced by "1", "2", ...; each part a Super Magic Drive file of at most 64 blocks with its
// own header, flagged 0x40 at byte 2 on every part but the last.
#pragma once

#include "files/loaded_file_table.h"
#include "platform/platform.h"

namespace tesselor {

inline constexpr std::size_t kBlocksPerSplitPart = 64;

// Replaces the slot's bytes by the Super Magic Drive image joined from every part, read from
// the files named after the slot's path. A part that is missing or whose header disagrees
// with its size stops the join: the user is told which part, nothing more is read and the
// slot keeps its bytes (false).
bool JoinSplitSmd(LoadedFile& rom, platform::Platform& platform);

// Writes the parts of a slot holding a Super Magic Drive image, each through a temporary file.
// A part that cannot be written is reported and ends the writing (false).
bool WriteSplitSmd(LoadedFile& rom, platform::Platform& platform);

}  // namespace tesselor
