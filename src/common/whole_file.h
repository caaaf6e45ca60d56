// Reading a file whole into memory: files are opened, read and closed at once; none stays
// open between operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tesselor {

enum class ReadResult { kRead, kCannotRead, kTooLong };

// Reads the regular file at `path` into `out`: all of it when it holds at most `largestWhole`
// bytes; otherwise its first `headSize` bytes, or kTooLong (nothing read) when `headSize` is 0.
// Anything but a regular file (a FIFO, a device) is kCannotRead, without waiting on it.
ReadResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, uint64_t largestWhole,
                         std::size_t headSize = 0);

// Why the file at `path` cannot be read whole, in the system's words ("No such file or
// directory", "Permission denied") or ours (a folder, a device); empty when it can be opened.
std::string ReadFailureReason(const std::string& path);

}  // namespace tesselor
