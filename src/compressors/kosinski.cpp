// The Kosinski decoder. The stream format is described in kosinski.h; the encoder is in
// kosinski_encode.cpp.
#include "compressors/kosinski.h"

#include <algorithm>
#include <cstring>

#include "common/bytes.h"

namespace tesselor::compressors {
namespace {

// The decoder's place in the stream and the descriptor bits not yet taken.
struct KosinskiReader {
  std::span<const uint8_t> stream;
  std::size_t readPos = 0;
  uint16_t bitWord = 0;
  int bitCount = 0;  // bits left in bitWord

  bool ReadDescriptor() {
    if (!InBounds(stream.size(), readPos, 2)) return false;
    bitWord = Read16LE(&stream[readPos]);
    readPos += 2;
    bitCount = 16;
    return true;
  }
  // The next descriptor is read as soon as the sixteenth bit is taken, before any data byte of
  // the command that bit belongs to.
  bool TakeBit(unsigned& bit) {
    bit = bitWord & 1u;
    bitWord >>= 1;
    return --bitCount != 0 || ReadDescriptor();
  }
  bool TakeByte(uint8_t& byte) {
    if (readPos >= stream.size()) return false;
    byte = stream[readPos++];
    return true;
  }
};

// Copies `length` bytes from `distance` bytes back, one at a time in effect, so a copy may
// repeat the bytes it is producing.
bool CopyBack(std::span<uint8_t> output, std::size_t& writePos, std::size_t distance,
              std::size_t length) {
  if (distance > writePos || length > output.size() - writePos) return false;
  uint8_t* to = output.data() + writePos;
  const uint8_t* from = to - distance;
  if (distance >= length) {
    std::memcpy(to, from, length);
  } else if (distance == 1) {
    std::memset(to, *from, length);
  } else {
    for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
  }
  writePos += length;
  return true;
}

}  // namespace

KosinskiDecodeResult DecodeKosinski(std::span<const uint8_t> stream, std::span<uint8_t> output) {
  KosinskiReader reader{stream};
  KosinskiDecodeResult result;
  std::size_t writePos = 0;
  auto fail = [&] {
    result.packedLength = static_cast<uint32_t>(reader.readPos);
    result.length = -1;
    return result;
  };
  if (!reader.ReadDescriptor()) return fail();
  for (;;) {
    unsigned bit = 0;
    if (!reader.TakeBit(bit)) return fail();
    if (bit == 1) {
      uint8_t byte = 0;
      if (!reader.TakeByte(byte) || writePos >= output.size()) return fail();
      output[writePos++] = byte;
      continue;
    }
    if (!reader.TakeBit(bit)) return fail();
    std::size_t distance = 0;
    std::size_t length = 0;
    if (bit == 0) {
      unsigned a = 0, b = 0;
      uint8_t low = 0;
      if (!reader.TakeBit(a) || !reader.TakeBit(b) || !reader.TakeByte(low)) return fail();
      length = a * 2 + b + 2;
      distance = 0x100u - low;
    } else {
      uint8_t low = 0, high = 0;
      if (!reader.TakeByte(low) || !reader.TakeByte(high)) return fail();
      distance = 0x2000u - ((high & 0xF8u) << 5 | low);
      const unsigned n = high & 7u;
      if (n != 0) {
        length = n + 2;
      } else {
        uint8_t count = 0;
        if (!reader.TakeByte(count)) return fail();
        // The end command ends the stream whatever offset it carries: tools write 00 F0 00
        // (512 bytes back) even after a shorter output.
        if (count == 0) break;
        length = count == 1 ? 0 : count + 1u;
      }
    }
    if (distance > writePos) return fail();
    if (!CopyBack(output, writePos, distance, length)) return fail();
  }
  result.length = static_cast<int32_t>(writePos);
  result.packedLength = static_cast<uint32_t>(reader.readPos);
  return result;
}

}  // namespace tesselor::compressors
