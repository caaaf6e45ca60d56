#include "compressors/enigma_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "compressors/sample_data.h"

namespace tesselor::compressors::enigma {
namespace {

// The fewest bits for the words, by trying every packet and length at every word, written apart
// from the search under test: counter words go in as many at a time as a packet holds, any
// other word is the literal or an inline value, and runs go on over the words the counter leaves.
std::size_t FewestBits(const std::vector<uint16_t>& words, const std::vector<uint8_t>& covered,
                       const LiteralSearch& s) {
  const std::size_t n = words.size(), inlineBits = std::popcount(s.flagMask) + s.lowBits;
  auto fits = [&](uint16_t w) {
    return (((w >> 11) & ~s.flagMask) == 0) && ((w & 0x7FF) >> s.lowBits) == 0;
  };
  const std::size_t kNone = ~std::size_t{0};
  std::vector<std::size_t> best(n + 1, kNone);
  best[n] = 7;
  for (std::size_t i = n; i-- > 0;) {
    if (covered[i]) {
      std::size_t k = 1;
      while (k < 16 && i + k < n && covered[i + k]) ++k;
      best[i] = 6 + best[i + k];
      continue;
    }
    auto offer = [&](std::size_t bits, std::size_t k) {
      if (best[i + k] != kNone) best[i] = std::min(best[i], bits + best[i + k]);
    };
    for (std::size_t k = 1; k <= 16 && i + k <= n; ++k) {
      if (covered[i + k - 1] || words[i + k - 1] != s.literal) break;
      offer(6, k);
    }
    if (!fits(words[i])) continue;
    for (std::size_t k = 1; k <= 15 && i + k <= n; ++k) {
      if (covered[i + k - 1] || !fits(words[i + k - 1])) break;
      offer(7 + k * inlineBits, k);
    }
    for (int step : {0, 1, -1}) {
      for (std::size_t k = 2; k <= 16 && i + k <= n; ++k) {
        const std::size_t j = i + k - 1;
        if (covered[j] || words[j] != static_cast<uint16_t>(words[j - 1] + step)) break;
        offer(7 + inlineBits, k);
      }
    }
  }
  return best[0];
}

// Walks the chosen packets from the first word: each must hold for the words it takes, and
// their bits must add up to what the search reports.
void ExpectPacketsHold(const std::vector<uint16_t>& words, const std::vector<uint8_t>& covered,
                       const LiteralSearch& s, const std::string& where) {
  const std::size_t inlineBits = std::popcount(s.flagMask) + s.lowBits;
  std::size_t bits = 7, i = 0;
  while (i < words.size()) {
    const Step step = s.steps[i];
    ASSERT_GE(step.count, 1) << where;
    ASSERT_LE(i + step.count, words.size()) << where;
    for (std::size_t k = 0; k < step.count; ++k) {
      const std::size_t j = i + k;
      const bool counter = covered[j] != 0;
      ASSERT_EQ(counter, step.packet == Packet::kIncrement) << where << " word " << j;
      if (step.packet == Packet::kLiteral) {
        ASSERT_EQ(words[j], s.literal) << where;
      }
      if (k == 0) continue;
      const int change = step.packet == Packet::kUp ? 1 : step.packet == Packet::kDown ? -1 : 0;
      if (step.packet == Packet::kRepeat || change != 0) {
        ASSERT_EQ(words[j], static_cast<uint16_t>(words[j - 1] + change)) << where;
      }
    }
    switch (step.packet) {
      case Packet::kIncrement:
      case Packet::kLiteral:
        bits += 6;
        break;
      case Packet::kList:
        ASSERT_LE(step.count, 15) << where;
        bits += 7 + step.count * inlineBits;
        break;
      default:
        bits += 7 + inlineBits;
    }
    i += step.count;
  }
  EXPECT_EQ(bits, s.bits) << where;
}

// Searches redone after the counter's words change must find what a fresh search finds: the
// fewest bits, and the same packets, whose choices among equals decide the stream's bytes.
TEST(EnigmaSearch, ARedoneSearchFindsWhatAFreshOneDoes) {
  testing::SampleRandom random(31);
  int settledOnes = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const std::size_t n = random.Below(4) == 0 ? random.Below(2000) : random.Below(200);
    std::vector<uint16_t> pool(1 + random.Below(6));
    for (uint16_t& p : pool) p = static_cast<uint16_t>(random.Below(0x200));
    LiteralSearch kept;
    kept.literal = random.Below(2) ? static_cast<uint16_t>(0xF800 | random.Below(0x800)) : pool[0];
    // Few values, counting and repeating stretches, and the literal now and then.
    std::vector<uint16_t> words(n);
    for (std::size_t i = 0; i < n; ++i) {
      const uint32_t pick = random.Below(5);
      words[i] = pick == 0            ? pool[random.Below(static_cast<uint32_t>(pool.size()))]
                 : pick == 1 && i > 0 ? static_cast<uint16_t>(words[i - 1] + 1)
                 : pick == 2 && i > 0 ? words[i - 1]
                 : pick == 3          ? kept.literal
                                      : static_cast<uint16_t>(random.Below(0x400));
    }
    unsigned carried = 0;
    for (uint16_t w : words) carried |= w != kept.literal ? w : 0u;
    kept.flagMask = (carried >> 11) & 0x1F;
    kept.lowBits = std::max(1, static_cast<int>(std::bit_width(carried & 0x7FFu)));
    const std::vector<RunLengths> runs = MeasureRuns(words);
    std::vector<uint8_t> covered(n);
    for (uint8_t& c : covered) c = random.Below(10) == 0;
    RunSearch(words, runs, covered, kept);
    for (int round = 0; round < 6; ++round) {
      // A few changes: a word or a stretch, near either end or anywhere.
      for (uint32_t change = random.Below(4); n > 0 && change-- > 0;) {
        const std::size_t edge = std::min<std::size_t>(n, 20);
        const uint32_t where = random.Below(3);
        const std::size_t at = where == 0   ? random.Below(static_cast<uint32_t>(edge))
                               : where == 1 ? n - 1 - random.Below(static_cast<uint32_t>(edge))
                                            : random.Below(static_cast<uint32_t>(n));
        const std::size_t length = 1 + random.Below(random.Below(3) == 0 ? 40 : 3);
        for (std::size_t j = at; j < std::min(n, at + length); ++j) {
          covered[j] = random.Below(2) ? !covered[j] : random.Below(3) == 0;
        }
      }
      LiteralSearch fresh;
      fresh.literal = kept.literal;
      fresh.flagMask = kept.flagMask;
      fresh.lowBits = kept.lowBits;
      const std::vector<std::size_t> before = kept.cost;
      const std::size_t redone = RunSearch(words, runs, covered, kept);
      const std::size_t started = RunSearch(words, runs, covered, fresh);
      const std::string where =
          "trial " + std::to_string(trial) + " round " + std::to_string(round);
      ASSERT_EQ(started, FewestBits(words, covered, fresh)) << where;
      ASSERT_EQ(redone, started) << where;
      ASSERT_EQ(kept.cost, fresh.cost) << where;
      for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(kept.steps[i].packet, fresh.steps[i].packet) << where << " word " << i;
        ASSERT_EQ(kept.steps[i].count, fresh.steps[i].count) << where << " word " << i;
      }
      ExpectPacketsHold(words, covered, kept, where);
      // The cheap case this is for: the first words' costs all moved by one distance.
      if (n > 100 && before.size() == kept.cost.size() && kept.cost[0] != before[0] &&
          kept.cost[0] - before[0] == kept.cost[1] - before[1]) {
        ++settledOnes;
      }
    }
  }
  EXPECT_GT(settledOnes, 0) << "no search settled early: the cases miss the case they test";
}

TEST(EnigmaSearch, MeasuresRunsOfEachKindUpToAPacket) {
  std::vector<uint16_t> words{5, 5, 5, 6, 7, 0, 0xFFFF, 0xFFFE, 9};
  for (int i = 0; i < 20; ++i) words.push_back(0x0100);
  const std::vector<RunLengths> runs = MeasureRuns(words);
  struct Case {
    std::size_t at;
    uint8_t repeat, up, down;
  };
  for (const Case& c :
       {Case{0, 3, 1, 1}, Case{1, 2, 1, 1}, Case{2, 1, 3, 1}, Case{4, 1, 1, 1}, Case{5, 1, 1, 3},
        Case{8, 1, 1, 1}, Case{9, 16, 1, 1}, Case{24, 5, 1, 1}, Case{28, 1, 1, 1}}) {
    EXPECT_EQ(runs[c.at].repeat, c.repeat) << c.at;
    EXPECT_EQ(runs[c.at].up, c.up) << c.at;
    EXPECT_EQ(runs[c.at].down, c.down) << c.at;
  }
}

}  // namespace
}  // namespace tesselor::compressors::enigma
