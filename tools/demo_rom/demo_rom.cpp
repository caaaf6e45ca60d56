#include "demo_rom/demo_rom.h"

#include <memory>
#include <stdexcept>

#include "demo_rom/demo_zone.h"
#include "files/header_checksum.h"
#include "level/fill_sonic2_cache.h"
#include "level/write_sonic2_level_data.h"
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
  // The level set laid out as the editor lays it out when a stream that grew has no other
  // place: the layouts' table at the end of the image, the streams after it.
  auto cache = std::make_unique<Sonic2Cache>();
  if (ReadFault fault = FillSonic2CacheFromRom(image, *cache); !fault.empty()) {
    throw std::runtime_error(fault);
  }
  if (WriteFault fault = RebuildSonic2LevelDataIn(image, *cache); !fault.empty()) {
    throw std::runtime_error(fault);
  }
  FixHeaderChecksum(image);
  return image;
}

}  // namespace tesselor::demo
