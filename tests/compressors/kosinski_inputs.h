// Generated inputs for the Kosinski tests, shaped like the games' data and like the cases that
// trouble a match search: long runs, copies near the edge of the window, periodic data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace tesselor::compressors::testing {

using Bytes = std::vector<uint8_t>;

using Rng = std::mt19937;

inline int Uniform(Rng& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

inline Bytes RandomBytes(Rng& rng, int size, int alphabet = 256) {
  Bytes b(size);
  for (auto& v : b) v = static_cast<uint8_t>(Uniform(rng, 0, alphabet - 1));
  return b;
}

// Runs of random length, some far longer than one command can copy.
inline Bytes Runs(Rng& rng, int size) {
  Bytes b;
  while (static_cast<int>(b.size()) < size) {
    const int length = Uniform(rng, 0, 3) == 0 ? Uniform(rng, 200, 700) : Uniform(rng, 1, 12);
    b.insert(b.end(), length, static_cast<uint8_t>(Uniform(rng, 0, 3)));
  }
  b.resize(size);
  return b;
}

// Blocks each followed by filler and the block again, its start `low` to `high` bytes after the
// first.
inline Bytes RepeatsAround(Rng& rng, int size, int low, int high) {
  Bytes b;
  while (static_cast<int>(b.size()) < size) {
    const Bytes block = RandomBytes(rng, Uniform(rng, 2, 300), Uniform(rng, 0, 1) ? 4 : 256);
    const int distance = Uniform(rng, low, high);
    Bytes filler = RandomBytes(rng, std::max(0, distance - static_cast<int>(block.size())));
    b.insert(b.end(), block.begin(), block.end());
    b.insert(b.end(), filler.begin(), filler.end());
    b.insert(b.end(), block.begin(), block.end());
  }
  b.resize(size);
  return b;
}

// Repeats near the edge of the 4,096 bytes the editor's earlier encoder searched, and near the
// edge of the 8,192 bytes the long form reaches.
inline Bytes FarRepeats(Rng& rng, int size) {
  return RepeatsAround(rng, size, 4080, 4110);
}
inline Bytes WindowEdgeRepeats(Rng& rng, int size) {
  return RepeatsAround(rng, size, 8180, 8200);
}

// 4-bit 8x8 patterns drawn in a few colours, with repeated rows and repeated patterns, as level
// art looks after its pixels are packed two to a byte.
inline Bytes PatternLike(Rng& rng, int size) {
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
inline Bytes WordTable(Rng& rng, int size) {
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
inline Bytes Periodic(Rng& rng, int size) {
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
inline Bytes Sparse(Rng& rng, int size) {
  const int gap = Uniform(rng, 2, 90);
  const uint8_t fill = static_cast<uint8_t>(Uniform(rng, 0, 1) ? 0 : Uniform(rng, 0, 255));
  Bytes b(size, fill);
  for (auto& v : b) {
    if (Uniform(rng, 0, gap) == 0) v = static_cast<uint8_t>(Uniform(rng, 0, 3));
  }
  return b;
}

using Generator = Bytes (*)(Rng&, int);
inline Bytes SmallAlphabet(Rng& rng, int size) {
  return RandomBytes(rng, size, Uniform(rng, 2, 4));
}
inline Bytes AnyBytes(Rng& rng, int size) {
  return RandomBytes(rng, size);
}

struct Kind {
  const char* name;
  Generator make;
};
inline const Kind kKinds[] = {{"random", AnyBytes},
                              {"small alphabet", SmallAlphabet},
                              {"runs", Runs},
                              {"far repeats", FarRepeats},
                              {"pattern-like", PatternLike},
                              {"word table", WordTable},
                              {"periodic", Periodic},
                              {"sparse", Sparse},
                              {"window-edge repeats", WindowEdgeRepeats}};

}  // namespace tesselor::compressors::testing
