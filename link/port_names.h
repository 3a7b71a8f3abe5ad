// Serial port names: COMn (n = 1..4) is the device named by the environment
// variable VKT_COMn, by default /dev/ttyS(n-1).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vkt_link {

inline constexpr size_t kDevicePathSize = 260;

// Writes the device path of COM<port> into path; false for a port outside
// 1..4 or a name that does not fit.
bool ComPortDevice(int32_t port, char (&path)[kDevicePathSize]);

}  // namespace vkt_link
