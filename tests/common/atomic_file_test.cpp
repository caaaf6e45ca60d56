#include "common/atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "common/file_set.h"
#include "files/file_fixtures.h"
#include "support/kill_during_save.h"
#include "support/temp_dir.h"

namespace tesselor::testing {
namespace {

TEST(WriteFileAtomically, ReplacesTheFileAndKeepsItsPermissions) {
  TempDir dir;
  std::string path = dir.File("a.bin");
  WriteFileBytes(path, PatternedBytes(10, 1));
  ::chmod(path.c_str(), 0640);
  std::vector<uint8_t> bytes = PatternedBytes(70'000, 4);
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
  std::vector<uint8_t> old = PatternedBytes(5000, 1);
  WriteFileBytes(path, old);
  WriteOutcome outcome;
  {
    FileSizeLimit limit(16'384);
    outcome = WriteFileAtomically(path, PatternedBytes(100'000, 2));
  }
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find(path), std::string::npos);
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(WriteFileAtomically, InAMissingDirectoryFailsCleanly) {
  TempDir dir;
  WriteOutcome outcome = WriteFileAtomically(dir.File("none/a.bin"), PatternedBytes(4, 0));
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(outcome.error.empty());
}

TEST(PatchFileAtomically, OverwritesTheRangeAndKeepsTheLength) {
  TempDir dir;
  std::string path = dir.File("image.iso");
  std::vector<uint8_t> image = PatternedBytes(3 * 2048 + 17, 3);
  WriteFileBytes(path, image);
  std::vector<uint8_t> patch = PatternedBytes(2048, 99);
  WriteOutcome outcome = PatchFileAtomically(path, 2048, patch);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  std::copy(patch.begin(), patch.end(), image.begin() + 2048);
  EXPECT_EQ(ReadFileBytes(path), image);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(PatchFileAtomically, RefusesARangeOutsideTheFile) {
  TempDir dir;
  std::string path = dir.File("image.iso");
  std::vector<uint8_t> image = PatternedBytes(4096, 3);
  WriteFileBytes(path, image);
  struct Case {
    uint64_t offset;
    std::size_t length;
  };
  for (Case c : {Case{4000, 97}, Case{4097, 0}, Case{UINT64_MAX - 2, 8}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_FALSE(PatchFileAtomically(path, c.offset, PatternedBytes(c.length, 0)).ok);
  }
  EXPECT_FALSE(PatchFileAtomically(dir.File("missing.iso"), 0, PatternedBytes(1, 0)).ok);
  EXPECT_EQ(ReadFileBytes(path), image);
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(PatchFileAtomically, FailingPartWayLeavesTheImageByteIdentical) {
  TempDir dir;
  std::string path = dir.File("image.iso");
  std::vector<uint8_t> image = PatternedBytes(300'000, 5);
  WriteFileBytes(path, image);
  WriteOutcome outcome;
  {
    FileSizeLimit limit(100'000);
    outcome = PatchFileAtomically(path, 2048, PatternedBytes(2048, 1));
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
  const std::vector<uint8_t> old = PatternedBytes(100, 1);
  WriteFileBytes(path, old);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  BackupLog backups;
  const WriteOutcome bytes = WriteFileAtomically(path, PatternedBytes(200, 2), &backups);
  const WriteOutcome patch = PatchFileAtomically(path, 0, PatternedBytes(4, 2), &backups);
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
  WriteFileBytes(path, PatternedBytes(10, 1));
  WriteFileBytes(BackupPath(path), PatternedBytes(3, 9));  // left by an earlier run
  BackupLog backups;
  ASSERT_TRUE(WriteFileAtomically(path, PatternedBytes(20, 2), &backups).ok);
  ASSERT_TRUE(WriteFileAtomically(path, PatternedBytes(30, 3), &backups).ok);
  EXPECT_EQ(ReadFileBytes(path), PatternedBytes(30, 3));
  EXPECT_EQ(ReadFileBytes(dir.File("game.smd.bak")), PatternedBytes(10, 1));
  EXPECT_EQ(backups.written, (std::vector<std::string>{path, path}));

  BackupLog nextRun;
  ASSERT_TRUE(PatchFileAtomically(path, 0, PatternedBytes(2, 7), &nextRun).ok);
  EXPECT_EQ(ReadFileBytes(dir.File("game.smd.bak")), PatternedBytes(30, 3));

  BackupLog off;
  off.enabled = false;
  const std::string fresh = dir.File("other.bin");
  WriteFileBytes(fresh, PatternedBytes(5, 5));
  ASSERT_TRUE(WriteFileAtomically(fresh, PatternedBytes(6, 6), &off).ok);
  EXPECT_FALSE(std::filesystem::exists(BackupPath(fresh)));
  ASSERT_TRUE(WriteFileAtomically(dir.File("created.bin"), PatternedBytes(6, 6), &backups).ok);
  EXPECT_FALSE(std::filesystem::exists(dir.File("created.bin.bak")));
}

TEST(WriteFileAtomically, ASecondWriterWaitsForTheLockAndThenFails) {
  TempDir dir;
  const std::string path = dir.File("a.bin");
  const std::vector<uint8_t> first = PatternedBytes(100, 1);
  WriteFileBytes(path, first);
  const std::optional<FileStamp> read = StampOfFile(path);
  ASSERT_TRUE(read);
  {
    const int holder = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const WriteOutcome outcome = WriteFileAtomically(path, PatternedBytes(100, 2));
    ::close(holder);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("Another program is saving " + path), std::string::npos)
        << outcome.error;
    EXPECT_EQ(ReadFileBytes(path), first);
    EXPECT_EQ(EntriesIn(dir), 1u);
  }
  // The first writer's save, then the second's with what it had read.
  const std::vector<uint8_t> winner = PatternedBytes(100, 4);
  ASSERT_TRUE(WriteFileAtomically(path, winner).ok);
  const WriteOutcome late = WriteFileAtomically(path, PatternedBytes(100, 5), nullptr, read);
  EXPECT_FALSE(late.ok);
  EXPECT_TRUE(late.changedOnDisk);
  EXPECT_EQ(ReadFileBytes(path), winner);
}

// Saving through a symbolic link replaces the file it names: the link stays a link, and the
// backup beside it is a file of its own holding the old bytes.
TEST(WriteFileAtomically, ALinkStaysALinkAndItsBackupIsACopy) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "real");
  const std::string real = dir.File("real/game.bin");
  const std::string link = dir.File("link.bin");
  const std::vector<uint8_t> old = PatternedBytes(300, 1);
  WriteFileBytes(real, old);
  std::filesystem::create_symlink("real/game.bin", link);
  BackupLog backups;
  const std::vector<uint8_t> saved = PatternedBytes(300, 2);
  ASSERT_TRUE(WriteFileAtomically(link, saved, &backups).ok);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(real), saved);
  const std::string backup = link + ".bak";
  EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(backup)));
  EXPECT_EQ(ReadFileBytes(backup), old);
  // No temporary left in either folder.
  EXPECT_EQ(EntriesIn(dir), 3u);
}

// A file with other names (hard links) is split from them by the save: the outcome says so,
// and the other name keeps the old bytes.
TEST(WriteFileAtomically, SaysWhenOtherHardLinksKeepTheOldBytes) {
  TempDir dir;
  const std::string path = dir.File("a.bin");
  const std::string other = dir.File("other.bin");
  const std::vector<uint8_t> old = PatternedBytes(50, 1);
  WriteFileBytes(path, old);
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  const WriteOutcome outcome = WriteFileAtomically(path, PatternedBytes(50, 2));
  ASSERT_TRUE(outcome.ok) << outcome.error;
  ASSERT_EQ(outcome.notices.size(), 1u);
  EXPECT_NE(outcome.notices[0].find(path + " had 1 other name"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(other), old);
  // A file of one name gets no notice.
  EXPECT_TRUE(WriteFileAtomically(path, PatternedBytes(50, 3)).notices.empty());
}

// Anything but a regular file is refused by every writer and left as it was.
TEST(WriteFileAtomically, RefusesTargetsThatAreNotRegularFiles) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string folder = dir.File("folder");
  std::filesystem::create_directory(folder);
  const std::string link = dir.File("to-pipe");
  std::filesystem::create_symlink(fifo, link);
  std::vector<std::string> targets = {fifo, folder, link};
  if (::geteuid() == 0) {
    const std::string device = dir.File("null");
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) targets.push_back(device);
  }
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    const std::vector<FileContent> set{{target, PatternedBytes(8, 1)}};
    for (const WriteOutcome& outcome :
         {WriteFileAtomically(target, PatternedBytes(8, 1)), WriteFileSet(set),
          PatchFileAtomically(target, 0, PatternedBytes(1, 1))}) {
      EXPECT_FALSE(outcome.ok);
      EXPECT_NE(outcome.error.find("not a regular file"), std::string::npos) << outcome.error;
    }
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
}

// A second user made for the test, removed after it; absent where users cannot be made.
class TestUser {
 public:
  TestUser() : name_("tesselor" + std::to_string(::getpid())) {
    if (::geteuid() != 0) return;
    if (std::system(("useradd -M -U " + name_ + " >/dev/null 2>&1").c_str()) != 0) return;
    if (const passwd* entry = ::getpwnam(name_.c_str())) {
      uid = entry->pw_uid;
      gid = entry->pw_gid;
      made_ = true;
    }
  }
  ~TestUser() {
    if (made_) (void)std::system(("userdel " + name_ + " >/dev/null 2>&1").c_str());
  }
  TestUser(const TestUser&) = delete;
  TestUser& operator=(const TestUser&) = delete;
  bool made() const { return made_; }
  uid_t uid = 0;
  gid_t gid = 0;

 private:
  std::string name_;
  bool made_ = false;
};

// Saves `path` as `user` in a child process: 0 when the save succeeded and its notices said
// (only) that the owner could not be kept, else another exit code.
int SaveAsUser(const TestUser& user, const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(1, &user.gid) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
      ::_exit(10);
    const WriteOutcome outcome = WriteFileAtomically(path, PatternedBytes(40, 9));
    if (!outcome.ok) ::_exit(11);
    if (outcome.notices.size() != 1 || outcome.notices[0].find("The owner of") != 0) ::_exit(12);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// The new file takes over the old one's mode and group (and, for the superuser, its owner);
// what this user may not set is said in the outcome's notices.
TEST(WriteFileAtomically, KeepsOwnerGroupAndModeWhereItMay) {
  TestUser user;
  if (!user.made()) GTEST_SKIP() << "needs the superuser and useradd to make a second user";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string path = dir.File("a.bin");
  struct stat st {};

  // root:USER 0664, saved by USER: the group and mode stay, the owner cannot.
  WriteFileBytes(path, PatternedBytes(40, 1));
  ASSERT_EQ(::chown(path.c_str(), 0, user.gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  EXPECT_EQ(SaveAsUser(user, path), 0);
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, user.uid);
  EXPECT_EQ(st.st_gid, user.gid);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(ReadFileBytes(path), PatternedBytes(40, 9));

  // USER:USER 0640, saved by root: everything stays, and nothing is said.
  ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const WriteOutcome outcome = WriteFileAtomically(path, PatternedBytes(40, 2));
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_TRUE(outcome.notices.empty());
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, user.uid);
  EXPECT_EQ(st.st_gid, user.gid);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The hidden temporary names and the backup's stay within the limit on a name's length: a
// target named with 244 to 255 bytes is written and backed up like any other, and leaves
// nothing else beside it.
TEST(WriteFileAtomically, TakesTheLongestNamesAFileMayHave) {
  TempDir dir;
  for (std::size_t length : {244u, 250u, 252u, 255u}) {
    SCOPED_TRACE(length);
    const std::string path = dir.File(std::string(length, 'n'));
    const std::vector<uint8_t> old = PatternedBytes(30, 1);
    WriteFileBytes(path, old);
    const std::vector<uint8_t> bytes = PatternedBytes(30, static_cast<uint8_t>(length));
    BackupLog backups;
    const WriteOutcome outcome = WriteFileAtomically(path, bytes, &backups);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(ReadFileBytes(BackupPath(path)), old);
    EXPECT_LE(std::filesystem::path(BackupPath(path)).filename().string().size(), 255u);
  }
  EXPECT_EQ(EntriesIn(dir), 8u);
}

// Temporary files an interrupted save left (named as this program names them) are removed by
// the next save: those of the file saved at once, under its lock; those of other files in the
// folder once they are an hour old. Other programs' hidden files stay, however old.
TEST(WriteFileAtomically, RemovesTheTemporariesOfAnInterruptedSave) {
  TempDir dir;
  const std::string path = dir.File("game.bin");
  WriteFileBytes(path, PatternedBytes(20, 1));
  const auto dateBack = [&dir](const std::string& name) {
    std::filesystem::last_write_time(
        dir.File(name), std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  };
  const std::vector<std::string> stale = {".game.bin.tesselor-Ab3xYz",
                                          ".game.bin.bak.tesselor-q1w2e3",
                                          ".other.bin.tesselor-Zz9zZz", ".new.bin.tesselor-k4k4k4"};
  const std::vector<std::string> kept = {".game.bin.Ab3xYz", ".game.bin.notours",
                                         ".other.bin.tesselor-Ab3xYz", ".game.bin"};
  for (const std::string& name : stale) WriteFileBytes(dir.File(name), PatternedBytes(5000, 2));
  for (const std::string& name : kept) WriteFileBytes(dir.File(name), PatternedBytes(10, 3));
  dateBack(".other.bin.tesselor-Zz9zZz");
  dateBack(".new.bin.tesselor-k4k4k4");
  dateBack(".game.bin.Ab3xYz");  // another program's, however old
  BackupLog backups;
  ASSERT_TRUE(WriteFileAtomically(path, PatternedBytes(20, 4), &backups).ok);
  for (const std::string& name : stale)
    EXPECT_FALSE(std::filesystem::exists(dir.File(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
  EXPECT_EQ(EntriesIn(dir), kept.size() + 2);  // the file and its backup
}

// A new file has no lock to keep a second writer out: one that appears while it is saved (here
// the set's own first member, renamed into place before the second) is not replaced.
// Every member of a set is locked as a single file is: a set whose second part another writer
// holds waits, fails and changes no part; a part changed on disk since it was read is reported
// as such, so that the caller can ask.
TEST(WriteFileSet, TakesEveryMembersLockAndChecksItsStamp) {
  TempDir dir;
  const std::vector<FileContent> old = {{dir.File("a.1"), PatternedBytes(10, 1)},
                                        {dir.File("a.2"), PatternedBytes(11, 2)}};
  for (const FileContent& file : old) WriteFileBytes(file.path, file.bytes);
  const std::optional<FileStamp> read = StampOfFile(old[0].path);
  ASSERT_TRUE(read);
  const std::vector<FileContent> next = {{dir.File("a.1"), PatternedBytes(20, 3)},
                                         {dir.File("a.2"), PatternedBytes(21, 4)}};
  {
    const int holder = ::open(old[1].path.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const WriteOutcome outcome = WriteFileSet(next);
    ::close(holder);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("Another program is saving " + old[1].path), std::string::npos)
        << outcome.error;
    for (const FileContent& file : old) EXPECT_EQ(ReadFileBytes(file.path), file.bytes);
    EXPECT_EQ(EntriesIn(dir), 2u);
  }
  WriteFileBytes(old[0].path, PatternedBytes(10, 9));  // another program's change
  std::vector<FileContent> stamped = next;
  stamped[0].expected = read;
  const WriteOutcome changed = WriteFileSet(stamped);
  EXPECT_FALSE(changed.ok);
  EXPECT_TRUE(changed.changedOnDisk);
  EXPECT_EQ(ReadFileBytes(old[0].path), PatternedBytes(10, 9));
  EXPECT_EQ(ReadFileBytes(old[1].path), old[1].bytes);
}

// A set naming the same new file twice: the second member finds the file the first created, and
// a file that did not exist when the save began is never replaced; the set is put back whole.
TEST(WriteFileSet, ANewFileThatAppearsMeanwhileIsNotReplaced) {
  TempDir dir;
  const std::string path = dir.File("new.bin");
  const std::vector<FileContent> set = {{path, PatternedBytes(10, 1)},
                                        {path, PatternedBytes(10, 2)}};
  const WriteOutcome outcome = WriteFileSet(set);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find("File exists"), std::string::npos) << outcome.error;
  EXPECT_NE(outcome.error.find("Nothing was saved"), std::string::npos) << outcome.error;
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(EntriesIn(dir), 0u);
}

}  // namespace
}  // namespace tesselor::testing
