// Reading a field of the outermost object back from JSON text.
#include "cli/json_field.h"

#include <gtest/gtest.h>

namespace tesselor::testing {
namespace {

TEST(TopLevelString, FindsOnlyTheOutermostObjectsStringFields) {
  const struct {
    const char* json;
    std::optional<std::string> level;
  } cases[] = {
      {R"({"game": "G", "level": "0:1"})", "0:1"},
      {R"({"a": {"level": "9:9"}, "level": "1:2"})", "1:2"},  // a nested one is not it
      {R"({"a": ["level", "x"], "level": "3:1"})", "3:1"},    // nor a string in an array
      {R"({"a": {"level": "9:9"}})", std::nullopt},
      {R"({"level": 5})", std::nullopt},
      {R"({"level": {"key": "0:1"}})", std::nullopt},
      {R"({"name": "say \"level\"", "level": "2:\"1"})", "2:\"1"},
      {R"({"level": "0:1)", std::nullopt},  // the string never ends
      {R"(["level", "0:1"])", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(cli::TopLevelString(c.json, "level"), c.level);
  }
}

}  // namespace
}  // namespace tesselor::testing
