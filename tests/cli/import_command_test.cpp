#include <algorithm>

#include "cli_fixture.h"
#include "common/bytes.h"
#include "compressors/enigma.h"
#include "compressors/kosinski.h"
#include "compressors/nemesis.h"
#include "support/game_rom_sonic1.h"
#include "support/save_state_builder.h"

namespace tesselor::testing {
namespace {

using ::testing::HasSubstr;

uint32_t Long(const std::vector<uint8_t>& rom, uint32_t at) {
  return Read32BE(&rom.at(at));
}

void PutWordIn(std::vector<uint8_t>& bytes, std::size_t at, uint16_t word) {
  bytes.at(at) = static_cast<uint8_t>(word >> 8);
  bytes.at(at + 1) = static_cast<uint8_t>(word);
}

std::vector<uint8_t> WordBytes(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> bytes(words.size() * 2);
  for (std::size_t i = 0; i < words.size(); ++i) PutWordIn(bytes, i * 2, words[i]);
  return bytes;
}

// A byte range [from, to) an import may change.
struct Range {
  uint32_t from, to;
};

// The image's bytes outside `allowed` and the header checksum, as a count of those that differ.
std::size_t ChangedOutside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                           std::vector<Range> allowed) {
  // The checksum, and the address range the save writes into the header (the made-up image
  // leaves it blank; a cartridge holds 0 and its last address there already).
  allowed.push_back({0x18E, 0x190});
  allowed.push_back({0x1A0, 0x1A8});
  std::size_t changed = after.size() < before.size() ? before.size() - after.size() : 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool may = std::any_of(allowed.begin(), allowed.end(),
                                 [i](const Range& r) { return i >= r.from && i < r.to; });
    if (!may && (i >= before.size() || before[i] != after[i])) ++changed;
  }
  return changed;
}

// The packed length of the stream at `at`, its unpacked bytes in `out`.
template <typename Decode>
uint32_t Unpack(const std::vector<uint8_t>& rom, uint32_t at, Decode decode,
                std::vector<uint8_t>& out) {
  out.clear();
  const compressors::CodecResult result = decode(std::span(rom).subspan(at), 0x10000, out);
  EXPECT_EQ(result.status, compressors::CodecStatus::kOk);
  return static_cast<uint32_t>(result.consumed);
}

