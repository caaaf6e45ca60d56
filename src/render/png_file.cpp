#include "render/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace tesselor {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint32_t kBytesPerPixel = 3;
// Speed over size: a whole level is tens of megapixels, and the level art repeats anyway.
constexpr int kCompressionLevel = 1;

void PutLong(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
  PutLong(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutLong(out, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> HeaderData(const RgbImage& image) {
  std::vector<uint8_t> header;
  PutLong(header, image.width);
  PutLong(header, image.height);
  header.insert(header.end(), {kBitDepth, kColourTypeRgb, 0, 0, 0});
  return header;
}

// zlib's output in steps of this many bytes, appended to the packed data.
constexpr size_t kOutputStep = 1 << 16;

// Deflates what `stream` holds as input, appending its output to `packed`.
bool Deflate(z_stream& stream, int flush, std::vector<uint8_t>& packed) {
  uint8_t output[kOutputStep];
  int result = Z_OK;
  do {
    stream.next_out = output;
    stream.avail_out = sizeof output;
    result = deflate(&stream, flush);
    if (result == Z_STREAM_ERROR) return false;
    packed.insert(packed.end(), output, output + (sizeof output - stream.avail_out));
  } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
  return stream.avail_in == 0;
}

// Every row behind its filter byte, deflated in one zlib stream as the rows come: a level's
// picture is a hundred megabytes, which is not copied once more.
std::vector<uint8_t> ImageData(const RgbImage& image) {
  z_stream stream{};
  if (deflateInit(&stream, kCompressionLevel) != Z_OK) return {};
  const size_t row = size_t{image.width} * kBytesPerPixel;
  std::vector<uint8_t> packed;
  static const Bytef kNoFilter = 0;
  bool ok = true;
  for (uint32_t y = 0; y < image.height && ok; ++y) {
    stream.next_in = const_cast<Bytef*>(&kNoFilter);
    stream.avail_in = 1;
    ok = Deflate(stream, Z_NO_FLUSH, packed);
    stream.next_in = const_cast<Bytef*>(image.pixels.data() + row * y);
    stream.avail_in = static_cast<uInt>(row);
    ok = ok && Deflate(stream, Z_NO_FLUSH, packed);
  }
  ok = ok && Deflate(stream, Z_FINISH, packed);
  deflateEnd(&stream);
  if (!ok) return {};
  return packed;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbImage& image) {
  const uint64_t bytes = uint64_t{image.width} * image.height * kBytesPerPixel;
  // zlib's one-call interface counts in uLong; PNG limits each side to 2^31 - 1.
  if (image.width == 0 || image.height == 0 || image.pixels.size() != bytes ||
      bytes > std::numeric_limits<uint32_t>::max() / 2)
    return {};
  const std::vector<uint8_t> data = ImageData(image);
  if (data.empty()) return {};
  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  PutChunk(out, "IHDR", HeaderData(image));
  PutChunk(out, "IDAT", data);
  PutChunk(out, "IEND", {});
  return out;
}

RgbImage IndexedToRgb(std::span<const uint8_t> indices, uint32_t width, uint32_t height,
                      const ScreenPalette& palette) {
  RgbImage image{width, height, {}};
  const size_t count = std::min(indices.size(), size_t{width} * height);
  image.pixels.assign(size_t{width} * height * kBytesPerPixel, 0);
  for (size_t i = 0; i < count; ++i) {
    const PaletteEntry& colour = palette[indices[i]];
    image.pixels[i * 3] = colour.red;
    image.pixels[i * 3 + 1] = colour.green;
    image.pixels[i * 3 + 2] = colour.blue;
  }
  return image;
}

WriteOutcome WritePng(const std::string& path, const RgbImage& image, BackupLog* backups) {
  const std::vector<uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) return {false, "the picture is empty or too large for a PNG file"};
  return WriteFileAtomically(path, bytes, backups);
}

}  // namespace tesselor
