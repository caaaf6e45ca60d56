#include "app/status_fields.h"

#include "app/unsaved_changes.h"
#include "common/game_description.h"

namespace tesselor {
namespace {

constexpr const char* kSeparator = " | ";

std::string EditorName(const ViewState& view) {
  const char* plane = view.currentPlane == 0 ? "plane A" : "plane B";
  switch (view.editorMode) {
    case kObjectEditor:
      return "Object editor";
    case kObjectChooser:
      return "Object type chooser";
    case kTileEditor:
      return "Tile editor";
    case kLevelEditor:
      return std::string("Level editor, ") + plane;
    default:
      return "";
  }
}

bool ShowsLevel(const ViewState& view) {
  return view.editorMode == kObjectEditor || view.editorMode == kLevelEditor;
}

std::string Position(const Program& program) {
  const ViewState& view = program.view;
  if (view.mouseX < 0 || view.mouseY < 0 || view.mouseX >= kScreenWidth ||
      view.mouseY >= kScreenHeight)
    return "";
  const int32_t x = view.scrollX + view.mouseX;
  const int32_t y = view.scrollY + view.mouseY;
  std::string text = "x " + std::to_string(x) + " y " + std::to_string(y);
  if (const int32_t chunk = program.game.chunkSize; chunk > 0)
    text += std::string(kSeparator) + "chunk " + std::to_string(x / chunk) + ", " +
            std::to_string(y / chunk);
  return text;
}

}  // namespace

std::string StatusFieldsText(const Program& program) {
  const GameDescription* game = FindGameDescription(program.game.currentGame);
  if (game == nullptr) return "";
  std::string text(game->name);
  if (const std::string level = CurrentLevelName(program); !level.empty())
    text += kSeparator + level;
  if (const std::string editor = EditorName(program.view); !editor.empty())
    text += kSeparator + editor;
  if (ShowsLevel(program.view)) {
    if (const std::string where = Position(program); !where.empty()) text += kSeparator + where;
  }
  return text;
}

void ShowStatusFields(Program& program, platform::Platform& platform) {
  std::string text = StatusFieldsText(program);
  if (text == program.statusFieldsShown) return;
  platform.SetStatusFields(text);
  program.statusFieldsShown = std::move(text);
}

}  // namespace tesselor
