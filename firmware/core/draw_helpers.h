// The small drawing helpers of every screen: the highlight bar, the blinking
// cursor, the busy spinner, the battery gauge, lines, frames and boxes, axis
// labels, the scales of the single-test bar displays and a few single-test
// field helpers. Colour 1 sets pixels, 0 clears them; all draw on the
// current plane of the current layer set unless said otherwise.
#pragma once

#include <cstdint>

namespace firmware {

// Position of a requested busy spinner (both 0: none).
extern std::uint32_t SpinnerX;
extern std::uint8_t SpinnerY;
// Percentage the battery gauge shows; 200 = not shown.
inline constexpr std::uint8_t kGaugeNotShown = 200;
extern std::uint8_t GaugePercent;

// Bar, spinner and gauge state as at power-on.
void InitDrawHelpers();

// The one inverse bar on plane 1 over (x - 1, y - 1), width wide and a font
// height + 1 high; width 0 only removes the bar shown.
void HighlightBar(std::int32_t x, std::int32_t y, std::int32_t width);
// A bar over n digit cells; n = 0 removes it.
void HighlightField(std::int32_t x, std::int32_t y, int n);
// Blinks a box on plane 1 (16 ticks each way) until a key is pending, then
// leaves it in colour; the key stays queued.
void BlinkCursor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, int colour);
// 0 stops and resets the spinner; KeyPending calls it with 1 on every poll.
void BusySpinner(int run);
// Stops the spinner and blanks its last glyph now, so that text drawn at its
// place afterwards is not punched by the blanking of a later poll.
void StopBusySpinner();
// From every KeyPending: redraws the gauge every 15000 ticks (the first
// poll after power-on draws it).
void RefreshBatteryGauge();
void DrawBatteryGauge();
// The next refresh of the gauge waits until tick.
void PostponeBatteryGauge(std::uint32_t tick);
// Called on every KeyPending poll; nothing to do in the demo.
void IdleHook();

void FillBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t rows, int colour);
void DrawVLine(std::int32_t x, std::int32_t y, std::int32_t length, int colour);
void DrawFrame(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, int colour);
void DrawRuledBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t step,
                  int colour);
void DrawDottedGridBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t first,
                       std::int32_t step, int colour);
void DrawDottedHLineGap(std::int32_t x, std::int32_t y, std::int32_t length, std::int32_t gap, int colour);
void DrawDottedVLine(std::uint8_t x, std::int32_t y, std::int32_t length, std::int32_t gap, int colour);
void DrawTickDots(std::int32_t x, std::int32_t y, std::int32_t offset, std::int32_t step, int count);

// count labels in font 0, the k-th at (x, y + k dy) showing value + k step:
// as "%*d" of width, or in thousands with one decimal, set one pixel tighter
// per character and cut to width characters.
void DrawAxisLabels(std::int32_t x, std::int32_t y, std::int32_t dy, std::int32_t value, std::int32_t step,
                    int width, int count);
void DrawTightLabelsK(std::int32_t x, std::int32_t y, std::int32_t dy, std::int32_t value, std::int32_t step,
                      int width, int count);

// Scales of the single-test bar displays, drawn at the bar's base line.
void DrawReceiveLevelScale(std::int32_t x, std::int32_t y);
void DrawLossScale(std::int32_t x, std::int32_t y);
void DrawBalanceScale(std::int32_t x, std::int32_t y);
void DrawReturnLossScale(std::int32_t x, std::int32_t y);
void DrawImpedanceScale(std::int32_t x, std::int32_t y);
void DrawNoiseLevelScale(std::int32_t x, std::int32_t y);
// Frequency labels of a swept test's axis by its sweep range.
void DrawSpanLabels(std::int32_t x, std::int32_t y, std::int32_t range);

// TextX := column * 8, TextY := row * (font height + 2).
void SetTextCell(int column, int row);
// The status-line picture at column 0, row 223 of the given plane.
void DrawStatusLineFrame(std::int32_t plane);

// Impedance choice 0-4 as a blank and its text, 5 the user impedance.
void DrawImpedanceValue(std::int32_t x, std::int32_t y, int index);
// "dBm" or "dB" by the DISPLAY MODE setting, at the text position.
void DrawLevelUnit();
// PRESS START under the test area while no single test measures, the MEAS
// LED while one does.
void ShowStartPrompt(bool show);
// Voice band takes 600 ohm, the other bands drop 600 ohm and the user value.
void FitImpedanceToBand(bool voiceBand);
double TenthsToFloat(std::int32_t value);
void DrawBuildDate();

}  // namespace firmware
