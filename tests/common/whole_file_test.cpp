// Reading whole files: what is not a regular file is refused at once, without waiting on it.
#include "common/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace tesselor::testing {
namespace {

// A FIFO with no writer: opened without O_NONBLOCK, the read would wait for ever.
TEST(ReadFileBytes, AFifoIsRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  const std::string fifo = dir.File("rom.bin");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(tesselor::ReadFileBytes(fifo, bytes, 1 << 20), ReadResult::kCannotRead);
  EXPECT_EQ(tesselor::ReadFileBytes(fifo, bytes, 1 << 20, 1024), ReadResult::kCannotRead);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ReadFailureReason(fifo), "It is not a regular file.");
}

}  // namespace
}  // namespace tesselor::testing
