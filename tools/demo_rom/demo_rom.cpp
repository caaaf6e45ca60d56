#include "demo_rom/demo_rom.h"

#include "demo_rom/demo_zone.h"
#include "files/header_checksum.h"
#include "support/game_rom_sonic2.h"

namespace tesselor::demo {

std::vector<uint8_t> BuildDemoRom() {
  testing::Sonic2RomBuilder rom;
  rom.serial = kDemoRomSerial;
  rom.CharacterPalette() = DemoCharacterPalette();
  for (int zone = 0; zone < testing::Sonic2RomBuilder::kZones; ++zone) {
    DemoZone made = MakeDemoZone(zone);
    testing::Sonic2ZoneData& data = rom.Zone(zone);
    data.patterns = std::move(made.patterns);
    data.blocks = std::move(made.blocks);
    data.chunks = std::move(made.chunks);
    // The level's own palette: index zone + 4.
    rom.Palette(zone + 4) = made.palette;
    for (int act = 0; act < 2; ++act) {
      data.layouts[act] = std::move(made.acts[act].layout);
      rom.Level(zone, act) = std::move(made.acts[act].level);
      if (zone == testing::Sonic2RomBuilder::kBumperZone) rom.Bumpers(act) = made.bumpers[act];
    }
  }
  std::vector<uint8_t> image = rom.Build();
  FixHeaderChecksum(image);
  return image;
}

}  // namespace tesselor::demo
