/*
 * Holds the settings that the single tests share and brings them into range before they are used.
 * InitSingleTestSettings zeroes them, and CheckSingleTestSettings then replaces or rounds values
 * that do not fit, working from the frequency to the settings that depend on it and ending with
 * those of the reflectometer. The settings are plain globals, so values written after the check
 * are not tested here again. FillTenFrequencies stands apart and loads the frequency table of a
 * voice range on request.
 */
#include "firmware/xdsl/single_test_settings.h"

#include "firmware/bridge/reflectometer.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware {

// NoiseDurationIndex points into this table, so a changed order would give an index already set
// another duration.
const std::int16_t NoiseDurations[kNoiseDurationCount] = {1, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800};
std::int32_t NoiseDurationIndex = 0;
std::int32_t SingleLine = 0;
std::int32_t InputTermination = 0;
std::int32_t TxFrequency = 0;
std::int32_t RxFrequency = 0;
std::int32_t TransmitLevel = 0;
std::int16_t SweepRange = 0;
std::int16_t TransmitRange = 0;
std::int32_t NoiseFilterIndex = 0;
std::int32_t ImpulseThreshold = 0;
std::uint8_t SpectrumDensity = 0;
std::int32_t SweepImpedanceIndex = 0;
std::int16_t ZoomIndex = 0;
std::int16_t ZoomStart = 0;
std::int8_t SpectrumMode = 0;
std::uint8_t SpectrumInput = 0;
std::uint8_t BaselineShown = 0;
std::uint8_t BaselinePick = 0;
std::int16_t TenFrequencies[kTenFrequencyCount] = {};

// The value kept in the setting and the offset of its text are separate: value 10 uses text 9. The
// entry with text id 0 ends the list.
const ChoiceItem kTransmitRangeList[] = {
    {7, kTextTransmitRange0 + 7, 0}, {0, kTextTransmitRange0, 0},     {1, kTextTransmitRange0 + 1, 0},
    {2, kTextTransmitRange0 + 2, 0}, {3, kTextTransmitRange0 + 3, 0}, {4, kTextTransmitRange0 + 4, 0},
    {5, kTextTransmitRange0 + 5, 0}, {6, kTextTransmitRange0 + 6, 0}, {8, kTextTransmitRange0 + 8, 0},
    {10, kTextTransmitRange0 + 9, 0}, {0, 0, 0},
};
const ChoiceItem kReceiveRangeList[] = {
    {7, kTextReceiveRange0 + 7, 0}, {0, kTextReceiveRange0, 0},     {1, kTextReceiveRange0 + 1, 0},
    {2, kTextReceiveRange0 + 2, 0}, {3, kTextReceiveRange0 + 3, 0}, {4, kTextReceiveRange0 + 4, 0},
    {5, kTextReceiveRange0 + 5, 0}, {6, kTextReceiveRange0 + 6, 0}, {8, kTextReceiveRange0 + 8, 0},
    {10, kTextReceiveRange0 + 9, 0}, {0, 0, 0},
};

namespace {

constexpr std::int16_t kRange34Frequencies[kTenFrequencyCount] = {300, 500, 1000, 1600, 2000,
                                                                  2200, 2500, 2800, 3000, 3400};
constexpr std::int16_t kRange36Frequencies[kTenFrequencyCount] = {300, 400, 500, 600, 1000,
                                                                  2000, 2500, 2800, 3000, 3600};

// The end is recognised by the id and not by the value, because 0 is also the value of a real
// range.
bool InList(std::int32_t value, const ChoiceItem* list) {
  for (; list->id != 0; ++list)
    if (list->value == value) return true;
  return false;
}

// Levels outside lo..0 take the fallback, the others drop to whole tenths
// of a dB (toward zero).
std::int32_t CheckedLevel(std::int32_t level, std::int32_t lo, std::int32_t fallback) {
  // With lo = -600, -457 becomes -450, while -601 and 1 both give the fallback.
  if (level < lo || level > 0) return fallback;
  return level / 10 * 10;
}

void CheckTdrSettings() {
  TdrVelocityDisplay = 2;
  // Written as a negated range so that a NaN, which fails every comparison, is replaced too.
  if (!(TdrVelocityFactor >= 0.3 && TdrVelocityFactor <= 0.999)) TdrVelocityFactor = 0.7;
  if (TdrZoom != 1 && TdrZoom != 2 && TdrZoom != 4) TdrZoom = 4;
  if (TdrRangeIndex > 7) TdrRangeIndex = 0;
  if (TdrGain > 12) TdrGain = 0;
  TdrSelectedSetting = 0;
  ClampTdrPulse();
  ComputeTdrTimeWindow();
  TdrTraceLength = kTdrSamples;
  TdrTraceValid = 0;
  // Needs the repaired zoom and the window start, so it comes after both. With zoom 4 and a window
  // start of 0, marker and cursor stand at 501.
  TdrMarker = TdrCursor = static_cast<std::int16_t>(TdrZoom * 125 + TdrWindowStart + 1);
  TdrRunState = 1;
}

}  // namespace

