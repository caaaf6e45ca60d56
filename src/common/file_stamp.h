// What a file on disk was when the program read or last wrote it: its size, modification time
// and a fingerprint of its bytes. A save compares the file with it first, so that a change made
// by another program (a rebuilt ROM, a patcher) is not overwritten without the user knowing.
// The save decides by the size and the fingerprint: a file only touched (its time changed, its
// bytes not) loses nothing when it is replaced, and a patcher that puts the old time back is
// still caught.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tesselor {

struct FileStamp {
  uint64_t size = 0;
  int64_t modifiedNs = 0;    // nanoseconds since the epoch
  uint64_t fingerprint = 0;  // WideFingerprint of its bytes

  bool operator==(const FileStamp&) const = default;
};

// The stamp of `bytes` as the file at `path` now holds them (its modification time read from
// the disk); nullopt when the file cannot be examined.
std::optional<FileStamp> StampOfWritten(const std::string& path, std::span<const uint8_t> bytes);

// The same for bytes whose fingerprint the caller has already (WideFingerprint(bytes)).
std::optional<FileStamp> StampWithFingerprint(const std::string& path, uint64_t fingerprint);

// The stamp of the file at `path` as it is now, read whole; nullopt when it is missing or
// cannot be read.
std::optional<FileStamp> StampOfFile(const std::string& path);

}  // namespace tesselor
