/*
 * Measures and draws level, loss, balance or impedance over a series of frequencies, and shows
 * such curves again from storage. A SweepRun object steps through the points: it sets the
 * frequency, starts generator and receiver, and on each DSP result stores the value in
 * SingleValues, draws it and moves on. Number and spacing of the points follow from
 * CurrentTestCode and the range settings, which must therefore be set before a run begins. The
 * cursor, the value table and the single-end loss view read the same SingleValues, and the table
 * serves the spectrum screen as well.
 */
#include "firmware/xdsl/swept_tests.h"

#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/reflectometer.h"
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
#include "firmware/xdsl/single_test_values.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace {

using namespace single_template;

constexpr std::int32_t kLastPointSlot = 400;
constexpr std::int32_t kHintRow = 200;

// The cursor survives between runs.
std::int32_t cursor = 1;
std::int32_t previousCursor = -1;

bool IsTen() { return CurrentTestCode == kCodeTenReceiving; }
bool IsImpedanceCode() { return CurrentTestCode == 30 || CurrentTestCode == kCodeLoadCoil; }
bool IsBalanceCode() { return CurrentTestCode == 26 || CurrentTestCode == 28; }
bool LowRange() { return RangeIsLow(SweepRange); }
bool VoiceTen() { return TransmitRange == kVoiceRange34 || TransmitRange == kVoiceRange36; }

// Load coil demo curve in 0.1 ohm by point 1-50.
constexpr std::int16_t kLoadCoilCurve[51] = {
    0,     0,     30000, 30000, 30000, 30000, 30000, 21704, 16040, 12218, 9449,  7491,  5973,
    4823,  3915,  3270,  2870,  2751,  2944,  3463,  4323,  5508,  7012,  8690,  10486, 12091,
    13320, 14043, 14152, 13882, 13320, 12657, 11884, 11149, 10420, 9766,  9149,  8592,  8066,
    7608,  7190,  6823,  6484,  6170,  5878,  5619,  5388,  5160,  4956,  4764,  4591};

// A sweep point takes three columns, with three more for the border. In range 6 a Bandwidth of
// 2200 gives 55 points, so 55 * 3 + 3 = 168; the usual 50 points give 153.
std::int32_t GridWidth() {
  if (SweepRange == 6 && Bandwidth == 2200) return 168;
  if (SweepRange == 6 && Bandwidth == 2100) return 159;
  return 153;
}

std::int32_t ClampY(std::int32_t y, std::int32_t lo, std::int32_t hi) { return y < lo ? lo : y > hi ? hi : y; }

// Takes hundredths of a dB, rounded to tenths, and draws 15 rows for 10 dB. Losses are negative
// and go up from the base: -3000 becomes -300, then -45 rows, so base 161 gives row 115.
std::int32_t LossToY(std::int32_t v, std::int32_t base) {
  return static_cast<std::int32_t>(base + ((v - 4) / 10 * 3) * 0.05 - 0.4);
}

std::int32_t PointY(std::int32_t v) {
  if (IsImpedanceCode()) {
    std::int32_t z = v / 10;
    const std::int32_t top = LowRange() ? 1600 : 400;
    // Impedances arrive in tenths of an ohm. A value beyond the scale is moved 100 ohm past its
    // end, so it is drawn at the top limit, row 37, apart from a true full-scale value at row 40.
    if (z > top) z = top + 100;
    return ImpedanceToY(z);
  }
  if (IsBalanceCode()) return ClampY(LossToY(v, 151), 57, 150);
  return ClampY(LossToY(v, 161), 37, 160);
}

// The rows that belong to the graph. Cursor and points clear and draw within them, so they must
// match the grid of DrawFrame; the balance graph starts lower and is shorter.
void GraphTop(std::int32_t* top, std::int32_t* height) {
  if (IsBalanceCode()) {
    *top = 57;
    *height = 97;
  } else {
    *top = 37;
    *height = 127;
  }
}

}  // namespace

// The step between points, mostly in units of 100 Hz: range 0 gives 2, so point 50 is 100, or 10
// kHz. Range 9 counts in hertz instead, and its 10 puts point 20 at 200 Hz.
std::int32_t SweepStep() {
  if (CurrentTestCode == kCodeSingleEndLoss) return 250;
  if (IsTen()) {
    static constexpr std::int32_t kTenSteps[] = {10, 50, 100, 200, 500, 1000, 2000, 5};
    return TransmitRange >= 0 && TransmitRange <= 7 ? kTenSteps[TransmitRange] : 0;
  }
  static constexpr std::int32_t kSteps[] = {2, 10, 20, 40, 100, 200, 400, 1, 0, 10};
  return SweepRange >= 0 && SweepRange <= 9 ? kSteps[SweepRange] : 1;
}

// Ranges 7 and 9 skip the points below 200 Hz: 2 * 100 Hz and 20 * 10 Hz. The ten-frequency and
// single-end tests are asked first, since SweepRange may still hold the setting of another test.
std::int32_t FirstSweepPoint() {
  if (IsTen() || CurrentTestCode == kCodeSingleEndLoss) return 1;
  if (SweepRange == 9) return 20;
  return SweepRange == 7 ? 2 : 1;
}

