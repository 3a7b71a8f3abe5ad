// Channels on the USB box: one worker thread each, which moves frames
// between the rings and 65-byte HID reports and keeps the channel's time.
#pragma once

#include <cstdint>
#include <memory>

#include "link/channel.h"
#include "link/usb_box_transport.h"

namespace vkt_link {

// Thread states.
inline constexpr int32_t kUsbRunning = 0;
inline constexpr int32_t kUsbStopRequested = 1;
inline constexpr int32_t kUsbFailed = 2;
inline constexpr int32_t kUsbStarting = 3;
inline constexpr int32_t kUsbOpenFailed = 4;

// Opens channel index on the box; the channel's common fields are filled
// in. The channel number, or -1 with everything undone.
int32_t OpenUsbChannel(int32_t index, int32_t rxRingSize, int32_t txRingSize);
// Stops the thread, waiting for it, and frees the channel.
void CloseUsbChannel(ComDlcChannel& channel);
// Tells the thread that a frame was queued.
void WakeUsbChannel(ComDlcChannel& channel);
bool UsbChannelFailed(const ComDlcChannel& channel);

}  // namespace vkt_link
