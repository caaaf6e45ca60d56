// PCX files for tests, written and read here without the program's own codec: every pixel is
// stored as a run of one (0xC1, value), which any reader must accept.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tesselor::testing {

struct PcxContents {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 768> palette{};
};

inline std::vector<uint8_t> MakePcxFile(const std::vector<uint8_t>& pixels, uint32_t width,
                                        uint32_t height, const std::array<uint8_t, 768>& palette) {
  std::vector<uint8_t> file(128, 0);
  file[0] = 10;
  file[1] = 5;
  file[2] = 1;
  file[3] = 8;
  file[8] = static_cast<uint8_t>(width - 1);
  file[9] = static_cast<uint8_t>((width - 1) >> 8);
  file[10] = static_cast<uint8_t>(height - 1);
  file[11] = static_cast<uint8_t>((height - 1) >> 8);
  file[65] = 1;
  file[66] = static_cast<uint8_t>(width);
  file[67] = static_cast<uint8_t>(width >> 8);
  for (uint8_t v : pixels) {
    file.push_back(0xC1);
    file.push_back(v);
  }
  file.push_back(12);
  file.insert(file.end(), palette.begin(), palette.end());
  return file;
}

// Decodes a file whose header states its size; runs are expanded as the format defines them.
inline PcxContents ReadPcxFile(const std::vector<uint8_t>& file) {
  PcxContents out;
  if (file.size() < 128 + 769) return out;
  out.width = static_cast<uint32_t>(file[8] | file[9] << 8) + 1;
  out.height = static_cast<uint32_t>(file[10] | file[11] << 8) + 1;
  const size_t end = file.size() - 769;
  for (size_t i = 128; i < end;) {
    const uint8_t b = file[i++];
    if (b < 0xC0) {
      out.pixels.push_back(b);
    } else if (i < end) {
      out.pixels.insert(out.pixels.end(), b - 0xC0, file[i++]);
    }
  }
  std::copy(file.end() - 768, file.end(), out.palette.begin());
  return out;
}

}  // namespace tesselor::testing
