#include "compressors/kosinski_matches.h"

#include <gtest/gtest.h>

#include <string>

#include "compressors/kosinski_inputs.h"

namespace tesselor::compressors {
namespace {

using namespace testing;

// How many bytes from `pos` on repeat those `distance` back (overlapping), at most `limit`.
int CopyLength(const Bytes& in, int pos, int distance, int limit) {
  int length = 0;
  while (length < limit && pos + length < static_cast<int>(in.size()) &&
         in[pos + length] == in[pos + length - distance]) {
    ++length;
  }
  return length;
}

// The longest copy within `reach` and the nearest distance giving it, by trying every distance.
struct Longest {
  int length = 0, distance = 0;
};
Longest LongestWithin(const Bytes& in, int pos, int reach, int limit) {
  Longest best;
  for (int distance = 1; distance <= std::min(pos, reach); ++distance) {
    const int length = CopyLength(in, pos, distance, limit);
    if (length > best.length) best = {length, distance};
  }
  if (best.length < 2) best = {};
  return best;
}

void ExpectMatchesEveryDistance(const Bytes& in, int limitFrom, const std::string& what) {
  KosinskiMatchTree tree(in);
  const int size = static_cast<int>(in.size());
  for (int pos = 0; pos < size; ++pos) {
    const int limit = pos < limitFrom ? std::min(256, limitFrom - pos) : 256;
    const KosinskiMatches found = tree.Next(pos, limit);
    const Longest far = LongestWithin(in, pos, 8192, limit);
    const Longest near = LongestWithin(in, pos, 256, limit);
    ASSERT_EQ(found.farLength, far.length) << what << " at " << pos;
    ASSERT_EQ(found.nearLength, near.length) << what << " at " << pos;
    if (far.length) {
      ASSERT_EQ(found.farDistance, far.distance) << what << " at " << pos;
    }
    if (near.length) {
      ASSERT_EQ(found.nearDistance, near.distance) << what << " at " << pos;
    }
  }
}

TEST(KosinskiMatchTree, FindsTheLongestAndNearestCopyInBothReaches) {
  Rng rng(64);
  for (const Kind& kind : kKinds) {
    for (int size : {0, 1, 2, 3, 300, 2000}) {
      ExpectMatchesEveryDistance(kind.make(rng, size), 0, kind.name);
    }
  }
  ExpectMatchesEveryDistance(Bytes(1000, 7), 0, "one byte");
}

TEST(KosinskiMatchTree, ForgetsCopiesOutOfReachAndReusesTheirPlaces) {
  Rng rng(65);
  ExpectMatchesEveryDistance(WindowEdgeRepeats(rng, 20000), 0, "window-edge repeats");
  ExpectMatchesEveryDistance(Periodic(rng, 20000), 0, "periodic");
  ExpectMatchesEveryDistance(SmallAlphabet(rng, 20000), 0, "small alphabet");
}

// A limit below what the data holds (the end of a piece of the parse) shortens the answers only.
TEST(KosinskiMatchTree, KeepsItsOrderWhenTheLengthsAreLimited) {
  Rng rng(66);
  for (const Kind& kind : kKinds) ExpectMatchesEveryDistance(kind.make(rng, 3000), 1500, kind.name);
}

}  // namespace
}  // namespace tesselor::compressors
