// Independent Kosinski references for the tests: the editor's earlier encoder, a decoder written
// from the format alone, and the smallest stream size found by trying every command.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace tesselor::compressors::testing {

using Bytes = std::vector<uint8_t>;

// The editor's earlier encoder, as first written: a plain backward scan of the last 4,096 bytes
// for every length. The optimal encoder's streams are never longer than its.
inline Bytes PlainScanEncode(const Bytes& in) {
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

// Decodes bit by bit as the format reads: descriptor words little-endian, bit 0 first, the next
// one read as soon as the sixteenth bit is taken. Nothing on failure; `used` gets the stream
// bytes read.
inline std::optional<Bytes> ReferenceDecode(const Bytes& stream, std::size_t* used = nullptr) {
  std::size_t at = 0;
  unsigned word = 0, left = 0;
  bool ok = true;
  auto byte = [&]() -> unsigned {
    if (at >= stream.size()) {
      ok = false;
      return 0;
    }
    return stream[at++];
  };
  auto descriptor = [&] {
    const unsigned low = byte();
    word = low | byte() << 8;
    left = 16;
  };
  auto bit = [&]() -> unsigned {
    const unsigned b = word & 1;
    word >>= 1;
    if (--left == 0) descriptor();
    return b;
  };
  Bytes out;
  descriptor();
  while (ok) {
    if (bit()) {
      out.push_back(static_cast<uint8_t>(byte()));
      continue;
    }
    long offset = 0;
    unsigned length = 0;
    if (!bit()) {
      const unsigned a = bit(), b = bit();
      length = a * 2 + b + 2;
      offset = static_cast<long>(byte()) - 256;
    } else {
      const unsigned lo = byte(), hi = byte();
      offset = static_cast<long>((hi >> 3 | 0xE0) << 8 | lo) - 65536;
      if (hi & 7) {
        length = (hi & 7) + 2;
      } else {
        const unsigned count = byte();
        if (count == 0) break;
        length = count == 1 ? 0 : count + 1;
      }
    }
    if (!ok || -offset > static_cast<long>(out.size())) return std::nullopt;
    for (unsigned i = 0; i < length; ++i) out.push_back(out[out.size() + offset]);
  }
  if (!ok) return std::nullopt;
  if (used) *used = at;
  return out;
}

// Every command that can stand at `pos`: its descriptor bits, data bytes and length. Each copy
// form is tried at every distance the format reaches; copies differing only in distance have
// the same cost and are listed once. The command that copies nothing only adds to a stream and
// is left out.
struct KosinskiCommand {
  int bits, bytes, length;
};
inline std::vector<KosinskiCommand> CommandsAt(const Bytes& in, int pos) {
  const int size = static_cast<int>(in.size());
  int nearest = 0, farthest = 0;  // longest copy within 256 and within 8,192 bytes back
  for (int distance = 1; distance <= std::min(pos, 8192); ++distance) {
    int length = 0;
    while (length < 256 && pos + length < size && in[pos + length] == in[pos + length - distance])
      ++length;
    farthest = std::max(farthest, length);
    if (distance <= 256) nearest = std::max(nearest, length);
  }
  std::vector<KosinskiCommand> commands = {{1, 1, 1}};
  for (int length = 2; length <= std::min(nearest, 5); ++length) commands.push_back({4, 1, length});
  for (int length = 3; length <= std::min(farthest, 9); ++length)
    commands.push_back({2, 2, length});
  for (int length = 3; length <= farthest; ++length) commands.push_back({2, 3, length});
  return commands;
}

// A stream of `bits` descriptor bits and `bytes` data bytes, the end command included: a
// descriptor for every sixteen bits and the one they open.
inline std::size_t StreamSize(long bits, long bytes) {
  return static_cast<std::size_t>(bytes + 2 + 2 * (bits / 16));
}

// The smallest stream over every sequence of commands, tried one by one (tiny inputs only).
inline std::size_t SmallestByEveryParse(const Bytes& in) {
  std::size_t best = SIZE_MAX;
  std::function<void(int, long, long)> walk = [&](int pos, long bits, long bytes) {
    if (pos == static_cast<int>(in.size())) {
      best = std::min(best, StreamSize(bits + 2, bytes + 3));
      return;
    }
    for (const KosinskiCommand& c : CommandsAt(in, pos)) {
      walk(pos + c.length, bits + c.bits, bytes + c.bytes);
    }
  };
  walk(0, 0, 0);
  return best;
}

// The same minimum over every sequence of commands for longer inputs: only the position and
// the bits used of the current descriptor decide what the rest can cost.
inline std::size_t SmallestBySearch(const Bytes& in) {
  const int size = static_cast<int>(in.size());
  // rest[pos][used]: fewest bits (data and whole descriptors opened) for the input from pos on.
  std::vector<std::array<long, 16>> rest(size + 1);
  auto step = [](int used, int bits, int bytes) {
    return bytes * 8 + (used + bits >= 16 ? 16 : 0);
  };
  for (int used = 0; used < 16; ++used) rest[size][used] = step(used, 2, 3);
  for (int pos = size - 1; pos >= 0; --pos) {
    const std::vector<KosinskiCommand> commands = CommandsAt(in, pos);
    for (int used = 0; used < 16; ++used) {
      long best = LONG_MAX;
      for (const KosinskiCommand& c : commands) {
        best = std::min(best,
                        step(used, c.bits, c.bytes) + rest[pos + c.length][(used + c.bits) % 16]);
      }
      rest[pos][used] = best;
    }
  }
  return static_cast<std::size_t>((16 + rest[0][0]) / 8);
}

}  // namespace tesselor::compressors::testing
