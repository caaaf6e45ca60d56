#include "files/loaded_file_table.h"

#include "common/atomic_file.h"
#include "common/fingerprint.h"
#include "common/whole_file.h"

namespace tesselor {

LoadedFile* LoadedFileTable::Slot(uint8_t slot) {
  if (slot >= loadedFiles.size() || !loadedFiles[slot].inUse) return nullptr;
  return &loadedFiles[slot];
}

const LoadedFile* LoadedFileTable::Slot(uint8_t slot) const {
  if (slot >= loadedFiles.size() || !loadedFiles[slot].inUse) return nullptr;
  return &loadedFiles[slot];
}

uint8_t FindFreeSlot(LoadedFileTable& table) {
  for (std::size_t i = 0; i < table.loadedFiles.size(); ++i) {
    if (!table.loadedFiles[i].inUse) return static_cast<uint8_t>(i);
  }
  if (table.loadedFiles.size() >= NoSlot) return NoSlot;
  table.loadedFiles.emplace_back();
  return static_cast<uint8_t>(table.loadedFiles.size() - 1);
}

uint8_t LoadFileIntoSlot(LoadedFileTable& table, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadFileBytes(path, bytes, kLargestWholeFile, kLargeFileHeadSize) != ReadResult::kRead) {
    return NoSlot;
  }
  return StoreBytesInSlot(table, path, std::move(bytes));
}

uint8_t StoreBytesInSlot(LoadedFileTable& table, const std::string& path,
                         std::vector<uint8_t> bytes) {
  uint8_t slot = FindFreeSlot(table);
  if (slot == NoSlot) return NoSlot;
  LoadedFile& file = table.loadedFiles[slot];
  file.data = std::move(bytes);
  file.path = path;
  file.containerType = kContainerUnknown;
  file.inUse = true;
  MarkSaved(file);
  return slot;
}

void ReleaseSlot(LoadedFileTable& table, uint8_t slot) {
  if (slot >= table.loadedFiles.size()) return;
  LoadedFile& file = table.loadedFiles[slot];
  file.data.clear();
  file.data.shrink_to_fit();
  file.inUse = false;
}

void ReportWriteFailure(platform::Platform& platform, const std::string& path,
                        const std::string& reason) {
  platform.ShowMessage({"The file " + path + " could not be saved.\n" + reason +
                            "\nThe file that was there has not been changed.",
                        "File Save Error", platform::MessageButtons::kOk,
                        platform::MessageIcon::kError});
}

void ShowRecoveryNotices(platform::Platform& platform, const std::vector<std::string>& notices) {
  for (const std::string& notice : notices) {
    platform.ShowMessage({notice, "Interrupted Save", platform::MessageButtons::kOk,
                          platform::MessageIcon::kWarning});
  }
}

void ReportSetWriteFailure(platform::Platform& platform, std::span<const FileContent> files,
                           const std::string& reason) {
  if (files.size() == 1) {
    ReportWriteFailure(platform, files.front().path, reason);
    return;
  }
  std::string names;
  for (std::size_t i = 0; i < files.size(); ++i) names += (i > 0 ? ", " : "") + files[i].path;
  platform.ShowMessage({"The files " + names + " could not be saved together.\n" + reason,
                        "File Save Error", platform::MessageButtons::kOk,
                        platform::MessageIcon::kError});
}

uint64_t FingerprintOf(const LoadedFile& file) {
  return Fingerprint(file.data);
}

void MarkSaved(LoadedFile& file) {
  file.savedFingerprint = FingerprintOf(file);
}

bool HasUnsavedBytes(const LoadedFile& file) {
  return file.inUse && FingerprintOf(file) != file.savedFingerprint;
}

bool WriteSlot(LoadedFileTable& table, uint8_t slot, platform::Platform& platform) {
  LoadedFile* file = table.Slot(slot);
  if (file == nullptr) return false;
  WriteOutcome outcome = WriteFileAtomically(file->path, file->data, &table.backups);
  if (!outcome.ok) {
    ReportWriteFailure(platform, file->path, outcome.error);
    return false;
  }
  MarkSaved(*file);
  return true;
}

bool WriteSlotAs(LoadedFileTable& table, uint8_t slot, const std::string& path,
                 platform::Platform& platform) {
  LoadedFile* file = table.Slot(slot);
  if (file == nullptr) return false;
  std::string previous = file->path;
  file->path = path;
  if (WriteSlot(table, slot, platform)) return true;
  file->path = previous;
  return false;
}

}  // namespace tesselor
