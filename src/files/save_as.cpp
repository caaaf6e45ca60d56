#include "files/save_as.h"

#include <cctype>

#include "files/file_dialogs.h"
#include "files/header_checksum.h"
#include "files/path_extension.h"
#include "files/rom_container.h"
#include "files/save_state.h"

namespace tesselor {
namespace {

// The filter entries 1-4 are the four containers, in the order of their codes.
RomOutputFormat FormatForFilter(int filterIndex) {
  if (filterIndex < 1 || filterIndex > static_cast<int>(RomOutputFormat::kSplitSmd))
    return RomOutputFormat::kNone;
  return static_cast<RomOutputFormat>(filterIndex);
}

}  // namespace

RomOutputFormat ChooseRomOutputFormat(const std::string& path, int filterIndex) {
  std::string extension;
  if (GetExtension(path, extension) && !extension.empty()) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(extension[0])));
    if (RomOutputFormat format = FormatOfExtensionLetter(letter); format != RomOutputFormat::kNone)
      return format;
  }
  return FormatForFilter(filterIndex);
}

bool SaveRomAs(LoadedFileTable& files, platform::Platform& platform) {
  LoadedFile* rom = files.Slot(files.romSlot);
  if (rom == nullptr) return false;
  files.fileNameBuffer = rom->path;
  if (!OpenFileDialog(files, platform, kRomSaveDialog, true)) return false;
  // Only once the user chose to save: a cancelled dialog leaves the image as it was.
  FixHeaderChecksum(*rom);
  std::string path = files.fileNameBuffer;
  RomOutputFormat format = ChooseRomOutputFormat(path, files.dialogFilterIndex);
  if (format == RomOutputFormat::kNone) return false;
  std::string extension;
  if (!GetExtension(path, extension)) SetExtension(path, ContainerExtension(format));
  return SaveRomSlot(files, *rom, path, format, platform);
}

bool SaveSaveStateAs(LoadedFileTable& files, platform::Platform& platform) {
  LoadedFile* state = RequireSaveState(files, platform);
  if (state == nullptr) return false;
  files.fileNameBuffer = state->path;
  if (!OpenFileDialog(files, platform, kSaveStateSaveDialog, true)) return false;
  return WriteSlotAs(files, files.saveStateSlot, files.fileNameBuffer, platform);
}

}  // namespace tesselor
