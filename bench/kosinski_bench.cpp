// Kosinski codec speed on data shaped like the games' level data.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "compressors/kosinski.h"

namespace {

using tesselor::compressors::DecodeKosinski;
using tesselor::compressors::EncodeKosinski;
using Bytes = std::vector<uint8_t>;

// 2,048 4-bit patterns in a few colours each, rows and whole patterns often repeated.
Bytes PatternSet(std::size_t size) {
  std::mt19937 rng(1);
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  Bytes out;
  std::vector<Bytes> drawn;
  while (out.size() < size) {
    Bytes tile;
    if (!drawn.empty() && pick(4) == 0) {
      tile = drawn[pick(static_cast<int>(drawn.size()))];
    } else {
      const int colours[3] = {pick(16), pick(16), pick(16)};
      Bytes row(4);
      for (int r = 0; r < 8; ++r) {
        if (r == 0 || pick(3) == 0) {
          for (auto& v : row) v = static_cast<uint8_t>(colours[pick(3)] << 4 | colours[pick(3)]);
        }
        tile.insert(tile.end(), row.begin(), row.end());
      }
      drawn.push_back(tile);
    }
    out.insert(out.end(), tile.begin(), tile.end());
  }
  out.resize(size);
  return out;
}

// 256 chunks of 8 x 8 chunk words: empty cells, solid ground rows and scattered blocks.
Bytes ChunkTable() {
  std::mt19937 rng(2);
  Bytes out;
  for (int chunk = 0; chunk < 256; ++chunk) {
    const int ground = static_cast<int>(rng() % 9);
    for (int cell = 0; cell < 64; ++cell) {
      uint16_t word = 0;
      if (cell / 8 >= ground)
        word = static_cast<uint16_t>(0xF000 | (0x20 + rng() % 24));
      else if (rng() % 5 == 0)
        word = static_cast<uint16_t>(rng() % 0x400 | (rng() % 4) << 10);
      out.push_back(static_cast<uint8_t>(word >> 8));
      out.push_back(static_cast<uint8_t>(word));
    }
  }
  return out;
}

Bytes RandomBytes(std::size_t size) {
  std::mt19937 rng(3);
  Bytes out(size);
  for (auto& v : out) v = static_cast<uint8_t>(rng());
  return out;
}

void Encode(benchmark::State& state, const Bytes& input) {
  Bytes packed;
  for (auto _ : state) {
    EncodeKosinski(input, packed, SIZE_MAX);
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
  state.counters["packed"] = static_cast<double>(packed.size());
}

void BM_KosinskiEncodePatterns64K(benchmark::State& state) {
  Encode(state, PatternSet(65536));
}
void BM_KosinskiEncodeChunkTable32K(benchmark::State& state) {
  Encode(state, ChunkTable());
}
void BM_KosinskiEncodeRandom64K(benchmark::State& state) {
  Encode(state, RandomBytes(65536));
}

void Decode(benchmark::State& state, const Bytes& input) {
  Bytes packed;
  EncodeKosinski(input, packed, SIZE_MAX);
  Bytes output(input.size());
  for (auto _ : state) {
    const auto result = DecodeKosinski(packed, output);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(output.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_KosinskiDecodePatterns64K(benchmark::State& state) {
  Decode(state, PatternSet(65536));
}
void BM_KosinskiDecodeChunkTable32K(benchmark::State& state) {
  Decode(state, ChunkTable());
}
void BM_KosinskiDecodeRandom64K(benchmark::State& state) {
  Decode(state, RandomBytes(65536));
}

BENCHMARK(BM_KosinskiEncodePatterns64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KosinskiEncodeChunkTable32K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KosinskiEncodeRandom64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KosinskiDecodePatterns64K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KosinskiDecodeChunkTable32K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KosinskiDecodeRandom64K)->Unit(benchmark::kMicrosecond);

}  // namespace
