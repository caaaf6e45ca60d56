// Writes the demonstration ROM.
//   make_demo_rom OUTPUT
#include <cstdio>
#include <exception>
#include <vector>

#include "demo_rom/demo_rom.h"
#include "common/atomic_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_rom OUTPUT\n");
    return 2;
  }
  try {
    const std::vector<uint8_t> image = tesselor::demo::BuildDemoRom();
    const tesselor::WriteOutcome written = tesselor::WriteFileAtomically(argv[1], image);
    if (!written.ok) {
      std::fprintf(stderr, "make_demo_rom: %s\n", written.error.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_demo_rom: %s\n", e.what());
    return 1;
  }
  return 0;
}
