// vkt_transfer's port manager: the link's one gate (link/port_manager.h)
// with the transfer program's frame size and error numbers, and the hook to
// the main window's port panel. The protocol reads the reply header and
// payload from ReceiveBuffer at offset 0.
#pragma once

#include "link/port_manager.h"

namespace transfer {

using namespace vkt_link::port;

// What the port manager asks of the main window: the port panel's colour
// (error 0 its normal colour, else red).
struct PortShell {
  void (*SetPortPanelColor)(int error);
};
extern PortShell PortShellHooks;

void SetPortPanelColor(int error);

// Globals and hooks back to their start state (no channel, no reply), with
// the transfer program's link profile.
void InitPortManager();

}  // namespace transfer
