/*
 * Builds a serial device path from an environment variable or, when that is unset or empty, from
 * the port number: port 3 gives /dev/ttyS2.
 */
#include "link/port_names.h"

#include <cstdio>
#include <cstdlib>

namespace vkt_link {

bool ComPortDevice(int32_t port, char (&path)[kDevicePathSize]) {
  if (port < 1 || port > 4) return false;
  char variable[16];
  std::snprintf(variable, sizeof variable, "VKT_COM%d", static_cast<int>(port));
  const char* named = std::getenv(variable);
  int written = 0;
  if (named && named[0] != '\0') {
    written = std::snprintf(path, sizeof path, "%s", named);
  } else {
    written = std::snprintf(path, sizeof path, "/dev/ttyS%d", static_cast<int>(port - 1));
  }
  // snprintf returns the length the whole name needs, so a cut name shows as too long.
  return written > 0 && static_cast<size_t>(written) < sizeof path;
}

}  // namespace vkt_link
