// Running a codec from one file to another, for the entry points of the libraries in kens/. The
// source is read whole; the result goes to a temporary file beside the destination, which is
// flushed and renamed over it, so a failure never leaves a damaged destination.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "compressors/kens_entry_points.h"

namespace tesselor::compressors {

// Sources larger than this are refused: the games' data is far smaller.
constexpr std::size_t kMaxSourceFile = std::size_t{64} << 20;

// Reads the whole file; false when it cannot be read or holds more than `maxSize` bytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxSize);

// Replaces the file at `path` with `bytes` through a temporary file in the same directory.
bool ReplaceWholeFile(const std::string& path, std::span<const uint8_t> bytes);

// Turns the source's bytes into the destination's: kKensOk, or why the data is refused
// (kKensInvalidSource, kKensPackedTooLarge).
using FileCodec = std::function<KensStatus(std::span<const uint8_t>, std::vector<uint8_t>&)>;

// For codecs that can only refuse their data as invalid.
inline KensStatus ValidOrRefused(bool accepted) {
  return accepted ? kKensOk : kKensInvalidSource;
}

// Reads `source`, runs `codec`, appends a 0 byte to an odd-length result when `padToEven`, and
// writes `destination`. Never throws.
KensStatus TransformFile(const char* source, const char* destination, const FileCodec& codec,
                         bool padToEven = false);

}  // namespace tesselor::compressors
