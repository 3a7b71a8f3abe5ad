/*
 * Turns the current test code and its settings into words of the shared DspCommandBlock and sends
 * them to the signal processor as line set-up, generator and measuring commands.
 * SetupSingleTestDsp comes first, because StartGenerator and StartReceiver change little more than
 * the command word and rely on the circuit, termination and level it left in the block. Tests at
 * one frequency pick their command by frequency band, swept and ten-frequency tests by their range
 * setting.
 */
#include "firmware/xdsl/single_test_dsp.h"

#include "firmware/core/device_identity.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/dsp_simulation.h"
#include "firmware/core/hardware.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/single_test_values.h"

namespace firmware {

namespace {

bool IsOneOf(std::int32_t value, std::initializer_list<std::int32_t> list) {
  for (const std::int32_t v : list)
    if (v == value) return true;
  return false;
}

// The codes whose generator and measuring commands follow SweepRange. Code 22 is not among them,
// although the list of the same name for stored results has it.
bool IsSweptCode(std::int32_t code) { return IsOneOf(code, {24, 26, 28, 30, 39, kCodeLoadCoil}); }

// Bands of the frequency in units of 100 Hz: 0 high from 1001, 1 middle
// from 100, 2 low below.
int BandOf(std::int32_t frequency) { return frequency >= 1001 ? 0 : frequency >= 100 ? 1 : 2; }

// Voice band mode goes before the band split because TxFrequency then holds plain Hz, not units of
// 100 Hz. Outside it, 15 kHz is 150, which is band 1 and gives the middle command.
std::int32_t GeneratorCommand() {
  if (VoiceBandMode != 0) return kDspGeneratorVoice;
  static constexpr std::int32_t kByBand[] = {kDspGeneratorHigh, kDspGeneratorMid, kDspGeneratorLow};
  return kByBand[BandOf(TxFrequency)];
}

// No result of an earlier command may be taken for the new one.
void ClearResultReady() { DspWriteRegister(kDspResultRegister, 0); }

// The generator commands of ten-frequency transmitting by step width.
constexpr std::int32_t kTenGeneratorFine = 8720;
constexpr std::int32_t kTenGeneratorMid = 8719;
constexpr std::int32_t kTenGeneratorCoarse = 8718;

// A resolution above zero is also used as the frequency word. The values -1 and -2 are passed on
// as resolution only.
struct TenFrequencyStep {
  std::int32_t command, resolution;
};
// By TransmitRange 0-10; 9 is no range.
constexpr TenFrequencyStep kTenFrequencySteps[] = {
    {kTenGeneratorFine, 10},    {kTenGeneratorMid, 50},     {kTenGeneratorMid, 100},  {kTenGeneratorMid, 200},
    {kTenGeneratorCoarse, 500}, {kTenGeneratorCoarse, 1000}, {kTenGeneratorCoarse, 2000}, {kTenGeneratorFine, 5},
    {kTenGeneratorFine, -1},    {0, 0},                      {kTenGeneratorFine, -2},
};

// Null makes the caller skip the whole step, so the {0, 0} entry at 9 is never sent.
const TenFrequencyStep* TenFrequencyStepOf(std::int16_t range) {
  if (range < 0 || range > 10 || range == 9) return nullptr;
  return &kTenFrequencySteps[range];
}

// Circuits come in pairs, the even number for L1 and the next for L2: SetCircuit(4) selects 5 when
// SingleLine is nonzero.
void SetCircuit(std::int32_t l1Circuit) { DspCommandBlock.circuit = l1Circuit + (SingleLine != 0 ? 1 : 0); }

}  // namespace

// The order matters: the block is filled, the line set-up goes out, the relays switch, and only
// then does a generator command follow. The result register is cleared last, after the last
// command sent here.
void SetupSingleTestDsp() {
  DspCommandWords& block = DspCommandBlock;
  const std::int32_t code = CurrentTestCode;
  // The block still holds the words of the previous command, so those that only some tests fill
  // are zeroed here. The filter, the threshold and the circuit keep their old contents unless a
  // branch below sets them.
  block.gain = 0;
  block.resolution = 0;
  block.time = 0;
  block.termination = InputTermination;
  block.impedance = ImpedanceIndex;
  if (IsOneOf(code, {19, 20})) {
    SetCircuit(2);
    block.termination = 1;
  } else if (IsOneOf(code, {21, 22})) {
    SetCircuit(0);
    block.filter = 0;
  } else if (IsOneOf(code, {23, 24, 38, 39})) {
    SetCircuit(4);
    block.termination = 1;
  } else if (IsOneOf(code, {25, 26})) {
    SetCircuit(6);
    block.termination = 1;
  } else if (IsOneOf(code, {27, 28})) {
    SetCircuit(8);
    block.termination = 1;
  } else if (IsOneOf(code, {29, 30, kCodeLoadCoil})) {
    SetCircuit(10);
    block.termination = 1;
    // Index 4 is 600 ohm; these tests override the chosen impedance with it.
    block.impedance = 4;
  } else if (IsOneOf(code, {kCodeNoise, kCodeImpulseNoise})) {
    SetCircuit(0);
    block.filter = NoiseFilterIndex;
    // An index outside the table falls back to the first duration instead of reading past the end.
    const bool known = NoiseDurationIndex >= 0 && NoiseDurationIndex < kNoiseDurationCount;
    block.time = known ? NoiseDurations[NoiseDurationIndex] : NoiseDurations[0];
    if (code == kCodeImpulseNoise) block.threshold = ImpulseThreshold;
  } else if (IsOneOf(code, {kCodeNoiseSpectrum, kCodeSpectrum})) {
    SetCircuit(0);
  }

  if (IsOneOf(code, {19, 20})) {
    // Levels are in 0.01 dBm, so the -600 below is -6 dBm. With unit setting 1 the chosen level is
    // first shifted by the correction for the impedance.
    block.txlevel = TransmitLevel + (LevelUnitSetting == 1 ? ImpedanceCorrection(ImpedanceIndex) : 0);
  } else if (IsOneOf(code, {21, 22, 23, 24, 25, 26, 38, 39})) {
    block.txlevel = 0;
  } else if (IsOneOf(code, {27, 28, 29, 30, kCodeLoadCoil})) {
    block.txlevel = -600;
  }
  if (IsOneOf(code, {19, 20, 21, 22, 23, 25, 27, 29, 38})) {
    TxFrequency = RxFrequency = SingleFrequency;
    block.txfreq = block.rxfreq = SingleFrequency;
  }

  block.command = kDspLineSetup;
  DspSendCommand(false);
  SetLineRelays(code >= 19 && code <= 22 ? 13 : 1);

  if (IsOneOf(code, {19, 23, 25, 27, 29, 38})) {
    block.command = GeneratorCommand();
    DspSendCommand(false);
  } else if (code == kCodeTenTransmitting || code == kCodeTenReceiving) {
    if (const TenFrequencyStep* step = TenFrequencyStepOf(TransmitRange)) {
      if (code == kCodeTenTransmitting) {
        // Range 4 puts 500 in both the frequency and the resolution; range 8 sends -1 as
        // resolution and leaves the frequency word alone.
        if (step->resolution > 0) block.txfreq = step->resolution;
        block.resolution = step->resolution;
        block.command = step->command;
        DspSendCommand(false);
      } else {
        // Receiving sends nothing here: the two words wait in the block for the command of
        // StartReceiver.
        if (step->resolution > 0) block.rxfreq = step->resolution;
        block.resolution = step->resolution;
      }
    }
  }
  ClearResultReady();
}

// Tests at one frequency reload it from SingleFrequency, so a change made since the set-up takes
// effect. A code that matches neither branch sends the command word already in the block again.
void StartGenerator() {
  DspCommandWords& block = DspCommandBlock;
  const std::int32_t code = CurrentTestCode;
  if (IsOneOf(code, {21, 23, 25, 27, 29, 38})) {
    TxFrequency = RxFrequency = SingleFrequency;
    block.txfreq = block.rxfreq = SingleFrequency;
    block.command = GeneratorCommand();
  } else if (IsSweptCode(code)) {
    switch (SweepRange) {
      case 0:
      case 7: block.command = kDspGeneratorLow; break;
      case 1:
      case 2:
      case 3: block.command = kDspGeneratorMid; break;
      case 9:
        // The voice sweep brings its own resolution and level. A TxLevelLimit of 500 gives -6 dBm
        // at 600 ohm and -8 dBm at other impedances; any other limit gives -12 dBm.
        block.command = kDspGeneratorVoiceSweep;
        block.resolution = 20;
        block.txlevel = TxLevelLimit != 500 ? -1200 : ImpedanceIndex == 4 ? -600 : -800;
        break;
      default: block.command = kDspGeneratorHigh; break;
    }
  }
  DspSendCommand(true);
  ClearResultReady();
}

// Codes 19 and 20 send the generator start in place of a measuring command. The band is taken from
// RxFrequency here, while GeneratorCommand takes it from TxFrequency, so the two must agree for a
// transmission test.
void StartReceiver() {
  DspCommandWords& block = DspCommandBlock;
  const std::int32_t code = CurrentTestCode;
  static constexpr std::int32_t kLevelByBand[] = {kDspReceiveLevelHigh, kDspReceiveLevelMid, kDspReceiveLevelLow};
  static constexpr std::int32_t kTransmissionByBand[] = {kDspTransmissionHigh, kDspTransmissionMid,
                                                         kDspTransmissionLow};
  if (IsOneOf(code, {19, 20})) {
    block.command = kDspStartGenerator;
  } else if (code == kCodeReceiving) {
    block.command = VoiceBandMode != 0 ? kDspReceiveLevelVoice : kLevelByBand[BandOf(RxFrequency)];
  } else if (code == kCodeTenReceiving) {
    const std::int16_t r = TransmitRange;
    block.command = IsOneOf(r, {0, 7, 8, 10}) ? kDspReceiveLevelLow
                    : IsOneOf(r, {1, 2, 3})   ? kDspReceiveLevelMid
                                              : kDspReceiveLevelHigh;
  } else if (IsOneOf(code, {23, 25, 27, 29, 38})) {
    block.command = VoiceBandMode != 0 ? kDspTransmissionVoice : kTransmissionByBand[BandOf(RxFrequency)];
  } else if (IsSweptCode(code)) {
    const std::int16_t r = SweepRange;
    block.command = IsOneOf(r, {0, 7})      ? kDspTransmissionLow
                    : IsOneOf(r, {1, 2, 3}) ? kDspTransmissionMid
                    : r == 9                ? kDspTransmissionVoice
                                            : kDspTransmissionHigh;
  } else if (code == kCodeNoise) {
    block.command = kDspNoiseLevel;
  } else if (code == kCodeImpulseNoise) {
    block.command = kDspImpulseNoise;
  } else if (code == kCodeNoiseSpectrum) {
    block.filter = 2;
    block.command = kDspSpectrumFilter3;
  } else if (code == kCodeSpectrum) {
    block.filter = ZoomIndex == 0 ? 1 : 0;
    static constexpr std::int32_t kBySpan[] = {kDspSpectrumFilter0, kDspSpectrumFilter1, kDspSpectrumFilter2,
                                               kDspSpectrumFilter3, kDspSpectrumFilter4};
    // The check keeps the read inside the five entries of the table.
    if (SpectrumSpan >= 0 && SpectrumSpan <= 4) block.command = kBySpan[SpectrumSpan];
  }
  DspSendCommand(true);
}

}  // namespace firmware
