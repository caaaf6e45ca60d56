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

}  // namespace
}  // namespace tesselor::testing
