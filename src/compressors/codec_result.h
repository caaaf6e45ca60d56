// What a decoder reports: how it ended and how many bytes of the stream it used.
#pragma once

#include <cstddef>

namespace tesselor::compressors {

enum class CodecStatus {
  kOk,
  kTruncated,  // the stream ends before the data it describes
  kOverflow,   // the data would pass the output capacity
  kInvalid,    // the stream breaks the format (a bad header, table or code)
};

struct CodecResult {
  CodecStatus status = CodecStatus::kInvalid;
  std::size_t consumed = 0;  // stream bytes read, the last partly used byte included
};

}  // namespace tesselor::compressors