// Green Hill's tiles, blocks and chunks edited in the exported files reach the ROM file as the
// game stores them, and no other byte of the file changes but the checksum and the pointers of
// the streams that moved.
TEST(ImportCommand, Sonic1TilesBlocksAndChunksReachTheRomFile) {
  for (int revision : {0, 1}) {
    SCOPED_TRACE(revision);
    TempDir dir;
    Sonic1RomBuilder rom(revision);
    // Palettes where the level reads them, so that writing the palette back changes nothing.
    for (int index = 0; index < 24; ++index)
      rom.Cartridge().Palette(index) = MakeRomPalette(0x00, 4, static_cast<uint16_t>(index));
    const std::vector<uint8_t> original = rom.Build();
    const std::string path = dir.File("s1.bin");
    const std::string folder = dir.File("level");
    WriteFileBytes(path, original);
    ASSERT_EQ(RunCli({"export", path, "--level", "0:1", "-o", folder}).code, 0);

    std::vector<uint8_t> patterns = ReadFileBytes(folder + "/patterns.bin");
    std::vector<uint8_t> blocks = ReadFileBytes(folder + "/blocks.bin");
    std::vector<uint8_t> chunks = ReadFileBytes(folder + "/chunks.bin");
    std::vector<uint8_t> art = rom.Zone(0).firstCue[0].patterns;  // patterns 0-4
    patterns[2 * 32 + 5] ^= 0x3C;
    art[2 * 32 + 5] ^= 0x3C;
    std::vector<uint16_t> blockWords = rom.Zone(0).blockWords;
    blockWords[3 * 4 + 1] = 0x1234;
    PutWordIn(blocks, (3 * 4 + 1) * 2, 0x1234);
    std::vector<uint16_t> chunkWords = rom.Zone(0).chunkWords;
    chunkWords[256 + 7] = 0x0123;
    PutWordIn(chunks, (256 + 7) * 2, 0x0123);
    WriteFileBytes(folder + "/patterns.bin", patterns);
    WriteFileBytes(folder + "/blocks.bin", blocks);
    WriteFileBytes(folder + "/chunks.bin", chunks);

    const CliRun run = RunCli({"import", path, "--level", "0:1", folder});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<uint8_t> saved = ReadFileBytes(path);
    const uint32_t header = rom.tables().levelHeaders;
    const uint32_t cue = rom.cueListAddress[0][0] + 2;
    std::vector<uint8_t> unpacked;
    const uint32_t artAt = Long(saved, cue);
    const uint32_t artLength = Unpack(saved, artAt, compressors::DecodeNemesis, unpacked);
    EXPECT_EQ(unpacked, art);
    const uint32_t blocksAt = Long(saved, header + 4) & 0xFFFFFF;
    const uint32_t blocksLength = Unpack(saved, blocksAt, compressors::DecodeEnigma, unpacked);
    EXPECT_EQ(unpacked, WordBytes(blockWords));
    const uint32_t chunksAt = Long(saved, header + 8);
    const uint32_t chunksLength = Unpack(saved, chunksAt, compressors::DecodeKosinski, unpacked);
    EXPECT_EQ(unpacked, WordBytes(chunkWords));
    EXPECT_EQ(ChangedOutside(original, saved,
                             {{artAt, artAt + artLength},
                              {blocksAt, blocksAt + blocksLength},
                              {chunksAt, chunksAt + chunksLength},
                              {header, header + 12},
                              {cue, cue + 4}}),
              0u);

    // Read back from the saved file, the level has the edits.
    const std::string again = dir.File("again");
    ASSERT_EQ(RunCli({"export", path, "--level", "0:1", "-o", again}).code, 0);
    EXPECT_EQ(ReadFileBytes(again + "/patterns.bin"), patterns);
    EXPECT_EQ(ReadFileBytes(again + "/blocks.bin"), blocks);
    EXPECT_EQ(ReadFileBytes(again + "/chunks.bin"), chunks);
  }
}

// A Sonic 1 image that is not recognised keeps its blocks in the save-state only: an import
// that changed them fails, says so and leaves the file as it was.
// A Sonic 1 image the editor does not recognise keeps its blocks only in the save-state: with
// --state the change goes into the state, and the ROM, which cannot take it, is left alone.
TEST(ImportCommand, AChangeTheRomCannotTakeGoesIntoTheState) {
  TempDir dir;
  const std::vector<uint8_t> original = CartridgeRomBuilder(GameId::kSonic1).Build();
  const std::string path = dir.File("s1.bin");
  const std::string state = dir.File("s1.gs0");
  const std::string folder = dir.File("level");
  WriteFileBytes(path, original);
  const std::vector<uint8_t> stateBytes = SaveStateBuilder().SetZoneAct(0, 0).Build();
  WriteFileBytes(state, stateBytes);
  ASSERT_EQ(RunCli({"export", path, "--state", state, "--level", "0:1", "-o", folder}).code, 0);
  std::vector<uint8_t> blocks = ReadFileBytes(folder + "/blocks.bin");
  blocks[9] ^= 0x01;
  WriteFileBytes(folder + "/blocks.bin", blocks);

  const CliRun run = RunCli({"import", path, "--state", state, "--level", "0:1", folder});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(path), original);
  // Block 1's second word (bytes 8-9 of the blocks) lives in the state's block table at 0xD478.
  std::vector<uint8_t> expected = stateBytes;
  expected[0xD478 + 9] ^= 0x01;
  EXPECT_EQ(ReadFileBytes(state), expected);
}

}  // namespace
}  // namespace tesselor::testing
