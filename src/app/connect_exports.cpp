#include "app/connect_exports.h"

#include "app/connect_readers.h"
#include "level/export_side_file.h"
#include "level/import_layout_s2.h"
#include "level/level_context.h"

namespace tesselor {
namespace {

struct KindPair {
  DataKind data;
  SideFileKind exported;
};
constexpr KindPair kKinds[] = {
    {DataKind::kPalette, SideFileKind::kPalette},   {DataKind::kObjects, SideFileKind::kObjects},
    {DataKind::kPatterns, SideFileKind::kPatterns}, {DataKind::kBlocks, SideFileKind::kBlocks},
    {DataKind::kChunks, SideFileKind::kChunks},     {DataKind::kLayout, SideFileKind::kLayout}};

}  // namespace

void ConnectExportHooks(Program& program, platform::Platform& platform) {
  for (const KindPair& kind : kKinds) {
    program.hooks.Data(DataDirection::kWrite, DataSource::kFile, kind.data) =
        [&program, &platform, exported = kind.exported](const DataRequest& request) {
          LevelContext context = LevelContextOf(program, platform);
          ExportSideFile(context, program.compressionLibraries, exported, request.fileName);
        };
  }
  program.hooks.Data(DataDirection::kRead, DataSource::kFile,
                     DataKind::kLayout) = [&program, &platform](const DataRequest&) {
    LevelContext context = LevelContextOf(program, platform);
    ImportLayoutS2(context);
  };
}

}  // namespace tesselor
