#include "transfer/protocol/port_manager.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/settings_values.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

int32_t PortId = -1;
uint8_t ReceiveBuffer[kReceiveBufferSize];
int32_t ReplyReady;
int32_t ReplyLength;
PortShell PortShellHooks{};

namespace {

using namespace vkt_link;

// Link parameters of the instrument: 38400 baud, 8 data bits, 2 stop bits,
// no parity, frames up to 8192 bytes, acknowledgement within 10 s.
constexpr int32_t kBaud = 38400;
constexpr int32_t kDataBits = 8;
constexpr int32_t kStopBits = 2;
constexpr int32_t kMaxFrame = 8192;
constexpr int32_t kRingSize = 16394;
constexpr int32_t kAckTimeoutTicks = 100;

ComDlcOwner portOwner = nullptr;
// A frame-received event came while a reply was unprocessed, or a frame was
// just taken and more may wait: the pump looks again.
bool frameWaiting = false;

constexpr ComDlcEvents kReceiveErrorBits = 0x00FE;

}  // namespace

void SetPortPanelColor(int error) {
  if (PortShellHooks.SetPortPanelColor) PortShellHooks.SetPortPanelColor(error);
}

void ComInit(ComDlcNotifier* notifier, ComDlcOwner owner) {
  portOwner = owner;
  if (ComDlcInit(notifier) != 0) {
    ShellReportError(kErrorInitCom);
    common::PortChoice = 0;
    SetPortPanelColor(0);
  }
}

void ComOpenSaved() {
  if (common::PortChoice != 0) ComOpen(common::PortChoice);
}

void ComShutdown() {
  ComDlcExit();
  PortId = -1;
  frameWaiting = false;
}

void ComOpen(uint16_t port) {
  if (port != 0) {
    PortId = ComDlcOpen(port, kBaud, kDataBits, kStopBits, kParityNone, kMaxFrame, kMaxFrame, kRingSize, kRingSize,
                        0, kAckTimeoutTicks, portOwner, kLinkEventMessage, nullptr);
    frameWaiting = false;
    if (PortId == -1) {
      ShellReportError(kErrorPortNotAvailable);
      common::PortChoice = 0;
    }
  }
  SetPortPanelColor(0);
}

int32_t ComSend(const uint8_t* data, int32_t length) {
  ReplyReady = 0;
  if (common::PortChoice == 0) return 0;
  SetPortPanelColor(0);
  return ComDlcSend(PortId, data, length);
}

int32_t ComReceive(uint8_t* buffer) {
  if (common::PortChoice == 0) return 0;
  SetPortPanelColor(0);
  return ComDlcReceive(PortId, buffer);
}

void ComReadReply() {
  frameWaiting = true;
  // An unprocessed reply is never overwritten: the frame stays in the
  // driver's ring until the pump has handed the reply on.
  if (ReplyReady == 1) return;
  std::memset(ReceiveBuffer, 0, sizeof ReceiveBuffer);
  const int32_t length = ComReceive(ReceiveBuffer);
  ReplyLength = length > 0 ? length : 0;
  if (length <= 0) {
    frameWaiting = false;
  } else if (length > static_cast<int32_t>(kReceiveBufferSize)) {
    ShellReportError(kErrorRxOverrun);
  } else {
    ReplyReady = 1;
  }
}

void ComPumpReply() {
  if (frameWaiting && ReplyReady == 0) ComReadReply();
}

void ComFlush() {
  ComDlcFlush(PortId, kFlushTransmit | kFlushReceive);
  frameWaiting = false;
}

void ReportRxError(uint16_t word) {
  if (word == kEventUsbFailed) {
    ShellReportError(kErrorUsbBoxDisconnected);
    return;
  }
  common::FormatText(ErrorDetailText, sizeof ErrorDetailText, "%#.4x", static_cast<unsigned>(word));
  ShellReportError(kErrorReceive);
}

void ReportTxError() {
  const auto status = static_cast<uint16_t>(ComDlcStatus(PortId));
  common::FormatText(ErrorDetailText, sizeof ErrorDetailText, "%#.4x", static_cast<unsigned>(status));
  ShellReportError(kErrorTransmit);
}

void ComEvent(uintptr_t wParam, intptr_t lParam) {
  if (PortId < 0 || static_cast<int32_t>(wParam) != PortId) return;
  const auto word = static_cast<ComDlcEvents>(lParam & 0xFFFF);
  if (word & kEventFrameReceived) ComReadReply();
  if (word & kEventUsbFailed) {
    ComDlcClose(PortId);
    PortId = -1;
    frameWaiting = false;
    ReportRxError(word);
    common::PortChoice = 0;
    SetPortPanelColor(0);
  }
  if (word & kReceiveErrorBits) ReportRxError(word);
  if (word & kEventAckTimeout) ReportTxError();
}

bool ApplyPortDialogChoice(int itemIndex) {
  const int choice = itemIndex + 1;
  if (choice <= 0) {
    if (common::PortChoice != 0) ComDlcClose(PortId);
    PortId = -1;
    common::PortChoice = 0;
    SetPortPanelColor(0);
    return true;
  }
  const uint16_t old = common::PortChoice;
  common::PortChoice = static_cast<uint16_t>(choice);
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
  ReplyLength = 0;
  PortShellHooks = PortShell{};
  portOwner = nullptr;
  frameWaiting = false;
}

}  // namespace transfer
