// The compression libraries the Sonic 1 exports call: kens/kosinski.so, kens/enigma.so and
// kens/nemesis.so, loaded at start-up and looked up by entry-point name. A
// library or entry point that is not there stays null; callers test before calling.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "compressors/kens_entry_points.h"

namespace tesselor {

// Closes a loaded library.
struct SharedLibraryCloser {
  void operator()(void* handle) const;
};
using SharedLibrary = std::unique_ptr<void, SharedLibraryCloser>;

struct CompressionLibraries {
  KensCompressFunction* kosinskiComp = nullptr;
  KensFileFunction* kosinskiDecomp = nullptr;
  KensCompressFunction* kosinskiCompEx = nullptr;
  KensCompressFunction* enigmaComp = nullptr;
  KensFileFunction* enigmaDecomp = nullptr;
  KensFileFunction* nemesisComp = nullptr;
  KensFileFunction* nemesisDecomp = nullptr;
  // The loaded libraries; the entry points above live as long as these.
  std::vector<SharedLibrary> loaded;
};

// Loads each library from "kens/<name>.so" under `startupDirectory` (the current directory when
// empty), or failing that under `executableDirectory`, and looks its entry points up. Success is
// not required: whatever is missing stays null.
CompressionLibraries LoadCompressionLibraries(const std::filesystem::path& executableDirectory,
                                              const std::filesystem::path& startupDirectory = {});

}  // namespace tesselor
