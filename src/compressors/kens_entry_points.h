// The entry points of the compression libraries in kens/ beside the program (kosinski.so,
// enigma.so, nemesis.so), looked up by name at start-up. Each reads the whole source file and
// writes the whole destination file, through a temporary file renamed over it, so the
// destination is left as it was when anything fails.
//
//   kosinski.so  "Comp"(source, destination, padToEven)    a stream of at most 65,536 bytes
//                "CompEx"(source, destination, padToEven)  the same without that limit
//                "Decomp"(source, destination)
//   enigma.so    "Comp"(source, destination, padToEven), "Decomp"(source, destination)
//   nemesis.so   "Comp"(source, destination), "Decomp"(source, destination)
//
// padToEven non-zero appends a 0 byte to a stream of odd length (the games' decoders round their
// read position up to an even address; the program's exports pass 0 and pad themselves).
#pragma once

#define KENS_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {
typedef int KensCompressFunction(const char* source, const char* destination, int padToEven);
typedef int KensFileFunction(const char* source, const char* destination);
}

namespace tesselor::compressors {

// What every entry point returns.
enum KensStatus : int {
  kKensOk = 0,
  kKensCannotReadSource = 1,  // missing, unreadable or too large
  kKensInvalidSource = 2,     // the codec refused the data (a bad stream, an odd word count...)
  kKensCannotWriteDestination = 3,
  kKensInternalError = 4,  // out of memory
  // Kosinski "Comp" only: the data itself is fine, but its stream would pass the 65,536 bytes
  // the games' buffers hold ("CompEx" takes it).
  kKensPackedTooLarge = 5,
};

// What a status means, to finish a sentence that says a file was not packed or unpacked ("" for
// kKensOk and for values no library returns).
const char* KensStatusMessage(int status);

}  // namespace tesselor::compressors
