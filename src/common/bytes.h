// Byte-order helpers. The Mega Drive stores every multi-byte value big-endian; the Sonic CD PC
// files and the Kosinski descriptor word are little-endian. Callers check bounds first with
// InBounds(): these helpers index exactly the bytes they are given.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tesselor {

// True when [offset, offset + length) lies inside a buffer of `size` bytes, without overflow.
constexpr bool InBounds(std::size_t size, std::size_t offset, std::size_t length) {
  return offset <= size && length <= size - offset;
}

constexpr uint16_t Read16BE(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
constexpr uint32_t Read32BE(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
constexpr uint16_t Read16LE(const uint8_t* p) {
  return static_cast<uint16_t>(p[1] << 8 | p[0]);
}
constexpr uint32_t Read32LE(const uint8_t* p) {
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

constexpr void Write16BE(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}
constexpr void Write32BE(uint8_t* p, uint32_t v) {
  Write16BE(p, static_cast<uint16_t>(v >> 16));
  Write16BE(p + 2, static_cast<uint16_t>(v));
}
constexpr void Write16LE(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
constexpr void Write32LE(uint8_t* p, uint32_t v) {
  Write16LE(p, static_cast<uint16_t>(v));
  Write16LE(p + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace tesselor
