#include "project/project_save.h"

#include <algorithm>
#include <map>
#include <utility>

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
    text += std::string(text.empty() ? "" : "\n") +
            "These files are shared by several levels, which all change with them:";
    for (const std::string& name : shared) text += "\n  " + name;
  }
  if (!refused.empty()) {
    text += std::string(text.empty() ? "" : "\n") + "Not written into the project:";
    for (const std::string& name : refused) text += "\n  " + name;
  }
  return text;
}

namespace {

// "art/palettes/10.bin (zone 10 act 1 palette, zone 10 act 2 palette)" for a file that more than
// one stream of the map is held by; empty otherwise.
std::string SharedText(const LevelMap& map, std::size_t file) {
  std::vector<std::string> names;
  for (const MappedStream& m : map.streams) {
    for (const StreamPiece& piece : m.pieces) {
      if (std::find(piece.files.begin(), piece.files.end(), file) != piece.files.end()) {
        names.push_back(StreamName(m.stream));
        break;
      }
    }
  }
  if (names.size() < 2) return {};
  std::string text = (*map.files)[file].relative + " (";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text + ")";
}

}  // namespace

ProjectSaveReport SaveChangedStreams(const std::filesystem::path& root, const LevelMap& map,
                                     const std::vector<LevelStream>& now, BackupLog* backups) {
  ProjectSaveReport report;
  // What each file was given in this save: a file two levels share is written once, and two
  // levels that now want different bytes in it are not both written.
  std::map<std::size_t, std::vector<uint8_t>> given;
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
    // The files' new content first, so that a conflict writes none of them.
    std::vector<std::pair<std::size_t, std::vector<uint8_t>>> writes;
    std::string conflict;
    for (const StreamPiece& piece : mapped->pieces) {
      const std::size_t file = piece.files.front();
      const std::size_t length = mapped->pieces.size() > 1 ? piece.length : stream.bytes.size();
      const auto part = std::span<const uint8_t>(stream.bytes).subspan(piece.offset, length);
      writes.emplace_back(file, FileBytesFor(stream, piece, part));
      const auto earlier = given.find(file);
      if (earlier != given.end() && earlier->second != writes.back().second)
        conflict = (*map.files)[file].relative;
    }
    if (!conflict.empty()) {
      report.refused.push_back(StreamName(stream) + ": " + conflict +
                               " is shared with another level whose new content differs");
      continue;
    }
    for (auto& [file, bytes] : writes) {
      if (given.contains(file)) continue;  // the same bytes, written already
      const std::string& relative = (*map.files)[file].relative;
      const WriteOutcome outcome = WriteFileAtomically((root / relative).string(), bytes, backups);
      if (!outcome.ok) {
        report.refused.push_back(StreamName(stream) + ": " + outcome.error);
        break;
      }
      given.emplace(file, std::move(bytes));
      report.written.push_back(relative);
      if (std::string shared = SharedText(map, file); !shared.empty())
        report.shared.push_back(std::move(shared));
    }
  }
  return report;
}

}  // namespace tesselor::project
