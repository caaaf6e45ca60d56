// The Edit menu: Undo and Redo of the editors' history, each named after the step it would act
// on ("&Undo paint 12 cells") and grayed when there is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// "&Undo\tCtrl+Z" with no step, "&Undo paint 12 cells\tCtrl+Z" with one.
std::string EditItemLabel(std::string_view bare, const std::optional<std::string>& step);

// Brings the two items in line with the history; tells the platform only when they changed.
void RefreshEditMenu(Program& program, platform::Platform& platform);

// The menu commands.
void UndoEdit(Program& program, platform::Platform& platform);
void RedoEdit(Program& program, platform::Platform& platform);

}  // namespace tesselor
