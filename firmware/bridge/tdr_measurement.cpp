// The reflectometer's entry, its measuring loop with the keys of the TDR
// screen, the processor commands and the trace processing, and saving a
// trace.
#include <algorithm>
#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/bridge/tdr_screen.h"
#include "firmware/core/clock.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/dsp_simulation.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_browser.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/text_engine.h"

namespace firmware {

namespace {

// Runs the reflectometer from entry to exit. RunTdrTest sets relays, mode and run state and enters
// TdrMeasurementLoop, which polls the processor for traces and hands keys to HandleKey.
// TdrRunState steers both: 0 measures, 1 is stopped, 2 shows a stored result. The key handlers
// change the shared settings and at most stop the processor; the loop sends the new setup and
// acquisition once no further key is pending. CurrentKey carries the power key out of the nested
// pages, so their callers can return as well.
constexpr std::uint8_t kSettingPulse = 1, kSettingGain = 2, kSettingRange = 3, kSettingZoom = 4;
constexpr std::int16_t kSecondOffsetLimit = 400;

bool Running() { return TdrRunState == 0; }
bool Viewing() { return TdrRunState == 2; }
bool LtMode() { return TdrMode == kTdrL1Lt || TdrMode == kTdrL2Lt; }
bool IsUp(std::uint8_t key) { return key == kKeyUp || key == kKeyUpLong; }
bool IsDown(std::uint8_t key) { return key == kKeyDown || key == kKeyDownLong; }
bool Leaves(std::uint8_t key) { return key == kKeyEsc || key == kKeyPower; }

// Takes 32 bits so that a register word or a difference is limited before it is narrowed: 1500 -
// (-1500) = 3000 is stored as 2000.
std::int16_t ClampSample(std::int32_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -kTdrSampleLimit, kTdrSampleLimit));
}

// The minimum lies where a plain record keeps its trace, the maximum in a field of its own. No
// bound is checked, so sample must be 0 to kTdrSamples - 1.
void WriteEnvelope(int sample, bool maximum, std::int16_t value) {
  common::WriteU16LE(TdrBodyImage + (maximum ? tdr_body::kMaximum : tdr_body::kTrace) +
                         2 * static_cast<std::size_t>(sample),
                     static_cast<std::uint16_t>(value));
}

// Ends a running measurement before a page opens that saves its trace or changes its factor. A
// stored view keeps state 2.
void Stop() {
  if (Running()) DspStop();
  if (!Viewing()) TdrRunState = 1;
}

void ShowHints(bool shown) {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  FillBox(0, 180, 140, 23, 0);
  if (!shown) return;
  SetTextPosition(10, 180);
  DrawTextId(kTextTdrHintChange);
  SetTextPosition(10, 192);
  DrawTextId(kTextTdrHintEnter);
}

// A trace taken with other settings must be neither drawn nor saved in a live mode. TdrTraceValid
// at 0 blocks both; the sample arrays themselves keep their content.
void ClearTrace() {
  ClearTdrPlot();
  TdrTraceValid = 0;
}

// A setting key: a stored view becomes the stopped live screen, the
// comparisons with memory become L1; the plot is cleared.
void SelectSetting(std::uint8_t setting) {
  // Zoom changes the display alone, so it keeps mode, run state and trace.
  if (setting != kSettingZoom) {
    // Worked out before the mode and run state change, because afterwards these tests would no
    // longer hold and the screen would keep its old title.
    const bool fallsBack = TdrMode == kTdrL1AndM || TdrMode == kTdrL1MinusM || Viewing();
    if (TdrMode == kTdrL1AndM || TdrMode == kTdrL1MinusM) TdrMode = kTdrL1;
    if (Viewing()) TdrRunState = 1;
    if (fallsBack) DrawTdrScreen();
    ClearTrace();
  }
  TdrSelectedSetting = setting;
  ShowHints(true);
  DrawTdrSettingsLine();
}

