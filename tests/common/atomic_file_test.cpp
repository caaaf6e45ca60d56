#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/file_fixtures.h"
#include "support/temp_dir.h"

namespace tesselor::testing {
namespace {

std::vector<uint8_t> Bytes(std::size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + seed);
  return bytes;
}

std::size_t EntriesIn(const TempDir& dir) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(WriteFileAtomically, ReplacesTheFileAndKeepsItsPermissions) {
  TempDir dir;
  std::string path = dir.File("a.bin");
  WriteFileBytes(path, Bytes(10, 1));
  ::chmod(path.c_str(), 0640);
  std::vector<uint8_t> bytes = Bytes(70'000, 4);
  WriteOutcome outcome = WriteFileAtomically(path, bytes);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(ReadFileBytes(path), bytes);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(WriteFileAtomically, FailingPartWayLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  std::string path = dir.File("a.bin");
  std::vector<uint8_t> old = Bytes(5000, 1);
  WriteFileBytes(path, old);
  WriteOutcome outcome;
  {
    FileSizeLimit limit(16'384);
    outcome = WriteFileAtomically(path, Bytes(100'000, 2));
  }
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find(path), std::string::npos);
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(WriteFileAtomically, InAMissingDirectoryFailsCleanly) {
  TempDir dir;
  WriteOutcome outcome = WriteFileAtomically(dir.File("none/a.bin"), Bytes(4, 0));
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(outcome.error.empty());
}

TEST(PatchFileAtomically, OverwritesTheRangeAndKeepsTheLength) {
  TempDir dir;
  std::string path = dir.File("image.iso");
  std::vector<uint8_t> image = Bytes(3 * 2048 + 17, 3);
  WriteFileBytes(path, image);
  std::vector<uint8_t> patch = Bytes(2048, 99);
  WriteOutcome outcome = PatchFileAtomically(path, 2048, patch);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  std::copy(patch.begin(), patch.end(), image.begin() + 2048);
  EXPECT_EQ(ReadFileBytes(path), image);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(PatchFileAtomically, RefusesARangeOutsideTheFile) {
  TempDir dir;
  std::string path = dir.File("image.iso");
  std::vector<uint8_t> image = Bytes(4096, 3);
  WriteFileBytes(path, image);
  struct Case {
    uint64_t offset;
    std::size_t length;
  };
  for (Case c : {Case{4000, 97}, Case{4097, 0}, Case{UINT64_MAX - 2, 8}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_FALSE(PatchFileAtomically(path, c.offset, Bytes(c.length, 0)).ok);
  }
  EXPECT_FALSE(PatchFileAtomically(dir.File("missing.iso"), 0, Bytes(1, 0)).ok);
  EXPECT_EQ(ReadFileBytes(path), image);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(PatchFileAtomically, FailingPartWayLeavesTheImageByteIdentical) {
  TempDir dir;
  std::string path = dir.File("image.iso");
  std::vector<uint8_t> image = Bytes(300'000, 5);
  WriteFileBytes(path, image);
  WriteOutcome outcome;
  {
    FileSizeLimit limit(100'000);
    outcome = PatchFileAtomically(path, 2048, Bytes(2048, 1));
  }
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(ReadFileBytes(path), image);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

// Files the user may not write are refused before anything is written, whatever the directory
// allows; the superuser too is stopped by a read-only mode.
TEST(WriteFileAtomically, NeverReplacesAFileMarkedReadOnly) {
  TempDir dir;
  const std::string path = dir.File("rom.bin");
  const std::vector<uint8_t> old = Bytes(100, 1);
  WriteFileBytes(path, old);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  BackupLog backups;
  const WriteOutcome bytes = WriteFileAtomically(path, Bytes(200, 2), &backups);
  const WriteOutcome patch = PatchFileAtomically(path, 0, Bytes(4, 2), &backups);
  for (const WriteOutcome& outcome : {bytes, patch}) {
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, path + " is read-only (its permissions allow no writing).");
  }
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(EntriesIn(dir), 1u);
  EXPECT_TRUE(backups.written.empty());
  EXPECT_EQ(WhyNotWritable(dir.File("new.bin")), "");
}

// The first replacement of a file in a run keeps its old content beside it; later ones keep
// that first backup; a backup of an earlier run is replaced.
TEST(WriteFileAtomically, KeepsOneBackupOfTheFirstReplacement) {
  TempDir dir;
  const std::string path = dir.File("game.smd");
  WriteFileBytes(path, Bytes(10, 1));
  WriteFileBytes(BackupPath(path), Bytes(3, 9));  // left by an earlier run
  BackupLog backups;
  ASSERT_TRUE(WriteFileAtomically(path, Bytes(20, 2), &backups).ok);
  ASSERT_TRUE(WriteFileAtomically(path, Bytes(30, 3), &backups).ok);
  EXPECT_EQ(ReadFileBytes(path), Bytes(30, 3));
  EXPECT_EQ(ReadFileBytes(dir.File("game.smd.bak")), Bytes(10, 1));
  EXPECT_EQ(backups.written, (std::vector<std::string>{path, path}));

  BackupLog nextRun;
  ASSERT_TRUE(PatchFileAtomically(path, 0, Bytes(2, 7), &nextRun).ok);
  EXPECT_EQ(ReadFileBytes(dir.File("game.smd.bak")), Bytes(30, 3));

  BackupLog off;
  off.enabled = false;
  const std::string fresh = dir.File("other.bin");
  WriteFileBytes(fresh, Bytes(5, 5));
  ASSERT_TRUE(WriteFileAtomically(fresh, Bytes(6, 6), &off).ok);
  EXPECT_FALSE(std::filesystem::exists(BackupPath(fresh)));
  ASSERT_TRUE(WriteFileAtomically(dir.File("created.bin"), Bytes(6, 6), &backups).ok);
  EXPECT_FALSE(std::filesystem::exists(dir.File("created.bin.bak")));
}

}  // namespace
}  // namespace tesselor::testing
