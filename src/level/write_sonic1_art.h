// Sonic 1's patterns, blocks and chunks written from the level buffers back into a recognised
// cartridge image (level/write_sonic1_streams.h), the reverse of level/read_rom_sonic1.h. A
// refusal says why and leaves the image as it was; when a rewritten stream is used by other
// zones too, the write says so.
#pragma once

#include "files/sonic1_rom.h"
#include "level/write_context.h"

namespace tesselor {

WriteFault WriteRomPatternsS1(WriteContext& context, const Sonic1Revision& revision, int zone);
// Why WriteRomPatternsS1 would refuse the patterns (the image's own faults, a changed pattern no
// cue unpacks), found before anything is written so that a level is written whole or not at all.
WriteFault CheckRomPatternsS1(const WriteContext& context, const Sonic1Revision& revision,
                              int zone);
WriteFault WriteRomBlocksS1(WriteContext& context, const Sonic1Revision& revision, int zone);
WriteFault WriteRomChunksS1(WriteContext& context, const Sonic1Revision& revision, int zone);

}  // namespace tesselor
