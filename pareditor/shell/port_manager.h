// vkt_pareditor's port manager: the link's one gate (link/port_manager.h)
// with the editor's frame size and error numbers.
#pragma once

#include <cstdint>

#include "link/port_manager.h"

namespace pareditor {

using namespace vkt_link::port;

// The result of the last receive: the length of the frame in ReceiveBuffer.
inline int32_t& LastReceiveLength = vkt_link::port::ReplyLength;

// No channel, no frame, with the editor's link profile.
void InitPortManager();

}  // namespace pareditor
