#include "app/menu_description.h"

#include <initializer_list>
#include <utility>

namespace tesselor {
namespace {

struct Level {
  const char* label;
  int32_t zone;
  int32_t act;
};

LevelList Levels(std::initializer_list<Level> levels) {
  LevelList list;
  for (const Level& level : levels) list.push_back({level.label, level.zone, level.act});
  return list;
}

// Both acts of a zone, "Name 1" and "Name 2".
void AppendTwoActs(LevelList& list, const std::string& name, int32_t zone) {
  list.push_back({name + " 1", zone, 0});
  list.push_back({name + " 2", zone, 1});
}

// A palette list item: a palette of its own (`level` false) or a level's own palette, which the
// identifier still counts by `number`.
struct PaletteItem {
  const char* label;
  int32_t number;
  bool level = false;
  int32_t zone = 0;
  int32_t act = 0;
};

LevelList Palettes(std::initializer_list<PaletteItem> items,
                   std::initializer_list<int> separatorsAfter) {
  LevelList list;
  for (const PaletteItem& p : items) {
    LevelListItem item{p.label, p.zone, p.act, p.level ? kLevelPalette : p.number, p.number};
    list.push_back(std::move(item));
  }
  for (int position : separatorsAfter) list[position - 1].separatorAfter = true;
  return list;
}

void MarkSeparators(LevelList& list, std::initializer_list<int> separatorsAfter) {
  for (int position : separatorsAfter) list[position - 1].separatorAfter = true;
}

// ---- Sonic 1: zones 0 Green Hill, 1 Labyrinth, 2 Marble, 3 Star Light, 4 SpringYard, 5 Scrap
// Brain. Scrap Brain 3 is act 3 of the Labyrinth zone, the final stage act 2 of Scrap Brain.

LevelList Sonic1Acts(bool withFinal) {
  LevelList list;
  AppendTwoActs(list, "Green Hill", 0);
  list.push_back({"Green Hill 3", 0, 2});
  AppendTwoActs(list, "Marble", 2);
  list.push_back({"Marble 3", 2, 2});
  AppendTwoActs(list, "SpringYard", 4);
  list.push_back({"SpringYard 3", 4, 2});
  AppendTwoActs(list, "Labyrinth", 1);
  list.push_back({"Labyrinth 3", 1, 2});
  AppendTwoActs(list, "Star Light", 3);
  list.push_back({"Star Light 3", 3, 2});
  list.push_back({"Scrap Brain 1", 5, 0});
  list.push_back({withFinal ? "Scrap Brain 2" : "Scrap Brain 2 / Final", 5, 1});
  list.push_back({"Scrap Brain 3", 1, 3});
  if (withFinal) list.push_back({"Final", 5, 2});
  return list;
}

const LevelList& Sonic1ObjectActs() {
  static const LevelList list = Sonic1Acts(true);
  return list;
}
const LevelList& Sonic1LayoutActs() {
  static const LevelList list = Sonic1Acts(false);
  return list;
}
const LevelList& Sonic1Zones() {
  static const LevelList list = Levels({{"Green Hill", 0, 0},
                                        {"Marble", 2, 0},
                                        {"SpringYard", 4, 0},
                                        {"Labyrinth / Scrap Brain 3", 1, 0},
                                        {"Star Light", 3, 0},
                                        {"Scrap Brain 1", 5, 0},
                                        {"Scrap Brain 2 / Final", 5, 1}});
  return list;
}
// Level palettes are numbered 4 + zone, except Scrap Brain 3 (12) and Scrap Brain 2 (14).
const LevelList& Sonic1Palettes() {
  static const LevelList list = Palettes({{"Green Hill", 4, true, 0, 0},
                                          {"Marble", 6, true, 2, 0},
                                          {"SpringYard", 8, true, 4, 0},
                                          {"Labyrinth", 5, true, 1, 0},
                                          {"Labyrinth Water", 11},
                                          {"Star Light", 7, true, 3, 0},
                                          {"Scrap Brain 1", 9, true, 5, 0},
                                          {"Scrap Brain 2 / Final", 14, true, 5, 1},
                                          {"Scrap Brain 3", 12, true, 1, 3},
                                          {"Scrap Brain 3 Water", 13},
                                          {"Special Stage", 10},
                                          {"SEGA Background", 0},
                                          {"Title Screen", 3},
                                          {"Level Select", 2},
                                          {"Ending Scene", 19},
                                          {"Palette 01", 1},
                                          {"Palette 15", 15},
                                          {"Palette 16", 16},
                                          {"Palette 17", 17},
                                          {"Palette 18", 18}},
                                         {10, 11, 15});
  return list;
}

// ---- Sonic 2: 17 zones, two acts each; Metropolis spans zones 4 (acts 1-2) and 5 (acts 3-4).

struct Sonic2Zone {
  const char* name;      // in the act lists
  const char* zoneName;  // in the zone lists
  int32_t zone;
};
constexpr Sonic2Zone kSonic2Zones[] = {
    {"Emerald Hill", "Emerald Hill", 0},
    {"Chemical Plant", "Chemical Plant", 13},
    {"Aquatic Ruin", "Aquatic Ruin", 15},
    {"Casino Night", "Casino Night", 12},
    {"Hill Top", "Hill Top", 7},
    {"Mystic Cave", "Mystic Cave", 11},
    {"Oil Ocean", "Oil Ocean", 10},
    {nullptr, "Metropolis 1/2", 4},
    {nullptr, "Metropolis 3/4", 5},
    {"Sky Chase", "Sky Chase", 16},
    {"Wing Fortress", "Wing Fortress", 6},
    {"Death Egg", "Death Egg", 14},
    {"Hidden Palace", "Hidden Palace", 8},
    {"Wood", "Wood", 2},
    {nullptr, "Zone 01", 1},
    {nullptr, "Zone 03", 3},
    {nullptr, "Zone 09", 9},
};

LevelList Sonic2Acts(bool objects) {
  LevelList list;
  for (const Sonic2Zone& z : kSonic2Zones) {
    if (z.zone == 4) {
      list.push_back({"Metropolis 1", 4, 0});
      list.push_back({"Metropolis 2", 4, 1});
    } else if (z.zone == 5) {
      list.push_back({"Metropolis 3", 5, 0});
      list.push_back({"Metropolis 4", 5, 1});
    } else if (z.name == nullptr) {
      const std::string number = z.zone < 10 ? "0" + std::to_string(z.zone) : "";
      list.push_back({"Level " + number + " 00", z.zone, 0});
      list.push_back({"Level " + number + " 01", z.zone, 1});
    } else {
      AppendTwoActs(list, z.name, z.zone);
    }
  }
  // The objects list has always spelt this one so.
  if (objects) list[11].label = "Mystic cave 2";
  return list;
}

const LevelList& Sonic2ObjectActs() {
  static const LevelList list = Sonic2Acts(true);
  return list;
}
const LevelList& Sonic2LayoutActs() {
  static const LevelList list = Sonic2Acts(false);
  return list;
}
const LevelList& Sonic2Zones() {
  static const LevelList list = [] {
    LevelList l;
    for (const Sonic2Zone& z : kSonic2Zones) l.push_back({z.zoneName, z.zone, 0});
    return l;
  }();
  return list;
}
// Zone palettes select act 0 of their zone and are numbered 4 + zone.
const LevelList& Sonic2Palettes() {
  static const LevelList list = Palettes({{"Emerald Hill", 4, true, 0},
                                          {"Chemical Plant", 17, true, 13},
                                          {"Chemical Plant Water", 22},
                                          {"Aquatic Ruin", 19, true, 15},
                                          {"Aquatic Ruin Water", 23},
                                          {"Casino Night", 16, true, 12},
                                          {"Hill Top", 11, true, 7},
                                          {"Mystic Cave", 15, true, 11},
                                          {"Oil Ocean", 14, true, 10},
                                          {"Metropolis", 8, true, 4},
                                          {"Sky Chase", 20, true, 16},
                                          {"Wing Fortress", 10, true, 6},
                                          {"Death Egg", 18, true, 14},
                                          {"Hidden Palace", 12, true, 8},
                                          {"Wood", 6, true, 2},
                                          {"Zone 01", 5, true, 1},
                                          {"Zone 03", 7, true, 3},
                                          {"Zone 09", 13, true, 9},
                                          {"Special Stage 1", 27},
                                          {"Special Stage 2", 28},
                                          {"Special Stage 3", 29},
                                          {"Special Stage 4", 30},
                                          {"Special Stage 5", 31},
                                          {"Special Stage 6", 32},
                                          {"Special Stage 7", 33},
                                          {"2P Special Stage 1", 34},
                                          {"2P Special Stage 2", 35},
                                          {"2P Special Stage 3", 36},
                                          {"\"Beta\" Level Select", 2},
                                          {"Palette 00", 0},
                                          {"Palette 01", 1},
                                          {"Palette 03", 3},
                                          {"Palette 21", 21},
                                          {"Palette 25", 25},
                                          {"Palette 26", 26},
                                          {"Palette 37", 37},
                                          {"Palette 38", 38},
                                          {"Palette 39", 39}},
                                         {15, 18, 28, 29});
  return list;
}

// ---- Sonic 3 & Knuckles: zone 22 is Lava Reef act 3 and Hidden Palace, 23 Death Egg act 3.

LevelList Sonic3KActs(bool withSlots) {
  LevelList list;
  AppendTwoActs(list, "Angel Island", 0);
  AppendTwoActs(list, "Hydro City", 1);
  AppendTwoActs(list, "Marble Garden", 2);
  AppendTwoActs(list, "Carnival Night", 3);
  AppendTwoActs(list, "IceCap", 5);
  AppendTwoActs(list, "Launch Base", 6);
  AppendTwoActs(list, "Mushroom Hill", 7);
  AppendTwoActs(list, "Flying Battery", 4);
  AppendTwoActs(list, "Sandopolis", 8);
  AppendTwoActs(list, "Lava Reef", 9);
  list.push_back({"Lava Reef 3", 22, 0});
  list.push_back({"Hidden Palace", 22, 1});
  AppendTwoActs(list, "Sky Sanctuary", 10);
  AppendTwoActs(list, "Death Egg", 11);
  list.push_back({"Death Egg 3", 23, 0});
  list.push_back({"Doomsday", 12, 0});
  for (const Level& level : {Level{"Azure Lake", 14, 0},
                             {"Baloon Park", 15, 0},
                             {"Chrome Gadget", 17, 0},
                             {"Desert Palace", 16, 0},
                             {"Endless Mine", 18, 0},
                             {"Gumball Special", 19, 0},
                             {"Pachinko Special", 20, 0}})
    list.push_back({level.label, level.zone, level.act});
  if (withSlots) list.push_back({"Slots Special", 21, 0});
  MarkSeparators(list, {28, 33});
  return list;
}

const LevelList& Sonic3KActs() {
  static const LevelList list = Sonic3KActs(false);
  return list;
}
const LevelList& Sonic3KLayoutActs() {
  static const LevelList list = Sonic3KActs(true);
  return list;
}

// Acts of zones 1-11 have the palettes 10 + 2 zone + act.
PaletteItem Sonic3KLevelPalette(const char* label, int32_t zone, int32_t act) {
  return {label, 10 + 2 * zone + act, true, zone, act};
}

const LevelList& Sonic3KPalettes() {
  static const LevelList list = Palettes({{"Angel Island 1 Intro", 10},
                                          {"Angel Island 1", 42, true, 0, 0},
                                          {"Angel Island 1 Water", 43},
                                          {"Angel Island 2", 11, true, 0, 1},
                                          {"Angel Island 2 Water", 44},
                                          Sonic3KLevelPalette("Hydro City 1", 1, 0),
                                          {"Hydro City 1 Water", 49},
                                          Sonic3KLevelPalette("Hydro City 2", 1, 1),
                                          {"Hydro City 2 Water", 50},
                                          Sonic3KLevelPalette("Marble Garden 1", 2, 0),
                                          Sonic3KLevelPalette("Marble Garden 2", 2, 1),
                                          Sonic3KLevelPalette("Carnival Night 1", 3, 0),
                                          Sonic3KLevelPalette("Carnival Night 2", 3, 1),
                                          Sonic3KLevelPalette("IceCap 1", 5, 0),
                                          Sonic3KLevelPalette("IceCap 2", 5, 1),
                                          {"Icecap 2 Inside", 57},
                                          Sonic3KLevelPalette("Launch Base 1", 6, 0),
                                          Sonic3KLevelPalette("Launch Base 2", 6, 1),
                                          {"Launch Base 2 Water", 45},
                                          Sonic3KLevelPalette("Mushroom Hill 1", 7, 0),
                                          Sonic3KLevelPalette("Mushroom Hill 2", 7, 1),
                                          Sonic3KLevelPalette("Flying Battery 1", 4, 0),
                                          Sonic3KLevelPalette("Flying Battery 2", 4, 1),
                                          Sonic3KLevelPalette("Sandopolis 1", 8, 0),
                                          Sonic3KLevelPalette("Sandopolis 2", 8, 1),
                                          Sonic3KLevelPalette("Lava Reef 1", 9, 0),
                                          Sonic3KLevelPalette("Lava Reef 2", 9, 1),
                                          {"Lava Reef 3", 62, true, 22, 0},
                                          {"Hidden Palace", 63, true, 22, 1},
                                          Sonic3KLevelPalette("Sky Sanctuary 1", 10, 0),
                                          Sonic3KLevelPalette("Sky Sanctuary 2", 10, 1),
                                          Sonic3KLevelPalette("Death Egg 1", 11, 0),
                                          Sonic3KLevelPalette("Death Egg 2", 11, 1),
                                          {"Death Egg 3", 64, true, 23, 0},
                                          {"Doomsday", 34, true, 12, 0},
                                          {"Azure Lake", 38, true, 14, 0},
                                          {"Baloon Park", 40, true, 15, 0},
                                          {"Chrome Gadget", 53, true, 17, 0},
                                          {"Desert Palace", 52, true, 16, 0},
                                          {"Endless Mine", 54, true, 18, 0},
                                          {"Gumball Special", 51, true, 19, 0},
                                          {"Pachinko Special", 55, true, 20, 0},
                                          {"Slot Special", 56, true, 21, 0},
                                          {"Palette 00", 0},
                                          {"Palette 01", 1},
                                          {"Palette 02", 2},
                                          {"Palette 03", 3},
                                          {"Palette 04", 4},
                                          {"Palette 05", 5},
                                          {"Palette 06", 6},
                                          {"Palette 07", 7},
                                          {"Palette 08", 8},
                                          {"Palette 09", 9},
                                          {"Palette 35", 35},
                                          {"Palette 36", 36},
                                          {"Palette 37", 37},
                                          {"Palette 39", 39},
                                          {"Palette 41", 41},
                                          {"Palette 46", 46},
                                          {"Palette 47", 47},
                                          {"Palette 48", 48},
                                          {"Palette 58", 58},
                                          {"Palette 59", 59},
                                          {"Palette 60", 60},
                                          {"Palette 61", 61},
                                          {"Palette 65", 65}},
                                         {35, 40, 43});
  return list;
}

// ---- Sonic CD: seven rounds of three acts; acts 1 and 2 in all four time periods, act 3 only
// in the two futures. The first item of an act carries the round's name, padded so that the
// period names line up in the menu font; the others are indented by spaces alone.

struct CdRound {
  const char* name;
  int32_t round;
  int padding;  // spaces between the act digit and the period name
};
constexpr CdRound kCdRounds[] = {
    {"Palmtree Panic", 1, 8},   {"Collision Chaos", 3, 8}, {"Tidal Tempest", 4, 10},
    {"Quartz Quadrant", 5, 6},  {"Wacky Workbench", 6, 1}, {"Stardust Speedway", 7, 1},
    {"Metallic Madness", 8, 5},
};
struct CdPeriod {
  char letter;
  const char* name;
};
constexpr CdPeriod kCdPeriods[] = {
    {'A', "Present"}, {'B', "Past"}, {'C', "Good Future"}, {'D', "Bad Future"}};
constexpr int kCdIndent = 35;

const LevelList& SonicCdLevels() {
  static const LevelList list = [] {
    LevelList l;
    for (const CdRound& round : kCdRounds) {
      for (int32_t act = 1; act <= 3; ++act) {
        const int firstPeriod = act == 3 ? 2 : 0;
        for (int p = firstPeriod; p < 4; ++p) {
          std::string label = p == firstPeriod
                                  ? std::string(round.name) + " " + std::to_string(act) +
                                        std::string(round.padding, ' ')
                                  : std::string(kCdIndent, ' ');
          label += kCdPeriods[p].name;
          LevelListItem item{std::move(label), round.round, act};
          item.timePeriod = kCdPeriods[p].letter;
          l.push_back(std::move(item));
        }
      }
    }
    return l;
  }();
  return list;
}

using K = DataKind;

}  // namespace

const std::array<MenuSetDescription, kMenuSetCount>& MenuSetDescriptions() {
  static const std::array<MenuSetDescription, kMenuSetCount> sets = {{
      {MenuSet::kSonic1,
       DataSource::kRom,
       "&Rom",
       "&256x256 Tiles",
       {{{K::kPalette, &Sonic1Palettes(), 9996, 8724, IdRule::kNumber},
         {K::kObjects, &Sonic1ObjectActs(), 9975, 8703, IdRule::kFourPerZone},
         {K::kPatterns, &Sonic1Zones(), 9951, 8679, IdRule::kFourPerZone},
         {K::kBlocks, &Sonic1Zones(), 9926, 8654, IdRule::kFourPerZone},
         {K::kChunks, &Sonic1Zones(), 9901, 8629, IdRule::kFourPerZone},
         {K::kLayout, &Sonic1LayoutActs(), 9876, 8604, IdRule::kFourPerZone},
         {K::kAll, &Sonic1ObjectActs(), 9851, 8579, IdRule::kFourPerZone}}},
       StateCommands{9976, 9927, 9902, 9877, 9852, 9827},
       StateCommands{8704, 8655, 8630, 8605, 8580, 8555},
       true},
      {MenuSet::kSonic2,
       DataSource::kRom,
       "&Rom",
       "1&28x128 Tiles",
       {{{K::kPalette, &Sonic2Palettes(), 9826, 8554, IdRule::kNumber},
         {K::kObjects, &Sonic2ObjectActs(), 9785, 8513, IdRule::kTwoPerZone},
         {K::kPatterns, &Sonic2Zones(), 9751, 8479, IdRule::kTwoPerZone},
         {K::kBlocks, &Sonic2Zones(), 9716, 8444, IdRule::kTwoPerZone},
         {K::kChunks, &Sonic2Zones(), 9681, 8409, IdRule::kTwoPerZone},
         {K::kLayout, &Sonic2LayoutActs(), 9646, 8374, IdRule::kTwoPerZone},
         {K::kAll, &Sonic2LayoutActs(), 9611, 8339, IdRule::kTwoPerZone}}},
       StateCommands{9786, 9717, 9682, 9647, 9612, 9577},
       StateCommands{8514, 8445, 8410, 8375, 8340, 8305},
       true},
      {MenuSet::kSonic3K,
       DataSource::kRom,
       "&Rom",
       "1&28x128 Tiles",
       {{{K::kPalette, &Sonic3KPalettes(), 9576, 8304, IdRule::kNumber},
         // The late zones 22 and 23 were appended to the objects list after its numbering.
         {K::kObjects, &Sonic3KActs(), 9509, 8237, IdRule::kTwoPerZone, 22, 2},
         {K::kPatterns, &Sonic3KActs(), 9459, 8187, IdRule::kTwoPerZone},
         {K::kBlocks, &Sonic3KActs(), 9410, 8138, IdRule::kTwoPerZone},
         {K::kChunks, &Sonic3KActs(), 9361, 8089, IdRule::kTwoPerZone},
         {K::kLayout, &Sonic3KLayoutActs(), 9312, 8040, IdRule::kTwoPerZone},
         {K::kAll, &Sonic3KActs(), 9263, 7991, IdRule::kTwoPerZone}}},
       StateCommands{9510, 9411, 9362, 9313, 9264, 9215},
       StateCommands{8238, 8139, 8090, 8041, 7992, 7943},
       false},
      {MenuSet::kSonicCd,
       DataSource::kCdGame,
       "&Game",
       "&256x256 Tiles",
       {{{K::kPalette, &SonicCdLevels(), 9214, 7942, IdRule::kPosition},
         {K::kObjects, &SonicCdLevels(), 9144, 7872, IdRule::kPosition},
         {K::kPatterns, &SonicCdLevels(), 9074, 7802, IdRule::kPosition},
         {K::kBlocks, &SonicCdLevels(), 9004, 7732, IdRule::kPosition},
         {K::kChunks, &SonicCdLevels(), 8934, 7662, IdRule::kPosition},
         {K::kLayout, &SonicCdLevels(), 8864, 7592, IdRule::kPosition},
         {K::kAll, &SonicCdLevels(), 8794, 7522, IdRule::kPosition}}},
       std::nullopt,
       std::nullopt,
       false},
  }};
  return sets;
}

std::string_view KindLabel(DataKind kind, std::string_view chunkLabel) {
  switch (kind) {
    case DataKind::kPalette:
      return "&Palette";
    case DataKind::kObjects:
      return "&Objects";
    case DataKind::kPatterns:
      return "&8x8 Tiles";
    case DataKind::kBlocks:
      return "1&6x16 Tiles";
    case DataKind::kChunks:
      return chunkLabel;
    case DataKind::kLayout:
      return "&Level Layout";
    case DataKind::kAll:
      return "&All";
  }
  return {};
}

int LevelItemCommand(const LevelListDescription& list, const LevelListItem& item, int position,
                     DataDirection direction) {
  const int base = direction == DataDirection::kRead ? list.readBase : list.writeBase;
  switch (list.rule) {
    case IdRule::kNumber:
      return base - item.number;
    case IdRule::kFourPerZone:
      return base - 4 * item.zone - item.act;
    case IdRule::kTwoPerZone: {
      const int late = list.lateShift != 0 && item.zone >= list.lateZone ? list.lateShift : 0;
      return base - 2 * item.zone - item.act - late;
    }
    case IdRule::kPosition:
      return base - position;
  }
  return 0;
}

const LevelListItem* FindLevelItem(MenuSet set, int32_t zone, int32_t act, int32_t timePeriod) {
  const MenuSetDescription& description = MenuSetDescriptions()[static_cast<int>(set)];
  const LevelListDescription& all = description.lists[static_cast<int>(DataKind::kAll)];
  if (all.items == nullptr) return nullptr;
  for (const LevelListItem& item : *all.items) {
    const bool period = set != MenuSet::kSonicCd || item.timePeriod == timePeriod;
    if (item.zone == zone && item.act == act && period) return &item;
  }
  return nullptr;
}

}  // namespace tesselor
