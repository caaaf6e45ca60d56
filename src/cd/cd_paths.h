// The names of a Sonic CD level's files. The PC version keeps each level in a folder of its own
// under the executable's folder, "r3/32D/" for zone 3 act 2 Bad Future:
//   "dll32D.dll"   palette, layout and objects
//   "t32D.map"     16x16 blocks
//   "map32D.bin"   256x256 chunks
//   "tcmp32D.cm_"  8x8 patterns, compressed
// The Mega-CD disc keeps each level in one module, "R32D__.MMD".
#pragma once

#include <string>

namespace tesselor {

enum class CdFileKind : uint8_t { kLevel, kBlocks, kChunks, kPatterns };

// The file's path below the executable's folder, with '/' between components.
std::string CdRelativePath(CdFileKind kind, int zone, int act, int period);

// The member name of the level's module in the disc image.
std::string CdModuleName(int zone, int act, int period);

// `relative` ('/' or '\' between components) below `directory`, each component matched to the
// name on disk without regard to case, since the game's files may be upper case. Components
// that match nothing are kept as written, so the path still names the file that was wanted.
std::string ResolvePathIgnoringCase(const std::string& directory, const std::string& relative);

// The level's file under the executable's folder `cdDirectory`, as found on disk.
std::string CdFilePath(const std::string& cdDirectory, CdFileKind kind, int zone, int act,
                       int period);

}  // namespace tesselor
