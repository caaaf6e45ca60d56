// One undo history for every edit the editors make to the level in memory. A step holds, for
// each part of the level the action changed, the bytes of the changed runs before and after, so
// undo and redo put back exactly what was there. Recording works by snapshot: an action's start
// copies the parts it may touch, its end compares them with what they hold now and keeps only
// the runs that differ. The history is bounded in bytes; beyond the bound the oldest steps go.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/screen_palette.h"
#include "level/level_buffers.h"
#include "objects/placement_list.h"

namespace tesselor {

// The parts of the level an edit can change. The palette is the level's four lines only
// (screen palette entries 0-63); the placement list is recorded whole, counts included.
enum class EditTarget : uint8_t {
  kLayoutA,
  kLayoutB,
  kPatterns,
  kBlocks,
  kChunks,
  kPalette,
  kPlacements,
};
constexpr int kEditTargetCount = 7;

constexpr EditTarget LayoutTarget(int plane) {
  return (plane & 1) != 0 ? EditTarget::kLayoutB : EditTarget::kLayoutA;
}

// Where the edited level lives. A missing part is never recorded or restored.
struct EditedLevel {
  LevelBuffers* level = nullptr;
  PlacementList* placements = nullptr;
  ScreenPalette* palette = nullptr;
};

// The bytes of `target`; empty when the part is missing.
std::span<uint8_t> TargetBytes(const EditedLevel& edited, EditTarget target);

constexpr std::size_t kDefaultHistoryBound = std::size_t{64} << 20;

class EditHistory {
 public:
  explicit EditHistory(std::size_t byteBound = kDefaultHistoryBound) : bound_(byteBound) {}

  void Bind(const EditedLevel& edited) { edited_ = edited; }

  // Starts an action that may change `targets`. Without `label` the step is named after the
  // first part that changed ("paint 12 cells", "palette colour", ...). An action still open is
  // ended first.
  void Begin(std::initializer_list<EditTarget> targets, std::string label = {});
  // Ends the open action: the runs that changed become one undoable step, which drops every
  // redoable one. An action that changed nothing leaves no step. Nothing open: nothing happens.
  void Commit();
  bool Recording() const { return recording_; }
  // True while an open action watches every one of `targets`.
  bool Watching(std::initializer_list<EditTarget> targets) const;
  // Runs `edit` as one step on `targets`; inside an open action covering them it joins that.
  template <class Edit>
  void Record(std::initializer_list<EditTarget> targets, std::string label, Edit&& edit);

  // Each ends an open action first; false when there was nothing to undo or redo.
  bool Undo();
  bool Redo();
  // Forgets every step (a new level was read) and any open action.
  void Clear();

  // The names of the step an undo or a redo would act on.
  std::optional<std::string> UndoLabel() const;
  std::optional<std::string> RedoLabel() const;
  std::size_t UndoCount() const { return next_; }
  std::size_t RedoCount() const { return steps_.size() - next_; }
  // The bytes the steps hold, as counted against the bound.
  std::size_t Bytes() const { return bytes_; }
  // Changes whenever a step is added, undone, redone or forgotten: what shows the labels needs
  // looking again only then.
  uint64_t Revision() const { return revision_; }

 private:
  struct Run {
    EditTarget target;
    std::size_t offset;
    std::vector<uint8_t> before;
    std::vector<uint8_t> after;
  };
  struct Step {
    std::string label;
    std::vector<Run> runs;
    std::size_t bytes = 0;
  };

  void Apply(const Step& step, bool undo);
  void Push(Step step);

  EditedLevel edited_;
  std::size_t bound_;
  std::deque<Step> steps_;  // [0, next_) undoable, oldest first; [next_, size) redoable
  std::size_t next_ = 0;
  std::size_t bytes_ = 0;
  uint64_t revision_ = 0;
  // The open action: which parts it watches and their bytes when it began.
  bool recording_ = false;
  std::string label_;
  std::array<bool, kEditTargetCount> watched_{};
  std::array<std::vector<uint8_t>, kEditTargetCount> snapshots_;
};

template <class Edit>
void EditHistory::Record(std::initializer_list<EditTarget> targets, std::string label,
                         Edit&& edit) {
  if (Watching(targets)) {
    edit();
    return;
  }
  Begin(targets, std::move(label));
  edit();
  Commit();
}

}  // namespace tesselor
