// Looking members up in a Mega-CD disc image (ISO 9660): the volume descriptor, the root
// directory's records and the members' extents all come from the input.
#include <cstring>

#include "files/disc_member.h"
#include "fuzz_support.h"

namespace tesselor::fuzz {

TESSELOR_FUZZ_TARGET(input) {
  for (const char* name : {"R11A__.MMD", "R", "SONIC"}) {
    const auto found = LocateDiscMember(input, name);
    if (found) {
      Require(found->discMemberOffset <= input.size() &&
                  found->discMemberSize <= input.size() - found->discMemberOffset,
              "a member found lies inside the image");
    }
  }
  // Through a reader over an image that claims to be larger than the bytes it holds.
  const DiscReader read = [&](uint64_t offset, std::span<uint8_t> out) {
    if (offset > input.size() || out.size() > input.size() - offset) return false;
    std::memcpy(out.data(), input.data() + offset, out.size());
    return true;
  };
  LocateDiscMember(read, uint64_t{input.size()} * 2 + 2048, "R11A__.MMD");
}

}  // namespace tesselor::fuzz
