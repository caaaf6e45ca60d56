// Starting the emulator: a stand-in script records the arguments it was given. They arrive
// whole (spaces, quotes, semicolons and shell syntax are nobody's business but the emulator's),
// the editor does not wait, a missing program is refused at once, and a failing one is reported
// with the end of what it wrote.
#include "platform/qt/program_runner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform_qt/qt_test_application.h"

namespace tesselor::platform::qt {
namespace {

using tesselor::testing::ProcessEventsUntil;
using tesselor::testing::TestApplication;

// A shell script standing in for an emulator: it writes each argument on a line of its own to
// `record`, then runs `then`.
std::string StandInEmulator(const QTemporaryDir& dir, const std::string& then) {
  const std::string path = dir.filePath(QStringLiteral("emulator")).toStdString();
  const std::string record = dir.filePath(QStringLiteral("arguments")).toStdString();
  QFile script(QString::fromStdString(path));
  EXPECT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\n" +
                then + "\n")
                   .c_str());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

std::vector<std::string> RecordedArguments(const QTemporaryDir& dir) {
  QFile file(dir.filePath(QStringLiteral("arguments")));
  std::vector<std::string> lines;
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.isEmpty()) lines.push_back(line.toStdString());
  return lines;
}

TEST(ProgramRunner, ArgumentsArriveWholeAndNoShellReadsThem) {
  TestApplication();
  QTemporaryDir dir;
  const std::string emulator = StandInEmulator(dir, "exit 0");
  const std::string marker = dir.filePath(QStringLiteral("touched")).toStdString();
  const std::vector<std::string> arguments = {"-s",
                                              "/tmp/my states/s2.gs0",
                                              "a; touch " + marker,
                                              "$(touch " + marker + ")",
                                              "`touch " + marker + "`",
                                              "it's \"quoted\"",
                                              "/games/s2 (1).bin"};
  std::optional<std::string> failure;
  ProgramRunner runner;
  ASSERT_EQ(runner.Start(emulator, arguments, [&](const std::string& f) { failure = f; }), "");
  ASSERT_TRUE(ProcessEventsUntil([&] { return runner.Running() == 0; }));
  EXPECT_EQ(RecordedArguments(dir), arguments);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(marker)));
  EXPECT_FALSE(failure.has_value());
}

TEST(ProgramRunner, TheEditorDoesNotWaitForTheEmulator) {
  TestApplication();
  QTemporaryDir dir;
  // The stand-in plays until the test lets it end.
  const QString go = dir.filePath(QStringLiteral("go"));
  const std::string emulator =
      StandInEmulator(dir, "while [ ! -e '" + go.toStdString() + "' ]; do sleep 0.05; done");
  ProgramRunner runner;
  ASSERT_EQ(runner.Start(emulator, {"x"}, nullptr), "");
  // Start has returned while the emulator runs on.
  EXPECT_EQ(runner.Running(), 1);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !RecordedArguments(dir).empty(); }));
  EXPECT_EQ(runner.Running(), 1);
  QFile(go).open(QIODevice::WriteOnly);
  EXPECT_TRUE(ProcessEventsUntil([&] { return runner.Running() == 0; }));
}

TEST(ProgramRunner, AMissingProgramIsRefusedAtOnce) {
  TestApplication();
  QTemporaryDir dir;
  ProgramRunner runner;
  bool called = false;
  const std::string error =
      runner.Start(dir.filePath(QStringLiteral("no-such-emulator")).toStdString(), {"x"},
                   [&](const std::string&) { called = true; });
  EXPECT_NE(error, "");
  EXPECT_EQ(runner.Running(), 0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(called);  // refused once, by the answer, not again later
}

TEST(ProgramRunner, AFailingProgramIsReportedWithWhatItWrote) {
  TestApplication();
  QTemporaryDir dir;
  const std::string emulator =
      StandInEmulator(dir, "echo 'starting'; echo 'ROM header is invalid' >&2; exit 3");
  std::optional<std::string> failure;
  ProgramRunner runner;
  ASSERT_EQ(runner.Start(emulator, {"/x.bin"}, [&](const std::string& f) { failure = f; }), "");
  ASSERT_TRUE(ProcessEventsUntil([&] { return failure.has_value(); }));
  EXPECT_EQ(*failure, "It ended with code 3.\n\nstarting\nROM header is invalid");
}

TEST(ProgramRunner, FindsProgramsOnThePath) {
  EXPECT_EQ(FindProgramOnPath("sh").empty(), false);
  EXPECT_EQ(FindProgramOnPath("no-such-program-here"), "");
}

// Root's PATH lacks /usr/games, where Debian installs the emulator: the game folders are looked
// in after the search path, and the search path still wins.
TEST(ProgramRunner, FindsProgramsInTheGameFoldersOffThePath) {
  QTemporaryDir games;
  ASSERT_TRUE(games.isValid());
  const std::string emulator = StandInEmulator(games, "exit 0");
  const std::string folder = games.path().toStdString();
  EXPECT_EQ(FindProgramOnPath("emulator", {"/no/such/folder", folder}), emulator);
  EXPECT_EQ(FindProgramOnPath("no-such-program-here", {folder}), "");
  EXPECT_NE(FindProgramOnPath("sh", {folder}), "");
  EXPECT_NE(std::find(kGameFolders.begin(), kGameFolders.end(), "/usr/games"), kGameFolders.end());
}

}  // namespace
}  // namespace tesselor::platform::qt
