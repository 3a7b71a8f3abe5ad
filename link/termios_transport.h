// A serial port through termios: raw binary, reads that return at once.
#pragma once

#include <memory>

#include "link/port_names.h"
#include "link/transport.h"

namespace vkt_link {

std::unique_ptr<Transport> MakeTermiosTransport(const char* devicePath);

}  // namespace vkt_link
