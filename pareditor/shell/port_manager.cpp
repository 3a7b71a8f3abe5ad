#include "pareditor/shell/port_manager.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/settings_values.h"
#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

int32_t PortId = -1;
uint8_t ReceiveBuffer[kReceiveBufferSize];
int32_t ReplyReady;
int32_t LastReceiveLength;

namespace {

using namespace vkt_link;

// The instrument's link: 38400 baud, 8 data bits, 2 stop bits, no parity,
// frames up to 16384 bytes, acknowledgement within 10 s.
constexpr int32_t kBaud = 38400;
constexpr int32_t kDataBits = 8;
constexpr int32_t kStopBits = 2;
constexpr int32_t kMaxFrame = 16384;
constexpr int32_t kRingSize = 16394;
constexpr int32_t kAckTimeoutTicks = 100;
constexpr ComDlcEvents kReceiveErrorBits = 0x00FE;

ComDlcOwner portOwner = nullptr;
// A frame arrived while the previous one was not yet handled.
bool frameWaiting = false;

void FormatWord(uint16_t word) {
  common::FormatText(ErrorDetailText, sizeof ErrorDetailText, "%#.4x", static_cast<unsigned>(word));
}

}  // namespace

void ComInit(ComDlcNotifier* notifier, ComDlcOwner owner) {
  portOwner = owner;
  if (ComDlcInit(notifier) != 0) {
    ReportError(kErrorInitCom);
    common::PortChoice = 0;
    SetPortPanelColor(0);
  }
}

void ComOpenSaved() {
  if (common::PortChoice != 0) ComOpen(common::PortChoice);
}

void ComOpen(uint16_t port) {
  if (port != 0) {
    PortId = ComDlcOpen(port, kBaud, kDataBits, kStopBits, kParityNone, kMaxFrame, kMaxFrame, kRingSize, kRingSize,
                        0, kAckTimeoutTicks, portOwner, kLinkEventMessage, nullptr);
    frameWaiting = false;
    if (PortId == -1) {
      ReportError(kErrorPortNotAvailable);
      common::PortChoice = 0;
    }
  }
  SetPortPanelColor(0);
}

void ComShutdown() {
  ComDlcExit();
  PortId = -1;
  frameWaiting = false;
}

int32_t ComSend(const uint8_t* data, uint16_t length) {
  ReplyReady = 0;
  if (common::PortChoice == 0) return 0;
  SetPortPanelColor(0);
  return ComDlcSend(PortId, data, length);
}

int32_t ComReceive(uint8_t* buffer) {
  if (common::PortChoice == 0) return 0;
  SetPortPanelColor(0);
  LastReceiveLength = ComDlcReceive(PortId, buffer);
  return LastReceiveLength;
}

void ComReadReply() {
  frameWaiting = true;
  if (ReplyReady == 1) return;
  const int32_t n = ComReceive(ReceiveBuffer);
  if (n <= 0) {
    frameWaiting = false;
  } else if (n > static_cast<int32_t>(kReceiveBufferSize)) {
    ReportError(kErrorRxOverrun);
  } else {
    ReplyReady = 1;
  }
}

void ComPumpReply() {
  if (frameWaiting && ReplyReady == 0) ComReadReply();
}

void ComFlush() { ComDlcFlush(PortId, kFlushTransmit | kFlushReceive); }

void ReportRxError(uint16_t word) {
  if (word == kEventUsbFailed) {
    ReportError(kErrorUsbBoxDisconnected);
    return;
  }
  FormatWord(word);
  ReportError(kErrorReceive);
}

void ReportTxError() {
  // Reading the status also clears the driver's error bits.
  FormatWord(static_cast<uint16_t>(ComDlcStatus(PortId)));
  ReportError(kErrorTransmit);
}

void ComEvent(uintptr_t wParam, intptr_t lParam) {
  if (PortId < 0 || static_cast<int32_t>(wParam) != PortId) return;
  const auto word = static_cast<ComDlcEvents>(lParam & 0xFFFF);
  if (word & kEventFrameReceived) ComReadReply();
  if (word & kEventUsbFailed) {
    ComDlcClose(PortId);
    ReportRxError(word);
    PortId = -1;
    frameWaiting = false;
    common::PortChoice = 0;
    SetPortPanelColor(0);
  }
  if (word & kReceiveErrorBits) ReportRxError(word);
  if (word & kEventAckTimeout) ReportTxError();
}

bool ApplyPortDialogChoice(int itemIndex) {
  if (itemIndex < 0) {
    if (common::PortChoice != 0) ComDlcClose(PortId);
    PortId = -1;
    common::PortChoice = 0;
    SetPortPanelColor(0);
    return true;
  }
  const uint16_t old = common::PortChoice;
  common::PortChoice = static_cast<uint16_t>(itemIndex + 1);
  SetPortPanelColor(0);
  if (old != 0) ComDlcClose(PortId);
  PortId = -1;
  ComOpen(common::PortChoice);
  return PortId != -1;
}

void InitPortManager() {
  PortId = -1;
  std::memset(ReceiveBuffer, 0, sizeof ReceiveBuffer);
  ReplyReady = 0;
  LastReceiveLength = 0;
  portOwner = nullptr;
  frameWaiting = false;
}

}  // namespace pareditor