// Up from 10 ns goes to 25 ns, down from 25 ns to 10 ns; a pulse the range
// does not allow takes the step back.
void StepPulse(bool up) {
  const std::uint8_t before = TdrPulseIndex;
  // Index 8 is the pulse below index 0, so the order is 8, 0, 1 and on to 7. Up from 7 stays at 7.
  // Down from 0 gives 8, except with TdrHardwareType 1, where it stays at 0.
  if (up)
    TdrPulseIndex = before == 8 ? 0 : static_cast<std::uint8_t>(std::min(before + 1, 7));
  else
    TdrPulseIndex = before == 0 ? (TdrHardwareType == 1 ? 0 : 8) : before == 8 ? 8 : static_cast<std::uint8_t>(before - 1);
  // If ClampTdrPulse moves the index, the step was not allowed, and the former pulse comes back
  // instead of the clamped one.
  const std::uint8_t attempted = TdrPulseIndex;
  ClampTdrPulse();
  if (TdrPulseIndex != attempted) TdrPulseIndex = before;
}

// Keeps the whole window inside the trace. At zoom 1 the span is 250 samples, so cursor 600 gives
// start 475, and cursor 950 gives 750 instead of 825. At zoom 4 the span is 1000 and the start is
// always 0.
void CentreWindowOnCursor() {
  const int span = kTdrPlotColumns * TdrZoom;
  TdrWindowStart = static_cast<std::int16_t>(std::clamp(TdrCursor - span / 2, 0, kTdrSamples - 1 - span));
}

void ChangeSetting(bool up) {
  const int step = up ? 1 : -1;
  switch (TdrSelectedSetting) {
    // With no setting selected, Up and Down shift the second trace by 10 sample units, up to 400
    // either way. This offset is applied while drawing, so the trace stays valid and the loop's
    // redraw shows the shift.
    case 0:
      TdrSecondOffset =
          static_cast<std::int16_t>(std::clamp(TdrSecondOffset + 10 * step, -kSecondOffsetLimit + 0, kSecondOffsetLimit + 0));
      return;
    case kSettingPulse: StepPulse(up); break;
    case kSettingGain: TdrGain = static_cast<std::uint8_t>(std::clamp(TdrGain + step, 0, +kTdrGainMax)); break;
    case kSettingRange:
      TdrRangeIndex = static_cast<std::uint8_t>(std::clamp(TdrRangeIndex + step, 0, kTdrRangeCount - 1));
      // The time window is brought up to date with the new range before the pulse is checked. Axis
      // labels and readouts follow because their metres are scaled by the range.
      ComputeTdrTimeWindow();
      ClampTdrPulse();
      DrawTdrAxisLabels();
      DrawTdrReadouts();
      break;
    case kSettingZoom:
      // TdrZoom is the number of samples per column, so Up halves it from 4 to 2 to 1. The samples
      // stay usable, hence the return before ClearTrace.
      TdrZoom = static_cast<std::uint8_t>(up ? std::max(TdrZoom / 2, 1) : std::min(TdrZoom * 2, 4));
      CentreWindowOnCursor();
      DrawTdrAxisLabels();
      DrawTdrSettingsLine();
      return;
    default: return;
  }
  ClearTrace();
  DrawTdrSettingsLine();
}

void StartOrStop() {
  if (Viewing()) return;
  if (Running()) {
    DspStop();
    TdrRunState = 1;
  } else {
    ClearTrace();
    // The LT envelopes collect extremes over many acquisitions; without the reset a new run would
    // keep those of the run before.
    ResetTdrEnvelopes();
    TdrRunState = 0;
  }
  // Set on starting as well as on stopping, so the label can appear before there is a trace; F1
  // therefore also checks TdrTraceValid.
  TdrSaveOffered = true;
  DrawSoftKeyLabel(1, kTextSaveKey);
  TdrCursorShown = TdrMarkerShown = 1;
  DrawTdrReadouts();
}

std::int32_t HelpPage() {
  switch (TdrMode) {
    case kTdrXtalk: return 2217;
    case kTdrL1AndL2: return 2215;
    case kTdrL1AndM: case kTdrL1MinusM: return 2216;
    default: return 2214;
  }
}

