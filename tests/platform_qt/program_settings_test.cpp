// The settings file: text settings written and read back through QSettings' own file, a key
// removed, and a value the user wrote by hand with commas read back as written.
#include "platform/qt/program_settings.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform_qt/qt_test_application.h"

namespace tesselor::platform::qt {
namespace {

using tesselor::testing::TestApplication;

TEST(ProgramSettings, TextRoundTripsThroughTheFile) {
  TestApplication();  // in Qt's test mode: a folder of the tests', not the user's own
  const std::string command = "'/opt/my emu/run' --title 'a; b' -s {state} {rom}";
  const std::string path = "/home/me/my roms/s2 (1).bin";
  WriteProgramSetting("playtest/command", command);
  WriteProgramSetting("recent/rom1", path);
  ProgramSettings().sync();
  EXPECT_EQ(ReadProgramSetting("playtest/command"), command);
  EXPECT_EQ(ReadProgramSetting("recent/rom1"), path);
  WriteProgramSetting("recent/rom1", std::nullopt);
  EXPECT_EQ(ReadProgramSetting("recent/rom1"), std::nullopt);
  EXPECT_EQ(ReadProgramSetting("never/set"), std::nullopt);
  WriteProgramSetting("playtest/command", std::nullopt);
}

TEST(ProgramSettings, AHandWrittenValueWithCommasReadsAsWritten) {
  TestApplication();
  const QString file = ProgramSettings().fileName();
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write("[playtest]\ncommand=emu --region=U,E {rom}\ncommandWithState=\"emu 'a; b' {rom}\"\n");
  out.close();
  EXPECT_EQ(ReadProgramSetting("playtest/command"), "emu --region=U,E {rom}");
  EXPECT_EQ(ReadProgramSetting("playtest/commandWithState"), "emu 'a; b' {rom}");
  QFile::remove(file);
}

}  // namespace
}  // namespace tesselor::platform::qt
