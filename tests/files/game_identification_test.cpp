#include "files/game_identification.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_fixtures.h"
#include "files/game_table.h"
#include "support/game_id_print.h"
#include "support/game_rom_builder.h"
#include "support/game_rom_sonic1.h"
#include "support/rom_image_builder.h"
#include "support/scripted_platform.h"
#include "support/temp_dir.h"

namespace tesselor::testing {
namespace {

using ::testing::ExitedWithCode;

TEST(IdentifyBytes, EverySerialOfTheTable) {
  struct Case {
    const char* serial;
    GameId game;
    FileIdentity identity;
  };
  const Case cases[] = {
      {"GM 00001009-00", GameId::kSonic1, FileIdentity::kCartridge},
      {"GM 00004049-01", GameId::kSonic2Prototype, FileIdentity::kCartridge},
      {"GM 00001051-00", GameId::kSonic2, FileIdentity::kCartridge},
      {"GM 00001051-01", GameId::kSonic2, FileIdentity::kCartridge},
      {"GM 00001051-02", GameId::kSonic2, FileIdentity::kCartridge},
      {"GM MK-1563 -00", GameId::kSonic3K, FileIdentity::kCartridge},
      {"GM MK-4407 -00", GameId::kSonicCd, FileIdentity::kMegaCdDisc},
      {"GM 00001051-03", GameId::kNoGame, FileIdentity::kUnknownSerial},
      {"GM MK-1563-00 ", GameId::kNoGame, FileIdentity::kUnknownSerial},
      // the last character differs
      {"GM 00001009-0", GameId::kNoGame, FileIdentity::kUnknownSerial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    std::vector<uint8_t> rom = BuildRomImage(0x400, "GM 00001009-0?");
    SetRomSerial(rom, c.serial);
    Identification found = IdentifyBytes(rom);
    EXPECT_EQ(found.identity, c.identity);
    EXPECT_EQ(found.game, c.game);
  }
}

// Sonic 1's revisions are told by serial, size and Green Hill's level header and cues; revision 1
// shares its serial with the Sonic 2 prototype, which keeps it when the tables do not hold.
TEST(IdentifyBytes, Sonic1RevisionsByTheirLevelTables) {
  struct Case {
    const char* what;
    int revision;  // the builder's
    void (*change)(std::vector<uint8_t>&, const Sonic1RomBuilder&);
    GameId game;
    int sonic1Revision;
  };
  const Case cases[] = {
      {"revision 0", 0, [](std::vector<uint8_t>&, const Sonic1RomBuilder&) {}, GameId::kSonic1, 0},
      {"revision 1", 1, [](std::vector<uint8_t>&, const Sonic1RomBuilder&) {}, GameId::kSonic1, 1},
      {"revision 1 in a 1 MB image", 1,
       [](std::vector<uint8_t>& image, const Sonic1RomBuilder&) { image.resize(0x100000); },
       GameId::kSonic2Prototype, -1},
      {"revision 1 one byte short", 1,
       [](std::vector<uint8_t>& image, const Sonic1RomBuilder&) { image.pop_back(); },
       GameId::kSonic2Prototype, -1},
      {"revision 1, Green Hill naming another cue", 1,
       [](std::vector<uint8_t>& image, const Sonic1RomBuilder& rom) {
         image[rom.tables().levelHeaders] = rom.cueNumbers[0][1];
       },
       GameId::kSonic2Prototype, -1},
      {"revision 1, Green Hill's art broken", 1,
       [](std::vector<uint8_t>& image, const Sonic1RomBuilder& rom) {
         PutWord(image, rom.firstArtAddress[0], 0x7FFF);
       },
       GameId::kSonic2Prototype, -1},
      {"revision 1, Green Hill's chunks past the end", 1,
       [](std::vector<uint8_t>& image, const Sonic1RomBuilder& rom) {
         PutLong(image, rom.tables().levelHeaders + 8, 0x00080000);
       },
       GameId::kSonic2Prototype, -1},
      {"revision 0, Green Hill's blocks broken", 0,
       [](std::vector<uint8_t>& image, const Sonic1RomBuilder& rom) {
         image[rom.blockAddress[0]] = 0;
       },
       GameId::kSonic1, -1},
      {"revision 1's tables under revision 0's serial", 1,
       [](std::vector<uint8_t>& image, const Sonic1RomBuilder&) {
         SetRomSerial(image, "GM 00001009-00");
       },
       GameId::kSonic1, -1},
      {"revision 0's tables under revision 1's serial", 0,
       [](std::vector<uint8_t>& image, const Sonic1RomBuilder&) {
         SetRomSerial(image, "GM 00004049-01");
       },
       GameId::kSonic2Prototype, -1},
      {"Marble's art broken: only Green Hill is checked", 0,
       [](std::vector<uint8_t>& image, const Sonic1RomBuilder& rom) {
         PutWord(image, rom.firstArtAddress[2], 0x7FFF);
       },
       GameId::kSonic1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sonic1RomBuilder builder(c.revision);
    std::vector<uint8_t> image = builder.Build();
    c.change(image, builder);
    const Identification found = IdentifyBytes(image);
    EXPECT_EQ(found.identity, FileIdentity::kCartridge);
    EXPECT_EQ(found.game, c.game);
    EXPECT_EQ(found.sonic1Revision, c.sonic1Revision);
  }
}

TEST(IdentifyBytes, ThePrototypeStaysThePrototype) {
  const Identification found = IdentifyBytes(CartridgeRomBuilder(GameId::kSonic2Prototype).Build());
  EXPECT_EQ(found.game, GameId::kSonic2Prototype);
  EXPECT_EQ(found.sonic1Revision, -1);
}

TEST(IdentifyBytes, ExecutablesByMarkerAndSize) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    FileIdentity identity;
  };
  const Case cases[] = {
      {"DINOWAVE, any size", BuildExecutable(300'000, "DINOWAVE", 934),
       FileIdentity::kDinowaveExecutable},
      {"DINOWAVE in the small build", BuildExecutable(115'712, "DINOWAVE", 934),
       FileIdentity::kDinowaveExecutable},
      {"SONICCD build", BuildExecutable(115'712, "SONICCD", 100'904),
       FileIdentity::kSonicCdExecutable},
      {"SONICCD one byte off", BuildExecutable(115'712, "SONICCD", 100'905),
       FileIdentity::kUnmarkedExecutable},
      {"SONICCD in a file of another size", BuildExecutable(115'713, "SONICCD", 100'904),
       FileIdentity::kUnknownExecutable},
      {"collection", BuildExecutable(5'510'144, "Soncc3K", 5'509'138),
       FileIdentity::kCollectionExecutable},
      {"collection without its marker", BuildExecutable(5'510'144),
       FileIdentity::kUnmarkedExecutable},
      {"another program", BuildExecutable(900), FileIdentity::kUnknownExecutable},
      {"DINOWAVE cut short", BuildExecutable(940), FileIdentity::kUnknownExecutable},
      {"neither", std::vector<uint8_t>(0x400, 0x20), FileIdentity::kUnknownFile},
      {"empty", {}, FileIdentity::kUnknownFile},
      {"one byte of a header", {'G'}, FileIdentity::kUnknownFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IdentifyBytes(c.bytes).identity, c.identity);
  }
}

TEST(IdentifyBytes, AHeaderCutShortInsideTheSerialIsUnknown) {
  std::vector<uint8_t> rom = BuildRomImage(0x400, "GM 00001009-00");
  rom.resize(0x18D);
  EXPECT_EQ(IdentifyBytes(rom).identity, FileIdentity::kUnknownSerial);
}

class IdentifyGameTest : public ::testing::Test {
 protected:
  void LoadRom(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = dir.File(name);
    WriteFileBytes(path, bytes);
    files.romSlot = LoadFileIntoSlot(files, path);
    ASSERT_NE(files.romSlot, NoSlot);
  }
  // A Mega-CD disc image: only its first kilobyte is ever loaded.
  void LoadDisc() {
    std::vector<uint8_t> disc(1024, 0);
    std::copy_n("SEGADISCSYSTEM  ", 16, disc.begin());
    std::copy_n("GM MK-4407 -00", 14, disc.begin() + 0x180);
    LoadRom("sonic.iso", disc);
  }
  std::string Exe(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(dir.File("pc"));
    std::string path = dir.File("pc/" + name);
    WriteFileBytes(path, bytes);
    return path;
  }

  TempDir dir;
  LoadedFileTable files;
  GameState game;
  ScriptedPlatform platform;
};

TEST_F(IdentifyGameTest, ACartridgeSetsTheGameAndChunkSize) {
  struct Case {
    const char* serial;
    GameId game;
    uint16_t chunkSize;
  };
  for (Case c : {Case{"GM 00001009-00", GameId::kSonic1, 256},
                 Case{"GM 00004049-01", GameId::kSonic2Prototype, 128},
                 Case{"GM 00001051-02", GameId::kSonic2, 128},
                 Case{"GM MK-1563 -00", GameId::kSonic3K, 128}}) {
    SCOPED_TRACE(c.serial);
    LoadRom("rom.bin", BuildRomImage(0x8000, c.serial));
    game.sonic1Revision = 1;  // from a Sonic 1 image opened before
    IdentifyGame(files, game, platform);
    EXPECT_EQ(game.currentGame, c.game);
    EXPECT_EQ(game.chunkSize, c.chunkSize);
    EXPECT_EQ(game.sonic1Revision, -1);
    ReleaseSlot(files, files.romSlot);
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(IdentifyGameTest, ASonic1ImageKeepsItsRevision) {
  for (int revision : {0, 1}) {
    LoadRom("s1.bin", Sonic1RomBuilder(revision).Build());
    EXPECT_TRUE(IdentifyGame(files, game, platform));
    EXPECT_EQ(game.currentGame, GameId::kSonic1);
    EXPECT_EQ(game.chunkSize, 256);
    EXPECT_EQ(game.sonic1Revision, revision);
    ReleaseSlot(files, files.romSlot);
  }
}

TEST_F(IdentifyGameTest, PcExecutablesOpenedDirectly) {
  LoadRom("SCD.EXE", BuildExecutable(200'000, "DINOWAVE", 934));
  IdentifyGame(files, game, platform);
  EXPECT_EQ(game.currentGame, GameId::kSonicCd);
  EXPECT_EQ(game.chunkSize, 256);
  EXPECT_EQ(game.cdSourceVariant, 0);
  EXPECT_TRUE(std::filesystem::equivalent(game.cdDirectory, dir.path()));

  ReleaseSlot(files, files.romSlot);
  std::filesystem::create_directories(dir.File("pc"));
  LoadRom("pc/SONICCD.EXE", BuildExecutable(115'712, "SONICCD", 100'904));
  IdentifyGame(files, game, platform);
  EXPECT_EQ(game.cdSourceVariant, 1);
  EXPECT_TRUE(std::filesystem::equivalent(game.cdDirectory, dir.File("pc")));

  ReleaseSlot(files, files.romSlot);
  LoadRom("S3K.EXE", BuildExecutable(5'510'144, "Soncc3K", 5'509'138));
  IdentifyGame(files, game, platform);
  EXPECT_EQ(game.currentGame, GameId::kPcCollection);
  EXPECT_EQ(game.chunkSize, 128);
}

TEST_F(IdentifyGameTest, AnExecutableOfAKnownSizeWithoutItsMarkerSetsNothing) {
  for (std::size_t size : {std::size_t{115'712}, std::size_t{5'510'144}}) {
    SCOPED_TRACE(size);
    game.currentGame = GameId::kSonic1;
    game.chunkSize = 256;
    LoadRom("OTHER.EXE", BuildExecutable(size));
    IdentifyGame(files, game, platform);
    EXPECT_EQ(game.currentGame, GameId::kSonic1);
    EXPECT_EQ(game.chunkSize, 256);
    ReleaseSlot(files, files.romSlot);
  }
}

TEST_F(IdentifyGameTest, UnidentifiedFilesAreRefusedWithTheirMessage) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* text;
    const char* caption;
  };
  std::vector<uint8_t> unknownSerial = BuildRomImage(0x400, "GM 00001009-01");
  const Case cases[] = {
      {"serial", unknownSerial, "The ROM you have loaded cannot be identified.\n", "Invalid ROM."},
      {"program", BuildExecutable(4096), "The program you have loaded cannot be identified.\n",
       "Invalid EXE File."},
      {"file", std::vector<uint8_t>(4096, 1), "The file you have loaded cannot be identified.\n",
       "Invalid ROM."},
      {"empty file", {}, "The file you have loaded cannot be identified.\n", "Invalid ROM."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.messages.clear();
    game.currentGame = GameId::kSonic2;
    LoadRom("x.bin", c.bytes);
    EXPECT_FALSE(IdentifyGame(files, game, platform));
    EXPECT_EQ(game.currentGame, GameId::kSonic2);  // the caller decides what happens next
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, c.text);
    EXPECT_EQ(platform.messages[0].caption, c.caption);
    ReleaseSlot(files, files.romSlot);
  }
}

TEST_F(IdentifyGameTest, ADiscImageLocatesTheDinowaveExecutable) {
  LoadDisc();
  std::string imagePath = files.loadedFiles[files.romSlot].path;
  std::vector<uint8_t> exe = BuildExecutable(150'000, "DINOWAVE", 934);
  platform.dialogAnswers.push_back(FileDialogResult{Exe("SONICCD.EXE", exe), 1});
  IdentifyGame(files, game, platform);
  EXPECT_EQ(game.currentGame, GameId::kSonicCd);
  EXPECT_EQ(game.chunkSize, 256);
  EXPECT_EQ(game.cdSourceVariant, 2);
  EXPECT_EQ(game.cdImagePath, imagePath);
  EXPECT_TRUE(std::filesystem::equivalent(game.cdDirectory, dir.File("pc")));
  ASSERT_NE(files.Slot(files.romSlot), nullptr);
  EXPECT_EQ(files.loadedFiles[files.romSlot].data, exe);
  EXPECT_EQ(files.loadedFileCount(), 1);  // the disc image's slot was released and reused
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].title, "Please locate SonicCD.EXE for the PC version");
}

TEST_F(IdentifyGameTest, ADiscImageRejectsOtherExecutablesUntilAValidOne) {
  LoadDisc();
  platform.dialogAnswers.push_back(FileDialogResult{Exe("NOTEPAD.EXE", BuildExecutable(9000)), 1});
  platform.dialogAnswers.push_back(
      FileDialogResult{Exe("SONICCD.EXE", BuildExecutable(115'712, "SONICCD", 100'904)), 1});
  IdentifyGame(files, game, platform);
  EXPECT_EQ(game.cdSourceVariant, 3);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            "The file you have loaded cannot be identified.\nPlease select a valid Sonic CD for "
            "PC executable");
  EXPECT_EQ(platform.messages[0].caption, "Invalid File.");
  EXPECT_EQ(platform.dialogs.size(), 2u);
  EXPECT_EQ(files.loadedFileCount(), 1);
}

TEST_F(IdentifyGameTest, ADiscImageWithAnUnmarkedSmallExecutableStopsAsSonicCd) {
  LoadDisc();
  platform.dialogAnswers.push_back(FileDialogResult{Exe("X.EXE", BuildExecutable(115'712)), 1});
  IdentifyGame(files, game, platform);
  EXPECT_EQ(game.currentGame, GameId::kSonicCd);
  EXPECT_EQ(game.cdSourceVariant, 2);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(IdentifyGameTest, AnsweringThatTheExecutableWasLocatedLoadsNothing) {
  // An earlier opening located the "SONICCD" build.
  game.cdSourceVariant = 1;
  game.cdDirectory = "/games/scd";
  LoadDisc();
  platform.dialogAnswers.push_back(std::nullopt);
  platform.messageAnswers.push_back(MessageResult::kNo);
  platform.dialogAnswers.push_back(std::nullopt);
  platform.messageAnswers.push_back(MessageResult::kYes);
  IdentifyGame(files, game, platform);
  EXPECT_EQ(files.romSlot, NoSlot);
  EXPECT_EQ(game.currentGame, GameId::kSonicCd);
  EXPECT_EQ(game.cdSourceVariant, 3);
  EXPECT_EQ(game.cdDirectory, "/games/scd");
  EXPECT_EQ(platform.dialogs.size(), 2u);
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0].text,
            "You must locate SonicCD for PC because certain data cannot currently be loaded from "
            "a SegaCD image.\nHas SonicCD for PC been located this session?");
  EXPECT_EQ(platform.messages[0].caption, "File Load Error");
  EXPECT_EQ(platform.messages[0].buttons, MessageButtons::kYesNoCancel);
}

TEST_F(IdentifyGameTest, GivingUpOnTheExecutableIsAFailedIdentification) {
  LoadDisc();
  platform.messageAnswers.push_back(MessageResult::kCancel);
  EXPECT_FALSE(IdentifyGame(files, game, platform));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].caption, "File Load Error");
}

TEST_F(IdentifyGameTest, AnExecutableThatCannotBeLoadedIsRefusedAndAskedForAgain) {
  LoadDisc();
  platform.dialogAnswers.push_back(FileDialogResult{dir.File("gone.exe"), 1});
  platform.dialogAnswers.push_back(std::nullopt);
  platform.messageAnswers.push_back(MessageResult::kOk);  // the refusal
  platform.messageAnswers.push_back(MessageResult::kCancel);
  EXPECT_FALSE(IdentifyGame(files, game, platform));
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0].text, "An error was encountered loading " + dir.File("gone.exe") +
                                           "\nNo such file or directory");
  EXPECT_EQ(platform.messages[0].caption, "File Error");
  EXPECT_EQ(platform.dialogs.size(), 2u);
}

// A file longer than any cartridge is refused with its size, not named after its first
// kilobyte; a Mega-CD disc image, as long as it is, is still read by that kilobyte.
TEST_F(IdentifyGameTest, AFileTooLargeForACartridgeIsRefusedButADiscIsNot) {
  constexpr std::size_t kEightMegabytes = 8 * 1024 * 1024;
  LoadRom("big.bin", BuildRomImage(kEightMegabytes, "GM 00001009-00"));
  EXPECT_FALSE(IdentifyGame(files, game, platform));
  EXPECT_EQ(game.currentGame, GameId::kNoGame);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            dir.File("big.bin") +
                " is too large for a cartridge image (8,388,608 bytes; at most 6,792,576).");
  ReleaseSlot(files, files.romSlot);
  platform.messages.clear();

  std::vector<uint8_t> disc(kEightMegabytes, 0);
  std::copy_n("SEGADISCSYSTEM  ", 16, disc.begin());
  std::copy_n("GM MK-4407 -00", 14, disc.begin() + 0x180);
  LoadRom("big.iso", disc);
  platform.messageAnswers.push_back(MessageResult::kCancel);  // no executable located
  EXPECT_FALSE(IdentifyGame(files, game, platform));
  EXPECT_EQ(game.currentGame, GameId::kSonicCd);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].caption, "File Load Error");
}

}  // namespace
}  // namespace tesselor::testing