// The keys of the TDR screen; false when the screen is to be left.
bool HandleKey(std::uint8_t key) {
  switch (key) {
    case kKeyStartStop: StartOrStop(); break;
    case kKeyF1:
      if (Viewing() || !TdrTraceValid || !TdrSaveOffered) break;
      Stop();
      SaveTdrResult();
      if (CurrentKey == kKeyPower) return false;
      DrawTdrScreen();
      break;
    case kKeyF2: SelectSetting(kSettingGain); break;
    case kKeyF3: SelectSetting(kSettingPulse); break;
    case kKeyF5: SelectSetting(kSettingRange); break;
    case kKeyF4: SelectSetting(kSettingZoom); break;
    case kKeyF6:
      if (Viewing()) break;
      Stop();
      EditVelocityFactor();
      if (CurrentKey == kKeyPower) return false;
      // The page may have changed the factor, so the time window is computed again before the
      // screen is rebuilt.
      ComputeTdrTimeWindow();
      TdrSelectedSetting = 0;
      DrawTdrScreen();
      break;
    case kKeyEnter:
      // While a setting is selected, Enter only deselects it; the next Enter puts the marker on
      // the cursor.
      if (TdrSelectedSetting != 0) {
        TdrSelectedSetting = 0;
        ShowHints(false);
        DrawTdrSettingsLine();
      } else {
        TdrMarker = TdrCursor;
        TdrMarkerShown = 1;
        DrawTdrReadouts();
      }
      break;
    case kKeyLeft: case kKeyRight: case kKeyLeftLong: case kKeyRightLong: {
      const int held = key == kKeyLeftLong || key == kKeyRightLong ? 10 : 1;
      const int direction = key == kKeyLeft || key == kKeyLeftLong ? -1 : 1;
      // One press moves one plot column, which is TdrZoom samples; a long press at zoom 4 moves
      // 40.
      MoveTdrCursor(direction * held * TdrZoom);
      DrawTdrAxisLabels();
      DrawTdrReadouts();
      break;
    }
    case kKeyHelp:
      ShowHelp(HelpPage());
      if (CurrentKey == kKeyPower) return false;
      DrawTdrScreen();
      break;
    default:
      if (IsUp(key) || IsDown(key)) ChangeSetting(IsUp(key));
      break;
  }
  return true;
}

// A live mode begins stopped, so nothing is measured until Start. L1 & L2 begins on channel 0, and
// ReadTdrTrace then alternates the channel.
void StartTdrScreen() {
  if (!Viewing()) TdrRunState = 1;
  TdrSelectedSetting = 0;
  TdrChannel = TdrMode == kTdrL2 || TdrMode == kTdrL2Lt ? 1 : TdrMode == kTdrXtalk ? 3 : 0;
  TdrCursorShown = 1;
  TdrMarkerShown = 0;
  DrawTdrScreen();
  DrawTdrTraces();
}

}  // namespace

// Each envelope starts at the opposite limit so that the first sample replaces both: 300 is below
// 2000 and above -2000.
void ResetTdrEnvelopes() {
  for (int i = 0; i < kTdrSamples; ++i) {
    WriteEnvelope(i, false, kTdrSampleLimit);
    WriteEnvelope(i, true, -kTdrSampleLimit);
  }
}

// Both commands send the same block, line setup first and TDR setup second. Call it again after a
// change of gain, pulse, time window or channel, since this is how the loop passes them on;
// AcquireTdrTrace sends no settings of its own.
void SetUpTdrMeasurement() {
  DspCommandWords& block = DspCommandBlock;
  block.time = TdrTimeWindow;
  block.gain = TdrGain;
  block.pulse = TdrPulseIndex;
  block.filter = 0;
  block.average = 4;
  block.threshold = 0;
  block.circuit = TdrChannel == 1 ? 14 : TdrChannel == 3 ? 15 : 13;
  block.termination = 1;
  block.impedance = 1;
  block.command = kDspLineSetup;
  DspSendCommand(true);
  block.command = kDspTdrSetup;
  DspSendCommand(true);
}

