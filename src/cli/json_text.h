// Writing the small JSON documents of the command line: objects of named fields, in the order
// they are added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesselor::cli {

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

class JsonObject {
 public:
  JsonObject& Add(std::string_view key, std::string_view text);
  JsonObject& Add(std::string_view key, const char* text) {
    return Add(key, std::string_view(text));
  }
  JsonObject& AddNumber(std::string_view key, int64_t number);
  JsonObject& AddBool(std::string_view key, bool value);
  // `json` is already JSON (an object or array).
  JsonObject& AddRaw(std::string_view key, std::string_view json);
  std::string Text() const { return "{" + fields_ + "}"; }

 private:
  void Key(std::string_view key);
  std::string fields_;
};

// The elements, already JSON, as an array.
std::string JsonArray(const std::vector<std::string>& elements);

}  // namespace tesselor::cli
