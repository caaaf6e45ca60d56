#include "compressors/kosinski.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tesselor::compressors {
namespace {

using Bytes = std::vector<uint8_t>;

// The editor's encoder as first written: a plain backward scan of the window for every length.
// The real encoder must produce exactly these bytes for every input.
Bytes ReferenceEncode(const Bytes& in) {
  Bytes out(2, 0);
  uint16_t bitWord = 0;
  int bitCount = 0;
  std::size_t descriptorPos = 0;
  auto putBit = [&](int bit) {
    ++bitCount;
    if (bit) bitWord = static_cast<uint16_t>(bitWord | 1 << (bitCount - 1));
    if (bitCount == 16) {
      out[descriptorPos] = static_cast<uint8_t>(bitWord);
      out[descriptorPos + 1] = static_cast<uint8_t>(bitWord >> 8);
      descriptorPos = out.size();
      out.push_back(0);
      out.push_back(0);
      bitWord = 0;
      bitCount = 0;
    }
  };
  auto putByte = [&](int b) { out.push_back(static_cast<uint8_t>(b)); };
  const int length = static_cast<int>(in.size());
  int pos = 0;
  int offset = 0;
  while (pos < length) {
    int len = 1;
    while (pos + len < length && len < 256 && in[pos + len] == in[pos]) ++len;
    const int run = len;
    bool found = false;
    for (;;) {
      bool hit = false;
      for (int c = pos - len; c >= pos - 4096 && c >= 0; --c) {
        if (in[c] == in[pos] && std::memcmp(&in[c], &in[pos], len) == 0) {
          hit = true;
          offset = c - pos;
          break;
        }
      }
      if (!hit) break;
      found = true;
      ++len;
      if (pos + len > length || len > 256) break;
    }
    if (found) --len;
    if (found && offset == -len) {
      const int d = len;
      while (len < 256 && pos + len < length && in[pos + len] == in[pos + len - d]) ++len;
    }
    bool haveOffset = found;
    if (!found && pos > 0 && in[pos - 1] == in[pos]) {
      haveOffset = true;
      offset = -1;
      len = run;
    }
    if (!haveOffset || (len <= 2 && offset < -127) || len < 2) {
      const bool cut = run == 256 && pos + 256 < length && in[pos + 256] == in[pos];
      putBit(1);
      putByte(in[pos]);
      ++pos;
      offset = -1;
      if (len == 1 || len == 2) {
        len = 0;
      } else if (!cut) {
        --len;
      }
      if (len == 0) continue;
    }
    putBit(0);
    if (len <= 5 && offset >= -127) {
      putBit(0);
      putBit(((len - 2) >> 1) & 1);
      putBit((len - 2) & 1);
      putByte(offset & 0xFF);
    } else {
      putBit(1);
      putByte(offset & 0xFF);
      if (len <= 9) {
        putByte(((offset >> 5) & 0xF8) | ((len - 2) & 7));
      } else {
        putByte((offset >> 5) & 0xF8);
        putByte(len - 1);
      }
    }
    pos += len;
  }
  putBit(0);
  putBit(1);
  putByte(offset & 0xFF);
  putByte((offset >> 5) & 0xF8);
  putByte(0);
  out[descriptorPos] = static_cast<uint8_t>(bitWord);
  out[descriptorPos + 1] = static_cast<uint8_t>(bitWord >> 8);
  return out;
}

Bytes Hex(std::initializer_list<int> values) {
  return Bytes(values.begin(), values.end());
}

Bytes Encode(const Bytes& input, std::size_t capacity = SIZE_MAX) {
  Bytes packed;
  EXPECT_TRUE(EncodeKosinski(input, packed, capacity));
  return packed;
}

// Decodes into an exactly sized heap buffer, so the sanitizers see any write past its end.
struct Decoded {
  KosinskiDecodeResult result;
  Bytes bytes;
};
Decoded Decode(const Bytes& stream, std::size_t capacity) {
  auto source = std::make_unique<uint8_t[]>(stream.size());
  std::copy(stream.begin(), stream.end(), source.get());
  auto target = std::make_unique<uint8_t[]>(capacity);
  Decoded d;
  d.result = DecodeKosinski({source.get(), stream.size()}, {target.get(), capacity});
  if (d.result.length > 0) d.bytes.assign(target.get(), target.get() + d.result.length);
  return d;
}

// ---------------------------------------------------------------------------------------------
// Generated inputs

using Rng = std::mt19937;

int Uniform(Rng& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

Bytes RandomBytes(Rng& rng, int size, int alphabet = 256) {
  Bytes b(size);
  for (auto& v : b) v = static_cast<uint8_t>(Uniform(rng, 0, alphabet - 1));
  return b;
}

// Runs of random length, some far longer than one command can copy.
Bytes Runs(Rng& rng, int size) {
  Bytes b;
  while (static_cast<int>(b.size()) < size) {
    const int length = Uniform(rng, 0, 3) == 0 ? Uniform(rng, 200, 700) : Uniform(rng, 1, 12);
    b.insert(b.end(), length, static_cast<uint8_t>(Uniform(rng, 0, 3)));
  }
  b.resize(size);
  return b;
}

// A block, filler, then the block again with its start near 4,096 bytes after the first.
Bytes FarRepeats(Rng& rng, int size) {
  Bytes b;
  while (static_cast<int>(b.size()) < size) {
    const Bytes block = RandomBytes(rng, Uniform(rng, 2, 300), Uniform(rng, 0, 1) ? 4 : 256);
    const int distance = Uniform(rng, 4080, 4110);
    Bytes filler = RandomBytes(rng, std::max(0, distance - static_cast<int>(block.size())));
    b.insert(b.end(), block.begin(), block.end());
    b.insert(b.end(), filler.begin(), filler.end());
    b.insert(b.end(), block.begin(), block.end());
  }
  b.resize(size);
  return b;
}

// 4-bit 8x8 patterns drawn in a few colours, with repeated rows and repeated patterns, as level
// art looks after its pixels are packed two to a byte.
Bytes PatternLike(Rng& rng, int size) {
  Bytes b;
  std::vector<Bytes> drawn;
  while (static_cast<int>(b.size()) < size) {
    Bytes tile;
    if (!drawn.empty() && Uniform(rng, 0, 3) == 0) {
      tile = drawn[Uniform(rng, 0, static_cast<int>(drawn.size()) - 1)];
    } else {
      const int colours[3] = {Uniform(rng, 0, 15), Uniform(rng, 0, 15), Uniform(rng, 0, 15)};
      Bytes row(4);
      for (int r = 0; r < 8; ++r) {
        if (r == 0 || Uniform(rng, 0, 2) == 0) {
          for (auto& v : row) {
            v = static_cast<uint8_t>(colours[Uniform(rng, 0, 2)] << 4 |
                                     colours[Uniform(rng, 0, 2)]);
          }
        }
        tile.insert(tile.end(), row.begin(), row.end());
      }
      drawn.push_back(tile);
    }
    b.insert(b.end(), tile.begin(), tile.end());
  }
  b.resize(size);
  return b;
}

// Chunk-table-like words: small block numbers with a few flag bits, often repeated.
Bytes WordTable(Rng& rng, int size) {
  Bytes b;
  uint16_t word = 0;
  while (static_cast<int>(b.size()) < size) {
    if (Uniform(rng, 0, 2) == 0) {
      word = static_cast<uint16_t>(Uniform(rng, 0, 0x3FF) | (Uniform(rng, 0, 15) << 12));
    }
    b.push_back(static_cast<uint8_t>(word >> 8));
    b.push_back(static_cast<uint8_t>(word));
  }
  b.resize(size);
  return b;
}

// Periodic data with occasional changes: long overlapping copies at every distance.
Bytes Periodic(Rng& rng, int size) {
  const Bytes period = RandomBytes(rng, Uniform(rng, 1, 300), Uniform(rng, 2, 256));
  Bytes b(size);
  for (int i = 0; i < size; ++i) b[i] = period[i % period.size()];
  for (int changes = Uniform(rng, 0, 5); changes > 0 && size > 0; --changes) {
    b[Uniform(rng, 0, size - 1)] ^= 0x5A;
  }
  return b;
}

// Mostly one byte with others scattered in it, as in chunk tables and sparse art: runs of the
// same byte at every length, many of them inside the window at once.
Bytes Sparse(Rng& rng, int size) {
  const int gap = Uniform(rng, 2, 90);
  const uint8_t fill = static_cast<uint8_t>(Uniform(rng, 0, 1) ? 0 : Uniform(rng, 0, 255));
  Bytes b(size, fill);
  for (auto& v : b) {
    if (Uniform(rng, 0, gap) == 0) v = static_cast<uint8_t>(Uniform(rng, 0, 3));
  }
  return b;
}

using Generator = Bytes (*)(Rng&, int);
Bytes SmallAlphabet(Rng& rng, int size) {
  return RandomBytes(rng, size, Uniform(rng, 2, 4));
}
Bytes AnyBytes(Rng& rng, int size) {
  return RandomBytes(rng, size);
}

struct Kind {
  const char* name;
  Generator make;
};
const Kind kKinds[] = {{"random", AnyBytes},
                       {"small alphabet", SmallAlphabet},
                       {"runs", Runs},
                       {"far repeats", FarRepeats},
                       {"pattern-like", PatternLike},
                       {"word table", WordTable},
                       {"periodic", Periodic},
                       {"sparse", Sparse}};

void ExpectMatchesReference(const Bytes& input, const std::string& what) {
  const Bytes expected = ReferenceEncode(input);
  Bytes packed;
  ASSERT_TRUE(EncodeKosinski(input, packed, SIZE_MAX)) << what;
  ASSERT_EQ(packed, expected) << what << ", " << input.size() << " bytes";
  const Decoded back = Decode(packed, input.size());
  ASSERT_EQ(back.result.length, static_cast<int32_t>(input.size())) << what;
  ASSERT_EQ(back.bytes, input) << what;
  ASSERT_EQ(back.result.packedLength, packed.size()) << what;
}

// ---------------------------------------------------------------------------------------------
// Encoding

TEST(KosinskiCodec, TenZerosEncodeAsLiteralLongCopyAndEnd) {
  EXPECT_EQ(Encode(Bytes(10, 0)), Hex({0x15, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xF8, 0x00}));
}

TEST(KosinskiCodec, DescriptorFilledByALiteralComesBeforeItsByte) {
  Bytes input(16);
  for (int i = 0; i < 16; ++i) input[i] = static_cast<uint8_t>(i);
  Bytes expected = {0xFF, 0xFF};
  expected.insert(expected.end(), input.begin(), input.begin() + 15);
  expected.insert(expected.end(), {0x02, 0x00, 0x0F, 0xFF, 0xF8, 0x00});
  EXPECT_EQ(Encode(input), expected);
}

TEST(KosinskiCodec, EmptyInputGivesAnEndCommandThatDecodesToNothing) {
  const Bytes packed = Encode({});
  EXPECT_EQ(packed, Hex({0x02, 0x00, 0x00, 0x00, 0x00}));
  const Decoded back = Decode(packed, 16);
  EXPECT_EQ(back.result.length, 0);
  EXPECT_EQ(back.result.packedLength, 5u);
}

TEST(KosinskiCodec, MatchesThePlainScanOnEdgeSizes) {
  Rng rng(7);
  for (const Kind& kind : kKinds) {
    for (int size : {0, 1, 2, 3, 255, 256, 257, 4095, 4096, 4097}) {
      ExpectMatchesReference(kind.make(rng, size), std::string(kind.name));
    }
  }
}

TEST(KosinskiCodec, MatchesThePlainScanOnThousandsOfGeneratedInputs) {
  Rng rng(2024);
  for (int i = 0; i < 4000; ++i) {
    const Kind& kind = kKinds[i % std::size(kKinds)];
    const int size = Uniform(rng, 0, i % 25 == 0 ? 5000 : 1000);
    ExpectMatchesReference(kind.make(rng, size), std::string(kind.name) + " #" + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

TEST(KosinskiCodec, MatchesThePlainScanOnCopiesNearTheEdgeOfTheWindow) {
  Rng rng(4096);
  for (int i = 0; i < 60; ++i) {
    ExpectMatchesReference(FarRepeats(rng, Uniform(rng, 4097, 8800)), "far #" + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

TEST(KosinskiCodec, MatchesThePlainScanOnFullSizeBuffers) {
  Rng rng(99);
  for (const Kind& kind : kKinds) {
    ExpectMatchesReference(kind.make(rng, 65536), std::string(kind.name) + " 65,536");
  }
  ExpectMatchesReference(Bytes(65536, 0), "zeros");
}

TEST(KosinskiCodec, RefusesOutputPastItsCapacity) {
  Rng rng(5);
  const Bytes random = RandomBytes(rng, 65536);
  Bytes packed = {1, 2, 3};
  EXPECT_FALSE(EncodeKosinski(random, packed));
  EXPECT_TRUE(packed.empty());
  ASSERT_TRUE(EncodeKosinski(random, packed, SIZE_MAX));
  EXPECT_GT(packed.size(), kKosinskiCapacity);

  for (int i = 0; i < 200; ++i) {
    const Bytes input = kKinds[i % std::size(kKinds)].make(rng, Uniform(rng, 0, 400));
    const std::size_t needed = ReferenceEncode(input).size();
    EXPECT_TRUE(EncodeKosinski(input, packed, needed)) << i;
    EXPECT_EQ(packed.size(), needed);
    EXPECT_FALSE(EncodeKosinski(input, packed, needed - 1)) << i;
    EXPECT_TRUE(packed.empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Decoding

struct StreamCase {
  const char* name;
  Bytes stream;
  Bytes output;
  uint32_t packedLength;
};

TEST(KosinskiCodec, DecodesHandWorkedStreams) {
  Bytes sixteen(16);
  for (int i = 0; i < 16; ++i) sixteen[i] = static_cast<uint8_t>(0x30 + i);
  Bytes refill = {0xFF, 0xFF};
  refill.insert(refill.end(), sixteen.begin(), sixteen.begin() + 15);
  refill.insert(refill.end(), {0x02, 0x00, sixteen[15], 0x00, 0xF0, 0x00});
  const StreamCase cases[] = {
      {"ten zeros", Hex({0x15, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xF8, 0x00}), Bytes(10, 0), 8},
      // Two literals, a short copy of five from two back, the end with 00 F0 00.
      {"short overlapping copy", Hex({0xB3, 0x00, 0x41, 0x42, 0xFE, 0x00, 0xF0, 0x00}),
       Hex({0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x41}), 8},
      {"descriptor read before the sixteenth literal", refill, sixteen, 23},
      // A literal, a copy of 20 from one back with a count byte, a command that copies nothing.
      {"count byte and empty copy",
       Hex({0x55, 0x00, 0x41, 0xFF, 0xF8, 0x13, 0xFF, 0xF8, 0x01, 0x00, 0xF0, 0x00}),
       Bytes(21, 0x41), 12},
      // The long form without a count byte: three literals, then 7 bytes from 3 back.
      {"long form of seven", Hex({0x57, 0x00, 0x01, 0x02, 0x03, 0xFD, 0xFD, 0x00, 0xF0, 0x00}),
       Hex({1, 2, 3, 1, 2, 3, 1, 2, 3, 1}), 10},
      {"end with bytes after it", Hex({0x02, 0x00, 0x00, 0xF0, 0x00, 0x77, 0x77}), {}, 5},
  };
  for (const StreamCase& c : cases) {
    const Decoded d = Decode(c.stream, c.output.size());
    EXPECT_EQ(d.result.length, static_cast<int32_t>(c.output.size())) << c.name;
    EXPECT_EQ(d.bytes, c.output) << c.name;
    EXPECT_EQ(d.result.packedLength, c.packedLength) << c.name;
  }
}

TEST(KosinskiCodec, RejectsInvalidStreams) {
  const StreamCase cases[] = {
      {"first command a short copy", Hex({0x00, 0x00, 0xFF, 0x00, 0xF0, 0x00}), {}, 0},
      {"first command a long copy", Hex({0x02, 0x00, 0xFF, 0xFF, 0x00, 0xF0, 0x00}), {}, 0},
      {"copy from before the start", Hex({0x01, 0x00, 0x41, 0xFE, 0x00, 0xF0, 0x00}), {}, 0},
      {"empty copy from before the start", Hex({0x02, 0x00, 0x00, 0xF0, 0x01, 0x00}), {}, 0},
      {"no end command", Hex({0x03, 0x00, 0x41, 0x42}), {}, 0},
      {"half a descriptor", Hex({0x03}), {}, 0},
      {"nothing at all", {}, {}, 0},
  };
  for (const StreamCase& c : cases) {
    EXPECT_EQ(Decode(c.stream, 64).result.length, -1) << c.name;
  }
}

TEST(KosinskiCodec, RejectsOutputLargerThanTheDestination) {
  const Bytes zeros = Encode(Bytes(300, 0));
  EXPECT_EQ(Decode(zeros, 300).result.length, 300);
  EXPECT_EQ(Decode(zeros, 299).result.length, -1);
  EXPECT_EQ(Decode(zeros, 0).result.length, -1);
  // The literal alone overflows an empty destination.
  EXPECT_EQ(Decode(Hex({0x05, 0x00, 0x41, 0x00, 0xF0, 0x00}), 0).result.length, -1);
}

TEST(KosinskiCodec, RejectsEveryTruncationOfAValidStream) {
  Rng rng(11);
  for (const Kind& kind : kKinds) {
    const Bytes input = kind.make(rng, 600);
    const Bytes packed = Encode(input);
    for (std::size_t cut = 0; cut < packed.size(); ++cut) {
      const Bytes head(packed.begin(), packed.begin() + cut);
      const Decoded d = Decode(head, input.size());
      ASSERT_EQ(d.result.length, -1) << kind.name << " cut at " << cut;
      ASSERT_LE(d.result.packedLength, cut);
    }
  }
}

TEST(KosinskiCodec, SurvivesRandomAndHostileStreams) {
  Rng rng(31337);
  for (int i = 0; i < 30000; ++i) {
    Bytes stream = RandomBytes(rng, Uniform(rng, 0, 80), i % 2 ? 256 : 4);
    if (i % 3 == 0 && stream.size() >= 2) stream[0] = stream[1] = 0xFF;  // literals first
    const std::size_t capacity = Uniform(rng, 0, 600);
    const Decoded d = Decode(stream, capacity);
    ASSERT_LE(d.result.length, static_cast<int32_t>(capacity));
    ASSERT_LE(d.result.packedLength, stream.size());
  }
  // Endless empty copies end with the stream.
  Bytes noOps = {0xFF, 0xFF};
  for (int i = 0; i < 5000; ++i) noOps.insert(noOps.end(), {0xFF, 0xF8, 0x01});
  EXPECT_EQ(Decode(noOps, 4096).result.length, -1);
}

}  // namespace
}  // namespace tesselor::compressors
