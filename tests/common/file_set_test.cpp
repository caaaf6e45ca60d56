#include "common/file_set.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/save_journal.h"
#include "files/file_fixtures.h"
#include "support/kill_during_save.h"
#include "support/temp_dir.h"

namespace tesselor::testing {
namespace {

// The names in the folder that begin with `prefix`.
std::vector<std::string> NamesStartingWith(const TempDir& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// Clears the hook whatever way a test ends.
struct HookGuard {
  explicit HookGuard(FileSetHook hook) { SetFileSetHookForTesting(std::move(hook)); }
  ~HookGuard() { SetFileSetHookForTesting(nullptr); }
};

struct SetFixture {
  TempDir dir;
  std::vector<FileContent> old;
  std::vector<FileContent> next;

  explicit SetFixture(bool existed = true, std::size_t parts = 3) {
    for (std::size_t i = 0; i < parts; ++i) {
      const std::string path = dir.File("big." + std::to_string(i + 1));
      old.push_back({path, PatternedBytes(100 + i, static_cast<uint8_t>(i))});
      next.push_back({path, PatternedBytes(200 + i, static_cast<uint8_t>(i + 50))});
      if (existed) WriteFileBytes(path, old.back().bytes);
    }
    if (!existed) old.clear();
  }
  bool Is(const std::vector<FileContent>& set) const {
    for (const FileContent& file : next) {
      const auto found = std::find_if(set.begin(), set.end(),
                                      [&](const FileContent& f) { return f.path == file.path; });
      if (found == set.end()) {
        if (std::filesystem::exists(file.path)) return false;
      } else if (!std::filesystem::is_regular_file(file.path) ||
                 ReadFileBytes(file.path) != found->bytes) {
        return false;
      }
    }
    return true;
  }
  bool AllOld() const { return Is(old); }
  bool AllNew() const { return Is(next); }
};

// A set of files is written whole or not at all: one member that cannot be written leaves
// every member as it was.
TEST(WriteFileSet, OneFailingMemberChangesNone) {
  TempDir dir;
  const std::vector<FileContent> old = {{dir.File("a.1"), PatternedBytes(10, 1)},
                                        {dir.File("a.2"), PatternedBytes(11, 2)},
                                        {dir.File("a.3"), PatternedBytes(12, 3)}};
  for (const FileContent& file : old) WriteFileBytes(file.path, file.bytes);
  std::vector<FileContent> next = {{dir.File("a.1"), PatternedBytes(20, 4)},
                                   {dir.File("a.2"), PatternedBytes(21, 5)},
                                   {dir.File("a.3"), PatternedBytes(70'000, 6)}};
  WriteOutcome outcome;
  {
    FileSizeLimit limit(16'384);  // the third cannot be written whole
    outcome = WriteFileSet(next, nullptr);
  }
  EXPECT_FALSE(outcome.ok);
  for (const FileContent& file : old) EXPECT_EQ(ReadFileBytes(file.path), file.bytes);
  EXPECT_EQ(EntriesIn(dir), 3u);

  BackupLog backups;
  ASSERT_TRUE(WriteFileSet(next, &backups).ok);
  for (std::size_t i = 0; i < next.size(); ++i) {
    EXPECT_EQ(ReadFileBytes(next[i].path), next[i].bytes);
    EXPECT_EQ(ReadFileBytes(BackupPath(next[i].path)), old[i].bytes);
  }
  EXPECT_EQ(backups.written, (std::vector<std::string>{next[0].path, next[1].path, next[2].path}));
  EXPECT_EQ(EntriesIn(dir), 6u);  // the files and their backups: no journal, no old copies
}

// A folder where the second part's backup goes: the backup cannot be kept, so nothing is
// renamed, and the message says every file is as it was.
TEST(WriteFileSet, ABackupThatCannotBeKeptReplacesNoPart) {
  SetFixture f(true, 2);
  std::filesystem::create_directory(f.dir.File("big.2.bak"));
  std::filesystem::create_directory(f.dir.File("big.2.bak/inside"));
  BackupLog backups;
  const WriteOutcome outcome = WriteFileSet(f.next, &backups);
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(f.AllOld());
  EXPECT_TRUE(backups.written.empty());
  EXPECT_NE(outcome.error.find("Nothing was saved: " + f.next[0].path + " and " + f.next[1].path +
                               " are as they were."),
            std::string::npos)
      << outcome.error;
  EXPECT_EQ(outcome.error.find("already replaced"), std::string::npos);
  EXPECT_TRUE(NamesStartingWith(f.dir, ".").empty());
}

// A rename that fails after the first part was replaced: the first is put back.
TEST(WriteFileSet, ARenameThatFailsPutsBackThePartsBeforeIt) {
  SetFixture f(true, 3);
  HookGuard hook([&](FileSetStep step, std::size_t member) {
    if (step == FileSetStep::kRename && member == 2) {
      // A folder with something in it cannot be renamed over.
      std::filesystem::remove(f.next[2].path);
      std::filesystem::create_directories(f.next[2].path + "/inside");
    }
  });
  BackupLog backups;
  const WriteOutcome outcome = WriteFileSet(f.next, &backups);
  EXPECT_FALSE(outcome.ok);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(ReadFileBytes(f.next[i].path), f.old[i].bytes);
  EXPECT_TRUE(backups.written.empty());
  EXPECT_NE(outcome.error.find("Nothing was saved: "), std::string::npos) << outcome.error;
  EXPECT_TRUE(NamesStartingWith(f.dir, ".").empty());
}

// When even the putting back fails, the message names the state of every file, and the journal
// stays so that the next recovery finishes the work.
TEST(WriteFileSet, AFailedRollBackNamesEachFileAndItsState) {
  SetFixture f(true, 2);
  std::string hiddenOld;
  HookGuard hook([&](FileSetStep step, std::size_t member) {
    if (step == FileSetStep::kRename && member == 1) {
      std::filesystem::remove(f.next[1].path);
      std::filesystem::create_directories(f.next[1].path + "/inside");
    }
    if (step == FileSetStep::kRollBack && member == 0) {
      // The old copy is moved aside, so it cannot be renamed back.
      hiddenOld = NamesStartingWith(f.dir, ".big.1.tesselor-old.").at(0);
      std::filesystem::rename(f.dir.File(hiddenOld), f.dir.File("aside"));
    }
  });
  BackupLog backups;
  const WriteOutcome outcome = WriteFileSet(f.next, &backups);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(ReadFileBytes(f.next[0].path), f.next[0].bytes);
  EXPECT_EQ(backups.written, std::vector<std::string>{f.next[0].path});
  EXPECT_NE(outcome.error.find(f.next[0].path + " is new"), std::string::npos) << outcome.error;
  EXPECT_NE(outcome.error.find(f.next[1].path + " is as it was"), std::string::npos)
      << outcome.error;
  EXPECT_TRUE(std::filesystem::exists(f.dir.File(JournalName("big.1"))));

  // The old copy back in place: the recovery puts the set back whole.
  SetFileSetHookForTesting(nullptr);
  std::filesystem::remove_all(f.next[1].path);
  WriteFileBytes(f.next[1].path, f.old[1].bytes);
  std::filesystem::rename(f.dir.File("aside"), f.dir.File(hiddenOld));
  const std::vector<std::string> notices = RecoverFileSets(f.dir.path().string());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(f.AllOld());
  EXPECT_FALSE(std::filesystem::exists(f.dir.File(JournalName("big.1"))));
}

// The number of steps of a whole save of the fixture's set.
int StepsOfASave(bool existed) {
  SetFixture f(existed);
  int steps = 0;
  HookGuard hook([&](FileSetStep, std::size_t) { ++steps; });
  EXPECT_TRUE(WriteFileSet(f.next, nullptr).ok);
  return steps;
}

// The process killed before each step of a set save in turn; the recovery that follows leaves
// the set old or new in full, and no journal.
class KilledSetSave : public ::testing::TestWithParam<bool> {};

TEST_P(KilledSetSave, LeavesTheSetWholeAfterRecovery) {
  const bool existed = GetParam();
  const int steps = StepsOfASave(existed);
  ASSERT_GT(steps, 6);
  for (int kill = 0; kill < steps; ++kill) {
    SetFixture f(existed);
    SaveKilledAtStep(kill, [&] {
      BackupLog backups;
      WriteFileSet(f.next, &backups);
    });
    RecoverFileSets(f.dir.path().string());
    EXPECT_TRUE(f.AllOld() || f.AllNew()) << "killed before step " << kill;
    EXPECT_FALSE(std::filesystem::exists(f.dir.File(JournalName("big.1")))) << kill;
    // The next save goes through whole.
    ASSERT_TRUE(WriteFileSet(f.next, nullptr).ok) << kill;
    EXPECT_TRUE(f.AllNew()) << kill;
  }
}

INSTANTIATE_TEST_SUITE_P(ExistingAndNewFiles, KilledSetSave, ::testing::Bool());

// A journal cut off mid-rename, found by the next save into the folder: the set is put back
// before the new save starts.
TEST(RecoverFileSets, RunsBeforeTheNextSaveIntoTheFolder) {
  SetFixture f(true, 2);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetFileSetHookForTesting([](FileSetStep step, std::size_t member) {
      if (step == FileSetStep::kRename && member == 1) ::raise(SIGKILL);
    });
    WriteFileSet(f.next, nullptr);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(ReadFileBytes(f.next[0].path), f.next[0].bytes);  // half renamed
  ASSERT_EQ(ReadFileBytes(f.next[1].path), f.old[1].bytes);
  // Another set in the folder is saved: the cut-off set is made whole first.
  const std::vector<FileContent> other = {{f.dir.File("x.1"), PatternedBytes(3, 3)},
                                          {f.dir.File("x.2"), PatternedBytes(4, 4)}};
  ASSERT_TRUE(WriteFileSet(other, nullptr).ok);
  EXPECT_TRUE(f.AllOld());
  EXPECT_TRUE(NamesStartingWith(f.dir, ".").empty());
}

// A journal that names files outside its set is not acted on: nothing it names is touched.
TEST(RecoverFileSets, LeavesAJournalItDoesNotTrustAlone) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"member outside the folder",
       "tesselor save journal "
       "1\nmember\tbig.1\t.big.1.abc\t-\t0000000000000000\nmember\t../"
       "victim\t.x.abc\t-\t0000000000000000\nend\n"},
      {"old copy of another file",
       "tesselor save journal 1\nmember\tbig.1\t.big.1.abc\tvictim\t0000000000000000\nend\n"},
      {"first member not the journal's own",
       "tesselor save journal 1\nmember\tvictim\t.victim.abc\t-\t0000000000000000\nend\n"},
      {"cut short", "tesselor save journal 1\nmember\tbig.1\t.big.1.abc\t-\t0000000000000000\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFileBytes(dir.File("victim"), PatternedBytes(7, 7));
    WriteFileBytes(dir.File("big.1"), PatternedBytes(8, 8));
    WriteFileBytes(dir.File(JournalName("big.1")),
                   std::vector<uint8_t>(c.text.begin(), c.text.end()));
    const std::vector<std::string> notices = RecoverFileSets(dir.path().string());
    ASSERT_EQ(notices.size(), 1u) << c.name;
    EXPECT_NE(notices[0].find("was left alone"), std::string::npos) << c.name << ": " << notices[0];
    EXPECT_EQ(ReadFileBytes(dir.File("victim")), PatternedBytes(7, 7)) << c.name;
    EXPECT_EQ(ReadFileBytes(dir.File("big.1")), PatternedBytes(8, 8)) << c.name;
    EXPECT_TRUE(std::filesystem::exists(dir.File(JournalName("big.1")))) << c.name;
  }
}

// A journal of the set that the recovery could not act on is not written over: the save is
// refused and every file stays as it was.
TEST(WriteFileSet, RefusesToWriteOverAJournalThatWasKept) {
  SetFixture f(true, 2);
  const std::string journal = f.dir.File(JournalName("big.1"));
  const std::string cut = "tesselor save journal 1\nmember\tbig.1\t.big.1.abc\t-";
  WriteFileBytes(journal, std::vector<uint8_t>(cut.begin(), cut.end()));
  std::vector<std::string> recovered;
  const WriteOutcome outcome = WriteFileSet(f.next, nullptr, &recovered);
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(f.AllOld());
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_NE(recovered[0].find("was left alone"), std::string::npos) << recovered[0];
  EXPECT_NE(outcome.error.find("Nothing was saved"), std::string::npos) << outcome.error;
  EXPECT_EQ(ReadFileBytes(journal), std::vector<uint8_t>(cut.begin(), cut.end()));
}

// A journal naming one of the user's files as new with the save (no old copy, no temporary
// left) does not make the recovery remove it: it does not hold what that save wrote.
TEST(RecoverFileSets, RemovesAFileNewWithTheSaveOnlyWhenItHoldsWhatTheSaveWrote) {
  TempDir dir;
  WriteFileBytes(dir.File("big.1"), PatternedBytes(8, 8));
  WriteFileBytes(dir.File("victim"), PatternedBytes(7, 7));
  const std::string text =
      "tesselor save journal 1\nmember\tbig.1\t.big.1.abc\t-\t0000000000000000\n"
      "member\tvictim\t.victim.abc\t-\t0000000000000000\nend\n";
  WriteFileBytes(dir.File(JournalName("big.1")), std::vector<uint8_t>(text.begin(), text.end()));
  const std::vector<std::string> notices = RecoverFileSets(dir.path().string());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(dir.File("victim") + " was left as it is"), std::string::npos)
      << notices[0];
  EXPECT_EQ(ReadFileBytes(dir.File("victim")), PatternedBytes(7, 7));
  EXPECT_EQ(ReadFileBytes(dir.File("big.1")), PatternedBytes(8, 8));
}

}  // namespace
}  // namespace tesselor::testing
