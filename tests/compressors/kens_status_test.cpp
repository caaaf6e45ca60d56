#include <gtest/gtest.h>

#include "compressors/kens_entry_points.h"

namespace tesselor::compressors {
namespace {

// Every status a library returns has its own words; the size limit of "Comp" is told apart
// from data the codec refuses.
TEST(KensStatusMessage, SaysWhyAFileWasNotPacked) {
  const struct {
    int status;
    const char* text;
  } cases[] = {
      {kKensOk, ""},
      {kKensCannotReadSource, "the source file could not be read"},
      {kKensInvalidSource, "the source data is not valid for this format"},
      {kKensCannotWriteDestination, "the destination file could not be written"},
      {kKensInternalError, "there was not enough memory"},
      {kKensPackedTooLarge, "the packed data would be larger than 65,536 bytes"},
      {99, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(KensStatusMessage(c.status), c.text) << c.status;
}

}  // namespace
}  // namespace tesselor::compressors
