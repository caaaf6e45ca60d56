#include "files/startup_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace tesselor::testing {
namespace {

// Restores the test process's current directory whatever the test did.
class StartupDirectoryTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::current_path(original); }
  std::filesystem::path original = std::filesystem::current_path();
  TempDir startup;
  TempDir elsewhere;
  LoadedFileTable table;
};

TEST_F(StartupDirectoryTest, EnterAndLeaveSwitchToTheStartupDirectoryAndBack) {
  std::filesystem::current_path(startup.path());
  RememberStartupDirectory(table);
  std::filesystem::current_path(elsewhere.path());
  ASSERT_TRUE(EnterStartupDirectory(table));
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), startup.path()));
  ASSERT_TRUE(LeaveStartupDirectory(table));
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), elsewhere.path()));
}

TEST_F(StartupDirectoryTest, AStartupDirectoryThatIsGoneLeavesTheCurrentOne) {
  table.startupDirectory = (startup.path() / "gone").string();
  std::filesystem::current_path(elsewhere.path());
  EXPECT_FALSE(EnterStartupDirectory(table));
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), elsewhere.path()));
}

}  // namespace
}  // namespace tesselor::testing
