// The port manager: vkt_transfer's owner of the link driver. It opens the
// one channel the program uses on the chosen port (COM1..COM4 or the USB
// box), sends the protocol's requests, takes the instrument's replies into
// ReceiveBuffer for the main window's 100-ms pump, and turns the driver's
// events into error reports and the colour of the port panel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/com_dlc.h"

namespace transfer {

inline constexpr size_t kReceiveBufferSize = 16394;
inline constexpr uint32_t kLinkEventMessage = 0x401;  // WM_USER + 1

// The open channel, or -1.
extern int32_t PortId;
// The last reply taken from the driver; the protocol reads it from offset 0.
extern uint8_t ReceiveBuffer[kReceiveBufferSize];
// 1 while ReceiveBuffer holds a reply not yet processed.
extern int32_t ReplyReady;
// The length of the reply in ReceiveBuffer, so that the protocol can tell a
// short reply from one whose last bytes are zero.
extern int32_t ReplyLength;

// What the port manager asks of the main window: the port panel's colour
// (error 0 its normal colour, else red).
struct PortShell {
  void (*SetPortPanelColor)(int error);
};
extern PortShell PortShellHooks;

void SetPortPanelColor(int error);

// Start-up: the driver, with the notifier that posts its events to owner
// (the main window); error 1 and no port when it cannot start.
void ComInit(vkt_link::ComDlcNotifier* notifier, vkt_link::ComDlcOwner owner);
// Start-up after the settings: opens the saved PortChoice.
void ComOpenSaved();
// Exit: every channel closed, the driver ended.
void ComShutdown();
// Opens port (0: nothing); error 2 and PortChoice 0 when it cannot.
void ComOpen(uint16_t port);
// ReplyReady := 0, then queues a request; 0 without a port.
int32_t ComSend(const uint8_t* data, int32_t length);
// Moves the oldest received frame into buffer (kReceiveBufferSize bytes);
// its length, 0 without a port or frame.
int32_t ComReceive(uint8_t* buffer);
// One link event posted to the main window (wParam channel, lParam word).
void ComEvent(uintptr_t wParam, intptr_t lParam);
// Takes one received frame into ReceiveBuffer unless an unprocessed reply
// is still there, in which case the frame waits in the driver.
void ComReadReply();
// The pump's turn: takes a frame that waited while the previous reply was
// processed. At most one frame per call.
void ComPumpReply();
// Empties both sides of the channel (after a link error).
void ComFlush();
void ReportRxError(uint16_t word);
void ReportTxError();

// The port dialog's Ok with radio item itemIndex (-1 none): closes, switches
// or reopens the channel. True when the dialog is done, false when the
// chosen port could not be opened and the dialog must be shown again.
bool ApplyPortDialogChoice(int itemIndex);

// Globals and hooks back to their start state (no channel, no reply).
void InitPortManager();

}  // namespace transfer
