// The files one Sonic CD write changes, held in memory for the length of the write: a level
// save writes several kinds into the same file (the palette, layout and objects all live in
// "dll11A.dll" or in the level's disc module), so each kind's writer changes the bytes held here
// and the write ends by saving each changed file once, the level's PC files as one set
// (file_set.h). A file whose bytes did not change is not written at all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cd/cd_context.h"
#include "cd/cd_paths.h"

namespace tesselor {

class CdWriteSet {
 public:
  // The level's PC file of `kind`, read on first use; null when it cannot be read (reported,
  // with `what` naming the kind being written).
  std::vector<uint8_t>* PcFile(CdContext& context, CdFileKind kind, const CdLevel& level,
                               std::string_view what);
  // The level's module of the disc image, the same way; `caption` as for LoadCdModule.
  std::vector<uint8_t>* Module(CdContext& context, const CdLevel& level, std::string_view what,
                               const char* caption = nullptr);
  // A step to run once the files are written (or found unchanged); dropped when a write fails.
  void AfterWrite(std::function<void()> step) { afterWrite_.push_back(std::move(step)); }
  // Writes the changed PC files as one set and the changed module over its place in the image.
  // False when a write failed (reported to the user).
  bool Commit(CdContext& context);

 private:
  struct Held {
    std::string path;  // the PC file's path, or the module's name
    bool module = false;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> original;
  };
  std::vector<uint8_t>* Find(const std::string& path, bool module);
  std::vector<uint8_t>* Hold(std::string path, bool module, std::vector<uint8_t> bytes);

  std::vector<std::unique_ptr<Held>> held_;
  std::vector<std::function<void()>> afterWrite_;
};

// Runs `write` with the context's write set: the one of a level save that writes every kind,
// or, for a write of one kind, a set of its own that is committed when `write` returns.
void RunCdWrite(CdContext& context, const std::function<void()>& write);

}  // namespace tesselor