std::int32_t LastSweepPoint() {
  if (IsTen()) return 10;
  if (CurrentTestCode == kCodeSingleEndLoss) return 48;
  if (SweepRange == 9) return 400;
  // Range 6 has 40 kHz a point, so the count follows the configured Bandwidth: 2200 gives 55
  // points, 2100 gives 52.
  if (SweepRange == 6) return Bandwidth / 40;
  return 50;
}

void SetSweepStep() {
  const std::int32_t step = SweepStep();
  TxFrequency = RxFrequency = step;
  DspCommandBlock.txfreq = DspCommandBlock.rxfreq = step;
}

void FitSweepImpedance() { FitImpedanceToBand(RangeIsLow(SweepRange)); }

// Clears the slots of the longest sweep, whatever the range, so no values of an earlier, longer
// one remain.
void ClearSweepValues() {
  for (int i = 1; i <= kLastPointSlot; ++i) SingleValues[i] = kNoValue;
}

std::int32_t ImpedanceToY(std::int32_t ohms) {
  // The low scale ends at 1600 ohm and the high one at 400 ohm; both ends map to 160 - 120 = row
  // 40.
  const double y = LowRange() ? 160 - 0.075 * ohms : 160 - 0.3 * ohms;
  return ClampY(static_cast<std::int32_t>(y), 37, 160);
}

// Both end rows are included, so equal rows still draw one pixel, and the two may come in either
// order.
void DrawColumnLine(std::int32_t x, std::int32_t y1, std::int32_t y2, int colour) {
  const std::int32_t top = y1 < y2 ? y1 : y2;
  DrawVLine(x, top, (y1 < y2 ? y2 : y1) - top + 1, colour);
}

void DrawSweepUnit() {
  switch (CurrentTestCode) {
    case kCodeNoiseSpectrum: DrawTextId(kTextDbm); break;
    case kCodeTenReceiving: DrawLevelUnit(); break;
    case 30:
    case kCodeLoadCoil: DrawTextId(kTextOhm); break;
    case kCodeSpectrum:
      if (SpectrumDensity == 2) {
        TextX -= 4;
        DrawTextId(kTextDbmPerHz);
      } else {
        DrawTextId(kTextDbm);
      }
      break;
    default: DrawTextId(kTextDb); break;
  }
}

namespace {

// The frequency of point i as the cursor and the list show it.
void PrintPointFrequency(std::int32_t i, bool list) {
  const std::int32_t step = SweepStep();
  if (IsTen() && VoiceTen())
    LcdPrintf("%4.1f", TenFrequencies[(i - 1) % kTenFrequencyCount] * 0.001);
  else if (SweepRange == 9 && !IsTen() && CurrentTestCode != kCodeSingleEndLoss)
    LcdPrintf("%4.2f", (list ? 19 + i : i) * step * 0.001);
  else if (IsTen() || (LowRange() && CurrentTestCode != kCodeSingleEndLoss))
    LcdPrintf("%4.1f", step * i * 0.1);
  else
    LcdPrintf("%4d", static_cast<int>(step * i / 10));
}

}  // namespace

// Prints frequency and value at the cursor and moves its line on plane 2. The old line is located
// with the present range and zoom, so previousCursor must be -1 whenever either has changed.
void DrawSweepCursor() {
  const bool range9 = SweepRange == 9 && !IsTen() && CurrentTestCode != kCodeSingleEndLoss;
  const std::int32_t fy = range9 ? 58 : 72;
  // The frequency's field ends where its unit begins, at x 287.
  FillBox(256, fy, 287 - 256, CurrentFont.height, 0);
  SetTextPosition(256, fy);
  PrintPointFrequency(cursor, false);
  DrawSingleValue(250, 84, SingleValues[cursor]);
  const std::int32_t plane = DrawPlane;
  DrawPlane = kPlane2;
  // These columns must match the drawing code: the middle of a three-column point, near the middle
  // of a 15-column bar, or in range 9 one column for two points, and one for each point when
  // zoomed.
  auto column = [&](std::int32_t c) {
    if (IsTen()) return 21 + 15 * c;
    if (range9) return ZoomIndex != 0 ? 29 + c - ZoomStart : 19 + c / 2;
    return 28 + 3 * c;
  };
  std::int32_t top = 37, height = 127;
  if (IsTen()) {
    top = 52;
    height = 112;
  } else {
    GraphTop(&top, &height);
  }
  if (previousCursor >= 0) DrawVLine(column(previousCursor), top, height, 0);
  DrawVLine(column(cursor), top, height, 1);
  DrawPlane = plane;
  previousCursor = cursor;
}

// Looks for a dip: the first point from 5 on after which the impedance rises by more than 10 ohm
// twice in a row. With 275, 294 and 346 ohm at points 17 to 19 the steps are 19 and 52, so the
// result is 17. Zero means no coil.
std::int32_t FindLoadCoil() {
  auto ohms = [](std::int32_t point) {
    const std::int32_t z = SingleValues[point] / 10;
    // Values beyond the scale are levelled to 1600 ohm, so changes up there do not count as a
    // rise.
    return z > 1600 ? 1600 : z;
  };
  for (std::int32_t b = 5; b <= 49; ++b)
    if (ohms(b + 1) - ohms(b) > 10 && ohms(b + 2) - ohms(b + 1) > 10) return b;
  return 0;
}

