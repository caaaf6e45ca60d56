#include "project/project_save.h"

#include <algorithm>
#include <set>

namespace tesselor::project {
namespace {

bool SameLevelAndKind(const LevelStream& a, const LevelStream& b) {
  return a.zone == b.zone && a.act == b.act && a.part == b.part && a.kind == b.kind;
}

bool SameBytes(const LevelStream& a, const LevelStream& b) {
  return a.bytes == b.bytes && (a.form != StreamForm::kList || a.endMark == b.endMark);
}

// Why the stream cannot be written to its files, or "" when it can.
std::string Refusal(const MappedStream* mapped, const LevelStream& now) {
  if (mapped == nullptr || mapped->pieces.empty()) return "no single project file holds it";
  for (const StreamPiece& piece : mapped->pieces) {
    if (piece.files.size() > 1) return "several project files hold the same bytes";
  }
  if (mapped->pieces.size() > 1 && now.bytes.size() != mapped->stream.bytes.size())
    return "it is made of several files and its length changed";
  return {};
}

}  // namespace

std::vector<uint8_t> FileBytesFor(const LevelStream& now, const StreamPiece& piece,
                                  std::span<const uint8_t> bytes) {
  std::vector<uint8_t> file(bytes.begin(), bytes.end());
  if (now.form == StreamForm::kList) {
    const std::size_t mark = std::min(piece.endMarkBytes, now.endMark.size());
    file.insert(file.end(), now.endMark.begin(),
                now.endMark.begin() + static_cast<std::ptrdiff_t>(mark));
  }
  file.resize(file.size() + piece.padding, 0);
  return file;
}

std::string ProjectSaveReport::Message() const {
  std::string text;
  if (!written.empty()) {
    text = "Written into the project:";
    for (const std::string& name : written) text += "\n  " + name;
  }
  if (!shared.empty()) {
    text += std::string(text.empty() ? "" : "\n") + "These files are shared, and change also:";
    for (const std::string& name : shared) text += "\n  " + name;
  }
  if (!refused.empty()) {
    text += std::string(text.empty() ? "" : "\n") + "Not written into the project:";
    for (const std::string& name : refused) text += "\n  " + name;
  }
  return text;
}

ProjectSaveReport SaveChangedStreams(const std::filesystem::path& root, const LevelMap& map,
                                     const std::vector<LevelStream>& now, BackupLog* backups) {
  ProjectSaveReport report;
  std::set<std::size_t> writtenFiles;
  for (const LevelStream& stream : now) {
    const auto found = std::find_if(map.streams.begin(), map.streams.end(), [&](const auto& m) {
      return SameLevelAndKind(m.stream, stream);
    });
    const MappedStream* mapped = found == map.streams.end() ? nullptr : &*found;
    if (mapped != nullptr && SameBytes(mapped->stream, stream)) continue;
    if (const std::string why = Refusal(mapped, stream); !why.empty()) {
      report.refused.push_back(StreamName(stream) + ": " + why);
      continue;
    }
    for (const StreamPiece& piece : mapped->pieces) {
      const std::size_t file = piece.files.front();
      const std::size_t length = mapped->pieces.size() > 1 ? piece.length : stream.bytes.size();
      const auto part = std::span<const uint8_t>(stream.bytes).subspan(piece.offset, length);
      const std::string& relative = (*map.files)[file].relative;
      const WriteOutcome outcome = WriteFileAtomically((root / relative).string(),
                                                       FileBytesFor(stream, piece, part), backups);
      if (!outcome.ok) {
        report.refused.push_back(StreamName(stream) + ": " + outcome.error);
        break;
      }
      if (writtenFiles.insert(file).second) report.written.push_back(relative);
    }
    for (const MappedStream* other : map.SharingWith(*mapped))
      report.shared.push_back(StreamName(other->stream));
  }
  return report;
}

}  // namespace tesselor::project
