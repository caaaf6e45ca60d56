#include "render/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace tesselor {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kColourTypeIndexed = 3;
constexpr uint32_t kBytesPerPixel = 3;
constexpr int kPaletteSize = 256;
// Level pictures are long runs of the same few colours and rows that repeat the row above;
// zlib's level 6 finds nearly all of it, at a fraction of level 9's time.
constexpr int kCompressionLevel = 6;

// The PNG row filters (none, sub, up, average, Paeth).
constexpr int kFilterCount = 5;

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

// What the picture is stored as: its colours when there are at most 256 of them, each pixel then
// an index of `bitDepth` bits (1, 2, 4 or 8: the fewest that hold every index); else RGB.
struct PngLayout {
  bool indexed = false;
  uint8_t bitDepth = 8;
  std::vector<uint8_t> palette;  // three bytes a colour
  uint32_t rowBytes = 0;         // of one row without its filter byte
  uint32_t pixelBytes = 3;       // what the filters step back by: whole bytes of one pixel
};

// Which rows repeat the row above them pixel for pixel: most of a level picture's rows do, and
// they are stored as the up filter's zeros with no more work.
std::vector<uint8_t> RepeatedRows(const RgbImage& image) {
  const size_t row = size_t{image.width} * 3;
  std::vector<uint8_t> repeats(image.height, 0);
  for (uint32_t y = 1; y < image.height; ++y) {
    const uint8_t* at = image.pixels.data() + row * y;
    repeats[y] = std::equal(at, at + row, at - row) ? 1 : 0;
  }
  return repeats;
}

uint32_t Colour(const uint8_t* rgb) {
  return uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
}

// The picture's colours in the order they first appear, with each pixel's index; false when it
// has more than 256.
class ColourIndex {
 public:
  bool Add(uint32_t colour, uint8_t& index) {
    if (colour == lastColour_ && count_ > 0) {
      index = lastIndex_;
      return true;
    }
    uint32_t slot = (colour * 2654435761u) >> (32 - kSlotBits);
    while (slots_[slot] != kEmpty && colours_[slots_[slot]] != colour)
      slot = (slot + 1) & (kSlots - 1);
    if (slots_[slot] == kEmpty) {
      if (count_ == kPaletteSize) return false;
      colours_[count_] = colour;
      slots_[slot] = static_cast<uint16_t>(count_++);
    }
    lastColour_ = colour;
    lastIndex_ = static_cast<uint8_t>(slots_[slot]);
    index = lastIndex_;
    return true;
  }
  int Count() const { return count_; }
  uint32_t ColourAt(int index) const { return colours_[index]; }

 private:
  static constexpr int kSlotBits = 10;
  static constexpr uint32_t kSlots = 1u << kSlotBits;
  static constexpr uint16_t kEmpty = 0xFFFF;
  std::array<uint16_t, kSlots> slots_ = MakeEmpty();
  std::array<uint32_t, kPaletteSize> colours_{};
  int count_ = 0;
  uint32_t lastColour_ = 0;
  uint8_t lastIndex_ = 0;
  static std::array<uint16_t, kSlots> MakeEmpty() {
    std::array<uint16_t, kSlots> empty;
    empty.fill(kEmpty);
    return empty;
  }
};

