#include "compressors/nemesis.h"

#include <array>

#include "common/bytes.h"
#include "compressors/bit_reader.h"

namespace tesselor::compressors {
namespace {

constexpr unsigned kMaxCodeLength = 8;
constexpr uint32_t kEscape = 0x3F;  // 111111: a run sent inline
constexpr unsigned kEscapeLength = 6;
constexpr uint8_t kTableEnd = 0xFF;

struct Run {
  uint8_t nybble = 0;
  uint8_t length = 0;  // 0: no code here
};

// codes[length][value]: the run a code of that length and value stands for.
using CodeTable = std::array<std::array<Run, 256>, kMaxCodeLength + 1>;

// Reads the code table from `pos`; leaves `pos` on the first byte of the bit stream.
CodecStatus ReadCodeTable(std::span<const uint8_t> stream, std::size_t& pos, CodeTable& codes) {
  if (pos >= stream.size()) return CodecStatus::kTruncated;
  if (stream[pos] == kTableEnd) {
    ++pos;
    return CodecStatus::kOk;
  }
  // The game takes the first byte as a selector whatever its bit 7 holds.
  uint8_t nybble = stream[pos++] & 0x0F;
  for (;;) {
    if (pos >= stream.size()) return CodecStatus::kTruncated;
    const uint8_t byte = stream[pos++];
    if (byte == kTableEnd) return CodecStatus::kOk;
    if (byte & 0x80) {
      nybble = byte & 0x0F;
      continue;
    }
    if (pos >= stream.size()) return CodecStatus::kTruncated;
    const uint8_t code = stream[pos++];
    const unsigned length = byte & 0x0F;
    if (length == 0 || length > kMaxCodeLength || (code >> length) != 0) {
      return CodecStatus::kInvalid;
    }
    codes[length][code] = Run{nybble, static_cast<uint8_t>(((byte >> 4) & 7) + 1)};
  }
}

// Reads one run: a code from the table or an inline run.
CodecStatus ReadRun(BitReader& bits, const CodeTable& codes, Run& run) {
  uint32_t code = 0;
  for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
    uint32_t bit = 0;
    if (!bits.ReadBit(bit)) return CodecStatus::kTruncated;
    code = code << 1 | bit;
    if (length == kEscapeLength && code == kEscape) {
      uint32_t inlineRun = 0;
      if (!bits.Read(7, inlineRun)) return CodecStatus::kTruncated;
      run = Run{static_cast<uint8_t>(inlineRun & 0x0F), static_cast<uint8_t>((inlineRun >> 4) + 1)};
      return CodecStatus::kOk;
    }
    if (codes[length][code].length != 0) {
      run = codes[length][code];
      return CodecStatus::kOk;
    }
  }
  return CodecStatus::kInvalid;
}

// Collects nybbles into 4-byte rows and writes each row, undoing XOR mode.
class RowWriter {
 public:
  RowWriter(bool xorMode, std::vector<uint8_t>& output) : xor_(xorMode), output_(output) {}

  void Put(uint8_t nybble) {
    row_ = row_ << 4 | nybble;
    if (++count_ < 8) return;
    if (xor_) row_ ^= previous_;
    previous_ = row_;
    for (int shift = 24; shift >= 0; shift -= 8)
      output_.push_back(static_cast<uint8_t>(row_ >> shift));
    row_ = 0;
    count_ = 0;
  }

 private:
  bool xor_;
  std::vector<uint8_t>& output_;
  uint32_t row_ = 0, previous_ = 0;
  unsigned count_ = 0;
};

}  // namespace

CodecResult DecodeNemesis(std::span<const uint8_t> stream, std::size_t capacity,
                          std::vector<uint8_t>& output) {
  if (stream.size() < 2) return {CodecStatus::kTruncated, stream.size()};
  const uint16_t header = Read16BE(stream.data());
  const std::size_t patterns = header & 0x7FFF;
  if (patterns == 0) return {CodecStatus::kOk, 2};
  if (patterns * kNemesisPatternBytes > capacity) return {CodecStatus::kOverflow, 2};

  std::size_t pos = 2;
  CodeTable codes{};
  CodecStatus status = ReadCodeTable(stream, pos, codes);
  if (status != CodecStatus::kOk) return {status, pos};

  BitReader bits(stream, pos);
  RowWriter rows((header & 0x8000) != 0, output);
  std::size_t remaining = patterns * 64;  // nybbles still to come
  while (remaining > 0) {
    Run run;
    status = ReadRun(bits, codes, run);
    if (status != CodecStatus::kOk) return {status, bits.BytesTouched()};
    for (unsigned i = 0; i < run.length && remaining > 0; ++i, --remaining) rows.Put(run.nybble);
  }
  return {CodecStatus::kOk, bits.BytesTouched()};
}

}  // namespace tesselor::compressors
