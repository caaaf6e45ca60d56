// The project's data files indexed by content: a hash of each file's bytes and one of its bytes
// less trailing zero padding, so that the file holding a stream the ROM image holds is found in
// one lookup whether or not the build pads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "project/project_folder.h"

namespace tesselor::project {

// A file found to hold a stream.
struct ContentMatch {
  std::size_t file = 0;     // the index in the index's files
  std::size_t padding = 0;  // zero bytes the file has past the stream
};

class ContentIndex {
 public:
  explicit ContentIndex(std::vector<DataFile> files);

  // The files whose bytes are `stream`, or `stream` followed by zeros only. Verified byte by
  // byte: a hash collision gives no match. In file order.
  std::vector<ContentMatch> FindWhole(std::span<const uint8_t> stream) const;

  const std::vector<DataFile>& files() const { return files_; }

 private:
  std::vector<DataFile> files_;
  std::unordered_multimap<uint64_t, std::size_t> exact_, trimmed_;
};

// The bytes less their trailing zeros.
std::span<const uint8_t> TrimZeros(std::span<const uint8_t> bytes);
uint64_t ContentHash(std::span<const uint8_t> bytes);

}  // namespace tesselor::project