// Lists frequency and value from SingleValues until F2, ESC or POWER, for sweeps and spectra
// alike. It clears the planes on leaving, so the caller has to draw its screen again.
void ShowValueTable() {
  const bool spectrum = CurrentTestCode == kCodeSpectrum || CurrentTestCode == kCodeNoiseSpectrum;
  const bool range9 = SweepRange == 9 && !IsTen() && !spectrum;
  const std::int32_t last = spectrum ? SpectrumPointCount() : LastSweepPoint();
  const std::int32_t total = range9 ? last - 19 : last;
  // A sweep of 52 points fits on one page with 18 rows in three columns. Otherwise a page holds 50
  // entries in rows of 17, and range 9 with its 381 entries takes 8 pages.
  const std::int32_t perPage = total == 52 ? 52 : 50;
  const std::int32_t rows = perPage == 52 ? 18 : 17;
  const std::int32_t columns = IsTen() ? 1 : 3;
  std::int32_t first = 0;
  for (;;) {
    ClearThreePlanes();
    SelectLcdFont(kFontSmall);
    for (std::int32_t c = 0; c < columns; ++c) {
      TextAt(kTextKhz, 12 + 100 * c, 3);
      SetTextPosition(66 + 100 * c, 3);
      DrawSweepUnit();
    }
    if (columns == 3) {
      DrawVLine(105, 3, 200, 1);
      DrawVLine(205, 3, 200, 1);
      DrawHLine(0, 14, 320, 1);
    }
    for (std::int32_t k = 0; k < perPage && first + k < total; ++k) {
      const std::int32_t entry = first + k + 1;
      const std::int32_t point = range9 ? entry + 19 : entry;
      const std::int32_t c = k / rows, r = k % rows;
      if (c >= columns) break;
      const std::int32_t y = 17 + r * (CurrentFont.height + 1);
      // In range 7 the sweep starts at point 2, so the place of point 1 stays blank.
      if (!spectrum && point < FirstSweepPoint()) continue;
      SetTextPosition(100 * c + 10, y);
      if (spectrum)
        LcdPrintf("%8.3f", SpectrumPointFrequency(point) * 0.001);
      else
        PrintPointFrequency(range9 ? entry : point, true);
      SelectLcdFont(kFontSmall);
      DrawSingleValue(100 * c + 60, static_cast<std::uint8_t>(y), SingleValues[point]);
      // The next row's position is computed from the height of the current font, so the small font
      // is selected again after the value has been printed.
      SelectLcdFont(kFontSmall);
    }
    SelectLcdFont(kFontNormal);
    DrawSoftKeyLabel(2, kTextGraphKey);
    if (total > 50) {
      if (first + perPage < total) DrawSoftKeyLabel(6, kTextPageDownKey);
      if (first > 0) DrawSoftKeyLabel(5, kTextPageUpKey);
    }
    const std::uint8_t key = WaitForKeys({kKeyF2, kKeyF5, kKeyF6, kKeyPower});
    if (key == kKeyEsc || key == kKeyF2 || key == kKeyPower) break;
    if (key == kKeyF6 && first + perPage < total) first += 50;
    if (key == kKeyF5 && first > 0) first -= 50;
  }
  ClearThreePlanes();
  // POWER stays in CurrentKey for the caller to act on; other keys have done their work here and
  // are cleared.
  if (CurrentKey != kKeyPower) CurrentKey = 0;
}

namespace {

struct SweepTemplates {
  std::uint8_t code;
  TextId title, valueLabel;
};
constexpr SweepTemplates kTitles[] = {
    {kCodeTenReceiving, kTextTenReceiving, kTextLevelLabel}, {24, kTextInsertionLoss, kTextLossLabel},
    {kCodeSweptNext, kTextNearEndXtalk, kTextNextLabel},     {26, kTextBalanceTitle, kTextLclLabel},
    {28, kTextReturnLossTitle, kTextReflLabel},              {30, kTextImpedance, kTextImpedLabel},
    {kCodeLoadCoil, kTextLoadCoilDetection, kTextImpedLabel}, {kCodeSingleEndLoss, kTextSingleEndLoss, kTextLossLabel},
};

const SweepTemplates& TitlesOf(std::uint8_t code) {
  for (const SweepTemplates& t : kTitles)
    if (t.code == code) return t;
  // A code without an entry gets the titles of code 24.
  return kTitles[1];
}

// Apart from the near-end crosstalk test, the code of a one-frequency test is one below that of
// its sweep.
std::uint8_t OneFrequencyCode(std::uint8_t code) {
  return code == kCodeSweptNext ? kCodeNext : static_cast<std::uint8_t>(code - 1);
}

std::int32_t HelpPage(std::uint8_t code) {
  switch (code) {
    case kCodeTenReceiving: return 2025;
    case 24: return 2026;
    case kCodeSweptNext: return 2027;
    case 26: return 2028;
    case 28: return 2029;
    case 30: return 2030;
    default: return 2039;
  }
}

// One run of a sweep. Screen sets up display and DSP, HandleKey changes the state, and TakeResult
// collects a value or redraws kept ones. justSaved_ asks Screen to spare the values and TakeResult
// to draw them once; a stored view gets the same through Measuring.
class SweepRun {
 public:
  int Run() {
    // The sweep has its own impedance setting and overwrites the frequency, so the values of the
    // one-frequency test are kept here and put back on the way out.
    keptTx_ = TxFrequency;
    keptImpedance_ = ImpedanceIndex;
    justSaved_ = false;
    DspCommandBlock.average = 1;
    ImpedanceIndex = SweepImpedanceIndex;
    if (code_ == kCodeLoadCoil) SweepRange = 0;
    // In a live run the fine range 9 is open only to code 24 and the near-end crosstalk sweep;
    // other tests fall back to range 7.
    if (!StoredView && code_ != 24 && code_ != kCodeSweptNext && SweepRange == 9) SweepRange = 7;
    // A zoom window always lies inside the points of the wide range.
    if (ZoomIndex != 0)
      ZoomStart = static_cast<std::int16_t>(ClampY(ZoomStart, kSweepZoomFirstStart, kSweepZoomLastStart));
    FitSweepImpedance();
    Restart();
    for (;;) {
      // Before Start, or after it stopped, nothing comes but a key.
      if (!Measuring && !justSaved_) WaitUntil(KeyPending);
      if (KeyPending()) {
        CurrentKey = GetKey();
        const int leave = HandleKey();
        // HandleKey returns -1 to stay. The value 0 means the test was left, and 1 that the user
        // switched to the one-frequency test, whose code is then in CurrentTestCode.
        if (leave >= 0) return leave;
        // The prompt takes the row of the coil's location hint.
        if (!Measuring && locationHint_) {
          ClearLine(kHintRow);
          locationHint_ = false;
        }
        ShowStartPrompt(!StoredView);
      }
      // Also reached right after a key, so a curve wiped by Screen is drawn again in the same
      // pass.
      TakeResult();
    }
  }

