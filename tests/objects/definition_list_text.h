// Object definition lists for tests, written field by field in the lists' own text form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tesselor::testing {

class ListText {
 public:
  ListText& Field(const std::string& label, const std::string& value) {
    text_ += label + ": " + value + "\r\n";
    return *this;
  }
  ListText& Field(const std::string& label, int value) {
    return Field(label, std::to_string(value));
  }
  // A frame: sheet, x, y, width, height.
  ListText& Frame(int sheet, int x, int y, int w, int h) {
    return Field("sheet", sheet).Field("x", x).Field("y", y).Field("w", w).Field("h", h);
  }
  // One group holding `frames` frames of w x h cut side by side from the top of sheet 0.
  ListText& Group(int frames, int w = 16, int h = 16) {
    Field("frames", frames);
    for (int f = 0; f < frames; ++f) Frame(0, f * w, 0, w, h);
    return *this;
  }
  ListText& Piece(int frame, int group, int flip, int dx, int dy) {
    return Field("frame", frame)
        .Field("group", group)
        .Field("flip", flip)
        .Field("dx", dx)
        .Field("dy", dy);
  }
  // A new property entry with one piece.
  ListText& Entry(const std::string& name, int frame = 0, int group = 0, int flip = 0, int dx = -8,
                  int dy = -8) {
    Field("property name", name).Field("pieces", 1);
    return Piece(frame, group, flip, dx, dy);
  }
  // An appearance for `zone` whose sixteen slots are a new entry in slot 0 shared by all others.
  ListText& Appearance(const std::string& zone, int left, int right, int top, int bottom,
                       const std::string& name, const std::string& property = "normal") {
    Field("zone", zone).Field("left", left).Field("right", right).Field("top", top);
    Field("bottom", bottom).Field("name", name).Field("ref", "0");
    Entry(property);
    for (int p = 1; p < 16; ++p) Field("ref", "0");
    return *this;
  }
  // A definition of (type, subtype), written in hex, with one all-zone appearance.
  ListText& Definition(const std::string& type, const std::string& subtype, const std::string& name,
                       int half = 8) {
    Field("type", type).Field("subtype", subtype).Field("appearances", 1);
    return Appearance("18", -half, half, -half, half, name, name + " property");
  }
  std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(text_.begin(), text_.end()); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace tesselor::testing
