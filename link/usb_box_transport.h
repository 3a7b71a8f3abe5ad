// The USB box as a transport: one 65-byte HID report per read and write.
#pragma once

#include <memory>

#include "link/hid_device.h"
#include "link/transport.h"

namespace vkt_link {

inline constexpr size_t kUsbReportSize = 65;
inline constexpr int32_t kUsbReportDataBytes = 28;  // frame data bytes per report

// Reads give the report laid out as the box sends it: report number 0 at
// offset 0, the count byte at offset 1, the link bytes from offset 2.
std::unique_ptr<Transport> MakeUsbBoxTransport(std::unique_ptr<HidDevice> device);
// The first box present, through hidapi; null when none is plugged in.
std::unique_ptr<Transport> MakeUsbBoxTransport();

}  // namespace vkt_link