 private:
  bool Range9() const { return SweepRange == 9 && !IsTen(); }

  void Restart() {
    hasValue_ = false;
    ZoomIndex = 0;
    Measuring = false;
    Screen();
  }

  // Rebuilds the whole view and stops a running measurement. Live values are cleared unless
  // justSaved_ is set, so a branch that wants to keep them must set it first.
  void Screen() {
    coilFound_ = false;
    DspStop();
    ClearLayer(kPlane0);
    ClearLayer(kPlane1);
    const std::int32_t first = FirstSweepPoint(), last = LastSweepPoint();
    if (IsTen()) {
      if (cursor > 10) cursor = 1;
      InputTermination = 1;
    }
    // FirstSweepPoint and LastSweepPoint depend on test and range, so the surviving cursor is
    // fitted before it picks a slot.
    cursor = cursor < first ? first : cursor > last ? last : cursor;
    previousCursor = -1;
    DrawFrame();
    DrawKeys();
    if (!StoredView) {
      Measuring = false;
      if (!justSaved_) ClearSweepValues();
    }
    // The ten-frequency test keeps this bare step in the command block; for the other sweeps
    // SetPointFrequency replaces it with the frequency of the first point.
    SetSweepStep();
    point_ = first;
    half_ = 0;
    if (!StoredView) {
      SetupSingleTestDsp();
      if (!IsTen()) SetPointFrequency(point_);
      StartGenerator();
      ShowStartPrompt(true);
    } else {
      // Nothing is measured in a stored view; the flag makes TakeResult draw the curve once and
      // then clear it.
      Measuring = true;
    }
    DrawSweepCursor();
  }

  // Draws titles, grid, scales and labels for the test at hand. Range 9 has a grid of 193 columns
  // instead of 153, so its readings sit at other positions; the impedance tests leave out the Z
  // field.
  void DrawFrame() {
    const SweepTemplates& t = TitlesOf(code_);
    const bool r9 = Range9();
    const TemplateText screen[] = {
        Text(Title(), t.title),
        Text(r9 ? Left(235, 46) : Right(250, 72), kTextCursorLabel),
        Text(r9 ? Left(287, 58) : Left(287, 72), kTextKhz),
        Text(r9 ? Left(235, 72) : Right(250, 84), t.valueLabel),
        kEndOfTemplate};
    DrawScreenTemplate(screen);
    const std::int32_t w = GridWidth();
    SelectLcdFont(kFontNormal);
    if (IsTen()) {
      DrawDottedGridBox(28, 51, 153, 114, 15, 15, 1);
      DrawAxisLabels(7, 48, 15, 0, -10, 3, 8);
      SetTextPosition(287, 84);
      DrawLevelUnit();
      RightAt(kTextInputL1Label, 250, 110);
      RightAt(kTextZLabel, 250, 150);
      TextAt(kTextOhm, 287, 150);
      SetTextPosition(7, 38);
      DrawLevelUnit();
      TextAt(kTextKhz, 185, 168);
      SetTextPosition(305, 122);
      DrawTextIdRight(InputTermination == 1 ? kTextTerminated : kTextHighImpedance);
      if (DebugFlag != 0) DrawLineLabel(232, 110, false);
      DrawImpedanceValue(252, 150, ImpedanceIndex);
      return;
    }
    if (!IsImpedanceCode() && !IsBalanceCode()) {
      DrawDottedGridBox(28, 36, r9 ? 193 : w, 129, 15, 15, 1);
      if (r9) DrawRange9Dots();
      DrawAxisLabels(12, 33, 15, 80, -10, 2, 9);
      TextAt(kTextDb, 13, 23);
      SetTextPosition(r9 ? 287 : 287, 84);
      DrawTextId(kTextDb);
      if (r9) {
        DrawRange9Labels();
        TextAt(kTextKhz, 225, 168);
      } else {
        DrawSpanLabels(28, 168, SweepRange);
        TextAt(kTextKhz, 185, 168);
      }
      if (r9)
        TextAt(kTextLineLabel, 235, 102);
      else
        RightAt(kTextLineLabel, 250, 114);
      DrawLineLabel(r9 ? 267 : 257, 114, code_ != kCodeSingleEndLoss);
    } else if (IsBalanceCode()) {
      DrawDottedGridBox(28, 56, w, 99, 15, 15, 1);
      DrawAxisLabels(12, 53, 15, 60, -10, 2, 7);
      TextAt(kTextDb, 13, 43);
      TextAt(kTextDb, 287, 84);
      DrawSpanLabels(28, 159, SweepRange);
      TextAt(kTextKhz, 185, 159);
      RightAt(kTextLineLabel, 250, 114);
      DrawLineLabel(code_ == 26 ? 256 : 257, 114, false);
    } else {
      DrawDottedGridBox(28, 36, w, 129, 30, 30, 1);
      if (LowRange())
        DrawAxisLabels(0, 33, 30, 1600, -400, 4, 5);
      else
        DrawAxisLabels(6, 33, 30, 400, -100, 3, 5);
      TextAt(kTextOhm, 6, 23);
      TextAt(kTextOhm, 287, 84);
      DrawSpanLabels(28, 168, SweepRange);
      TextAt(kTextKhz, 185, 168);
      RightAt(kTextLineLabel, 250, 114);
      DrawLineLabel(257, 114, false);
    }
    if (!IsImpedanceCode()) {
      if (r9)
        TextAt(kTextZLabel, 235, 126);
      else
        RightAt(kTextZLabel, 250, 126);
      TextAt(kTextOhm, 287, 126);
      DrawImpedanceValue(252, 126, ImpedanceIndex);
    }
  }

