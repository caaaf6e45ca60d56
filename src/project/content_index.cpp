#include "project/content_index.h"

#include <algorithm>

namespace tesselor::project {

std::span<const uint8_t> TrimZeros(std::span<const uint8_t> bytes) {
  std::size_t size = bytes.size();
  while (size > 0 && bytes[size - 1] == 0) --size;
  return bytes.first(size);
}

uint64_t ContentHash(std::span<const uint8_t> bytes) {
  uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
  for (const uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3ull;
  return hash ^ bytes.size();
}

ContentIndex::ContentIndex(std::vector<DataFile> files) : files_(std::move(files)) {
  exact_.reserve(files_.size());
  trimmed_.reserve(files_.size());
  for (std::size_t i = 0; i < files_.size(); ++i) {
    exact_.emplace(ContentHash(files_[i].bytes), i);
    trimmed_.emplace(ContentHash(TrimZeros(files_[i].bytes)), i);
  }
}

std::vector<ContentMatch> ContentIndex::FindWhole(std::span<const uint8_t> stream) const {
  std::vector<ContentMatch> matches;
  const auto add = [&](std::size_t index) {
    const std::vector<uint8_t>& bytes = files_[index].bytes;
    if (bytes.size() < stream.size() || !std::equal(stream.begin(), stream.end(), bytes.begin()))
      return;
    if (!std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(stream.size()), bytes.end(),
                     [](uint8_t b) { return b == 0; }))
      return;
    const bool known = std::any_of(matches.begin(), matches.end(),
                                   [&](const ContentMatch& m) { return m.file == index; });
    if (!known) matches.push_back({index, bytes.size() - stream.size()});
  };
  // A stream that itself ends in zeros is found through the trimmed hash as well.
  for (auto [it, end] = exact_.equal_range(ContentHash(stream)); it != end; ++it) add(it->second);
  for (auto [it, end] = trimmed_.equal_range(ContentHash(TrimZeros(stream))); it != end; ++it)
    add(it->second);
  std::sort(matches.begin(), matches.end(),
            [](const ContentMatch& a, const ContentMatch& b) { return a.file < b.file; });
  return matches;
}

}  // namespace tesselor::project
