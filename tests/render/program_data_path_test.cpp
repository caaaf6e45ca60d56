#include "render/program_data_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace tesselor::testing {
namespace {

TEST(ProgramDataPath, StartupDirectoryComesFirst) {
  TempDir startup;
  TempDir data;
  WriteFileBytes(startup.File("small.fnt"), {1});
  WriteFileBytes(data.File("small.fnt"), {2});
  WriteFileBytes(data.File("tedit.pcx"), {3});
  const ProgramDirectories dirs{startup.path().string(), data.path().string()};
  EXPECT_EQ(ProgramDataPath(dirs, "small.fnt"), startup.File("small.fnt"));
  EXPECT_EQ(ProgramDataPath(dirs, "tedit.pcx"), data.File("tedit.pcx"));
  // Missing everywhere: the data directory's name, which the reader then fails to open.
  EXPECT_EQ(ProgramDataPath(dirs, "stuff.spr"), data.File("stuff.spr"));
}

}  // namespace
}  // namespace tesselor::testing