uint8_t BitDepthFor(int colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

// Indexes the pixels into `indices` (one byte each); false when there are too many colours.
bool IndexPixels(const RgbImage& image, const std::vector<uint8_t>& repeats, PngLayout& layout,
                 std::vector<uint8_t>& indices) {
  ColourIndex colours;
  const uint32_t width = image.width;
  indices.resize(size_t{width} * image.height);
  for (uint32_t y = 0; y < image.height; ++y) {
    uint8_t* out = indices.data() + size_t{y} * width;
    if (repeats[y]) {
      std::copy(out - width, out, out);
      continue;
    }
    const uint8_t* rgb = image.pixels.data() + size_t{y} * width * kBytesPerPixel;
    for (uint32_t x = 0; x < width; ++x)
      if (!colours.Add(Colour(rgb + x * kBytesPerPixel), out[x])) return false;
  }
  layout.indexed = true;
  layout.bitDepth = BitDepthFor(colours.Count());
  for (int c = 0; c < colours.Count(); ++c) {
    const uint32_t colour = colours.ColourAt(c);
    layout.palette.insert(layout.palette.end(),
                          {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
  }
  layout.rowBytes = static_cast<uint32_t>((uint64_t{image.width} * layout.bitDepth + 7) / 8);
  layout.pixelBytes = 1;
  return true;
}

// Row `y` of the picture as the file stores it, before filtering.
void PackRow(const RgbImage& image, const PngLayout& layout, const std::vector<uint8_t>& indices,
             uint32_t y, std::vector<uint8_t>& row) {
  row.assign(layout.rowBytes, 0);
  if (!layout.indexed) {
    const uint8_t* from = image.pixels.data() + size_t{y} * layout.rowBytes;
    std::copy(from, from + layout.rowBytes, row.begin());
    return;
  }
  const uint8_t* from = indices.data() + size_t{y} * image.width;
  const int depth = layout.bitDepth;
  if (depth == 8) {
    std::copy(from, from + image.width, row.begin());
    return;
  }
  const uint32_t perByte = 8 / depth;
  for (uint32_t byte = 0, x = 0; byte < layout.rowBytes; ++byte) {
    unsigned packed = 0;
    for (uint32_t i = 0; i < perByte; ++i, ++x)
      packed = packed << depth | (x < image.width ? from[x] : 0u);
    row[byte] = static_cast<uint8_t>(packed);
  }
}

uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
            toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// What filter `Filter` predicts byte i of `row` from: the byte to its left (a pixel back), the
// byte above and the one above that left; bytes before the row's start are zero.
template <int kFilter>
uint8_t Predicted(const uint8_t* row, const uint8_t* above, size_t i, uint32_t step) {
  const int left = i >= step ? row[i - step] : 0;
  if constexpr (kFilter == 0) return 0;
  if constexpr (kFilter == 1) return static_cast<uint8_t>(left);
  if constexpr (kFilter == 2) return above[i];
  if constexpr (kFilter == 3) return static_cast<uint8_t>((left + above[i]) / 2);
  if constexpr (kFilter == 4) return Paeth(left, above[i], i >= step ? above[i - step] : 0);
  return 0;
}

// The usual choice of filter: the one whose bytes, taken as signed, add up to the least. The sum
// stops once it passes `bound`, the best so far.
template <int kFilter>
uint64_t Cost(const std::vector<uint8_t>& row, const std::vector<uint8_t>& above, uint32_t step,
              uint64_t bound) {
  uint64_t sum = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    const uint8_t byte =
        static_cast<uint8_t>(row[i] - Predicted<kFilter>(row.data(), above.data(), i, step));
    sum += byte < 128 ? byte : 256 - byte;
    if ((i & 255) == 255 && sum >= bound) return sum;
  }
  return sum;
}

template <int kFilter>
void Apply(const std::vector<uint8_t>& row, const std::vector<uint8_t>& above, uint32_t step,
           std::vector<uint8_t>& out) {
  out.resize(row.size());
  for (size_t i = 0; i < row.size(); ++i)
    out[i] = static_cast<uint8_t>(row[i] - Predicted<kFilter>(row.data(), above.data(), i, step));
}

using CostOf = uint64_t (*)(const std::vector<uint8_t>&, const std::vector<uint8_t>&, uint32_t,
                            uint64_t);
using ApplyOf = void (*)(const std::vector<uint8_t>&, const std::vector<uint8_t>&, uint32_t,
                         std::vector<uint8_t>&);
constexpr CostOf kCosts[kFilterCount] = {Cost<0>, Cost<1>, Cost<2>, Cost<3>, Cost<4>};
constexpr ApplyOf kApply[kFilterCount] = {Apply<0>, Apply<1>, Apply<2>, Apply<3>, Apply<4>};
constexpr int kUp = 2;
constexpr uint8_t kUpFilter = kUp;

// Filters `row` into `out` and returns the filter. A row that repeats the one above (most rows
// of a level picture) is all zeros under the up filter. Other rows of palette indices are left
// unfiltered: the differences the other filters take turn indices into noise. RGB rows take the
// usual choice, the filter whose bytes, taken as signed, add up to the least.
uint8_t FilterRow(const std::vector<uint8_t>& row, const std::vector<uint8_t>& above,
                  const PngLayout& layout, std::vector<uint8_t>& out) {
  const uint32_t step = layout.pixelBytes;
  int chosen = layout.indexed ? 0 : kUp;
  if (!layout.indexed && row != above) {
    uint64_t best = std::numeric_limits<uint64_t>::max();
    for (int filter = 0; filter < kFilterCount && best > 0; ++filter) {
      const uint64_t cost = kCosts[filter](row, above, step, best);
      if (cost < best) {
        best = cost;
        chosen = filter;
      }
    }
  }
  kApply[chosen](row, above, step, out);
  return static_cast<uint8_t>(chosen);
}

// Deflates what `stream` holds as input, appending its output to `packed`.
bool Deflate(z_stream& stream, int flush, std::vector<uint8_t>& packed) {
  constexpr size_t kOutputStep = 1 << 16;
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

bool DeflateBytes(z_stream& stream, const uint8_t* bytes, size_t size,
                  std::vector<uint8_t>& packed) {
  stream.next_in = const_cast<Bytef*>(bytes);
  stream.avail_in = static_cast<uInt>(size);
  return Deflate(stream, Z_NO_FLUSH, packed);
}

// Every row behind its filter byte, deflated in one zlib stream as the rows come: a level's
// picture is a hundred megabytes, which is not copied once more.
std::vector<uint8_t> ImageData(const RgbImage& image, const PngLayout& layout,
                               const std::vector<uint8_t>& indices,
                               const std::vector<uint8_t>& repeats) {
  z_stream stream{};
  if (deflateInit(&stream, kCompressionLevel) != Z_OK) return {};
  std::vector<uint8_t> packed, row, above(layout.rowBytes, 0), best;
  bool ok = true;
  const std::vector<uint8_t> zeros(layout.rowBytes, 0);
  for (uint32_t y = 0; y < image.height && ok; ++y) {
    if (repeats[y]) {
      ok = DeflateBytes(stream, &kUpFilter, 1, packed) &&
           DeflateBytes(stream, zeros.data(), zeros.size(), packed);
      continue;  // `above` is this row too
    }
    PackRow(image, layout, indices, y, row);
    const uint8_t chosen = FilterRow(row, above, layout, best);
    ok = DeflateBytes(stream, &chosen, 1, packed) &&
         DeflateBytes(stream, best.data(), best.size(), packed);
    above.swap(row);
  }
  ok = ok && Deflate(stream, Z_FINISH, packed);
  deflateEnd(&stream);
  if (!ok) return {};
  return packed;
}

std::vector<uint8_t> HeaderData(const RgbImage& image, const PngLayout& layout) {
  std::vector<uint8_t> header;
  PutLong(header, image.width);
  PutLong(header, image.height);
  header.insert(header.end(),
                {layout.bitDepth, layout.indexed ? kColourTypeIndexed : kColourTypeRgb, 0, 0, 0});
  return header;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbImage& image) {
  const uint64_t bytes = uint64_t{image.width} * image.height * kBytesPerPixel;
  // zlib's one-call interface counts in uLong; PNG limits each side to 2^31 - 1.
  if (image.width == 0 || image.height == 0 || image.pixels.size() != bytes ||
      bytes > std::numeric_limits<uint32_t>::max() / 2)
    return {};
  const std::vector<uint8_t> repeats = RepeatedRows(image);
  PngLayout layout;
  std::vector<uint8_t> indices;
  if (!IndexPixels(image, repeats, layout, indices)) {
    layout = PngLayout{};
    layout.rowBytes = image.width * kBytesPerPixel;
    indices = {};
  }
  const std::vector<uint8_t> data = ImageData(image, layout, indices, repeats);
  if (data.empty()) return {};
  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  PutChunk(out, "IHDR", HeaderData(image, layout));
  if (layout.indexed) PutChunk(out, "PLTE", layout.palette);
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