  static void DrawRange9Dots() {
    for (std::int32_t x = 29; x < 28 + 193; x += 4) DrawDottedVLine(static_cast<std::uint8_t>(x), 37, 127, 14, 1);
  }

  static void DrawRange9Labels() {
    SelectLcdFont(kFontSmall);
    // Start, middle and end of the axis. Without zoom they read 0.20, 2.10 and 4.00 kHz. Zoomed, a
    // point is 0.01 kHz wide, so a window from point 100 reads 1.00, 1.95 and 2.90.
    const std::int32_t xs[] = {28, 116, 199};
    for (int k = 0; k < 3; ++k) {
      SetTextPosition(xs[k], 168);
      if (ZoomIndex != 0)
        LcdPrintf("%4.2f", (ZoomStart + 95 * k) * 0.01);
      else
        LcdPrintf("%4.2f", 0.2 + 1.9 * k);
    }
    SelectLcdFont(kFontNormal);
  }

  void DrawKeys() {
    if (hasValue_) DrawSoftKeyLabel(1, kTextSaveKey);
    if (hasValue_ || StoredView) DrawSoftKeyLabel(2, kTextListKey);
    if (!StoredView) {
      if (IsTen()) {
        DrawSoftKeyLabel(4, kTextZKey);
        DrawSoftKeyLabel(6, kTextOneFrequencyKey);
      } else if (code_ == 30) {
        DrawSoftKeyLabel(6, kTextFixFrequencyKey);
      } else if (code_ != kCodeLoadCoil) {
        DrawSoftKeyLabel(4, kTextZKey);
        DrawSoftKeyLabel(6, kTextFixFrequencyKey);
      }
      if (code_ != kCodeLoadCoil) DrawSoftKeyLabel(5, kTextFrequencyKey);
    }
    // Zooming redraws from the stored values, so the key is offered only while no measurement
    // runs.
    if (Range9() && !Measuring && (hasValue_ || StoredView)) DrawSoftKeyLabel(3, kTextZoomKey);
  }

  // Keeps the globals and the DSP command block on the same frequency, for sender and receiver
  // alike; it takes effect with the next start of the generator.
  void SetPointFrequency(std::int32_t point) {
    const std::int32_t f = point * SweepStep();
    TxFrequency = RxFrequency = f;
    DspCommandBlock.txfreq = DspCommandBlock.rxfreq = f;
  }

