// Drawing of the reflectometer screen: the plot frame and traces on planes
// 0 and 1, cursor and marker on plane 2, the readouts, axis labels and the
// settings line.
#include "firmware/bridge/tdr_screen.h"

#include <algorithm>
#include <cstdlib>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_engine.h"

namespace firmware {

// Turns the shared reflectometer state into pixels and text without changing the measurement.
// DrawTdrScreen rebuilds everything but the traces, so its callers follow it with DrawTdrTraces.
// TdrWindowStart and TdrZoom map samples to columns for the traces, the cursor and the axis labels
// alike, and MoveTdrCursor keeps that window around the cursor. Most drawing functions select
// their plane first, and those that use planes 1 or 2 for cursor or clearing put DrawPlane back to
// plane 0. TdrSaveOffered is set by the measuring loop and decides whether the SAVE label is
// drawn.
bool TdrSaveOffered = false;

namespace {

constexpr std::int32_t kReadoutLabelX = 145;
constexpr std::int32_t kReadoutValueX = 209;
constexpr std::uint8_t kReadoutRows[3] = {172, 184, 196};
constexpr std::uint8_t kAxisRow = 157;
constexpr std::uint8_t kSettingsRow = 212;
constexpr std::uint8_t kVelocityValueRow = 200;
constexpr std::int32_t kVelocityX = 278;
constexpr std::int32_t kPlotHeight = kTdrPlotBottom - kTdrPlotTop + 1;


TextId ModeName(std::uint8_t mode) {
  switch (mode) {
    case kTdrL1: return kTextLineL1;
    case kTdrL2: return kTextLineL1 + 1;
    case kTdrXtalk: return kTextTdrModeXtalk;
    case kTdrL1AndL2: return kTextTdrL1AndL2;
    case kTdrL1AndM: return kTextTdrL1AndM;
    case kTdrL1MinusM: return kTextTdrL1MinusM;
    case kTdrL1Lt: return kTextTdrModeL1Lt;
    case kTdrL2Lt: return kTextTdrModeL2Lt;
    default: return kTextEmpty;
  }
}

bool LtMode() { return TdrMode == kTdrL1Lt || TdrMode == kTdrL2Lt; }
bool MemoryMode() { return TdrMode == kTdrL1AndM || TdrMode == kTdrL1MinusM; }

// Metres of a sample count in the form of the range: tenths up to 500 m.
void PrintDistance(double samples, bool padded) {
  // 1000 samples span the whole range, so sample 250 of a 100 m range is 25.0 m. The padded form
  // keeps the number at least five characters wide.
  const double metres = samples * TdrRangeMetres() / 1000.0;
  if (TdrRangeMetres() <= 500)
    LcdPrintf(padded ? "%5.1f" : "%.1f", metres);
  else
    LcdPrintf(padded ? "%5.0f" : "%.0f", metres);
  DrawTextId(kTextMetre);
}

// Row 87 is the zero line and 32 units make one row. The clamp keeps results within rows 24 to
// 150, the plot's own: 2000 gives 62 and row 25, while 2000 with offset 400 gives 75, is cut to 63
// and lands on row 24.
std::int32_t RowOf(int value, int offset) { return 87 - std::clamp((value + offset) / 32, -63, 63); }

// One trace over the window, consecutive points joined by vertical runs;
// dotted sets every other pixel only.
template <typename Sample>
void DrawSamples(Sample sample, int offset, bool dotted) {
  DrawPlane = kPlane1;
  // No point precedes the first column, so -1 makes it a single pixel instead of a run from some
  // other row.
  std::int32_t previous = -1;
  for (int column = 0; column <= kTdrPlotColumns; ++column) {
    const int i = TdrWindowStart + column * TdrZoom;
    // Guards the sample arrays. At zoom 4 with start 0 the last column reads sample 1000, which is
    // still the last element.
    if (i >= kTdrSamples) break;
    const std::int32_t row = RowOf(sample(i), offset);
    const std::int32_t from = previous < 0 ? row : previous;
    const std::int32_t x = kTdrPlotLeft + column;
    // The run is drawn in the new column and includes both rows: going from row 87 to 80 sets rows
    // 80 to 87, so steep edges have no gaps.
    for (std::int32_t y = std::min(from, row); y <= std::max(from, row); ++y)
      if (!dotted || ((x + y) & 1) == 0) PixelOn(x, y);
    previous = row;
  }
}

// The column of a sample, or -1 outside the window.
std::int32_t ColumnOf(int sample) {
  if (sample < TdrWindowStart || sample > TdrWindowStart + kTdrPlotColumns * TdrZoom) return -1;
  // Integer division puts samples that share a column together: at zoom 4 with start 0, samples 8
  // to 11 fall on column 2.
  return kTdrPlotLeft + (sample - TdrWindowStart) / TdrZoom;
}

void DrawCursorAndMarker() {
  DrawPlane = kPlane2;
  // Wipes the old cursor and marker first. They have plane 2 to themselves, so the traces need no
  // repair.
  FillBox(kTdrPlotLeft, kTdrPlotTop, kTdrPlotColumns + 1, kPlotHeight, 0);
  const std::int32_t cursor = ColumnOf(TdrCursor);
  if (TdrCursorShown && cursor >= 0) DrawVLine(cursor, kTdrPlotTop, kPlotHeight, 1);
  const std::int32_t marker = ColumnOf(TdrMarker);
  if (TdrMarkerShown && marker >= 0)
    for (std::int32_t y = kTdrPlotTop; y <= kTdrPlotBottom; y += 2) PixelOn(marker, y);
  DrawPlane = kPlane0;
}

void DrawLiveTrace() {
  DrawSamples([](int i) { return TdrTrace[i]; }, 0, false);
}

void DrawSoftKeys() {
  static constexpr TextId kVelocityKeys[3] = {kTextPvfColumn, kTextVelocityKey, kTextHalfVelocityKey};
  for (int slot = 1; slot <= 6; ++slot) ClearSoftKeyLabel(slot);
  if (TdrSaveOffered) DrawSoftKeyLabel(1, kTextSaveKey);
  DrawSoftKeyLabel(2, kTextGainKey);
  DrawSoftKeyLabel(3, kTextPulseKey);
  DrawSoftKeyLabel(4, kTextZoomKey);
  DrawSoftKeyLabel(5, kTextRangeKey);
  // The label of F6 names the form in which the velocity is shown; a form above 2 falls back to
  // PVF.
  DrawSoftKeyLabel(6, kVelocityKeys[TdrVelocityDisplay <= 2 ? TdrVelocityDisplay : 0]);
}

// Tells the envelope display of the LT modes.
void DrawLtMark() {
  // The whole-number division makes a slope of three rows: row 86 at x 234, row 85 from x 246 and
  // row 83 at x 270.
  for (std::int32_t x = 234; x <= 270; ++x) PixelOn(x, 86 - (x - 234) * 3 / 36);
  DrawHLine(83, 88, 4, 1);
}

void DrawSelectionBar() {
  struct Bar {
    std::int32_t x, width;
  };
  // Indexed by TdrSelectedSetting: none, pulse, gain, range, zoom. The x values follow the text
  // positions in DrawTdrSettingsLine, so a moved text needs its bar moved too.
  static constexpr Bar kBars[5] = {{0, 0}, {114, 37}, {66, 33}, {221, 36}, {179, 15}};
  const Bar& bar = kBars[TdrSelectedSetting <= 4 ? TdrSelectedSetting : 0];
  HighlightBar(bar.x, kSettingsRow, bar.width);
}

}  // namespace

// Reads the body image that a live LT measurement updates and that SaveTdrResult keeps for LT
// records, so live and stored envelopes are drawn the same way.
std::int16_t TdrEnvelope(int sample, bool maximum) {
  return common::ReadS16LE(TdrBodyImage + (maximum ? tdr_body::kMaximum : tdr_body::kTrace) +
                           2 * static_cast<std::size_t>(sample));
}

void ClearTdrPlot() {
  // The frame and the texts are on plane 0 and survive. The width is one more than kTdrPlotColumns
  // because DrawSamples fills columns 0 to 250.
  for (const std::int32_t plane : {kPlane1, kPlane2}) {
    DrawPlane = plane;
    FillBox(kTdrPlotLeft, kTdrPlotTop, kTdrPlotColumns + 1, kPlotHeight, 0);
  }
  DrawPlane = kPlane0;
}

void DrawTdrTraces() {
  ClearTdrPlot();
  // TdrTraceValid is 0 in a stored view, so run state 2 has to count as well.
  const bool shown = TdrTraceValid || TdrRunState == 2;
  if (shown && LtMode()) {
    DrawSamples([](int i) { return TdrEnvelope(i, false); }, 0, false);
    DrawSamples([](int i) { return TdrEnvelope(i, true); }, 0, false);
  } else if (shown) {
    DrawLiveTrace();
  }
  // The memory trace exists before the first measurement and is shown at once, while the L2 trace
  // waits for a valid one. Dots tell the second trace from the live one on the same plane.
  if (TdrMode == kTdrL1AndM || (TdrMode == kTdrL1AndL2 && TdrTraceValid))
    DrawSamples([](int i) { return TdrSecondTrace[i]; }, TdrSecondOffset, true);
  DrawCursorAndMarker();
}

// Redraws the plot on a page that is not the TDR screen, so it brings its own frame and always
// shows TdrTrace, whatever the mode.
void DrawTdrPlot() {
  DrawPlane = kPlane0;
  DrawFrame(kTdrPlotLeft - 1, kTdrPlotTop - 2, 253, 131, 1);
  ClearTdrPlot();
  DrawLiveTrace();
  DrawCursorAndMarker();
}

void DrawTdrReadouts() {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  const double values[3] = {static_cast<double>(TdrCursor), static_cast<double>(TdrMarker),
                            static_cast<double>(std::abs(TdrMarker - TdrCursor))};
  // The fields end where the velocity value begins: the lowest one shares its
  // rows with the value of the V and V/2 forms.
  for (int k = 0; k < 3; ++k) {
    FillBox(kReadoutValueX, kReadoutRows[k], kVelocityX - kReadoutValueX, 11, 0);
    SetTextPosition(kReadoutValueX, kReadoutRows[k]);
    PrintDistance(values[k], true);
  }
}

void DrawTdrAxisLabels() {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  FillBox(0, kAxisRow, 320, 11, 0);
  SetTextPosition(30, kAxisRow);
  PrintDistance(TdrWindowStart, false);
  SetTextPosition(240, kAxisRow);
  // The right edge is the start plus the span: start 475 at zoom 1 labels sample 725.
  PrintDistance(TdrWindowStart + kTdrPlotColumns * TdrZoom, true);
}

void DrawTdrSettingsLine() {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  ClearLine(kSettingsRow);
  // The V and V/2 forms put their value on this upper row. It is cleared in the PVF form too, or
  // an older value would stay.
  FillBox(kVelocityX, kVelocityValueRow, 320 - kVelocityX, 11, 0);
  SetTextPosition(66, kSettingsRow);
  LcdPrintf("%d", TdrGain * 6);
  DrawTextId(kTextDb);
  SetTextPosition(114, kSettingsRow);
  DrawTextId(kTextPulse25ns + (TdrPulseIndex < kTdrPulseCount ? TdrPulseIndex : 0));
  SetTextPosition(183, kSettingsRow);
  // Shows magnification, the inverse of samples per column: TdrZoom 4, 2 and 1 read as 1, 2 and 4.
  LcdPrintf("%d", 4 / TdrZoom);
  SetTextPosition(221, kSettingsRow);
  DrawTextId(kTextRange100m + (TdrRangeIndex < kTdrRangeCount ? TdrRangeIndex : 0));
  if (TdrVelocityDisplay == 0) {
    SetTextPosition(kVelocityX, kSettingsRow);
    LcdPrintf("%.3f", TdrVelocityFactor);
  } else {
    SetTextPosition(kVelocityX, kVelocityValueRow);
    // The factor itself is stored in one form and scaled for display: 0.66 shows as 198.0 for V
    // and 99.0 for V/2.
    LcdPrintf("%.1f", TdrVelocityFactor * (TdrVelocityDisplay == 1 ? 300 : 150));
    SetTextPosition(kVelocityX, kSettingsRow);
    DrawTextId(kTextMetresPerMicrosecond);
  }
  DrawSelectionBar();
}

void DrawTdrScreen() {
  ClearThreePlanes();
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  DrawBatteryGauge();
  DrawFrame(kTdrPlotLeft - 1, kTdrPlotTop - 2, 253, 131, 1);
  SetTextPosition(50, 7);
  DrawTextId(ModeName(TdrMode));
  // Stored views and comparisons with memory rely on a recalled result, so its object name follows
  // the mode name. The buffer has one byte more than the field for the terminating zero.
  if (TdrRunState == 2 || MemoryMode()) {
    char object[result_entry::kObjectNameSize + 1] = {};
    common::ReadFixedText(TdrEntryImage + result_entry::kObjectName, result_entry::kObjectNameSize, object,
                          sizeof object);
    LcdPrintf(" %s", object);
  }
  static constexpr TextId kLabels[3] = {kTextCursorLabel, kTextMarkerLabel, kTextCursorMarkerLabel};
  for (int k = 0; k < 3; ++k) {
    SetTextPosition(kReadoutLabelX, kReadoutRows[k]);
    DrawTextId(kLabels[k]);
  }
  if (LtMode()) DrawLtMark();
  DrawSoftKeys();
  DrawTdrReadouts();
  DrawTdrAxisLabels();
  DrawTdrSettingsLine();
}

void MoveTdrCursor(int step) {
  TdrCursor = static_cast<std::int16_t>(std::clamp(TdrCursor + step, 0, kTdrSamples - 1));
  const int span = kTdrPlotColumns * TdrZoom;
  // Scrolls no further than needed to keep the cursor visible: at zoom 1 with start 100, moving
  // the cursor to 360 gives start 110. The next clamp keeps the window inside the trace.
  const int start = std::clamp<int>(TdrWindowStart, TdrCursor - span, TdrCursor);
  TdrWindowStart = static_cast<std::int16_t>(std::clamp(start, 0, kTdrSamples - 1 - span));
}

}  // namespace firmware
