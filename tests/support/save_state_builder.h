// Emulator save-states for tests: a Genecyst layout (work RAM at 0x2478, video memory at
// 0x12478), or the KGen98 layout that holds the same memories 0x3E0 bytes lower and begins
// with "KSS". Every offset given to the builder is a Genecyst offset; the builder moves it for
// KGen98. The memories start filled with made-up bytes from a seed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tesselor::testing {

class SaveStateBuilder {
 public:
  static constexpr uint32_t kWorkRam = 0x2478;
  static constexpr uint32_t kVideoMemory = 0x12478;
  static constexpr uint32_t kMemorySize = 0x10000;
  static constexpr uint32_t kGenecystSize = 0x22478;
  static constexpr uint32_t kKgen98Shift = 0x3E0;

  explicit SaveStateBuilder(bool kgen98 = false, uint32_t seed = 7);

  // Where the byte at Genecyst offset `offset` is in this state.
  uint32_t At(uint32_t offset) const { return offset - shift_; }
  uint8_t Byte(uint32_t offset) const { return bytes_[At(offset)]; }
  uint16_t Word(uint32_t offset) const;

  SaveStateBuilder& Put8(uint32_t offset, uint8_t value);
  SaveStateBuilder& Put16(uint32_t offset, uint16_t value);
  SaveStateBuilder& PutBytes(uint32_t offset, std::span<const uint8_t> bytes);
  SaveStateBuilder& SetZoneAct(uint8_t zone, uint8_t act);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> Build() const { return bytes_; }

 private:
  uint32_t shift_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace tesselor::testing
