// The files opened last: up to ten ROM images, each with the save-state opened with it, newest
// first, kept in the settings between runs ("recent/rom1", "recent/state1", ...).
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace tesselor {

constexpr int kRecentFileCount = 10;

struct RecentFile {
  std::string romPath;
  std::string saveStatePath;  // empty: the ROM alone

  bool operator==(const RecentFile&) const = default;
};
using RecentList = std::vector<RecentFile>;

// `opened` at the front; an older entry of the same pair, or of the same ROM opened alone, goes.
// The list keeps its newest kRecentFileCount entries. True when the list changed.
bool AddRecentFile(RecentList& list, const RecentFile& opened);

// "&1 name.bin", "&2 name.smd + name.gs0", the tenth "1&0 ...": the file names, '&' doubled.
std::string RecentItemLabel(int index, const RecentFile& file);
// The label of entry `index` of `list`: where two entries' files have the same name, as many of
// the folders above each as tell them apart ("&1 roms/s2.bin", "&2 backup/s2.bin").
std::string RecentItemLabel(const RecentList& list, int index);
// The whole paths, shown when the pointer rests on the entry.
std::string RecentItemTooltip(const RecentFile& file);

RecentList ReadRecentList(platform::Platform& platform);
void WriteRecentList(platform::Platform& platform, const RecentList& list);

}  // namespace tesselor
