/*
 * Exchanges commands and results with the signal processor through registers and switches the
 * power relays. A caller fills DspCommandBlock and calls DspSendCommand, then calls DspPollResult
 * until it returns true and DspResultBlock holds the answer; DspStop ends a command early. The
 * command register returning to 0 and the result register turning nonzero are the two signals that
 * keep both sides in step.
 */
#include "firmware/core/dsp_port.h"

#include "firmware/core/dsp_simulation.h"
#include "firmware/core/hardware.h"

namespace firmware {

DspCommandWords DspCommandBlock{};
DspResultWords DspResultBlock{};
std::uint8_t PowerRelayImage = 0;

namespace {

constexpr std::uint8_t kMeasLedBit = 0x04;

// The order here is the register order: entry k - 1 is written to the k-th parameter register, so
// moving an entry sends its value to another parameter.
constexpr std::int32_t DspCommandWords::*kParameterFields[kDspParameterCount] = {
    &DspCommandWords::txfreq,      &DspCommandWords::txlevel,     &DspCommandWords::rxfreq,
    &DspCommandWords::circuit,     &DspCommandWords::impedance,   &DspCommandWords::filter,
    &DspCommandWords::gain,        &DspCommandWords::pulse,       &DspCommandWords::resolution,
    &DspCommandWords::time,        &DspCommandWords::length,      &DspCommandWords::threshold,
    &DspCommandWords::average,     &DspCommandWords::parameter14, &DspCommandWords::parameter15,
    &DspCommandWords::termination, &DspCommandWords::parameter17,
};

// Word 0 is res and words 1 to 10 are rxlevel[0] to rxlevel[9]. Any index above 14 lands on
// length, so callers must stay within the result word count.
std::int32_t* ResultWord(DspResultWords& block, int k) {
  if (k == 0) return &block.res;
  if (k <= 10) return &block.rxlevel[k - 1];
  switch (k) {
    case 11: return &block.addr;
    case 12: return &block.gain;
    case 13: return &block.peak;
    case 14: return &block.addr2;
    default: return &block.length;
  }
}

// The processor sets the command word back to 0 once it has taken a command;
// a real processor always does, so the wait has no time-out.
void WaitCommandTaken() {
  while (DspReadRegister(kDspCommandRegister) != 0) {
  }
}

void SetMeasLed(bool on) {
  if (on) {
    LedPortImage |= kMeasLedBit;
  } else {
    LedPortImage &= static_cast<std::uint8_t>(~kMeasLedBit);
  }
  WritePort(kLedPort, LedPortImage);
}

}  // namespace

void InitDspPort() {
  DspCommandBlock = {};
  DspResultBlock = {};
  PowerRelayImage = 0;
}

// k counts from 1 to kDspParameterCount and is not checked.
std::int32_t DspParameter(const DspCommandWords& block, int k) { return block.*kParameterFields[k - 1]; }

void DspSendCommand(bool ledOn) {
  // Waiting first keeps the parameters of a command not yet taken from being overwritten.
  WaitCommandTaken();
  for (int k = 1; k <= kDspParameterCount; ++k)
    DspWriteRegister(kDspFirstParameter + k - 1, DspParameter(DspCommandBlock, k));
  // The command word goes last, so the processor sees a complete parameter set.
  DspWriteRegister(kDspCommandRegister, DspCommandBlock.command);
  if (ledOn) SetMeasLed(true);
}

bool DspPollResult() {
  if (DspReadRegister(kDspResultRegister) == 0) return false;
  for (int k = 0; k < kDspResultWordCount; ++k) *ResultWord(DspResultBlock, k) = DspReadRegister(kDspResultRegister + k);
  // The first result word is also the ready flag, so it is zeroed only after all words have been
  // copied.
  DspWriteRegister(kDspResultRegister, 0);
  SetMeasLed(false);
  WaitCommandTaken();
  return true;
}

void DspStop() {
  WaitCommandTaken();
  DspWriteRegister(kDspCommandRegister, kDspStopCommand);
  SetMeasLed(false);
  WaitCommandTaken();
  DspWriteRegister(kDspResultRegister, 0);  // a late result is discarded
}

// Modes 1 to 4 add to the relays already on: mode 4 after mode 1 gives 0x0D, with the transmitter
// bit still set. Mode 8 only clears the kMinus10VOff bit, and any other value drops all three
// relays and sets that bit.
void SetPowerRelays(int mode) {
  constexpr std::uint8_t kTransmitter = 0x01, kReceiver = 0x02, kBridge = 0x04, kMinus10VOff = 0x08;
  std::uint8_t image = PowerRelayImage;
  switch (mode) {
    case 1:
      image = static_cast<std::uint8_t>((image | kTransmitter) & ~kMinus10VOff);
      break;
    case 2:
      image |= kReceiver | kMinus10VOff;
      break;
    case 3:
      image = static_cast<std::uint8_t>((image | kTransmitter | kReceiver) & ~kMinus10VOff);
      break;
    case 4:
      image |= kBridge | kMinus10VOff;
      break;
    case 8:
      image &= static_cast<std::uint8_t>(~kMinus10VOff);
      break;
    default:
      image = static_cast<std::uint8_t>((image & ~(kTransmitter | kReceiver | kBridge)) | kMinus10VOff);
      break;
  }
  PowerRelayImage = image;
  WritePort(kPowerRelayPort, PowerRelayImage);
}

}  // namespace firmware
