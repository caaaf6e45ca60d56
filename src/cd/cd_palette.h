// A Sonic CD level's four palette lines, 64 colours, line after line.
//   PC level file: 4 bytes per colour, red, green, blue (8 bits each) and an unused byte
//   Mega-CD level module: one Mega Drive colour word per colour, big-endian
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cd/cd_context.h"
#include "common/screen_palette.h"

namespace tesselor {

constexpr int kCdPaletteColours = 64;
constexpr std::size_t kCdPcColourBytes = 4;
constexpr std::size_t kCdModuleColourBytes = 2;

enum class CdPaletteFormat : uint8_t { kPcFile, kModule };

// Cores: false, changing nothing, when the 64 colours at `offset` do not lie inside `bytes`.
bool DecodeCdPalette(std::span<const uint8_t> bytes, uint32_t offset, CdPaletteFormat format,
                     ScreenPalette& palette);
// The PC file's unused fourth bytes keep their values.
bool EncodeCdPalette(const ScreenPalette& palette, CdPaletteFormat format, uint32_t offset,
                     std::span<uint8_t> bytes);

void ReadCdPalette(CdContext& context, const CdLevel& level);
void WriteCdPalette(CdContext& context, const CdLevel& level);

}  // namespace tesselor
