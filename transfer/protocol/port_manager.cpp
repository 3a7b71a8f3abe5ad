/*
 * Supplies the shared link port manager with this program's frame limit, error numbers and
 * reporting hooks, and forwards panel colour changes to the main window.
 */
#include "transfer/protocol/port_manager.h"

#include "transfer/shell/error_messages.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

PortShell PortShellHooks{};

namespace {

// The transfer program opens the channel for frames of up to 8192 bytes.
const vkt_link::port::PortProfile kTransferPort{
    .maxFrame = 8192,
    .clearBeforeReceive = true,
    .errorInitCom = kErrorInitCom,
    .errorPortNotAvailable = kErrorPortNotAvailable,
    .errorTransmit = kErrorTransmit,
    .errorReceive = kErrorReceive,
    .errorRxOverrun = kErrorRxOverrun,
    .errorUsbBoxDisconnected = kErrorUsbBoxDisconnected,
    .ReportError = ShellReportError,
    .SetPortPanelColor = SetPortPanelColor,
    .errorDetailText = ErrorDetailText,
    .errorDetailTextSize = sizeof ErrorDetailText,
};

}  // namespace

void SetPortPanelColor(int error) {
  // Without an installed hook the colour change is dropped.
  if (PortShellHooks.SetPortPanelColor) PortShellHooks.SetPortPanelColor(error);
}

void InitPortManager() {
  // Empties the hooks, so a window must install its own after this call, not before.
  PortShellHooks = PortShell{};
  vkt_link::port::InitPortManager(kTransferPort);
}

}  // namespace transfer
