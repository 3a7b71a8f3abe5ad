// SPECTRUM ANALYZER and the NOISE SPECTRUM of NOISE LEVEL: the level
// spectrum of the line over one of five spans, with NORM, PEAK and AVG, a
// zoom around the cursor, the input modes, a dBm/Hz display and a baseline
// taken from a stored analyser result. The same screen shows a stored
// spectrum.
#include <array>
#include <cstdio>
#include <utility>

#include "firmware/core/core_screen_entries.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/other_single_tests.h"
#include "firmware/xdsl/single_test_dsp.h"
#include "firmware/xdsl/single_test_editors.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/single_test_templates.h"
#include "firmware/xdsl/swept_tests.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

// Both corrections are in hundredths of a dB and the bandwidth is in hertz.
// ComputeSpectrumResolution derives the density correction and the bandwidth from span and zoom,
// SetInputCorrection derives the other from the input, so they go stale until these run again
// after a change.
std::int32_t SpectrumDensityCorrection = 0;
std::int32_t SpectrumInputCorrection = 0;
std::int32_t ResolutionBandwidth = 0;

namespace {

using namespace single_template;

// Full span in hertz, indexed by SpectrumSpan. The order is not ascending: index 4 is the
// narrowest, 4 kHz.
constexpr std::int32_t kFullSpan[] = {20000, 200000, 500000, 2000000, 4000};
// Bandwidth in hertz by span, first without zoom, then for both zoom steps. Without zoom it equals
// the distance between points: span 1 gives 200000 / 200 = 1000 Hz. At 4x the points are 250 Hz
// apart, but the bandwidth stays at 500 Hz.
constexpr std::int32_t kBandwidth[][2] = {{100, 50}, {1000, 500}, {2500, 1250}, {10000, 5000}, {20, 10}};
// Slots 0 to 220 cover the largest sweep, so a correction ends before the baseline, which begins
// at slot 240.
constexpr int kCorrectedValues = 221;
constexpr int kBaselineFirst = 240;
constexpr int kMaxPoints = 220;
// What a missing value becomes when a correction is applied. It lies just above the -20000 from
// which Draw starts its search for the maximum.
constexpr std::int16_t kNoCorrectedValue = -19990;

// The first field is the value kept in SpectrumInput, and its text is that value less one places
// into the table. The order on screen is free, but this pairing must hold because InputSetUp finds
// the text by the same rule.
constexpr ChoiceItem kInputList[] = {
    {2, kTextSpectrumInputs + 1, 0}, {1, kTextSpectrumInputs + 0, 0}, {3, kTextSpectrumInputs + 2, 0},
    {6, kTextSpectrumInputs + 5, 0}, {4, kTextSpectrumInputs + 3, 0}, {0, 0, 0}};
constexpr ChoiceItem kTerminatedOnly[] = {{2, kTextSpectrumInputs + 1, 0}, {0, 0, 0}};
constexpr ChoiceItem kModeList[] = {
    {0, kTextSpectrumModes + 0, 0}, {1, kTextSpectrumModes + 1, 0}, {2, kTextSpectrumModes + 2, 0}, {0, 0, 0}};

// An index outside 0 to 4 counts as span 3, so the tables and switches that take this result need
// no check of their own.
std::int32_t Span() { return SpectrumSpan >= 0 && SpectrumSpan <= 4 ? SpectrumSpan : 3; }

bool IsEr(std::uint8_t input) { return input == 3 || input == 6; }

// Adds or subtracts one correction over slots 0 to 220. A missing value is replaced rather than
// shifted, since shifting it would turn the marker into a number that looks like a level.
void ApplyCorrection(std::int16_t* values, int sign, std::int32_t correction) {
  for (int i = 0; i < kCorrectedValues; ++i) {
    if (values[i] == kNoValue)
      values[i] = kNoCorrectedValue;
    else
      values[i] = static_cast<std::int16_t>(values[i] + sign * correction);
  }
}

}  // namespace

// Points are numbered from 1 to this count. Spans 0 and 4 have fewer than 200 because they start
// at 200 Hz instead of one step above zero. Span 3 follows the configured Bandwidth at 10 kHz a
// point, so 2200 gives 220.
std::int32_t SpectrumPointCount() {
  switch (Span()) {
    case 0: return 199;
    case 4: return 191;
    case 3: {
      const std::int32_t n = Bandwidth / 10;
      return n < 1 ? 1 : n > kMaxPoints ? kMaxPoints : n;
    }
    default: return 200;
  }
}

