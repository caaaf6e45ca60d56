#include "app/data_dispatch.h"

namespace tesselor {
namespace {

using K = DataKind;

// The side files of each game, one entry per item and the "&All" run.
struct SideFileTable {
  int32_t game;
  SideFileStep palette, objects, patterns, blocks, chunks, layout;
  std::span<const SideFileStep> all;
};

constexpr SideFileStep kSonic1All[] = {{K::kPalette, "S1Pal.dat"},  {K::kObjects, "S1Obj.dat"},
                                       {K::kLayout, "S1Level.dat"}, {K::kBlocks, "S1Block.dat"},
                                       {K::kChunks, "S1Chunk.dat"}, {K::kPatterns, "S1Tile.dat"}};
constexpr SideFileStep kSonic2PrototypeAll[] = {{K::kObjects, "S2BObj.dat"}};
// The single layout item writes "S2lev.dat", the "&All" run "S2Level.dat".
constexpr SideFileStep kSonic2All[] = {{K::kPalette, "S2Pal.dat"},  {K::kObjects, "S2Obj.dat"},
                                       {K::kLayout, "S2Level.dat"}, {K::kBlocks, "S2Block.dat"},
                                       {K::kChunks, "S2Chunk.dat"}, {K::kPatterns, "S2Tile.dat"}};

constexpr SideFileTable kSideFiles[] = {
    {kSonic1,
     {K::kPalette, "S1Pal.dat"},
     {K::kObjects, "S1Obj.dat"},
     {K::kPatterns, "S1Tile.dat"},
     {K::kBlocks, "S1Block.dat"},
     {K::kChunks, "S1Chunk.dat"},
     {K::kLayout, "S1Level.dat"},
     kSonic1All},
    {kSonic2Prototype,
     {K::kPalette, "S2BPal.dat"},
     {K::kObjects, "S2BObj.dat"},
     {K::kPatterns, ""},
     {K::kBlocks, ""},
     {K::kChunks, ""},
     {K::kLayout, ""},
     kSonic2PrototypeAll},
    {kSonic2,
     {K::kPalette, "S2Pal.dat"},
     {K::kObjects, "S2Obj.dat"},
     {K::kPatterns, "S2Tile.dat"},
     {K::kBlocks, "S2Block.dat"},
     {K::kChunks, "S2Chunk.dat"},
     {K::kLayout, "S2lev.dat"},
     kSonic2All},
};

// The save-state "&All" items read or write every kind in this order.
constexpr DataKind kStateAllOrder[] = {K::kPalette, K::kLayout, K::kPatterns, K::kBlocks,
                                       K::kChunks};

void Call(Program& program, const DataRequest& request) {
  const DataHandler& handler = program.hooks.Data(request.direction, request.source, request.kind);
  if (handler) handler(request);
}

// Sonic 1's save-states hold no palette the editor can use.
void RefuseSonic1StatePalette(platform::Platform& platform, DataDirection direction) {
  platform::MessageBoxRequest box;
  box.text = direction == DataDirection::kRead
                 ? "A palette may only be loaded from the ROM for this game.\n"
                 : "A palette may only be written to the ROM for this game.\n";
  box.caption = "Not Currently Available.";
  box.ownedByWindow = false;
  platform.ShowMessage(box);
}

void DispatchStateCommand(Program& program, platform::Platform& platform,
                          const DataRequest& request) {
  if (request.kind == K::kAll) {
    // A subsystem may run the whole sequence itself (checking once for the save-state);
    // otherwise each kind runs in turn.
    if (program.hooks.Data(request.direction, request.source, K::kAll)) {
      Call(program, request);
      return;
    }
    for (DataKind kind : kStateAllOrder) {
      DataRequest step = request;
      step.kind = kind;
      Call(program, step);
    }
    return;
  }
  if (request.kind == K::kPalette && request.set == MenuSet::kSonic1) {
    RefuseSonic1StatePalette(platform, request.direction);
    return;
  }
  Call(program, request);
}

void DispatchSideFiles(Program& program, const DataRequest& request) {
  for (const SideFileStep& file : SideFileSteps(program.game.currentGame, request.kind)) {
    DataRequest step = request;
    step.kind = file.kind;
    step.fileName = file.fileName;
    Call(program, step);
  }
}

}  // namespace

std::span<const SideFileStep> SideFileSteps(int32_t game, DataKind kind) {
  for (const SideFileTable& table : kSideFiles) {
    if (table.game != game) continue;
    const SideFileStep* single = nullptr;
    switch (kind) {
      case K::kAll:
        return table.all;
      case K::kPalette:
        single = &table.palette;
        break;
      case K::kObjects:
        single = &table.objects;
        break;
      case K::kPatterns:
        single = &table.patterns;
        break;
      case K::kBlocks:
        single = &table.blocks;
        break;
      case K::kChunks:
        single = &table.chunks;
        break;
      case K::kLayout:
        single = &table.layout;
        break;
    }
    if (single->fileName.empty()) return {};
    return {single, 1};
  }
  return {};
}

void DispatchDataCommand(Program& program, platform::Platform& platform,
                         const DataRequest& request) {
  switch (request.source) {
    case DataSource::kSaveState:
      DispatchStateCommand(program, platform, request);
      return;
    case DataSource::kFile:
      DispatchSideFiles(program, request);
      return;
    case DataSource::kRom:
    case DataSource::kCdGame:
      Call(program, request);
      return;
  }
}

}  // namespace tesselor
