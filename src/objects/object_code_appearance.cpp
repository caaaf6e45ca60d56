#include "objects/object_code_appearance.h"

#include <algorithm>

#include "common/bytes.h"

namespace tesselor {
namespace {

// The object loop: add.w d0,d0 (D040) twice, movea.l d8(pc,d0.w),a1 (227B, extension word
// 00 d8), jsr (a1) (4E91).
constexpr uint8_t kLoopHead[] = {0xD0, 0x40, 0xD0, 0x40, 0x22, 0x7B, 0x00};
constexpr uint8_t kLoopTail[] = {0x4E, 0x91};
constexpr std::size_t kLoopBytes = sizeof(kLoopHead) + 1 + sizeof(kLoopTail);
constexpr std::size_t kLoopExtension = 6;  // where the movea's extension word is
// The table is read at (id x 4) - 4 from it: the displacement names table - 4.
constexpr uint32_t kIdScale = 4;

// An object's routine dispatch: moveq #0,d0 (7000); move.b d16(a0),d0 (1028 d16);
// move.w d8(pc,d0.w),d1 (323B 00 d8); jmp d8(pc,d1.w) (4EFB 10 d8).
constexpr std::size_t kDispatchBytes = 14;
constexpr std::size_t kDispatchIndexExtension = 8;

// Instructions that end the scan: rts, rte, every jmp and bra, and every conditional branch
// (Bcc, 62xx-6Fxx), past which what the routine sets may depend on the subtype or the state.
// Calls (bsr, jsr) return and do not end it.
constexpr uint16_t kRts = 0x4E75, kRte = 0x4E73;
bool EndsRoutine(uint16_t word) {
  const bool branch = (word & 0xF000) == 0x6000 && (word & 0xFF00) != 0x6100;
  return word == kRts || word == kRte || (word & 0xFFC0) == 0x4EC0 || branch;
}

// move.b #imm,d16(a0) (117C), move.w #imm,d16(a0) (317C), move.l #imm,d16(a0) (217C). The
// same moves to any address register are stepped over whole, so that their immediates are not
// read as instructions.
constexpr uint16_t kMoveByte = 0x117C, kMoveWord = 0x317C, kMoveLong = 0x217C;
constexpr uint16_t kAnyAddressRegister = 0xF1FF;
uint32_t ImmediateMoveBytes(uint16_t op) {
  switch (op & kAnyAddressRegister) {
    case kMoveByte:
    case kMoveWord:
      return 6;
    case kMoveLong:
      return 8;
    default:
      return 0;
  }
}

// The vectors and the cartridge header fill the first 0x200 bytes: no code starts there.
constexpr uint32_t kFirstCodeAddress = 0x200;

int32_t Signed8(uint8_t value) {
  return static_cast<int8_t>(value);
}

bool EvenInRom(std::span<const uint8_t> rom, uint64_t address) {
  return address % 2 == 0 && address < rom.size();
}

// The routine an object's code starts with: its first routine through the dispatch, else the
// code itself.
uint32_t FirstRoutine(std::span<const uint8_t> rom, uint32_t code) {
  if (!InBounds(rom.size(), code, kDispatchBytes)) return code;
  const uint8_t* p = &rom[code];
  const bool dispatch = Read16BE(p) == 0x7000 && Read16BE(p + 2) == 0x1028 &&
                        Read16BE(p + 6) == 0x323B && p[8] == 0x00 && Read16BE(p + 10) == 0x4EFB &&
                        p[12] == 0x10;
  if (!dispatch) return code;
  const int64_t index = int64_t{code} + kDispatchIndexExtension + Signed8(p[9]);
  if (index < 0 || !InBounds(rom.size(), uint64_t(index), 2)) return code;
  const int64_t first = index + static_cast<int16_t>(Read16BE(&rom[uint64_t(index)]));
  return first >= 0 && EvenInRom(rom, uint64_t(first)) ? uint32_t(first) : code;
}

// lea abs.l,a1 (43F9 address) and lea d16(pc),a1 (43FA d16): where a data block may be named.
constexpr uint16_t kLeaAbsA1 = 0x43F9, kLeaPcA1 = 0x43FA;
// Calls and jumps to a routine: bsr.w, bra.w (d16 from the word after the opcode); jsr and
// jmp abs.l or d16(pc).
constexpr uint16_t kBsrW = 0x6100, kBraW = 0x6000, kJsrAbs = 0x4EB9, kJsrPc = 0x4EBA,
                   kJmpAbs = 0x4EF9, kJmpPc = 0x4EFA;
// The copy of a data block begins move.l (a1)+,d16(a0) (2159) to the mappings, then
// move.w (a1)+,d16(a0) (3159) to the pattern word.
constexpr uint16_t kCopyLong = 0x2159, kCopyWord = 0x3159;

// Where a call or jump at `at` goes, or false for any other instruction and targets that are
// not code in the image.
bool CallTarget(std::span<const uint8_t> rom, uint64_t at, uint64_t end, uint32_t& target) {
  const uint16_t op = Read16BE(&rom[at]);
  int64_t to = -1;
  if ((op == kBsrW || op == kBraW || op == kJsrPc || op == kJmpPc) && at + 4 <= end) {
    to = int64_t(at) + 2 + static_cast<int16_t>(Read16BE(&rom[at + 2]));
  } else if ((op == kJsrAbs || op == kJmpAbs) && at + 6 <= end) {
    to = Read32BE(&rom[at + 2]);
  }
  if (to < 0 || !EvenInRom(rom, uint64_t(to))) return false;
  target = uint32_t(to);
  return true;
}

bool CopiesDataBlock(std::span<const uint8_t> rom, const ObjectCodeGame& game, uint32_t at) {
  if (!InBounds(rom.size(), at, 8)) return false;
  return Read16BE(&rom[at]) == kCopyLong && Read16BE(&rom[at + 2]) == game.mappingsField &&
         Read16BE(&rom[at + 4]) == kCopyWord && Read16BE(&rom[at + 6]) == game.patternField;
}

// A data block named in a1 and copied by the routine at the call: its mappings long and its
// pattern word. False when the block does not lie in the image.
bool ReadDataBlock(std::span<const uint8_t> rom, uint32_t block, ObjectAppearance& found) {
  if (!InBounds(rom.size(), block, 6)) return false;
  const uint32_t mappings = Read32BE(&rom[block]);
  if (!EvenInRom(rom, mappings)) return false;
  found.mappings = mappings;
  found.patternWord = Read16BE(&rom[block + 4]);
  return true;
}

// Reads the three immediate moves into the fields, the first of each, until the routine ends.
void ScanRoutine(std::span<const uint8_t> rom, const ObjectCodeGame& game, uint32_t start,
                 ObjectAppearance& found) {
  bool mappingsSet = false, patternSet = false;
  int64_t block = -1;  // the data block a1 names, once a lea set it
  const uint64_t end = std::min<uint64_t>(rom.size(), uint64_t{start} + kObjectScanBytes);
  for (uint64_t at = start; at + 2 <= end;) {
    const uint16_t op = Read16BE(&rom[at]);
    uint32_t target = 0;
    if (block >= 0 && !mappingsSet && !patternSet && CallTarget(rom, at, end, target) &&
        CopiesDataBlock(rom, game, target)) {
      if (ReadDataBlock(rom, uint32_t(block), found)) {
        found.source = AppearanceSource::kDataBlock;
        mappingsSet = patternSet = true;
      }
      block = -1;
    }
    if ((op == kLeaAbsA1 && at + 6 <= end) || (op == kLeaPcA1 && at + 4 <= end)) {
      block = op == kLeaAbsA1 ? int64_t{Read32BE(&rom[at + 2])}
                              : int64_t(at) + 2 + static_cast<int16_t>(Read16BE(&rom[at + 2]));
      at += op == kLeaAbsA1 ? 6 : 4;
      continue;
    }
    if (EndsRoutine(op)) break;
    const uint32_t length = ImmediateMoveBytes(op);
    if (length == 0) {
      at += 2;
      continue;
    }
    if (at + length > end) break;
    const uint16_t field = Read16BE(&rom[at + length - 2]);
    if (op == kMoveLong && field == game.mappingsField && !mappingsSet) {
      const uint32_t mappings = Read32BE(&rom[at + 2]);
      if (!EvenInRom(rom, mappings)) break;  // not mappings the game could draw
      found.mappings = mappings;
      mappingsSet = true;
    } else if (op == kMoveWord && field == game.patternField && !patternSet) {
      found.patternWord = Read16BE(&rom[at + 2]);
      patternSet = true;
    } else if (op == kMoveByte && field == game.frameField && rom[at + 2] == 0 && !found.frameSet) {
      found.frame = rom[at + 3];
      found.frameSet = true;
    }
    at += length;
  }
  if (found.source == AppearanceSource::kDataBlock) return;
  if (mappingsSet && patternSet) {
    found.source = AppearanceSource::kInstructions;
  } else {
    found.frameSet = false;
    found.frame = 0;
  }
}

}  // namespace

bool FindObjectCodeTable(std::span<const uint8_t> rom, uint32_t& table) {
  bool any = false;
  uint32_t named = 0;
  for (std::size_t at = 0; at + kLoopBytes <= rom.size(); at += 2) {
    if (!std::equal(std::begin(kLoopHead), std::end(kLoopHead), rom.begin() + at) ||
        !std::equal(std::begin(kLoopTail), std::end(kLoopTail),
                    rom.begin() + at + sizeof(kLoopHead) + 1)) {
      continue;
    }
    const int64_t here = int64_t(at) + kLoopExtension + Signed8(rom[at + sizeof(kLoopHead)]);
    const int64_t start = here + kIdScale;
    if (start < 0 || uint64_t(start) >= rom.size()) return false;
    if (any && named != uint32_t(start)) return false;
    named = uint32_t(start);
    any = true;
  }
  if (any) table = named;
  return any;
}

ObjectAppearance FindObjectAppearance(std::span<const uint8_t> rom, const ObjectCodeGame& game,
                                      uint32_t table, int id) {
  ObjectAppearance found;
  if (id < 1 || id >= kObjectIds) return found;
  const uint64_t entry = uint64_t{table} + uint64_t(id - 1) * kIdScale;
  if (!InBounds(rom.size(), entry, 4)) return found;
  const uint32_t code = Read32BE(&rom[entry]);
  if (code < kFirstCodeAddress || !EvenInRom(rom, code)) return found;
  found.code = FirstRoutine(rom, code);
  ScanRoutine(rom, game, found.code, found);
  return found;
}

ObjectAppearances FindObjectAppearances(std::span<const uint8_t> rom, const ObjectCodeGame& game) {
  ObjectAppearances all;
  all.tableFound = FindObjectCodeTable(rom, all.table);
  if (!all.tableFound) return all;
  for (int id = 1; id < kObjectIds; ++id) {
    all.byId[id] = FindObjectAppearance(rom, game, all.table, id);
  }
  return all;
}

std::string_view AppearanceSourceName(AppearanceSource source) {
  switch (source) {
    case AppearanceSource::kInstructions:
      return "instructions";
    case AppearanceSource::kDataBlock:
      return "data block";
    case AppearanceSource::kNotFound:
      break;
  }
  return "not found";
}

}  // namespace tesselor
