// The state the level writers work on, fresh for each test: the readers' fixture with the
// writers' context over the same buffers, recording the notices the writers draw.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/write_context.h"
#include "reader_fixture.h"

namespace tesselor::testing {

struct WriterFixture : ReaderFixture {
  std::vector<std::string> notices;
  WriteContext write{context, [this](std::string_view text) { notices.emplace_back(text); }};

  std::vector<uint8_t>& Rom() { return files.loadedFiles[files.romSlot].data; }
  std::vector<uint8_t>& State() { return files.loadedFiles[files.saveStateSlot].data; }
};

}  // namespace tesselor::testing
