// Kosinski: the LZ77 format the Mega Drive Sonic games use for level layouts, mappings and art.
//
// A stream is a sequence of 16-bit descriptor words stored little-endian, each followed by the
// data bytes of the commands its bits (taken from bit 0 up) describe. When the sixteenth bit of
// a descriptor has been taken the next descriptor is read at once, before the data bytes of the
// command that bit belongs to.
//   1            literal: one data byte
//   0 0 a b      short match, length 2a + b + 2, one byte d: offset 0xFF00 | d (-256..-1)
//   0 1          long match: bytes lo, hi: offset ((hi >> 3) | 0xE0) << 8 | lo (-8192..-1);
//                n = hi & 7: length n + 2, or with n = 0 a third byte c: 0 ends the stream,
//                1 copies nothing, else length c + 1
// Matches copy one byte at a time, so they may overlap the bytes they produce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tesselor::compressors {

// Largest stream the encoder produces, and the games' largest decoded buffers.
constexpr std::size_t kKosinskiCapacity = 65536;

struct KosinskiDecodeResult {
  int32_t length = -1;        // bytes written to the output, or -1 for an invalid stream
  uint32_t packedLength = 0;  // bytes of the stream consumed
};

// Decodes the stream at the start of `stream` into `output`. Fails (length -1) on a
// back-reference before the start of the output, on a stream that runs past the end of `stream`
// and on output that would pass `output.size()`; nothing outside either span is touched, and the
// bytes decoded before the fault stay in `output`. The end command ends the stream whatever
// offset it carries (tools end short streams with 00 F0 00, 512 bytes back).
KosinskiDecodeResult DecodeKosinski(std::span<const uint8_t> stream, std::span<uint8_t> output);

// Encodes `input` as the smallest stream the format allows (kosinski_encode.cpp); of streams of
// that size, one with fewest commands. The end command carries the offset of the last command
// (-1 after a literal, 0 for an empty input). Returns false, leaving `packed` empty, when the
// stream would pass `capacity` bytes (or the input passes 256 MB). Inputs up to 256 KB get the
// exact optimum; longer ones are parsed optimally 256 KB at a time.
bool EncodeKosinski(std::span<const uint8_t> input, std::vector<uint8_t>& packed,
                    std::size_t capacity = kKosinskiCapacity);

}  // namespace tesselor::compressors
