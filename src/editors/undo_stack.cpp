#include "editors/undo_stack.h"

namespace tesselor {

void UndoStack::Push(std::unique_ptr<EditCommand> command) {
  if (!command) return;
  DropRedoable();
  ++revision_;
  if (MergeIntoNewest(*command)) return;
  const std::size_t bytes = command->Bytes();
  bytes_ += bytes;
  steps_.push_back(Step{std::move(command), bytes});
  index_ = steps_.size();
  KeepWithinBound();
}

bool UndoStack::MergeIntoNewest(const EditCommand& command) {
  // Merging into the clean step would make it stand for a level never read or written.
  if (index_ == 0 || clean_ == index_) return false;
  Step& newest = steps_[index_ - 1];
  if (!newest.command->MergeWith(command)) return false;
  bytes_ -= newest.bytes;
  if (newest.command->Empty()) {
    steps_.pop_back();
    --index_;
    return true;
  }
  newest.bytes = newest.command->Bytes();
  bytes_ += newest.bytes;
  KeepWithinBound();
  return true;
}

void UndoStack::DropRedoable() {
  if (clean_ && *clean_ > index_) clean_.reset();
  while (steps_.size() > index_) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
}

void UndoStack::KeepWithinBound() {
  // The newest step always stays, whatever its size.
  while (bytes_ > bound_ && steps_.size() > 1) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --index_;
    if (clean_) clean_ = *clean_ == 0 ? std::nullopt : std::optional(*clean_ - 1);
  }
}

bool UndoStack::Undo(const EditTargets& targets) {
  if (index_ == 0) return false;
  --index_;
  steps_[index_].command->Undo(targets);
  ++revision_;
  return true;
}

bool UndoStack::Redo(const EditTargets& targets) {
  if (index_ >= steps_.size()) return false;
  steps_[index_].command->Redo(targets);
  ++index_;
  ++revision_;
  return true;
}

void UndoStack::Clear() {
  steps_.clear();
  index_ = 0;
  bytes_ = 0;
  clean_ = 0;
  ++revision_;
}

std::optional<std::string> UndoStack::UndoLabel() const {
  if (index_ == 0) return std::nullopt;
  return steps_[index_ - 1].command->Label();
}

std::optional<std::string> UndoStack::RedoLabel() const {
  if (index_ >= steps_.size()) return std::nullopt;
  return steps_[index_].command->Label();
}

}  // namespace tesselor