void AcquireTdrTrace() {
  DspCommandBlock.command = kDspTdrAcquire;
  DspSendCommand(true);
}

void ReadTdrTrace() {
  // Decided before the channel is switched below, since it tells which line the finished trace
  // belongs to.
  const bool second = TdrMode == kTdrL1AndL2 && TdrChannel == 1;
  std::int16_t* target = second ? TdrSecondTrace : TdrTrace;
  // The address is the processor's word; one outside its memory reads as 0.
  const std::int64_t base = DspResultBlock.addr;
  for (int i = 0; i < kTdrSamples; ++i) {
    const std::int64_t address = base + i;
    const bool inside = address >= kDspMemoryBase && address <= INT32_MAX;
    target[i] = ClampSample(inside ? DspReadRegister(static_cast<std::int32_t>(address)) : 0);
  }
  if (TdrMode == kTdrL1AndL2) {
    // Prepares the other line, so that the caller's next acquisition measures it: a trace of
    // channel 0 goes to TdrTrace, the following one of channel 1 to TdrSecondTrace.
    TdrChannel = second ? 0 : 1;
    SetUpTdrMeasurement();
  } else if (LtMode()) {
    for (int i = 0; i < kTdrSamples; ++i) {
      // Both limits are tested without an else, because the first sample after a reset has to set
      // both.
      if (TdrTrace[i] < TdrEnvelope(i, false)) WriteEnvelope(i, false, TdrTrace[i]);
      if (TdrTrace[i] > TdrEnvelope(i, true)) WriteEnvelope(i, true, TdrTrace[i]);
    }
  } else if (TdrMode == kTdrL1MinusM) {
    // TdrSecondTrace holds the recalled trace copied by RunTdrTest. The difference replaces the
    // live samples, so it may be taken just once for each trace read.
    for (int i = 0; i < kTdrSamples; ++i) TdrTrace[i] = ClampSample(TdrTrace[i] - TdrSecondTrace[i]);
  }
  TdrTraceValid = 1;
}

// Returns with the processor stopped, the planes cleared and the leaving key still in CurrentKey,
// where RunTdrTest looks for the power key.
void TdrMeasurementLoop() {
  TdrSaveOffered = false;
  StartTdrScreen();
  for (;;) {
    if (DspPollResult()) {
      // The samples are copied out before the next acquisition is started; the drawing then works
      // on the copy while the processor measures.
      ReadTdrTrace();
      if (Running()) AcquireTdrTrace();
      DrawTdrTraces();
    }
    // A stopped or stored trace changes only by a key.
    if (!Running())
      WaitUntil(KeyPending);
    else if (!KeyPending())
      continue;
    // Stored before HandleKey runs, because the pages opened there report their own last key
    // through CurrentKey.
    CurrentKey = GetKey();
    if (Leaves(CurrentKey) || !HandleKey(CurrentKey)) {
      DspStop();
      ClearThreePlanes();
      return;
    }
    // With more keys pending, setup and redraw wait for the last one. A measurement also begins
    // here after Start, as StartOrStop merely sets the run state.
    if (!KeyPending()) {
      if (Running()) {
        SetUpTdrMeasurement();
        AcquireTdrTrace();
      }
      DrawTdrTraces();
    }
  }
}

