#include "cli/session.h"

#include "app/connect_hooks.h"
#include "app/startup.h"
#include "display/display_build.h"
#include "files/game_table.h"
#include "files/header_checksum.h"
#include "files/rom_save.h"
#include "files/startup_directory.h"
#include "level/level_context.h"
#include "level/write_context.h"
#include "render/editor_graphics.h"

namespace tesselor::cli {
namespace {

using platform::MessageBoxRequest;

// Messages that mean data was not read or written; other messages only inform.
bool IsFault(const MessageBoxRequest& message) {
  for (const char* caption : {kReadFaultCaption, kNotAvailableCaption, kWriteFaultCaption})
    if (message.caption == caption) return true;
  return message.icon == platform::MessageIcon::kError;
}

uint16_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
  return at + 1 < bytes.size() ? static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]) : 0;
}

}  // namespace

Session::Session(const SessionOptions& options)
    : options_(options), platform_(options.romPath), program_(std::make_unique<Program>()) {
  Program& p = *program_;
  ConnectProgramHooks(p, platform_);
  p.compressionLibraries = LoadCompressionLibraries(options.executableDirectory);
  p.files = LoadedFileTable{};
  p.files.backups.enabled = options.keepBackups;
  RememberStartupDirectory(p.files);
  p.directories.startupDirectory = p.files.startupDirectory;
  p.directories.dataDirectory = options.executableDirectory.string();
  p.menus.gameMenus = BuildGameMenus();
  p.menus.mainMenuBar = BuildMenuBar();
  LoadEditorGraphics(p.render.graphics, p.render.screenPalette, p.directories);
}

Session::~Session() {
  ReleaseDisplay(program_->display);
}

void Session::RecordHeader() {
  const LoadedFile* rom = program_->files.Slot(program_->files.romSlot);
  if (rom == nullptr || program_->game.currentGame == kSonicCd) return;
  header_.present = rom->size() >= kChecksummedFrom;
  header_.size = rom->size();
  if (!header_.present) return;
  header_.serial.assign(rom->data.begin() + kHeaderSerial,
                        rom->data.begin() + kHeaderSerial + kHeaderSerialLength);
  header_.storedChecksum = WordAt(rom->data, kHeaderChecksum);
  header_.computedChecksum = SumRomWords(rom->data);
}

bool Session::Open() {
  Program& p = *program_;
  if (InitWindowedDisplay(p.display, platform_) != 0) {
    PrintMessages();
    return false;
  }
  ConnectOpeningHooks(p, platform_);
  // The header is read before setting up for the game patches the image.
  auto setUp = std::move(p.openingHooks.setUpForGame);
  p.openingHooks.setUpForGame = [this, setUp](int32_t previousGame) {
    RecordHeader();
    if (setUp) setUp(previousGame);
  };
  Opening opening{p.files, p.game, p.view, platform_, p.openingHooks};
  const bool opened = OpenRomAndLevel(opening, {options_.romPath, options_.statePath}) != 0;
  if (!opened) {
    PrintMessages();
    const GameInfo* info = FindGameInfo(p.game.currentGame);
    if (info != nullptr && info->asksForSaveState && options_.statePath.empty())
      platform_.Tell(std::string(info->name) +
                     ": its levels are read with a save-state of the game; give --state FILE");
    return false;
  }
  platform_.TakeMessages();  // the first level's notices: each level is read again by name
  if (const GameInfo* info = FindGameInfo(p.game.currentGame)) gameName_ = info->name;
  if (const std::optional<MenuSet> set = MenuSetOfGame(p.game.currentGame))
    levels_ = LevelsOf(*set);
  return true;
}

DataRequest Session::RequestFor(const CliLevel& level, DataDirection direction) const {
  DataRequest request;
  request.direction = direction;
  request.kind = DataKind::kAll;
  request.set = MenuSetOfGame(program_->game.currentGame).value_or(MenuSet::kSonic1);
  request.source = program_->game.currentGame == kSonicCd ? DataSource::kCdGame : DataSource::kRom;
  request.zone = level.zone;
  request.act = level.act;
  request.timePeriod = level.timePeriod;
  return request;
}

std::vector<std::string> Session::RunAndCollect(const DataRequest& request) {
  platform_.TakeMessages();
  const DataHandler& handler =
      program_->hooks.Data(request.direction, request.source, request.kind);
  if (!handler) return {"this game has no such operation"};
  handler(request);
  std::vector<std::string> faults;
  for (const MessageBoxRequest& message : platform_.TakeMessages())
    if (IsFault(message)) faults.push_back(HeadlessPlatform::MessageLine(message));
  return faults;
}

std::vector<std::string> Session::ReadLevel(const CliLevel& level) {
  return RunAndCollect(RequestFor(level, DataDirection::kRead));
}

std::vector<std::string> Session::WriteLevel(const CliLevel& level) {
  ViewState& view = program_->view;
  view.currentZone = level.zone;
  view.currentAct = level.act;
  view.currentTimePeriod = level.timePeriod;
  return RunAndCollect(RequestFor(level, DataDirection::kWrite));
}

bool Session::SaveRom(const std::string& path) {
  LoadedFileTable& files = program_->files;
  LoadedFile* rom = files.Slot(files.romSlot);
  if (rom == nullptr || program_->game.currentGame == kSonicCd) return true;
  const bool changed = HasUnsavedBytes(*rom);
  if (changed) FixHeaderChecksum(*rom);
  bool saved = true;
  if (!path.empty()) {
    saved = SaveRomSlot(files, *rom, path, FormatOfContainer(rom->containerType), platform_);
  } else if (changed) {
    saved = SaveRomInPlace(files, platform_);
  }
  PrintMessages();
  return saved;
}

std::string Session::ContainerText() const {
  if (program_->game.currentGame == kSonicCd)
    return program_->game.cdImagePath.empty() ? "Sonic CD for PC" : "Mega-CD disc image";
  const LoadedFile* rom = program_->files.Slot(program_->files.romSlot);
  return rom == nullptr ? "" : ContainerName(FormatOfContainer(rom->containerType));
}

void Session::PrintMessages() {
  for (const MessageBoxRequest& message : platform_.TakeMessages())
    platform_.Tell(HeadlessPlatform::MessageLine(message));
}

}  // namespace tesselor::cli
