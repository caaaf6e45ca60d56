#include "objects/placement_sort.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace tesselor {
namespace {

PlacementRecord At(uint16_t x, uint16_t y, uint16_t tag = 0) {
  return PlacementRecord{.x = x, .y = y, .type = tag};
}

std::vector<uint16_t> Tags(std::span<const PlacementRecord> records) {
  std::vector<uint16_t> tags;
  for (const auto& r : records) tags.push_back(r.type);
  return tags;
}

TEST(PlacementSort, OrdersByXThenByTheWholeYWord) {
  std::vector<PlacementRecord> records = {At(0x300, 0x10, 1), At(0x100, 0x2100, 2),
                                          At(0x100, 0x0180, 3), At(0x050, 0xFFFF, 4)};
  SortPlacementRecords(records);
  // The property nybble counts: 0x0180 sorts before 0x2100.
  EXPECT_EQ(Tags(records), (std::vector<uint16_t>{4, 3, 2, 1}));
}

TEST(PlacementSort, EqualPositionsTakeTheExchangeSortsOrder) {
  struct Case {
    const char* name;
    std::vector<PlacementRecord> records;
    std::vector<uint16_t> order;
  };
  const Case cases[] = {
      // The record swapped out of the front jumps over its equal.
      {"smaller x behind two equals", {At(5, 5, 1), At(5, 5, 2), At(1, 1, 3)}, {3, 2, 1}},
      {"smaller y behind two equals", {At(5, 5, 1), At(5, 5, 2), At(5, 1, 3)}, {3, 2, 1}},
      {"equals already in front", {At(1, 1, 3), At(5, 5, 1), At(5, 5, 2)}, {3, 1, 2}},
      {"three equals", {At(2, 2, 1), At(2, 2, 2), At(2, 2, 3), At(0, 0, 4)}, {4, 2, 3, 1}},
  };
  for (const Case& c : cases) {
    auto records = c.records;
    SortPlacementRecords(records);
    EXPECT_EQ(Tags(records), c.order) << c.name;
  }
}

TEST(PlacementSort, WholeRecordsMove) {
  std::vector<PlacementRecord> records = {{9, 9, 1, 2, 3, 4, 5}, {1, 1, 6, 7, 8, 9, 10}};
  SortPlacementRecords(records);
  EXPECT_EQ(records[0], (PlacementRecord{1, 1, 6, 7, 8, 9, 10}));
  EXPECT_EQ(records[1], (PlacementRecord{9, 9, 1, 2, 3, 4, 5}));
}

// The exchange sort written out plainly, for lists with many ties.
void PlainExchangeSort(std::vector<PlacementRecord>& r) {
  for (std::size_t i = 0; i + 1 < r.size(); ++i) {
    for (std::size_t j = i + 1; j < r.size(); ++j) {
      if (r[j].x < r[i].x) std::swap(r[i], r[j]);
      if (r[i].x == r[j].x && r[i].y > r[j].y) std::swap(r[i], r[j]);
    }
  }
}

TEST(PlacementSort, AgreesWithThePlainExchangeSortOnCrowdedLists) {
  std::mt19937 rng(6);
  for (int round = 0; round < 300; ++round) {
    std::vector<PlacementRecord> records(rng() % 40);
    for (std::size_t i = 0; i < records.size(); ++i) {
      records[i] = At(static_cast<uint16_t>(rng() % 4), static_cast<uint16_t>(rng() % 3),
                      static_cast<uint16_t>(i));
    }
    if (round % 3 == 0) PlainExchangeSort(records);  // some lists start in order
    auto expected = records;
    PlainExchangeSort(expected);
    SortPlacementRecords(records);
    ASSERT_EQ(Tags(records), Tags(expected)) << round;
  }
}

TEST(PlacementSort, EachSectionSortsAloneAndStartPositionsStay) {
  auto list = std::make_unique<PlacementList>();
  list->objectCount = 2;
  list->ringCount = 2;
  list->bumperCount = 2;
  auto& r = list->records;
  r[0] = At(9, 0, 1);
  r[1] = At(1, 0, 2);
  r[2] = At(8, 0, 3);
  r[3] = At(2, 0, 4);
  r[4] = At(7, 0, 5);  // start position
  r[5] = At(0, 0, 6);  // second start position
  r[6] = At(6, 0, 7);
  r[7] = At(3, 0, 8);
  SortObjects(*list);
  EXPECT_EQ(Tags({r.data(), 8}), (std::vector<uint16_t>{2, 1, 3, 4, 5, 6, 7, 8}));
  SortRings(*list);
  EXPECT_EQ(Tags({r.data(), 8}), (std::vector<uint16_t>{2, 1, 4, 3, 5, 6, 7, 8}));
  SortBumpers(*list);
  EXPECT_EQ(Tags({r.data(), 8}), (std::vector<uint16_t>{2, 1, 4, 3, 5, 6, 8, 7}));
}

}  // namespace
}  // namespace tesselor
