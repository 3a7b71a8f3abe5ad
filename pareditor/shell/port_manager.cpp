/*
 * Hands the link's port manager the editor's fixed profile: frame size, error numbers and the
 * functions it reports through.
 */
#include "pareditor/shell/port_manager.h"

#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

namespace {

// The editor opens the channel for frames of up to 16384 bytes.
const vkt_link::port::PortProfile kEditorPort{
    .maxFrame = 16384,
    .clearBeforeReceive = false,
    .errorInitCom = kErrorInitCom,
    .errorPortNotAvailable = kErrorPortNotAvailable,
    .errorTransmit = kErrorTransmit,
    .errorReceive = kErrorReceive,
    .errorRxOverrun = kErrorRxOverrun,
    .errorUsbBoxDisconnected = kErrorUsbBoxDisconnected,
    .ReportError = ReportError,
    .SetPortPanelColor = SetPortPanelColor,
    .errorDetailText = ErrorDetailText,
    .errorDetailTextSize = sizeof ErrorDetailText,
};

}  // namespace

// ReportError and SetPortPanelColor look up their hooks at each call, so this may run before the
// hooks are connected.
void InitPortManager() { vkt_link::port::InitPortManager(kEditorPort); }

}  // namespace pareditor
