// Serial channels: opened on a transport, served by the owner's tick.
#pragma once

#include <cstdint>

#include "link/channel.h"

namespace vkt_link {

// Sets up the port of a channel whose common fields are filled in; 0, or -1
// with everything undone.
int32_t OpenSerialChannel(ComDlcChannel& channel, int32_t port, const LineSettings& line,
                          int32_t rxRingSize, int32_t txRingSize, const char* dialNumber);
// Starts writing the next queued frame unless one is in flight.
void SendNextSerialFrame(ComDlcChannel& channel);
// One tick of one channel (countTick), or a look between ticks that takes
// what arrived but counts no time-out; the event word posted for it.
ComDlcEvents ServeSerialChannel(ComDlcChannel& channel, bool countTick);
void CloseSerialChannel(ComDlcChannel& channel);

}  // namespace vkt_link
