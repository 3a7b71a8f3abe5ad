#include "link/port_manager.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/settings_values.h"

namespace vkt_link::port {

int32_t PortId = -1;
uint8_t ReceiveBuffer[kReceiveBufferSize];
int32_t ReplyReady;
int32_t ReplyLength;

namespace {

// The instrument's link: 38400 baud, 8 data bits, 2 stop bits, no parity,
// acknowledgement within 10 s.
constexpr int32_t kBaud = 38400;
constexpr int32_t kDataBits = 8;
constexpr int32_t kStopBits = 2;
constexpr int32_t kRingSize = 16394;
constexpr int32_t kAckTimeoutTicks = 100;
constexpr ComDlcEvents kReceiveErrorBits = 0x00FE;

const PortProfile* profile = nullptr;
ComDlcOwner portOwner = nullptr;
// A frame-received event came while a reply was unhandled, or a frame was
// just taken and more may wait: the pump looks again.
bool frameWaiting = false;

void Report(uint16_t code) {
  if (profile->ReportError) profile->ReportError(code);
}

void PaintPortPanel() {
  if (profile->SetPortPanelColor) profile->SetPortPanelColor(0);
}

void FormatWord(uint16_t word) {
  common::FormatText(profile->errorDetailText, profile->errorDetailTextSize, "%#.4x", static_cast<unsigned>(word));
}

}  // namespace

void ComInit(ComDlcNotifier* notifier, ComDlcOwner owner) {
  portOwner = owner;
  if (ComDlcInit(notifier) != 0) {
    Report(profile->errorInitCom);
    common::PortChoice = 0;
    PaintPortPanel();
  }
}

void ComOpenSaved() {
  if (common::PortChoice != 0) ComOpen(common::PortChoice);
}

void ComOpen(uint16_t port) {
  if (port != 0) {
    PortId = ComDlcOpen(port, kBaud, kDataBits, kStopBits, kParityNone, profile->maxFrame, profile->maxFrame,
                        kRingSize, kRingSize, 0, kAckTimeoutTicks, portOwner, kLinkEventMessage, nullptr);
    frameWaiting = false;
    if (PortId == -1) {
      common::LosePort();
      Report(profile->errorPortNotAvailable);
    }
  }
  PaintPortPanel();
}

void ComShutdown() {
  ComDlcExit();
  PortId = -1;
  frameWaiting = false;
}

int32_t ComSend(const uint8_t* data, int32_t length) {
  ReplyReady = 0;
  if (common::PortChoice == 0) return 0;
  PaintPortPanel();
  return ComDlcSend(PortId, data, length);
}

int32_t ComReceive(uint8_t* buffer) {
  if (common::PortChoice == 0) return 0;
  PaintPortPanel();
  return ComDlcReceive(PortId, buffer);
}

void ComReadReply() {
  frameWaiting = true;
  if (ReplyReady == 1) return;
  if (profile->clearBeforeReceive) std::memset(ReceiveBuffer, 0, sizeof ReceiveBuffer);
  const int32_t length = ComReceive(ReceiveBuffer);
  ReplyLength = length > 0 ? length : 0;
  if (length <= 0) {
    frameWaiting = false;
  } else if (length > static_cast<int32_t>(kReceiveBufferSize)) {
    Report(profile->errorRxOverrun);
  } else {
    ReplyReady = 1;
  }
}

void ComPumpReply() {
  if (frameWaiting && ReplyReady == 0) ComReadReply();
}

void ComFlush() {
  ComDlcFlush(PortId, kFlushTransmit | kFlushReceive);
  // Nothing waits in emptied rings: the pump must not take another turn
  // at the driver, which would paint the port panel back before the next
  // request.
  frameWaiting = false;
}

void ReportRxError(uint16_t word) {
  if (word == kEventUsbFailed) {
    Report(profile->errorUsbBoxDisconnected);
    return;
  }
  FormatWord(word);
  Report(profile->errorReceive);
}

void ReportTxError() {
  // Reading the status also clears the driver's error bits.
  FormatWord(static_cast<uint16_t>(ComDlcStatus(PortId)));
  Report(profile->errorTransmit);
}

void ComEvent(uintptr_t wParam, intptr_t lParam) {
  if (PortId < 0 || static_cast<int32_t>(wParam) != PortId) return;
  const auto word = static_cast<ComDlcEvents>(lParam & 0xFFFF);
  if (word & kEventFrameReceived) ComReadReply();
  if (word & kEventUsbFailed) {
    ComDlcClose(PortId);
    // Gone before the report, whose flush must not reach the closed channel.
    PortId = -1;
    frameWaiting = false;
    // Lost before the report, whose box may clear the port itself.
    common::LosePort();
    ReportRxError(word);
    PaintPortPanel();
  }
  if (word & kReceiveErrorBits) ReportRxError(word);
  if (word & kEventAckTimeout) ReportTxError();
}

int PortDialogItemIndex() { return common::PortChoiceToSave() - 1; }

bool ApplyPortDialogChoice(int itemIndex) {
  if (itemIndex < 0) {
    if (common::PortChoice != 0) ComDlcClose(PortId);
    PortId = -1;
    common::PortChoice = 0;
    // The user chose no port: nothing absent is kept for them.
    common::AbsentPortChoice = 0;
    PaintPortPanel();
    return true;
  }
  const uint16_t old = common::PortChoice;
  common::PortChoice = static_cast<uint16_t>(itemIndex + 1);
  PaintPortPanel();
  if (old != 0) ComDlcClose(PortId);
  PortId = -1;
  ComOpen(common::PortChoice);
  return PortId != -1;
}

void InitPortManager(const PortProfile& newProfile) {
  profile = &newProfile;
  PortId = -1;
  std::memset(ReceiveBuffer, 0, sizeof ReceiveBuffer);
  ReplyReady = 0;
  ReplyLength = 0;
  portOwner = nullptr;
  frameWaiting = false;
}

}  // namespace vkt_link::port
