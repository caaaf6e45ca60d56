#include "common/save_journal.h"

#include <gtest/gtest.h>

namespace tesselor {
namespace {

std::vector<uint8_t> AsBytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(SaveJournal, ReadsBackWhatItWrites) {
  SaveJournal journal;
  journal.members = {{"big.1", ".big.1.Ab12Cd", ".big.1.tesselor-old.Xy34Zw", 0x0123456789abcdefu},
                     {"big.2", ".big.2.Ef56Gh", "", 0xfedcba9876543210u}};
  const std::vector<uint8_t> bytes = FormatSaveJournal(journal);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "tesselor save journal 1\n"
            "member\tbig.1\t.big.1.Ab12Cd\t.big.1.tesselor-old.Xy34Zw\t0123456789abcdef\n"
            "member\tbig.2\t.big.2.Ef56Gh\t-\tfedcba9876543210\n"
            "end\n");
  std::string why;
  const std::optional<SaveJournal> read = ParseSaveJournal(bytes, &why);
  ASSERT_TRUE(read) << why;
  ASSERT_EQ(read->members.size(), 2u);
  EXPECT_EQ(read->members[0].old, ".big.1.tesselor-old.Xy34Zw");
  EXPECT_EQ(read->members[1].target, "big.2");
  EXPECT_EQ(read->members[1].temporary, ".big.2.Ef56Gh");
  EXPECT_TRUE(read->members[1].old.empty());
  EXPECT_EQ(read->members[0].fingerprint, 0x0123456789abcdefu);
  EXPECT_EQ(read->members[1].fingerprint, 0xfedcba9876543210u);
}

TEST(SaveJournal, RefusesWhatItDidNotWriteWhole) {
  const std::string head = "tesselor save journal 1\n";
  const std::string good = "member\tbig.1\t.big.1.abc\t-\t0000000000000000\n";
  std::string many = head;
  for (int i = 0; i < 65; ++i)
    many += "member\tf" + std::to_string(i) + "\t.f" + std::to_string(i) +
            ".abc\t-\t0000000000000000\n";
  many += "end\n";
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"header only", head},
      {"no end line", head + good},
      {"end without its line break", head + good + "end"},
      {"another header", "tesselor save journal 2\n" + good + "end\n"},
      {"no members", head + "end\n"},
      {"text after the end", head + good + "end\nmember\tx\t.x.a\t-\t0000000000000000\n"},
      {"a path with a folder",
       head + "member\tsub/big.1\t.sub/big.1.abc\t-\t0000000000000000\nend\n"},
      {"a parent folder", head + "member\t..\t....abc\t-\t0000000000000000\nend\n"},
      {"an empty name", head + "member\t\t..abc\t-\t0000000000000000\nend\n"},
      {"a temporary of another file",
       head + "member\tbig.1\t.other.abc\t-\t0000000000000000\nend\n"},
      {"a temporary that is the bare prefix",
       head + "member\tbig.1\t.big.1.\t-\t0000000000000000\nend\n"},
      {"an old copy that is the user's file",
       head + "member\tbig.1\t.big.1.abc\tbig.2\t0000000000000000\nend\n"},
      {"an old copy that is a temporary",
       head + "member\tbig.1\t.big.1.abc\t.big.1.xyz\t0000000000000000\nend\n"},
      {"a file twice", head + good + good + "end\n"},
      {"a field too many", head + "member\tbig.1\t.big.1.abc\t-\t0000000000000000\textra\nend\n"},
      {"a field too few", head + "member\tbig.1\t.big.1.abc\t-\nend\n"},
      {"a short fingerprint", head + "member\tbig.1\t.big.1.abc\t-\t0123\nend\n"},
      {"a fingerprint not in hex", head + "member\tbig.1\t.big.1.abc\t-\t012345678901234g\nend\n"},
      {"a line that is no member", head + "delete\tbig.1\t.big.1.abc\t-\t0000000000000000\nend\n"},
      {"a NUL in a name",
       head + "member\tbig" + std::string(1, '\0') + ".1\t.big.1.abc\t-\t0000000000000000\nend\n"},
      {"too many members", many},
      {"too long", head + std::string(kLargestJournal, 'x') + "\nend\n"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ParseSaveJournal(AsBytes(c.text), &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(SaveJournal, NamesAJournalAfterItsFirstFile) {
  EXPECT_EQ(JournalName("big.1"), ".big.1.tesselor-journal");
  EXPECT_EQ(JournaledName(".big.1.tesselor-journal"), std::optional<std::string>("big.1"));
  for (const char* other : {"big.1", ".tesselor-journal", "..tesselor-journal",
                            "x.tesselor-journal", ".big.1.tesselor-journal~"}) {
    EXPECT_FALSE(JournaledName(other)) << other;
  }
}

}  // namespace
}  // namespace tesselor
