// Writing a Sonic 2 zone's patterns, blocks or chunks back into the streams the game takes them
// from: the stream of the zone's level table entry, which other zones may share (Hill Top names
// Emerald Hill's), and the supplements unpacked over it (level/sonic2_supplements.h). A write
// that changes a shared stream changes every zone that has it, and says so.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "level/sonic2_cache.h"
#include "level/write_context.h"

namespace tesselor {

inline constexpr const char* kOtherZonesChangedCaption = "Other Zones Changed.";

// A zone's edited art of one kind, split into its streams.
struct Sonic2ArtParts {
  Sonic2ArtKind kind;
  std::vector<uint8_t> main;                       // for the stream of the zone's entry
  std::vector<int> supplements;                    // the supplements the zone has of this kind
  std::vector<std::vector<uint8_t>> supplemented;  // and the bytes for each
  std::vector<int> sharing;                        // the other zones that have the main stream
};

// `art` is the zone's whole art of `kind` (a buffer of the cache's size for it), as edited; the
// cache's streams are only read.
Sonic2ArtParts SplitSonic2Art(Sonic2Cache& cache, int zone, Sonic2ArtKind kind,
                              std::span<const uint8_t> art);

// Stores the parts: the main stream of every zone that has it (its first `length` bytes packed;
// `lengthChanged` as for StoreSonic2Stream) and each supplement at its own length, all or
// none. `sizes` (a kind's unpacked sizes in the cache, or null) takes `length` for each of those
// zones. When the stream other zones share was packed again, the user is told which.
WriteFault StoreSonic2Art(WriteContext& context, int zone, const Sonic2ArtParts& parts,
                          std::size_t length, bool lengthChanged, PerZone<uint32_t>* sizes,
                          const std::string& what);

// The notice for a write of `what` of `zone` that changed the art of `others` too.
std::string OtherZonesChangedText(const std::string& what, int zone,
                                  const std::vector<int>& others);

}  // namespace tesselor