  // -1 stays, else the value RunSweepTest returns.
  int HandleKey() {
    const std::uint8_t key = CurrentKey;
    const bool live = !StoredView;
    if (key == kKeyPower) return Leave();
    if (key == kKeyEsc) return Leave();
    if (key == kKeyF1 && hasValue_ && live) {
      DspStop();
      Measuring = false;
      SaveSingleResult();
      justSaved_ = true;
      Screen();
    } else if (key == kKeyF2 && (hasValue_ || StoredView)) {
      ShowValueTable();
      // Makes Screen keep the live values and TakeResult draw them again; a stored view needs no
      // flag. As Screen stops the measurement, opening the list ends a running sweep.
      justSaved_ = !StoredView;
      Screen();
    } else if (key == kKeyF3 && Range9() && !Measuring && (hasValue_ || StoredView)) {
      ZoomIndex = ZoomIndex == 0 ? 1 : 0;
      if (ZoomIndex != 0)
        ZoomStart = static_cast<std::int16_t>(ClampY(cursor - 95, kSweepZoomFirstStart, kSweepZoomLastStart));
      justSaved_ = !StoredView;
      Screen();
    } else if (key == kKeyF4 && live &&
               (IsTen() || code_ == 24 || code_ == 26 || code_ == 28 || code_ == kCodeSweptNext)) {
      // The low band offers impedances 4 to ImpedanceChoiceMax, the others 0 to 3. A nonzero
      // result restarts the sweep, since the old values belong to the former impedance.
      const bool low = IsTen() ? RangeIsLow(TransmitRange) : LowRange();
      if (SelectImpedance(252, IsTen() ? 150 : 126, low ? 4 : 0, low ? ImpedanceChoiceMax : 3, true) != 0)
        Restart();
    } else if (key == kKeyF5 && live && code_ != kCodeLoadCoil) {
      ClearLine(kHintRow);
      SetTextPosition(30, kHintRow);
      DrawTextId(kTextSelectHint);
      if (IsTen())
        EditReceiveRange(28, 168, 155);
      else
        EditSweepRange(28, IsBalanceCode() ? 159 : 168);
      ClearLine(kHintRow);
      // The new range may not allow the present impedance, so it is fitted before Restart draws it
      // and sets up the DSP.
      FitSweepImpedance();
      Restart();
    } else if (key == kKeyF6 && live && code_ != kCodeLoadCoil) {
      CurrentTestCode = OneFrequencyCode(code_);
      ClearThreePlanes();
      SweepImpedanceIndex = ImpedanceIndex;
      ImpedanceIndex = keptImpedance_;
      TxFrequency = RxFrequency = keptTx_;
      return 1;
    } else if (key == kKeyF6 && live && coilFound_ && XdslVariant != 1 && TdrBoardPresent) {
      ClearThreePlanes();
      DspStop();
      TdrMode = static_cast<std::uint8_t>(SingleLine);
      RunTdrTest(9);
      return Leave();
    } else if (key == kKeyStartStop && live) {
      Measuring = !Measuring;
      if (Measuring) {
        if (!IsTen()) {
          // A start begins again at the first point. Old values stay on screen and are overwritten
          // point by point, unless a zoom has to be undone.
          point_ = FirstSweepPoint();
          half_ = 0;
          SetPointFrequency(point_);
          StartGenerator();
        }
        if (ZoomIndex != 0) {
          ZoomIndex = 0;
          Screen();
          // Screen has just cleared the flag, so it is set again before the receiver starts.
          Measuring = true;
        } else {
          ClearSoftKeyLabel(3);
        }
        StartReceiver();
      } else {
        DspStop();
        if (Range9() && hasValue_) DrawSoftKeyLabel(3, kTextZoomKey);
      }
    } else if (key == kKeyLeft || key == kKeyRight || key == kKeyLeftLong || key == kKeyRightLong) {
      MoveCursor(key);
    } else if (key == kKeyHelp) {
      ShowHelp(HelpPage(code_));
    } else if (key == '1' && DebugFlag != 0) {
      DspStop();
      SingleLine = SingleLine == 0 ? 1 : 0;
      Restart();
    }
    return -1;
  }

  void MoveCursor(std::uint8_t key) {
    const bool held = key == kKeyLeftLong || key == kKeyRightLong;
    // A held key moves 3 points, or 10 in range 9, which is 100 Hz there.
    const std::int32_t step = held ? (Range9() ? 10 : 3) : 1;
    cursor += key == kKeyLeft || key == kKeyLeftLong ? -step : step;
    std::int32_t lo = FirstSweepPoint(), hi = LastSweepPoint();
    if (Range9() && ZoomIndex != 0) {
      // While zoomed, the cursor stays within the 191 visible points; outside them its column
      // would fall off the grid.
      lo = ZoomStart;
      hi = ZoomStart + 190;
    }
    cursor = cursor < lo ? lo : cursor > hi ? hi : cursor;
    DrawSweepCursor();
    SleepMs(140);
  }

  // The common way out: it stores the sweep's impedance, puts back that of the one-frequency test
  // and stops the DSP. Relays are released only after a live run, and the 0 tells Run to return.
  int Leave() {
    SweepImpedanceIndex = ImpedanceIndex;
    ImpedanceIndex = keptImpedance_;
    DspStop();
    Measuring = false;
    if (!StoredView) SetPowerRelays(0);
    ClearThreePlanes();
    return 0;
  }

  // Draws kept values if that was asked for, else collects a DSP result if one is ready. The first
  // result of a run also brings up the save and list keys.
  void TakeResult() {
    if ((StoredView && Measuring) || justSaved_) {
      Measuring = false;
      justSaved_ = false;
      DrawStoredCurve();
      return;
    }
    if (!Measuring || !DspPollResult()) return;
    if (!hasValue_) {
      hasValue_ = true;
      DrawSoftKeyLabel(1, kTextSaveKey);
      DrawSoftKeyLabel(2, kTextListKey);
    }
    if (IsTen()) {
      TenResult();
    } else if (Range9()) {
      Range9Result();
    } else {
      SweepResult();
    }
  }

  // One result carries the levels of all ten frequencies, so there is no stepping: the same
  // measurement is simply started again.
  void TenResult() {
    for (int i = 0; i < 10; ++i) {
      std::int32_t v = DspResultBlock.rxlevel[i];
      if (LevelUnitSetting == 1) v -= ImpedanceCorrection(ImpedanceIndex);
      SingleValues[1 + i] = static_cast<std::int16_t>(v);
    }
    DrawTenBars();
    DrawSweepCursor();
    DelayMs(300);
    if (Measuring) StartReceiver();
  }

