#include "files/save_as.h"

#include <cctype>

#include "files/file_dialogs.h"
#include "files/header_checksum.h"
#include "files/path_extension.h"
#include "files/rom_container.h"
#include "files/save_state.h"
#include "files/split_smd.h"

namespace tesselor {
namespace {

struct OutputFormatRow {
  RomOutputFormat format;
  char extensionLetter;   // the first character of an extension that asks for it
  const char* extension;  // appended to a path that has none
};

constexpr OutputFormatRow kOutputFormats[] = {
    {RomOutputFormat::kBinary, 'B', "BIN"},
    {RomOutputFormat::kMgd, 'M', "MD"},
    {RomOutputFormat::kSmd, 'S', "SMD"},
    {RomOutputFormat::kSplitSmd, '1', "1"},
};

const OutputFormatRow* RowFor(RomOutputFormat format) {
  for (const OutputFormatRow& row : kOutputFormats) {
    if (row.format == format) return &row;
  }
  return nullptr;
}

RomOutputFormat FormatForFilter(int filterIndex) {
  for (const OutputFormatRow& row : kOutputFormats) {
    if (static_cast<int>(row.format) == filterIndex) return row.format;
  }
  return RomOutputFormat::kNone;
}

// Writes the slot in a container and converts it back to the plain image.
bool WriteInContainer(LoadedFile& rom, const std::string& path, RomOutputFormat format,
                      platform::Platform& platform) {
  bool written = false;
  switch (format) {
    case RomOutputFormat::kBinary:
      return WriteLoadedFileAs(rom, path, platform);
    case RomOutputFormat::kMgd:
      BinToMgd(rom, platform);
      written = WriteLoadedFileAs(rom, path, platform);
      MgdToBin(rom);
      return written;
    case RomOutputFormat::kSmd:
    case RomOutputFormat::kSplitSmd:
      BinToSmd(rom, platform);
      written = WriteLoadedFileAs(rom, path, platform);
      if (written && format == RomOutputFormat::kSplitSmd) {
        written = WriteSplitSmd(rom, platform);
      }
      // Back to the plain image: the header is this editor's own, so the count agrees.
      SmdToBin(rom, platform);
      return written;
    case RomOutputFormat::kNone:
      return false;
  }
  return false;
}

}  // namespace

RomOutputFormat ChooseRomOutputFormat(const std::string& path, int filterIndex) {
  std::string extension;
  if (GetExtension(path, extension) && !extension.empty()) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(extension[0])));
    for (const OutputFormatRow& row : kOutputFormats) {
      if (row.extensionLetter == letter) return row.format;
    }
  }
  return FormatForFilter(filterIndex);
}

bool SaveRomAs(LoadedFileTable& files, platform::Platform& platform) {
  LoadedFile* rom = files.Slot(files.romSlot);
  if (rom == nullptr) return false;
  FixHeaderChecksum(*rom);
  files.fileNameBuffer = rom->path;
  if (!OpenFileDialog(files, platform, kRomSaveDialog, true)) return false;
  std::string path = files.fileNameBuffer;
  RomOutputFormat format = ChooseRomOutputFormat(path, files.dialogFilterIndex);
  const OutputFormatRow* row = RowFor(format);
  if (row == nullptr) return false;
  std::string extension;
  if (!GetExtension(path, extension)) SetExtension(path, row->extension);
  return WriteInContainer(*rom, path, format, platform);
}

bool SaveSaveStateAs(LoadedFileTable& files, platform::Platform& platform) {
  LoadedFile* state = RequireSaveState(files, platform);
  if (state == nullptr) return false;
  files.fileNameBuffer = state->path;
  if (!OpenFileDialog(files, platform, kSaveStateSaveDialog, true)) return false;
  return WriteSlotAs(files, files.saveStateSlot, files.fileNameBuffer, platform);
}

}  // namespace tesselor
