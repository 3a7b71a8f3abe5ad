// The port manager: vkt_pareditor's only gate to the link driver. It opens
// the one channel on the chosen port (COM1..COM4 or the USB box), sends the
// requests, takes received frames into ReceiveBuffer for the main window's
// pump, and turns the driver's events into error reports.
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/com_dlc.h"

namespace pareditor {

inline constexpr size_t kReceiveBufferSize = 16394;
inline constexpr uint32_t kLinkEventMessage = 0x401;  // WM_USER + 1

// The open channel, or -1.
extern int32_t PortId;
extern uint8_t ReceiveBuffer[kReceiveBufferSize];
// 1 while ReceiveBuffer holds a frame the pump has not handled.
extern int32_t ReplyReady;
// The result of the last receive.
extern int32_t LastReceiveLength;

// Start-up: the driver, with the notifier that posts its events to owner;
// error 2 and no port when it cannot start.
void ComInit(vkt_link::ComDlcNotifier* notifier, vkt_link::ComDlcOwner owner);
// Opens the saved PortChoice.
void ComOpenSaved();
// Opens port (0: nothing); error 3 and no port when it cannot.
void ComOpen(uint16_t port);
// Exit: every channel closed, the driver ended.
void ComShutdown();
// ReplyReady := 0, then queues the frame; 0 without a port.
int32_t ComSend(const uint8_t* data, uint16_t length);
// The next received frame into buffer (kReceiveBufferSize bytes).
int32_t ComReceive(uint8_t* buffer);
// One link event (wParam the channel, lParam the event bits).
void ComEvent(uintptr_t wParam, intptr_t lParam);
// Takes a received frame into ReceiveBuffer unless the pump has not yet
// handled the one there: that frame is never overwritten, the new one
// waits in the driver.
void ComReadReply();
// The pump after handling a reply: the frame that waited, if any.
void ComPumpReply();
// Empties both rings of the open channel (after a link error); a USB
// channel refuses, which is ignored.
void ComFlush();
void ReportRxError(uint16_t word);
void ReportTxError();

// The port dialog's OK with item itemIndex (-1 none). False when the
// chosen port could not be opened and the dialog must come again.
bool ApplyPortDialogChoice(int itemIndex);

void InitPortManager();

}  // namespace pareditor