// For a range without a table it returns false and leaves TenFrequencies as it was.
bool FillTenFrequencies(std::int16_t range) {
  const std::int16_t* source = range == kVoiceRange34   ? kRange34Frequencies
                               : range == kVoiceRange36 ? kRange36Frequencies
                                                        : nullptr;
  if (!source) return false;
  for (int i = 0; i < kTenFrequencyCount; ++i) TenFrequencies[i] = source[i];
  return true;
}

void InitSingleTestSettings() {
  NoiseDurationIndex = 0;
  SingleLine = InputTermination = 0;
  TxFrequency = RxFrequency = TransmitLevel = 0;
  SweepRange = TransmitRange = 0;
  NoiseFilterIndex = ImpulseThreshold = 0;
  SpectrumDensity = 0;
  SweepImpedanceIndex = 0;
  ZoomIndex = ZoomStart = 0;
  SpectrumMode = 0;
  SpectrumInput = BaselineShown = BaselinePick = 0;
  for (std::int16_t& f : TenFrequencies) f = 0;
}

void CheckSingleTestSettings() {
  SingleLine = 0;
  if (VoiceBandMode != 0) {
    VoiceBandMode = 1;
    // In voice mode the unit is Hz, so the limits are 200 Hz and 4 kHz. In the other branch it is
    // 100 Hz: 2 is again 200 Hz, and the default 2500 is 250 kHz.
    if (SingleFrequency < 200 || SingleFrequency > 4000) SingleFrequency = 1000;
  } else {
    if (SingleFrequency < 2 || SingleFrequency > Bandwidth * 10) SingleFrequency = 2500;
    // Above 10 kHz only whole kHz are kept: 1234 (123.4 kHz) becomes 1230.
    if (SingleFrequency > 100) SingleFrequency = SingleFrequency / 10 * 10;
  }
  // Copied only after the repair, so both start from a valid frequency.
  TxFrequency = RxFrequency = SingleFrequency;
  // Without the XdslVariant option the input is always terminated; otherwise 0 stays and other
  // values become 1.
  if (XdslVariant == 0 || InputTermination != 0) InputTermination = 1;
  if (ImpedanceIndex < 0 || ImpedanceIndex > ImpedanceChoiceMax) ImpedanceIndex = 0;
  FitImpedanceToBand(SingleFrequency < 100);
  TransmitLevel = CheckedLevel(TransmitLevel, -600, 0);
  ImpulseThreshold = CheckedLevel(ImpulseThreshold, -6000, -3000);
  // A bad range resets the sweep impedance with it, so the two start again as a known pair.
  if (SweepRange < 0 || SweepRange > 6) {
    SweepRange = 6;
    SweepImpedanceIndex = 1;
  }
  if (!InList(TransmitRange, kTransmitRangeList)) TransmitRange = kTransmitRangeList[0].value;
  if (LevelUnitSetting > 1) LevelUnitSetting = 0;
  if (TransmitRange < 0 || TransmitRange > 6) TransmitRange = 6;
  if (NoiseFilterIndex < 0 || NoiseFilterIndex > 8) NoiseFilterIndex = 0;
  if (NoiseDurationIndex < 0 || NoiseDurationIndex > 3) NoiseDurationIndex = 0;
  if (SpectrumSpan < 0 || SpectrumSpan > 4) SpectrumSpan = 3;
  if (SpectrumDensity != 0 && SpectrumDensity != 2) SpectrumDensity = 0;
  CheckTdrSettings();
}

}  // namespace firmware
