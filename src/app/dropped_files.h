// Files dropped onto the window: a ROM image, or a ROM image and a save-state, in either order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/opening_sequence.h"

namespace tesselor {

// Genecyst (".gs0"-".gs9", ".gsx") and KGEN (".ks?") save-states go by their extension, as in
// the save-state dialog; the first other file is the ROM. nullopt without a ROM image or with
// more than one file of a kind.
std::optional<OpeningPaths> DroppedOpeningPaths(const std::vector<std::string>& paths);

inline constexpr const char* kDropRefusal =
    "Drop a ROM image, or a ROM image together with its save-state (.gs? or .ks?).";

}  // namespace tesselor
