// The save journal a set save leaves beside its files (common/save_journal.h), read back from
// disk by the recovery: the reader, and the recovery itself in a scratch folder, which must
// never touch a file outside the journal's folder.
#include <filesystem>
#include <string>

#include "common/file_set.h"
#include "common/save_journal.h"
#include "fuzz_support.h"
#include "support/temp_dir.h"

namespace tesselor::fuzz {
namespace {

bool BelongsTo(const std::string& name, const std::string& target) {
  const std::string prefix = "." + target + ".";
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

void CheckParsed(const SaveJournal& journal) {
  Require(!journal.members.empty() && journal.members.size() <= kMostJournalMembers,
          "a journal names 1 to 64 files");
  for (const JournalMember& member : journal.members) {
    Require(IsPlainName(member.target), "every file is a plain name in the folder");
    Require(BelongsTo(member.temporary, member.target), "a temporary belongs to its file");
    Require(member.old.empty() || BelongsTo(member.old, member.target),
            "an old copy belongs to its file");
  }
  const std::optional<SaveJournal> again = ParseSaveJournal(FormatSaveJournal(journal));
  Require(again && again->members.size() == journal.members.size(), "a journal reads back");
  for (std::size_t i = 0; i < journal.members.size(); ++i) {
    const JournalMember& a = journal.members[i];
    const JournalMember& b = again->members[i];
    Require(a.target == b.target && a.temporary == b.temporary && a.old == b.old &&
                a.fingerprint == b.fingerprint,
            "a journal reads back as it was");
  }
}

}  // namespace

TESSELOR_FUZZ_TARGET(input) {
  std::string why;
  const std::optional<SaveJournal> journal = ParseSaveJournal(input, &why);
  if (journal) {
    CheckParsed(*journal);
  } else {
    Require(!why.empty(), "a refusal says why");
  }
  // The recovery over the same bytes, as the journal of a set whose first file is "big.1".
  static testing::TempDir scratch;
  const std::filesystem::path folder = scratch.path() / "set";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t> outside = {1, 2, 3};
  testing::WriteFileBytes(scratch.File("outside"), outside);
  testing::WriteFileBytes((folder / "big.1").string(), {4, 5});
  testing::WriteFileBytes((folder / JournalName("big.1")).string(),
                          std::vector<uint8_t>(input.begin(), input.end()));
  const std::vector<std::string> notices = RecoverFileSets(folder.string());
  Require(notices.size() == 1, "one notice for the one journal");
  Require(testing::ReadFileBytes(scratch.File("outside")) == outside,
          "no file outside the journal's folder is touched");
}

}  // namespace tesselor::fuzz