  static void DrawTenBars() {
    const std::int32_t plane = DrawPlane;
    DrawPlane = kPlane1;
    FillBox(29, 52, 150, 111, 0);
    for (int i = 1; i <= 10; ++i) {
      const std::int32_t v = SingleValues[i];
      // Levels go down from the top of the scale, 15 rows for 10 dB: 0 lies at row 55 and -1000 at
      // 55 + 15.4, cut to row 70. The limits keep the bars inside the cleared box.
      const std::int32_t y = ClampY(static_cast<std::int32_t>(55 - (((v - 4) / 10 * 3) * 0.05 - 0.4)), 52, 162);
      DrawHLine(15 + 15 * i, y, 15, 1);
    }
    DrawPlane = plane;
  }

  std::int32_t MeasuredValue() const {
    if (code_ == kCodeLoadCoil) return kLoadCoilCurve[point_ <= 50 ? point_ : 50];
    if (code_ == 30) return 4500 - 45 * (point_ - 1);
    std::int32_t v = DspResultBlock.rxlevel[0];
    // A gain above 0 dB is cut to 0, unless ServiceDisplay asks for the raw value.
    if (v > 0 && ServiceDisplay == 0) v = 0;
    return v;
  }

  void DrawPoint(std::int32_t point) {
    std::int32_t top, height;
    GraphTop(&top, &height);
    const std::int32_t x = 30 + 3 * (point - 1);
    const std::int32_t plane = DrawPlane;
    DrawPlane = kPlane1;
    // Clearing the point's three columns also removes its old joining line, since that line is
    // drawn in the first of them. A new pass can so replace the curve without wiping the graph.
    FillBox(x, top, 3, height, 0);
    const std::int32_t y = PointY(SingleValues[point]);
    DrawHLine(x, y, 3, 1);
    if (point > FirstSweepPoint() && SingleValues[point - 1] != kNoValue)
      DrawColumnLine(x, PointY(SingleValues[point - 1]), y, 1);
    DrawPlane = plane;
  }

  // Stores and draws one point, then tunes to the next before starting the receiver, so that the
  // coming result belongs to the new point_. After the last point the sweep wraps to the first and
  // runs on until stopped.
  void SweepResult() {
    SingleValues[point_] = static_cast<std::int16_t>(MeasuredValue());
    DrawPoint(point_);
    if (point_ == cursor) DrawSweepCursor();
    const bool lastPoint = point_ >= LastSweepPoint();
    // A coil can be judged only from a full curve, so the check waits for the last point.
    if (lastPoint && code_ == kCodeLoadCoil) EvaluateCoil();
    point_ = lastPoint ? FirstSweepPoint() : point_ + 1;
    SetPointFrequency(point_);
    StartGenerator();
    if (Measuring) StartReceiver();
  }

  // A block of 20 points takes two results of ten levels. The first fills the even places of
  // buffer_, the second, started one point higher, the odd ones. Values are shown only when both
  // halves are in.
  void Range9Result() {
    for (int i = 0; i < 10; ++i) buffer_[2 * i + half_] = DspResultBlock.rxlevel[i] + 1200;
    if (half_ == 0) {
      half_ = 1;
      SetPointFrequency(point_ + 1);
    } else {
      half_ = 0;
      // Blocks start at 20, 40 and so on up to 400. The last holds just point 400, so the rest of
      // its levels is dropped instead of running past the slots.
      for (int i = 0; i < 20 && point_ + i <= kLastPointSlot; ++i) {
        std::int32_t v = buffer_[i];
        if (v > 0 && ServiceDisplay == 0) v = 0;
        SingleValues[point_ + i] = static_cast<std::int16_t>(v);
      }
      DrawRange9Points(point_, point_ + 19);
      point_ += 20;
      if (point_ > LastSweepPoint()) point_ = FirstSweepPoint();
      SetPointFrequency(point_);
    }
    StartGenerator();
    if (Measuring) StartReceiver();
  }

  static void DrawRange9Points(std::int32_t from, std::int32_t to) {
    const std::int32_t plane = DrawPlane;
    DrawPlane = kPlane1;
    for (std::int32_t p = from; p <= to && p <= kLastPointSlot; ++p) {
      std::int32_t x;
      if (ZoomIndex != 0) {
        if (p < ZoomStart || p > ZoomStart + 190) continue;
        x = 29 + p - ZoomStart;
      } else {
        // Without zoom two points share a column and the odd ones are skipped: points 20 to 400
        // fill columns 29 to 219.
        if ((p - 20) % 2 != 0) continue;
        x = 29 + (p - 20) / 2;
      }
      if (SingleValues[p] == kNoValue) continue;
      FillBox(x, 37, 1, 124, 0);
      PixelOn(x, ClampY(LossToY(SingleValues[p], 161), 37, 160));
    }
    DrawPlane = plane;
  }

  void DrawStoredCurve() {
    if (IsTen()) {
      DrawTenBars();
    } else if (Range9()) {
      DrawRange9Points(FirstSweepPoint(), LastSweepPoint());
    } else {
      for (std::int32_t p = FirstSweepPoint(); p <= LastSweepPoint(); ++p) {
        // A sweep saved before its end has no values beyond this point, so the curve stops here.
        if (SingleValues[p] == kNoValue) break;
        DrawPoint(p);
      }
      if (code_ == kCodeLoadCoil) EvaluateCoil();
    }
    DrawSweepCursor();
  }

