// The undo stack: the commands of the edits made, oldest first, and where undo and redo stand
// among them. Bounded in bytes; beyond the bound the oldest commands go. It also keeps the clean
// index, the place in the stack that matches the level as last read or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "editors/edit_command.h"

namespace tesselor {

class UndoStack {
 public:
  explicit UndoStack(std::size_t byteBound) : bound_(byteBound) {}

  // Adds `command`, whose edit is already made in the level, as the newest step: every
  // redoable step goes. When the newest step takes it in (MergeWith) no step is added, unless
  // the newest step is the clean one; a merge that leaves the newest step empty removes it.
  void Push(std::unique_ptr<EditCommand> command);
  // Undo the newest step or redo the next one in `targets`; false when there is none.
  bool Undo(const EditTargets& targets);
  bool Redo(const EditTargets& targets);
  // Forgets every step; the empty stack is clean.
  void Clear();

  // The names of the step an undo or a redo would act on.
  std::optional<std::string> UndoLabel() const;
  std::optional<std::string> RedoLabel() const;
  std::size_t Count() const { return steps_.size(); }
  std::size_t Index() const { return index_; }  // the steps below it are undoable
  std::size_t Bytes() const { return bytes_; }
  // Changes whenever a step is added, merged, undone, redone or forgotten.
  uint64_t Revision() const { return revision_; }

  // Marks the present index clean. It is lost (nullopt) when the steps it stood on are
  // dropped: by the bound, or as redoable steps a new one replaces.
  void SetClean() { clean_ = index_; }
  bool IsClean() const { return clean_ == index_; }
  std::optional<std::size_t> CleanIndex() const { return clean_; }

 private:
  struct Step {
    std::unique_ptr<EditCommand> command;
    std::size_t bytes = 0;
  };
  bool MergeIntoNewest(const EditCommand& command);
  void DropRedoable();
  void KeepWithinBound();

  std::size_t bound_;
  std::deque<Step> steps_;  // [0, index_) undoable, oldest first; [index_, size) redoable
  std::size_t index_ = 0;
  std::size_t bytes_ = 0;
  std::optional<std::size_t> clean_ = 0;
  uint64_t revision_ = 0;
};

}  // namespace tesselor
