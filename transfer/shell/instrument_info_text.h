// The lines of the information window: the identity and options stored in
// the current result beside those of the instrument last identified.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace transfer {

// "TOVASYS:0, TOVAM:0, ... HIGHZ:0, Z150:0" for bits 8 down to 0.
std::string FormatOptionFlags(uint16_t flags);

struct InstrumentInfoLines {
  std::string Identity;  // empty when the result's kind names none
  std::string Options;
  std::string Version;
};

// From the active slot of CurrentRecord's family and from CurrentRecord.
InstrumentInfoLines ResultInstrumentInfo();
// From an identify reply of kInstrumentInfoReplySize bytes.
inline constexpr size_t kInstrumentInfoReplySize = 94;
InstrumentInfoLines ConnectedInstrumentInfo(const uint8_t* info);

}  // namespace transfer