  // Judges the finished curve and shows the verdict. The TDR hint and key appear only in a live
  // run with the board present and XdslVariant other than 1; locationHint_ tells Run to clear the
  // hint row for the start prompt.
  void EvaluateCoil() {
    ClearLine(188);
    ClearLine(kHintRow);
    locationHint_ = false;
    coilFound_ = FindLoadCoil() != 0;
    if (coilFound_) {
      TextAt(kTextCoilDetected, 30, 188);
      if (XdslVariant != 1 && TdrBoardPresent && !StoredView) {
        TextAt(kTextFindCoilLocation, 30, kHintRow);
        locationHint_ = true;
        DrawSoftKeyLabel(6, kTextTdr);
      }
    } else {
      TextAt(kTextNoCoilDetected, 30, 188);
      ClearSoftKeyLabel(6);
    }
  }

  // Fixed when the object is made. Helpers such as IsTen read CurrentTestCode instead, so the two
  // must agree; F6 changes the global only on its way out.
  const std::uint8_t code_ = CurrentTestCode;
  bool hasValue_ = false;
  bool justSaved_ = false;
  bool coilFound_ = false;
  bool locationHint_ = false;
  std::int32_t keptTx_ = 0;
  std::int32_t keptImpedance_ = 0;
  std::int32_t point_ = 1;
  // Which half of a range 9 block is being measured: 0 for the even places of buffer_, 1 for the
  // odd ones.
  int half_ = 0;
  std::int32_t buffer_[20] = {};
};

}  // namespace

int RunSweepTest() { return SweepRun().Run(); }

void RunLoadCoilDetection() {
  // Must be set before RunSweepTest, because SweepRun copies the code when it is made.
  CurrentTestCode = kCodeLoadCoil;
  SetPowerRelays(3);
  RunSweepTest();
}

void ShowStoredSweep() { RunSweepTest(); }

// Shows 48 finished values from SingleValues without measuring. Setting CurrentTestCode makes the
// shared cursor and table use 25 kHz a point, so point 48 is 1200 kHz, the last label. The outer
// loop redraws everything after the table, which clears the planes.
int ShowSingleEndLoss() {
  CurrentTestCode = kCodeSingleEndLoss;
  FitImpedanceToBand(false);
  const TemplateText screen[] = {Text(Title(), kTextSingleEndLoss), Text(Right(250, 72), kTextCursorLabel),
                                 Text(Left(287, 72), kTextKhz),     Text(Right(250, 84), kTextLossLabel),
                                 Text(Left(287, 84), kTextDb),      Text(Right(250, 114), kTextLineLabel),
                                 Text(Left(257, 114), kTextLineL1), Text(Right(250, 126), kTextZLabel),
                                 Text(Left(287, 126), kTextOhm),    kEndOfTemplate};
  for (;;) {
    DrawScreenTemplate(screen);
    // Beside "Z:" as in the swept views: from 248 its leading blank would
    // cover the colon.
    DrawImpedanceValue(252, 126, ImpedanceIndex);
    DrawDottedGridBox(28, 36, 153, 129, 15, 15, 1);
    DrawAxisLabels(12, 33, 15, 80, -10, 2, 9);
    SelectLcdFont(kFontSmall);
    for (const auto& [x, label] : {std::pair{28, "0"}, std::pair{95, "600"}, std::pair{155, "1200"}}) {
      SetTextPosition(x, 168);
      LcdPrintf("%s", label);
    }
    SelectLcdFont(kFontNormal);
    TextAt(kTextDb, 13, 23);
    TextAt(kTextKhz, 185, 168);
    DrawSoftKeyLabel(2, kTextListKey);
    const std::int32_t plane = DrawPlane;
    DrawPlane = kPlane1;
    for (std::int32_t i = 1; i <= 48; ++i) {
      const std::int32_t y = ClampY(LossToY(SingleValues[i], 161), 37, 160);
      DrawHLine(30 + 3 * (i - 1), y, 3, 1);
      // Both ends are limited in the same way, so the joining line meets the points even where the
      // curve leaves the scale.
      if (i > 1) DrawColumnLine(30 + 3 * (i - 1), ClampY(LossToY(SingleValues[i - 1], 161), 37, 160), y, 1);
    }
    DrawPlane = plane;
    cursor = cursor < 1 ? 1 : cursor > 48 ? 48 : cursor;
    previousCursor = -1;
    DrawSweepCursor();
    for (;;) {
      const std::uint8_t key = WaitForKeys({kKeyF2, kKeyLeft, kKeyRight, kKeyLeftLong, kKeyRightLong, kKeyPower});
      if (key == kKeyEsc || key == kKeyPower) {
        ClearLayer(kPlane2);
        return 0;
      }
      if (key == kKeyF2) {
        ShowValueTable();
        break;
      }
      cursor += key == kKeyLeft || key == kKeyLeftLong ? -1 : 1;
      cursor = cursor < 1 ? 1 : cursor > 48 ? 48 : cursor;
      DrawSweepCursor();
    }
  }
}

void ShowStoredSingleEndLoss() { ShowSingleEndLoss(); }

}  // namespace firmware