void SaveTdrResult() {
  // L1 & L2 and the two comparisons with memory keep kind 0 and return before either image is
  // touched.
  std::uint8_t kind = 0;
  if (TdrMode == kTdrL1 || TdrMode == kTdrL2) kind = 30;
  if (LtMode()) kind = 31;
  if (TdrMode == kTdrXtalk) kind = 32;
  if (kind == 0) return;
  ReadClock();
  TdrEntryImage[result_entry::kKind] = kind;
  // Clears the full width of the field, so nothing of a previously shown name stays behind a
  // shorter one.
  std::memset(TdrEntryImage + result_entry::kObjectName, 0, result_entry::kObjectNameSize);
  common::WriteFixedText(TdrEntryImage + result_entry::kOperator, result_entry::kOperatorSize, OperatorName);
  common::WriteU32LE(TdrEntryImage + result_entry::kSaveTime, ClockSeconds);
  WriteBodyIdentity(TdrBodyImage);
  TdrBodyImage[tdr_body::kMode] = TdrMode;
  TdrBodyImage[tdr_body::kPulse] = TdrPulseIndex;
  TdrBodyImage[tdr_body::kRange] = TdrRangeIndex;
  TdrBodyImage[tdr_body::kGain] = TdrGain;
  common::WriteF32LE(TdrBodyImage + tdr_body::kVelocityFactor, static_cast<float>(TdrVelocityFactor));
  // LT records keep the envelopes that the measurement left in the image.
  if (!LtMode())
    for (int i = 0; i < kTdrSamples; ++i)
      common::WriteU16LE(TdrBodyImage + tdr_body::kTrace + 2 * static_cast<std::size_t>(i),
                         static_cast<std::uint16_t>(TdrTrace[i]));
  // Drops the key that led here. Afterwards Enter confirms the slot, and any other key leaves the
  // directory without storing.
  CurrentKey = 0;
  const std::int8_t slot =
      BrowseResultDirectory(TdrDirectory, TdrCapacity(), TdrEntryImage, DeleteTdrResult, kTextTdrResults, true, 0);
  if (CurrentKey == kKeyEnter) {
    ShowSavingResult();
    // Covers the bytes in front of the checksum field, so it has to be taken after they have their
    // final values.
    TdrEntryImage[result_entry::kChecksum] = ChecksumOf(TdrEntryImage, result_entry::kChecksum);
    StoreTdrResult(static_cast<std::uint8_t>(slot));
  }
  // The power key is kept for HandleKey, which then leaves the screen.
  if (CurrentKey != kKeyPower) CurrentKey = 0;
}

// Mode 0 shows a stored result and energises nothing, 1 to 8 pick a mode from kModes, and 9 keeps
// L2 or falls back to L1 with preset range, zoom, gain and pulse. Other numbers return without
// effect.
void RunTdrTest(int mode) {
  static constexpr std::uint8_t kModes[] = {0, kTdrL1, kTdrL2, kTdrL1AndL2, kTdrXtalk, kTdrL1AndM, kTdrL1MinusM,
                                            kTdrL1Lt, kTdrL2Lt};
  if (mode < 0 || mode > 9) return;
  if (mode != 0) {
    SetPowerRelays(3);
    DspCommandBlock.termination = 1;
    SetLineRelays(1);
  }
  TdrRunState = 1;
  const float cableFactor = common::ReadF32LE(CurrentCable + current_cable::kVelocityFactor);
  // The limits are narrowed to float as well, so a cable that stores a limit itself is not turned
  // away by rounding.
  if (CurrentCable[current_cable::kVelocityValid] != 0 && cableFactor >= static_cast<float>(kTdrFactorMin) &&
      cableFactor <= static_cast<float>(kTdrFactorMax))
    TdrVelocityFactor = cableFactor;
  ComputeTdrTimeWindow();
  if (mode == 0) {
    TdrRunState = 2;
  } else if (mode <= 8) {
    TdrMode = kModes[mode];
  } else {
    TdrMode = TdrMode == kTdrL2 ? kTdrL2 : kTdrL1;
    TdrRangeIndex = 5;
    TdrZoom = 4;
    TdrGain = 4;
    TdrPulseIndex = 4;
    ClampTdrPulse();
    ComputeTdrTimeWindow();
  }
  // The comparisons draw against the trace just recalled from memory.
  if (TdrMode == kTdrL1AndM || TdrMode == kTdrL1MinusM) std::copy(TdrTrace, TdrTrace + kTdrSamples, TdrSecondTrace);
  // A stored view is drawn all the same, because DrawTdrTraces also accepts run state 2, while F1
  // has nothing to save.
  TdrTraceValid = 0;
  TdrMeasurementLoop();
  SetLineRelays(0);
  if (CurrentKey != kKeyPower) CurrentKey = 0;
}

}  // namespace firmware
