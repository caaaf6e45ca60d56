// The Kosinski decoder. The stream format is described in kosinski.h; the encoder is in
// kosinski_encode.cpp.
#include "compressors/kosinski.h"

#include <cstdint>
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

// Appends `length` bytes copied from `distance` bytes back, one at a time in effect, so a copy
// may repeat the bytes it is producing. `base` is where this stream's output starts.
CodecStatus CopyBack(std::vector<uint8_t>& output, std::size_t base, std::size_t limit,
                     std::size_t distance, std::size_t length) {
  const std::size_t writePos = output.size();
  if (distance > writePos - base) return CodecStatus::kInvalid;
  if (length > limit - writePos) return CodecStatus::kOverflow;
  output.resize(writePos + length);
  uint8_t* to = output.data() + writePos;
  const uint8_t* from = to - distance;
  if (distance >= length) {
    std::memcpy(to, from, length);
  } else if (distance == 1) {
    std::memset(to, *from, length);
  } else {
    for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
  }
  return CodecStatus::kOk;
}

CodecStatus DecodeCommands(KosinskiReader& reader, std::size_t base, std::size_t limit,
                           std::vector<uint8_t>& output) {
  if (!reader.ReadDescriptor()) return CodecStatus::kTruncated;
  for (;;) {
    unsigned bit = 0;
    if (!reader.TakeBit(bit)) return CodecStatus::kTruncated;
    if (bit == 1) {
      uint8_t byte = 0;
      if (!reader.TakeByte(byte)) return CodecStatus::kTruncated;
      if (output.size() >= limit) return CodecStatus::kOverflow;
      output.push_back(byte);
      continue;
    }
    if (!reader.TakeBit(bit)) return CodecStatus::kTruncated;
    std::size_t distance = 0;
    std::size_t length = 0;
    if (bit == 0) {
      unsigned a = 0, b = 0;
      uint8_t low = 0;
      if (!reader.TakeBit(a) || !reader.TakeBit(b) || !reader.TakeByte(low)) {
        return CodecStatus::kTruncated;
      }
      length = a * 2 + b + 2;
      distance = 0x100u - low;
    } else {
      uint8_t low = 0, high = 0;
      if (!reader.TakeByte(low) || !reader.TakeByte(high)) return CodecStatus::kTruncated;
      distance = 0x2000u - ((high & 0xF8u) << 5 | low);
      const unsigned n = high & 7u;
      if (n != 0) {
        length = n + 2;
      } else {
        uint8_t count = 0;
        if (!reader.TakeByte(count)) return CodecStatus::kTruncated;
        // The end command ends the stream whatever offset it carries: tools write 00 F0 00
        // (512 bytes back) even after a shorter output.
        if (count == 0) return CodecStatus::kOk;
        length = count == 1 ? 0 : count + 1u;
      }
    }
    if (CodecStatus status = CopyBack(output, base, limit, distance, length);
        status != CodecStatus::kOk) {
      return status;
    }
  }
}

}  // namespace

CodecResult DecodeKosinski(std::span<const uint8_t> stream, std::size_t capacity,
                           std::vector<uint8_t>& output) {
  KosinskiReader reader{stream};
  const std::size_t base = output.size();
  const std::size_t limit = capacity > SIZE_MAX - base ? SIZE_MAX : base + capacity;
  const CodecStatus status = DecodeCommands(reader, base, limit, output);
  return {status, reader.readPos};
}

}  // namespace tesselor::compressors
