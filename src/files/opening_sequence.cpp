#include "files/opening_sequence.h"

#include "files/file_dialogs.h"
#include "files/game_identification.h"
#include "files/game_table.h"
#include "files/rom_container.h"
#include "files/save_state.h"
#include "files/save_state_layout.h"

namespace tesselor {
namespace {

using platform::MessageButtons;
using platform::MessageResult;

// The editors' frames do not run while a game is being opened.
class LoadInProgress {
 public:
  explicit LoadInProgress(ViewState& view) : view_(view) { view_.loadInProgress = 1; }
  ~LoadInProgress() { view_.loadInProgress = 0; }
  LoadInProgress(const LoadInProgress&) = delete;
  LoadInProgress& operator=(const LoadInProgress&) = delete;

 private:
  ViewState& view_;
};

// Puts the chosen path in `fileNameBuffer`: the preset one the first time, else the dialog's.
bool ChooseFile(LoadedFileTable& files, platform::Platform& platform, const FileDialogKind& kind,
                std::string& preset) {
  if (!preset.empty()) {
    files.fileNameBuffer = std::move(preset);
    preset.clear();
    return true;
  }
  files.fileNameBuffer.clear();
  return OpenFileDialog(files, platform, kind, false);
}

bool ChooseRom(Opening& opening, std::string& preset) {
  while (!ChooseFile(opening.files, opening.platform, kRomOpenDialog, preset)) {
    MessageResult answer = opening.platform.ShowMessage(
        {"Please select A ROM file to edit.\nClick OK to continue or Cancel to cancel operation.",
         "File Load Error", MessageButtons::kOkCancel});
    if (answer == MessageResult::kCancel) return false;
  }
  return true;
}

void LoadRom(Opening& opening) {
  LoadedFileTable& files = opening.files;
  if (files.romSlot != NoSlot) ReleaseSlot(files, files.romSlot);
  files.romSlot = LoadFileIntoSlot(files, files.fileNameBuffer);
  if (files.romSlot == NoSlot) EndOnUnreadableFile(opening.platform, files.fileNameBuffer);
  LoadedFile& rom = files.loadedFiles[files.romSlot];
  if (!ConvertRomToBinary(rom, opening.platform)) EndOnUnreadableFile(opening.platform, rom.path);
}

int FinishOpening(Opening& opening, int32_t previousGame) {
  if (opening.hooks.setUpForGame) opening.hooks.setUpForGame(previousGame);
  if (opening.hooks.readFirstLevel) opening.hooks.readFirstLevel();
  return 1;
}

enum class StateChoice { kLoaded, kKeepLoaded, kGiveUp };

StateChoice ChooseSaveState(Opening& opening, std::string& preset) {
  for (;;) {
    if (!ChooseFile(opening.files, opening.platform, kSaveStateOpenDialog, preset)) {
      MessageResult answer = opening.platform.ShowMessage(
          {"You must use a Save-State created from the game you wish to edit.\nIs a valid "
           "save-state already loaded?",
           "File Load Error", MessageButtons::kYesNoCancel});
      if (answer == MessageResult::kCancel) return StateChoice::kGiveUp;
      if (answer == MessageResult::kYes) return StateChoice::kKeepLoaded;
      continue;
    }
    switch (LoadSaveState(opening.files, opening.files.fileNameBuffer, opening.platform)) {
      case SaveStateLoad::kLoaded:
        return StateChoice::kLoaded;
      case SaveStateLoad::kCannotLoad:
        EndOnUnreadableFile(opening.platform, opening.files.fileNameBuffer);
      case SaveStateLoad::kTooShort:
        break;  // refused: ask again
    }
  }
}

// The level the game was running when the state was saved.
void TakeLevelFromState(Opening& opening) {
  const LoadedFile& state = opening.files.loadedFiles[opening.files.saveStateSlot];
  opening.view.currentZone = state.data[SaveStateOffset(state.data, state_offsets::kZone)];
  opening.view.currentAct = state.data[SaveStateOffset(state.data, state_offsets::kAct)];
}

}  // namespace

int OpenRomAndLevel(Opening& opening, const OpeningPaths& paths) {
  LoadInProgress loading(opening.view);
  std::string romPreset = paths.romPath;
  std::string statePreset = paths.saveStatePath;
  if (!ChooseRom(opening, romPreset)) return 0;
  LoadRom(opening);

  int32_t previousGame = opening.game.currentGame;
  IdentifyGame(opening.files, opening.game, opening.platform);
  const GameInfo* info = FindGameInfo(opening.game.currentGame);
  if (info != nullptr && !info->asksForSaveState) {
    opening.view.currentZone = 0;
    opening.view.currentAct = 0;
    return FinishOpening(opening, previousGame);
  }

  switch (ChooseSaveState(opening, statePreset)) {
    case StateChoice::kGiveUp:
      return 0;
    case StateChoice::kKeepLoaded:
      return FinishOpening(opening, previousGame);
    case StateChoice::kLoaded:
      break;
  }
  TakeLevelFromState(opening);
  return FinishOpening(opening, previousGame);
}

bool OpenSaveState(LoadedFileTable& files, platform::Platform& platform) {
  files.fileNameBuffer.clear();
  if (!OpenFileDialog(files, platform, kSaveStateOpenDialog, false)) return false;
  switch (LoadSaveState(files, files.fileNameBuffer, platform)) {
    case SaveStateLoad::kLoaded:
      return true;
    case SaveStateLoad::kCannotLoad:
      platform.ShowMessage({"An error was encountered loading " + files.fileNameBuffer +
                                "\nThe save-state loaded before stays loaded.",
                            "File Error"});
      return false;
    case SaveStateLoad::kTooShort:
      return false;
  }
  return false;
}

}  // namespace tesselor