double SpectrumPointStep() { return kFullSpan[Span()] / static_cast<double>(1 << ZoomIndex) / 200.0; }

// ZoomStart is the number of steps skipped before point 1. In span 0 without zoom it is 1, so
// point 1 is 100 * (1 + 1) = 200 Hz and point 199 is 100 * 200 = 20 kHz.
double SpectrumPointFrequency(std::int32_t point) { return SpectrumPointStep() * (ZoomStart + point); }

void SetResolutionBandwidth() { ResolutionBandwidth = kBandwidth[Span()][ZoomIndex == 0 ? 0 : 1]; }

// The correction is ten times the decimal logarithm of the bandwidth, rounded, in hundredths of a
// dB: 2500 Hz gives 34 dB, stored as 3400. A bandwidth that is not in the table leaves 0, so a new
// entry in kBandwidth needs a step here too.
void SetDensityCorrection() {
  struct Step {
    std::int32_t hz, correction;
  };
  static constexpr Step kSteps[] = {{10, 1000},   {20, 1300},   {50, 1700},   {100, 2000},  {500, 2700},
                                    {1000, 3000}, {1250, 3100}, {2500, 3400}, {5000, 3700}, {10000, 4000}};
  SpectrumDensityCorrection = 0;
  for (const Step& s : kSteps)
    if (s.hz == ResolutionBandwidth) SpectrumDensityCorrection = s.correction;
}

void SetInputCorrection() {
  SpectrumInputCorrection = IsEr(SpectrumInput) ? 1400 : SpectrumInput == 4 ? -2000 : 0;
}

void ComputeSpectrumResolution() {
  // The bandwidth comes first, because the density correction is looked up from it.
  SetResolutionBandwidth();
  SetDensityCorrection();
}

void ApplyDensityCorrection(std::int16_t* values, int sign) { ApplyCorrection(values, sign, SpectrumDensityCorrection); }
void ApplyInputCorrection(std::int16_t* values, int sign) { ApplyCorrection(values, sign, SpectrumInputCorrection); }

// Centres the zoom window on a point counted in steps of the new zoom, then keeps it inside the
// span. Span 1 at 2x with point 150 starts at 150 - 100 = 50. Point 390 would start at 290, is
// held at 200, and the last point is then 400 * 500 Hz = 200 kHz.
std::int16_t SpectrumZoomStart(std::int32_t absolutePoint, std::int32_t zoomIndex) {
  const std::int32_t factor = 1 << zoomIndex;
  const std::int32_t n = SpectrumPointCount();
  std::int32_t start = absolutePoint - n / 2;
  if (start < 0) start = 0;
  if (start > (factor - 1) * n) {
    // Spans 0 and 4 have fewer than 200 points, so a plain multiple of the count would end short
    // of the top. Span 0 at 2x uses 400 - 199 = 201, and its last point is 400 * 50 Hz = 20 kHz.
    const std::int32_t edge = factor * 200 - (n == 191 ? 191 : 199);
    start = (n == 191 || n == 199) && zoomIndex != 0 && start > factor * 200 - 199 ? edge : (factor - 1) * n;
  }
  // The lowest start keeps the frequency of the first point the same at every zoom. Span 4 starts
  // at 9 without zoom and at 19 at 2x, and both 10 * 20 Hz and 20 * 10 Hz are 200 Hz.
  const std::int32_t least = Span() == 4 ? factor * 10 - 1 : Span() == 0 ? factor * 2 - 1 : factor - 1;
  if (start < least) start = least;
  return static_cast<std::int16_t>(start);
}

namespace {

// The text is returned by value, so a caller may pass its data() straight to a drawing call: the
// temporary lives until that call has returned.
std::array<char, 16> Formatted(double kHz) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%g", kHz);
  return text;
}

// Maps hundredths of a dBm to a row at 15 rows for 10 dB: 0 gives row 27 and -1000 gives row 42,
// in line with the scale marks from Screen. The normal limits, 19 and 207, are the rows just
// inside the frame; with ServiceDisplay set the curve may use the whole height.
std::int32_t LevelY(std::int32_t v) {
  const auto y = static_cast<std::int32_t>(27 - v * 0.015);
  const std::int32_t lo = ServiceDisplay != 0 ? 0 : 19, hi = ServiceDisplay != 0 ? 239 : 207;
  return y < lo ? lo : y > hi ? hi : y;
}

