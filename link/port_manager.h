// The port manager: a program's only gate to the link driver. It opens the
// one channel on the chosen port (COM1..COM4 or the USB box), sends the
// requests, takes received frames into ReceiveBuffer for the main window's
// pump, and turns the driver's events into error reports and the colour of
// the port panel. The programs differ only in what their PortProfile says:
// the largest frame, their error numbers and where reports go. Each program
// takes these names into its own namespace, where its code uses them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/com_dlc.h"

namespace vkt_link::port {

inline constexpr size_t kReceiveBufferSize = 16394;
inline constexpr uint32_t kLinkEventMessage = 0x401;  // WM_USER + 1

struct PortProfile {
  // The largest frame either way the channel is opened with.
  int32_t maxFrame;
  // Zero ReceiveBuffer before every receive, so that a short reply never
  // shows the tail of the one before it.
  bool clearBeforeReceive;
  uint16_t errorInitCom;
  uint16_t errorPortNotAvailable;
  uint16_t errorTransmit;
  uint16_t errorReceive;
  uint16_t errorRxOverrun;
  uint16_t errorUsbBoxDisconnected;
  void (*ReportError)(uint16_t code);
  // error 0: the port panel's normal colour, else red.
  void (*SetPortPanelColor)(int error);
  // Where the event or status word of the transmit and receive errors goes.
  char* errorDetailText;
  size_t errorDetailTextSize;
};

// The open channel, or -1.
extern int32_t PortId;
// The last frame taken from the driver, from offset 0.
extern uint8_t ReceiveBuffer[kReceiveBufferSize];
// 1 while ReceiveBuffer holds a frame the pump has not handled.
extern int32_t ReplyReady;
// The length of the frame in ReceiveBuffer (0 when none was taken), so that
// a short reply is told from one whose last bytes are zero.
extern int32_t ReplyLength;

// Start-up: the driver, with the notifier that posts its events to owner;
// the profile's init error and no port when it cannot start.
void ComInit(ComDlcNotifier* notifier, ComDlcOwner owner);
// Start-up after the settings: opens the saved PortChoice.
void ComOpenSaved();
// Opens port (0: nothing); the port error and LosePort when it cannot.
void ComOpen(uint16_t port);
// Exit: every channel closed, the driver ended.
void ComShutdown();
// ReplyReady := 0, then queues the frame; 0 without a port.
int32_t ComSend(const uint8_t* data, int32_t length);
// Moves the oldest received frame into buffer (kReceiveBufferSize bytes);
// its length, 0 without a port or frame.
int32_t ComReceive(uint8_t* buffer);
// One link event posted to the main window (wParam the channel, lParam the
// event bits).
void ComEvent(uintptr_t wParam, intptr_t lParam);
// Takes a received frame into ReceiveBuffer unless the pump has not yet
// handled the one there: that frame is never overwritten, the new one
// waits in the driver.
void ComReadReply();
// The pump after handling a reply: the frame that waited, if any. At most
// one frame per call.
void ComPumpReply();
// Empties both rings of the open channel (after a link error); a USB
// channel refuses, which is ignored.
void ComFlush();
void ReportRxError(uint16_t word);
void ReportTxError();

// The port dialog's radio item of the port the settings keep (-1 none),
// also while its device is absent: the dialog shows the user's choice.
int PortDialogItemIndex();
// The port dialog's OK with radio item itemIndex (-1 none): closes, switches
// or reopens the channel. False when the chosen port could not be opened
// (it stays the one the settings keep) and the dialog must come again.
bool ApplyPortDialogChoice(int itemIndex);

// No channel, no frame, and profile for everything that follows; profile
// must outlive the port manager's use.
void InitPortManager(const PortProfile& profile);

}  // namespace vkt_link::port