// One run of the screen, live or stored. Restart clears the sweep and sets up the DSP, Run polls
// for results, Result corrects and combines them in SingleValues, and Draw and Cursor show them.
// Measuring also serves a stored spectrum, where it is set just long enough to get the curve drawn
// once.
class SpectrumView {
 public:
  int Run() {
    code_ = CurrentTestCode;
    Entry();
    Screen();
    Restart();
    for (;;) {
      // Before Start, or after it stopped, nothing comes but a key.
      if (!Measuring && !justSaved_) WaitUntil(KeyPending);
      if (!KeyPending()) {
        // Besides a DSP result, two things ask for a drawing here: a stored spectrum on its first
        // pass, and a result just saved, whose curve has to be put back. Result clears both
        // conditions, so neither repeats.
        if (DspPollResult() || (StoredView && Measuring) || justSaved_) {
          Result();
          Draw();
          DelayMs(200);
        }
        continue;
      }
      CurrentKey = GetKey();
      if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) break;
      // The wideband key leaves with CurrentTestCode untouched and CurrentKey cleared, unlike ESC
      // and POWER, which leave the key in CurrentKey and set the code to kCodeNoise.
      if (CurrentKey == kKeyF6 && code_ == kCodeNoiseSpectrum && !StoredView) {
        DspStop();
        ClearLayer(kPlane1);
        ClearLayer(kPlane2);
        CurrentKey = 0;
        return 0;
      }
      HandleKey();
    }
    CurrentTestCode = kCodeNoise;
    DspStop();
    ClearLayer(kPlane1);
    ClearLayer(kPlane2);
    return 0;
  }

 private:
  bool Live() const { return !StoredView; }
  bool Baseline() const { return BaselineShown != 0; }

  void Entry() {
    hasValue_ = justSaved_ = false;
    averageCount_ = 0;
    if (Live()) {
      BaselineShown = 0;
      // Slot 1 doubles as the sign that no sweep exists yet; Cursor tests it before it prints a
      // level.
      SingleValues[1] = kNoValue;
      SpectrumMode = 0;
    } else if (SpectrumMode < 0 || SpectrumMode > 2) {
      // The mode selects a text in Screen, so a stored value outside 0 to 2 falls back to NORM.
      SpectrumMode = 0;
    }
    Measuring = StoredView;
    if (Live() && code_ == kCodeSpectrum) SetPowerRelays(2);
    if (code_ == kCodeNoiseSpectrum) SpectrumSpan = 3;
    // A stored analyser result keeps the zoom it finds, because the frequency of each point
    // depends on it.
    if (Live() || code_ == kCodeNoiseSpectrum) ResetZoom();
    cursor_ = 1;
  }

  static void ResetZoom() {
    ZoomIndex = 0;
    // These starts put the first point of spans 0 and 4 at 200 Hz, and they equal the lowest
    // starts of SpectrumZoomStart at zoom 0.
    ZoomStart = static_cast<std::int16_t>(Span() == 0 ? 1 : Span() == 4 ? 9 : 0);
  }

  // Brings input, termination and impedance into agreement, then redraws both fields. The input
  // may be changed on the way: it is forced to 2 when XdslVariant is 0, and inputs 3 and 6 give
  // way to 1 in spans 0 and 4.
  void InputSetUp() {
    if (XdslVariant == 0) SpectrumInput = 2;
    if (IsEr(SpectrumInput) && (Span() == 0 || Span() == 4)) {
      SpectrumInput = 1;
      ImpedanceIndex = 4;
    }
    switch (SpectrumInput) {
      case 1: case 4: InputTermination = 0; break;
      case 2: InputTermination = 1; break;
      case 3: case 6: InputTermination = 1; ImpedanceIndex = 0; break;
      case 5: InputTermination = 1; ImpedanceIndex = 2; break;
      // An unknown input is rebuilt from the termination. After this switch the input lies between
      // 1 and 6, which the text lookup below relies on.
      default: SpectrumInput = InputTermination == 1 ? 2 : 1; break;
    }
    SetInputCorrection();
    FillBox(250, 32, 69, CurrentFont.height, 0);
    TextAt(kTextSpectrumInputs + SpectrumInput - 1, 250, 32);
    FillBox(268, 44, 27, CurrentFont.height, 0);
    DrawImpedanceValue(268, 44, ImpedanceIndex);
  }

  void EditSpectrumInput() {
    SpectrumInput = static_cast<std::uint8_t>(
        EditChoice(250, 32, 69, SpectrumInput, XdslVariant == 0 ? kTerminatedOnly : kInputList));
    InputSetUp();
  }

  void Screen() {
    ClearThreePlanes();
    if (code_ == kCodeNoiseSpectrum) {
      // The noise spectrum has a fixed span and no density display. Both must be set before the
      // units, the axis and the bandwidth are worked out below.
      SpectrumSpan = 3;
      SpectrumDensity = 0;
      SpectrumInput = InputTermination == 1 ? 2 : 1;
    }
    CentredAt(code_ == kCodeSpectrum ? kTextSpectrumAnalyzer : kTextNoiseSpectrum, 135, 5);
    TextAt(kTextInputL1Label, 253, 20);
    TextAt(kTextZLabel, 254, 44);
    TextAt(kTextOhm, 296, 44);
    TextAt(kTextModeLabel, 253, 62);
    TextAt(kTextBandwidthLabel, 253, 92);
    TextAt(kTextCursorLabel, 253, 122);
    TextAt(kTextMaximumLabel, 253, 166);
    if (DebugFlag != 0) DrawLineLabel(296, 20, false);
    SelectLcdFont(kFontSmall);
    for (int k = 0; k <= 12; ++k) {
      SetTextPosition(0, 23 + 15 * k);
      LcdPrintf("%d", -10 * k);
      PixelOn(24, 27 + 15 * k);
    }
    if (SpectrumDensity == 2) {
      for (const auto& [x, y] : {std::pair{2, 8}, {277, 146}, {277, 190}}) TextAt(kTextDbmPerHz, x, y);
    } else {
      TextAt(kTextDbm, 7, 8);
      TextAt(kTextDbm, 291, 146);
      TextAt(kTextDbm, 291, 190);
    }
    SelectLcdFont(kFontNormal);
    // FitImpedanceToBand runs before InputSetUp, as an input with a fixed impedance must have the
    // last word. The termination goes to the DSP block after both.
    FitImpedanceToBand(Span() == 0 || Span() == 4);
    InputSetUp();
    ComputeSpectrumResolution();
    DrawSpanFrame();
    DspCommandBlock.termination = InputTermination;
    TextAt(kTextSpectrumModes + SpectrumMode, 262, 74);
    DrawAxis();
    DrawKeys();
    // The planes have just been cleared, so there is no old cursor line to erase.
    previousCursor_ = -1;
    Cursor();
  }

  // The point under the middle label of the frequency axis.
  static std::int32_t MiddlePoint() { return Span() == 0 ? 99 : Span() == 4 ? 91 : 100; }

  // Ticks under the first, the middle and the last label.
  static void DrawSpanFrame() {
    // Point i is drawn at x 25 + i, so the frame is two columns wider than the point count and the
    // last tick stands at 25 plus the count. In span 3 the frame grows past 202 only for a
    // Bandwidth above 2000.
    std::int32_t width = 202, tick = 225;
    if (Span() == 0) {
      width = 201;
      tick = 224;
    } else if (Span() == 4) {
      width = 193;
      tick = 216;
    } else if (Span() == 3 && Bandwidth > 2000) {
      width = SpectrumPointCount() + 2;
      tick = SpectrumPointCount() + 25;
    }
    DrawFrame(25, 18, width, 191, 1);
    for (const std::int32_t x : {26, 25 + MiddlePoint(), tick}) DrawVLine(x, 209, 2, 1);
  }

  void DrawAxis() {
    const std::int32_t n = SpectrumPointCount();
    const std::int32_t middle = MiddlePoint();
    SelectLcdFont(kFontSmall);
    FillBox(25, 212, 222, CurrentFont.height, 0);
    SetTextPosition(25, 212);
    LcdPrintf("%g", SpectrumPointFrequency(1) * 0.001);
    SetTextPosition(25 + middle, 212);
    DrawStringCentered(Formatted(SpectrumPointFrequency(middle) * 0.001).data());
    SetTextPosition(25 + n, 212);
    DrawStringRight(Formatted(SpectrumPointFrequency(n) * 0.001).data());
    TextAt(kTextKhz, 247, 212);
    SelectLcdFont(kFontNormal);
    FillBox(253, 104, 66, CurrentFont.height, 0);
    SetTextPosition(253, 104);
    if (code_ == kCodeNoiseSpectrum) {
      LcdPrintf("  15");
    } else if (Span() == 2) {
      LcdPrintf("%6.3f", ResolutionBandwidth * 0.001);
    } else if (ResolutionBandwidth < 1000) {
      LcdPrintf("%7.0f", static_cast<double>(ResolutionBandwidth));
    } else {
      LcdPrintf("%6.0f", ResolutionBandwidth * 0.001);
    }
    DrawTextId(code_ != kCodeNoiseSpectrum && ResolutionBandwidth < 1000 ? kTextHz : kTextKhz);
    if (code_ == kCodeSpectrum) {
      FillBox(286, 212, 18, CurrentFont.height, 0);
      SetTextPosition(286, 212);
      LcdPrintf("%dx", 1 << ZoomIndex);
    }
  }

  void DrawKeys() {
    for (int k = 1; k <= 6; ++k) ClearSoftKeyLabel(k);
    if (hasValue_) DrawSoftKeyLabel(1, kTextSaveKey);
    if (hasValue_ || StoredView) DrawSoftKeyLabel(2, kTextListKey);
    // With a baseline on screen the keys that change span, zoom, input or unit are withheld, so
    // the new curve stays comparable with it. HandleKey blocks the same keys through its flag
    // free.
    if (StoredView || Baseline()) return;
    if (code_ == kCodeSpectrum) {
      DrawSoftKeyLabel(5, kTextFrequencyKey);
      DrawSoftKeyLabel(6, kTextZoomKey);
      if (!hasValue_ && !Measuring) DrawSoftKeyLabel(1, kTextRefKey);
      if (!Measuring) {
        DrawSoftKeyLabel(3, kTextInputKey);
        // In spans 0 and 4 the choice runs from 4 to ImpedanceChoiceMax, so a maximum of 4 leaves
        // nothing to choose.
        const bool noUser = ImpedanceChoiceMax <= 4 && (Span() == 0 || Span() == 4);
        if (!noUser && !IsEr(SpectrumInput)) DrawSoftKeyLabel(4, kTextZKey);
      } else {
        DrawSoftKeyLabel(3, SpectrumDensity == 2 ? kTextDbm : kTextDbmPerHz);
        DrawSoftKeyLabel(4, kTextModeKey);
      }
    } else {
      DrawSoftKeyLabel(3, kTextInputKey);
      DrawSoftKeyLabel(4, kTextZKey);
      DrawSoftKeyLabel(5, kTextModeKey);
      DrawSoftKeyLabel(6, kTextWidebandKey);
    }
  }

  // Discards the sweep and sets up the DSP for the present settings; the receiver starts again
  // only if Measuring is set. The baseline survives, since the loop ends at slot 220. A stored or
  // just saved result keeps its values.
  void Restart() {
    DspStop();
    DspCommandBlock.average = Span() == 4 ? 3 : 5;
    if (Live() && !justSaved_) {
      hasValue_ = false;
      averageCount_ = 0;
      for (auto& v : accumulated_) v = kNoValue;
      for (int i = 1; i <= kMaxPoints; ++i) SingleValues[i] = kNoValue;
      maximum_ = -20000;
      maximumPoint_ = 0;
      ClearLayer(kPlane1);
      Cursor();
      SetupSingleTestDsp();
      if (Measuring) StartReceiver();
    }
    DrawKeys();
  }

  void Result() {
    const std::int32_t n = SpectrumPointCount();
    if (Live() && !justSaved_) {
      for (int i = 1; i <= n; ++i) SingleValues[i] = -5000;
      DelayMs(300);
      // Corrections come before averaging and peak hold, so accumulated_ holds corrected levels.
      // For the density, a bandwidth of 10 kHz takes 4000, or 40 dB, off the level.
      if (SpectrumDensity == 2) ApplyDensityCorrection(SingleValues, -1);
      if (IsEr(SpectrumInput)) ApplyInputCorrection(SingleValues, +1);
      StartReceiver();
      if (SpectrumMode == 2) {
        // AVG keeps the sum of the sweeps and divides it anew each time, which avoids piling up
        // rounding errors. The first sweep replaces the kNoValue fill with 0, as the fill would
        // otherwise be added in.
        if (++averageCount_ <= 1) {
          averageCount_ = 1;
          for (auto& v : accumulated_) v = 0;
        }
        for (int i = 1; i <= n; ++i) {
          accumulated_[i] += SingleValues[i];
          SingleValues[i] = static_cast<std::int16_t>(accumulated_[i] / averageCount_);
        }
      } else if (SpectrumMode == 1) {
        for (int i = 1; i <= n; ++i) {
          // PEAK keeps the highest level so far at each point and copies it back, so drawing,
          // saving and the list see the held value.
          if (SingleValues[i] > accumulated_[i]) accumulated_[i] = SingleValues[i];
          SingleValues[i] = static_cast<std::int16_t>(accumulated_[i]);
        }
      }
      if (!hasValue_) {
        hasValue_ = true;
        DrawKeys();
      }
    } else {
      Measuring = false;
    }
    justSaved_ = false;
  }

  // Redraws the curve from SingleValues and finds the maximum on the way; of equal levels the
  // lowest frequency wins. DrawPlane is shared, so it is put back before the cursor is drawn.
  void Draw() {
    const std::int32_t n = SpectrumPointCount();
    const std::int32_t plane = DrawPlane;
    DrawPlane = kPlane1;
    ClearLayer(kPlane1);
    maximum_ = -20000;
    maximumPoint_ = 0;
    std::int32_t previous = -1;
    for (int i = 1; i <= n; ++i) {
      if (SingleValues[i] > maximum_) {
        maximum_ = SingleValues[i];
        maximumPoint_ = i;
      }
      const std::int32_t y = LevelY(SingleValues[i]);
      PixelOn(25 + i, y);
      if (previous >= 0 && previous != y)
        DrawVLine(25 + i, previous < y ? previous : y, (previous < y ? y - previous : previous - y) + 1, 1);
      previous = y;
    }
    if (Baseline())
      for (int i = 1; i <= n; i += 2) {
        const std::int32_t y = LevelY(SingleValues[kBaselineFirst + i]);
        if (y % 2 == 1) PixelOn(25 + i, y);
      }
    DrawPlane = plane;
    previousCursor_ = -1;
    Cursor();
  }

  static void PrintFrequency(std::int32_t x, std::int32_t y, double hz) {
    FillBox(x, y, 71, CurrentFont.height, 0);
    SetTextPosition(x, y);
    if (hz < 1000) {
      LcdPrintf("%6.0f", hz);
      DrawTextId(kTextHz);
      return;
    }
    const double step = SpectrumPointStep();
    // Decimals are dropped only when the point step is a whole number of kHz. A step of 5000 Hz
    // prints none; 2500 Hz is cut to 2 kHz, fails the comparison and prints three.
    LcdPrintf(step == static_cast<std::int32_t>(step / 1000) * 1000.0 ? "%5.0f" : "%6.3f", hz * 0.001);
    DrawTextId(kTextKhz);
  }

  // The level field ends where the unit begins: "dBm" at x 291, "dBm/Hz" at 277.
  static std::int32_t LevelFieldWidth(std::int32_t x) { return (SpectrumDensity == 2 ? 277 : 291) - x; }

  static void PrintLevel(std::int32_t x, std::int32_t y, std::int32_t v) {
    FillBox(x, y, LevelFieldWidth(x), CurrentFont.height, 0);
    SetTextPosition(x, y);
    if (SpectrumDensity != 2)
      LcdPrintf("%6.1f", v * 0.01);
    else if (v < -9999)
      LcdPrintf("%4.0f", v * 0.01);
    else
      LcdPrintf("%5.1f", v * 0.01);
  }

  // Limits the cursor to the points of the span, which lets the key and zoom handlers step past an
  // end without a check, then moves the line on its own plane and refreshes the readings.
  void Cursor() {
    const std::int32_t n = SpectrumPointCount();
    cursor_ = cursor_ < 1 ? 1 : cursor_ > n ? n : cursor_;
    const std::int32_t plane = DrawPlane;
    DrawPlane = kPlane2;
    if (previousCursor_ >= 0) DrawVLine(25 + previousCursor_, 19, 189, 0);
    DrawVLine(25 + cursor_, 19, 189, 1);
    DrawPlane = plane;
    previousCursor_ = cursor_;
    PrintFrequency(249, 134, SpectrumPointFrequency(cursor_));
    if (SingleValues[1] == kNoValue) {
      // No sweep since the last restart: no level and no maximum to show.
      for (const std::int32_t y : {146, 156, 190}) FillBox(247, y, LevelFieldWidth(247), CurrentFont.height, 0);
      FillBox(249, 178, 71, CurrentFont.height, 0);
      return;
    }
    PrintLevel(247, 146, SingleValues[cursor_]);
    if (Baseline()) PrintLevel(247, 156, SingleValues[kBaselineFirst + cursor_]);
    PrintFrequency(249, 178, SpectrumPointFrequency(maximumPoint_));
    PrintLevel(247, 190, maximum_);
  }

  // Lets the user open a stored result and turns it into the baseline. The nested screen shares
  // CurrentTestCode, StoredView and SingleValues with this one, so they are put right afterwards;
  // the caller then runs Screen and Restart.
  void PickBaseline() {
    BaselinePick = 1;
    ShowStoredSingleResult();
    if (CurrentTestCode != kCodeSpectrum) {
      BaselinePick = 0;
      CurrentTestCode = code_ = kCodeSpectrum;
      Entry();
    } else if (StoredView || SingleValues[1] != kNoValue) {
      BaselineShown = 1;
      // Moves slots 0 to 239 up to 240 to 479 and empties the lower half for the live sweep. Point
      // i of the baseline is then slot 240 + i.
      for (int i = 0; i < kBaselineFirst; ++i) {
        SingleValues[kBaselineFirst + i] = SingleValues[i];
        SingleValues[i] = kNoValue;
      }
    }
    StoredView = false;
    BaselinePick = 0;
  }

  // Changes the span in place on the axis. ResetZoom runs in every pass because the first start
  // depends on the span. ESC and POWER put span, zoom and cursor back, while ENTER keeps the new
  // span with no zoom and the cursor at 1.
  void EditSpan() {
    const std::int32_t span = SpectrumSpan, cursor = cursor_;
    const std::int16_t zoom = ZoomIndex, start = ZoomStart;
    ZoomIndex = 0;
    cursor_ = 1;
    for (;;) {
      ResetZoom();
      DrawAxis();
      HighlightBar(25, 212, 222);
      const std::uint8_t key = WaitForKeys({kKeyUp, kKeyDown, kKeyEnter});
      HighlightBar(0, 0, 0);
      if (key == kKeyEnter) break;
      if (key == kKeyEsc || key == kKeyPower) {
        SpectrumSpan = span;
        ZoomIndex = zoom;
        ZoomStart = start;
        cursor_ = cursor;
        break;
      }
      // Adding 4 modulo 5 steps back by one without a negative index: from span 0 it gives 4.
      SpectrumSpan = (Span() + (key == kKeyUp ? 1 : 4)) % 5;
    }
    CurrentKey = 0;
  }

  void EditZoom() {
    const std::int16_t old = ZoomIndex;
    std::int16_t index = old;
    for (;;) {
      FillBox(284, 212, 18, CurrentFont.height, 0);
      SetTextPosition(286, 212);
      LcdPrintf("%dx", 1 << index);
      HighlightBar(284, 212, 18);
      const std::uint8_t key = WaitForKeys({kKeyUp, kKeyDown, kKeyEnter});
      HighlightBar(0, 0, 0);
      if (key == kKeyUp && index < 2) ++index;
      if (key == kKeyDown && index > 0) --index;
      if (key == kKeyEsc || key == kKeyPower) break;
      if (key != kKeyEnter) continue;
      static constexpr std::int32_t kDivisor[] = {4, 2, 1};
      // Converts the cursor to the step size of the new zoom so that it stays on its frequency. In
      // span 1, point 100 at 1x becomes 100 * 4 / 2 = 200 at 2x, and 200 * 500 Hz is again 100
      // kHz.
      const std::int32_t absolute = (ZoomStart + cursor_) * kDivisor[old] / kDivisor[index];
      ZoomIndex = index;
      ZoomStart = SpectrumZoomStart(absolute, index);
      cursor_ = absolute - ZoomStart;
      break;
    }
    CurrentKey = 0;
  }

  // The order of the branches matters. Cursor, help, list and line keys work in a stored view too;
  // the test for live ends the chain for the rest. F1 saves if there is a value and picks a
  // baseline otherwise.
  void HandleKey() {
    const std::uint8_t key = CurrentKey;
    const bool live = Live(), analyser = code_ == kCodeSpectrum, free = live && !Baseline();
    if (key == kKeyLeft || key == kKeyLeftLong) {
      // A held key moves by 5 but drops to single steps near the ends, so the first and last
      // points can be reached exactly.
      cursor_ -= key == kKeyLeft || cursor_ < 11 ? 1 : 5;
      Cursor();
    } else if (key == kKeyRight || key == kKeyRightLong) {
      cursor_ += key == kKeyRightLong && cursor_ < SpectrumPointCount() - 5 ? 5 : 1;
      Cursor();
    } else if (key == kKeyHelp) {
      const bool terminated = InputTermination == 1;
      ShowHelp(analyser ? (terminated ? 2037 : 2038) : (terminated ? 2035 : 2036));
      Redraw();
    } else if (key == kKeyF2 && (hasValue_ || StoredView)) {
      ShowValueTable();
      Redraw();
    } else if (key == kKeyDigit0 + 1 && DebugFlag != 0) {
      SingleLine = SingleLine == 0 ? 1 : 0;
      Redraw();
    } else if (!live) {
      return;
    } else if (key == kKeyF1 && hasValue_) {
      DspStop();
      Measuring = false;
      SaveSingleResult();
      justSaved_ = true;
      Redraw();
    } else if (key == kKeyF1 && analyser && !Measuring) {
      PickBaseline();
      Screen();
      Restart();
    } else if (key == kKeyF3 && free && (!analyser || !Measuring)) {
      EditSpectrumInput();
      Restart();
    } else if (key == kKeyF3 && free && analyser) {
      SpectrumDensity = SpectrumDensity == 2 ? 0 : 2;
      Screen();
    } else if ((key == kKeyF4 && free && analyser && Measuring) || (key == kKeyF5 && !analyser)) {
      SpectrumMode = static_cast<std::int8_t>(EditChoice(262, 74, 40, static_cast<std::uint16_t>(SpectrumMode), kModeList));
      Restart();
    } else if (key == kKeyF4 && free) {
      if (IsEr(SpectrumInput)) {
        Restart();
      } else if (Span() == 0 || Span() == 4) {
        if (SelectImpedance(268, 44, 4, ImpedanceChoiceMax, false) != 0) Restart();
      } else if (SelectImpedance(268, 44, 0, 3, false) != 0) {
        Restart();
      }
    } else if (key == kKeyF5 && free && analyser) {
      EditSpan();
      Screen();
      Restart();
    } else if (key == kKeyF6 && free && analyser && Measuring) {
      EditZoom();
      Screen();
      Restart();
    } else if (key == kKeyStartStop) {
      Measuring = !Measuring;
      if (Measuring) {
        Restart();
      } else {
        // Stopping leaves the last sweep and hasValue_ in place, so it can still be saved or
        // listed.
        DspStop();
        DrawKeys();
      }
    }
  }

  void Redraw() {
    Screen();
    if (hasValue_ || StoredView) Draw();
  }

  std::uint8_t code_ = kCodeSpectrum;
  bool hasValue_ = false, justSaved_ = false;
  std::int32_t averageCount_ = 0;
  // By point from 1, slot 0 unused: the running sum in AVG, the highest level so far in PEAK.
  std::int32_t accumulated_[kMaxPoints + 1] = {};
  std::int32_t maximum_ = -20000, maximumPoint_ = 0;
  std::int32_t cursor_ = 1, previousCursor_ = -1;
};

}  // namespace

// A new object for each run, so counters and cursor start fresh; the settings live in globals and
// persist.
int RunSpectrumView() { return SpectrumView().Run(); }

void RunSpectrumAnalyzer() {
  CurrentTestCode = kCodeSpectrum;
  RunSpectrumView();
  SetLineRelays(0);
  SetPowerRelays(0);
}

// Relies on the caller having set CurrentTestCode, which Run reads once at its start.
void RunNoiseSpectrum() { RunSpectrumView(); }

void ShowStoredSpectrum() { RunSpectrumView(); }

}  // namespace firmware
