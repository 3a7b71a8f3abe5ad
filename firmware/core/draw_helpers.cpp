/*
 * Draws the small shared elements of the screens and keeps the state of those that must later be
 * erased or redrawn. The highlight bar and the spinner remember where they were last drawn, so
 * that the next call can remove them; the battery gauge and the spinner are paced by comparing
 * TickCounter with a stored due tick. InitDrawHelpers resets this state and registers the
 * status-line drawing function. The lines, frames and scales keep no state of their own and build
 * on DrawHLine, DrawVLine and FillBox. Several helpers change the current font or plane, and not
 * all of them put the caller's back.
 */
#include "firmware/core/draw_helpers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "firmware/core/device_identity.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware {

std::uint32_t SpinnerX = 0;
std::uint8_t SpinnerY = 0;
std::uint8_t GaugePercent = kGaugeNotShown;

namespace {

struct Bar {
  std::int32_t x = 0, y = 0, width = 0;
};
// Width 0 means that no bar is shown.
Bar ShownBar;

constexpr std::uint8_t kFirstSpinnerGlyph = 137;
constexpr std::uint8_t kLastSpinnerGlyph = 140;
// The drawn position is kept apart from the requested SpinnerX and SpinnerY, because the request
// may already be cleared when the glyph has to be blanked.
struct Spinner {
  bool drawn = false;
  std::int32_t x = 0;
  std::uint8_t y = 0;
  std::uint32_t nextTick = 0;
  std::uint8_t glyph = kFirstSpinnerGlyph;
};
Spinner SpinnerState;

constexpr std::uint32_t kGaugeRefreshTicks = 15000;
std::uint32_t GaugeRefreshTick = 0;

constexpr std::uint8_t kBlankCell = 8;

// The status-line picture: a frame over rows 223-239 with the dividers
// between the six soft-key slots, packed as the display's pictures are.
constexpr int kStatusWidth = 320;
constexpr int kStatusRows = 17;
constexpr int kStatusRowBytes = kStatusWidth / 8;
constexpr std::uint8_t kRunMask = 0xF0;
constexpr std::uint8_t kRunMarker = 0xF0;

// Sets the outer frame and the five dividers at x = 54, 107, 160, 213 and 266.
constexpr bool StatusPixel(int x, int row) {
  if (row == 0 || row == kStatusRows - 1) return true;
  if (x == 0 || x == kStatusWidth - 1) return true;
  for (int slot = 1; slot < 6; ++slot)
    if (x == slot * 53 + 1) return true;
  return false;
}

// Hands each packed byte to out, so the same code first counts the bytes and then stores them. The
// header holds the width low byte first (320 as 0x40, 0x01), the row count, a zero, and the mask
// and marker that identify a run.
template <typename Out>
constexpr void PackStatusLine(Out out) {
  out(kStatusWidth & 0xFF);
  out(kStatusWidth >> 8);
  out(kStatusRows);
  out(0);
  out(kRunMask);
  out(kRunMarker);
  std::array<std::uint8_t, kStatusRowBytes * kStatusRows> raw{};
  for (int row = 0; row < kStatusRows; ++row)
    for (int x = 0; x < kStatusWidth; ++x)
      if (StatusPixel(x, row)) raw[row * kStatusRowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  // A run is at most 16 equal bytes because its length less one must fit the low four bits. The 40
  // bytes of 0xFF in the top row become runs of 16, 16 and 8: FF FF, FF FF, F7 FF.
  for (std::size_t i = 0; i < raw.size();) {
    std::size_t n = 1;
    while (i + n < raw.size() && raw[i + n] == raw[i] && n < 16) ++n;
    // A single byte whose high four bits equal the marker is also written as a run, of length one,
    // since by itself it would read as the start of a run.
    if (n > 1 || (raw[i] & kRunMask) == kRunMarker) {
      out(static_cast<std::uint8_t>(kRunMarker | (n - 1)));
      out(raw[i]);
    } else {
      out(raw[i]);
    }
    i += n;
  }
}

constexpr std::size_t StatusLineSize() {
  std::size_t n = 0;
  PackStatusLine([&](std::uint8_t) { ++n; });
  return n;
}

// Built at compile time in two passes: StatusLineSize fixes the array length, then the second pass
// fills exactly that many bytes.
constexpr auto kStatusLinePicture = [] {
  std::array<std::uint8_t, StatusLineSize()> bytes{};
  std::size_t n = 0;
  PackStatusLine([&](std::uint8_t b) { bytes[n++] = b; });
  return bytes;
}();

void DrawStatusLineOnPlane1() { DrawStatusLineFrame(kPlane1); }

}  // namespace

void InitDrawHelpers() {
  ShownBar = {};
  SpinnerX = 0;
  SpinnerY = 0;
  SpinnerState = {};
  GaugePercent = kGaugeNotShown;
  GaugeRefreshTick = 0;
  SetStatusLineFrameFunction(DrawStatusLineOnPlane1);
}

// The glyph is blanked here because BusySpinner(0) clears only the request and the timing and
// leaves the drawn flag set, which would let a later poll do the blanking. Text position and font
// are put back for the caller.
void StopBusySpinner() {
  if (SpinnerState.drawn) {
    const std::int32_t x = TextX;
    const std::uint8_t y = TextY;
    const std::uint8_t font = CurrentFontNumber;
    SelectLcdFont(kFontNormal);
    GlyphAt(kBlankCell, SpinnerState.x, SpinnerState.y);
    SpinnerState.drawn = false;
    SetTextPosition(x, y);
    SelectLcdFont(font);
  }
  BusySpinner(0);
}

// Only one bar exists at a time, so the old one is cleared before the new one is drawn. Clearing
// uses the height of the font current now, which therefore has to match the font the bar was drawn
// with. Plane 0 is selected on return, whatever was selected before.
void HighlightBar(std::int32_t x, std::int32_t y, std::int32_t width) {
  DrawPlane = kPlane1;
  const int height = CurrentFont.height + 1;
  if (ShownBar.width != 0) FillBox(ShownBar.x - 1, ShownBar.y - 1, ShownBar.width, height, 0);
  ShownBar = {};
  if (width != 0) {
    ShownBar = {x, y, width};
    FillBox(x - 1, y - 1, width, height, 1);
  }
  DrawPlane = kPlane0;
}

// Digit cells are 6 pixels wide and the bar gets one more: 3 digits give a width of 19. Zero is
// passed on as 0, not as 1, because width 0 is what removes the bar.
void HighlightField(std::int32_t x, std::int32_t y, int n) { HighlightBar(x, y, n == 0 ? 0 : n * 6 + 1); }

void BlinkCursor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, int colour) {
  DrawPlane = kPlane1;
  // Starts with the opposite of the final colour, so the box changes at once.
  int shown = colour ? 0 : 1;
  FillBox(x, y, width, height, shown);
  std::uint32_t changed = TickCounter;
  WaitUntil([&] {
    if (KeyPending()) return true;
    DrawPlane = kPlane1;
    // The unsigned difference stays right when TickCounter wraps around.
    if (TickCounter - changed > 15) {
      shown = !shown;
      FillBox(x, y, width, height, shown);
      changed = TickCounter;
    }
    return false;
  });
  DrawPlane = kPlane1;
  FillBox(x, y, width, height, colour);
  DrawPlane = kPlane0;
}

void BusySpinner(int run) {
  if (run == 0) {
    SpinnerX = 0;
    SpinnerY = 0;
    SpinnerState.nextTick = 0;
    SpinnerState.glyph = kFirstSpinnerGlyph;
    return;
  }
  const bool requested = SpinnerX != 0 || SpinnerY != 0;
  // With no request, one more pass is still needed while a glyph is on the screen, to blank it.
  if (!requested && !SpinnerState.drawn) return;
  if (TickCounter < SpinnerState.nextTick) return;
  const std::int32_t x = TextX;
  const std::uint8_t y = TextY;
  const std::uint8_t font = CurrentFontNumber;
  const std::int32_t plane = DrawPlane;
  SelectLcdFont(kFontNormal);
  if (requested) {
    // The glyph advances before it is drawn, so after a reset the order is 138, 139, 140, 137 and
    // round again.
    const std::uint8_t g = SpinnerState.glyph;
    SpinnerState.glyph =
        g >= kFirstSpinnerGlyph && g < kLastSpinnerGlyph ? static_cast<std::uint8_t>(g + 1) : kFirstSpinnerGlyph;
    SpinnerState.x = static_cast<std::int32_t>(SpinnerX);
    SpinnerState.y = SpinnerY;
    SpinnerState.drawn = true;
    GlyphAt(SpinnerState.glyph, SpinnerState.x, SpinnerState.y);
  } else {
    GlyphAt(kBlankCell, SpinnerState.x, SpinnerState.y);
    SpinnerState.drawn = false;
  }
  SetTextPosition(x, y);
  SelectLcdFont(font);
  DrawPlane = plane;
  // The glyph changes every second tick at most, however often the function is polled.
  SpinnerState.nextTick = TickCounter + 2;
}

void RefreshBatteryGauge() {
  if (TickCounter < GaugeRefreshTick) return;
  // The due tick moves on by a fixed step rather than from the current tick. After a long gap,
  // successive calls redraw until it has caught up: at tick 40000 with 0 due, three calls draw.
  GaugeRefreshTick += kGaugeRefreshTicks;
  DrawBatteryGauge();
}

// The tick is absolute; one that has already passed makes the next RefreshBatteryGauge call draw.
void PostponeBatteryGauge(std::uint32_t tick) { GaugeRefreshTick = tick; }

void DrawBatteryGauge() {
  constexpr std::uint8_t kPresent = 0x02, kUnknownOrError = 0x01 | 0x08 | 0x10;
  // The gauge needs the present bit set, none of the other three bits, and a nonzero BatteryFull,
  // which is the divisor below. Otherwise only GaugePercent changes and pixels already drawn stay.
  if (!(BatteryStatus & kPresent) || (BatteryStatus & kUnknownOrError) || BatteryFull == 0) {
    GaugePercent = kGaugeNotShown;
    return;
  }
  // A level of 50 with a full value of 200 gives 25 percent, drawn as 5 of the 20 inner pixels.
  // Each row is cleared to its full 20 pixels first, so a falling level shortens the bar.
  GaugePercent = static_cast<std::uint8_t>(static_cast<unsigned>(BatteryLevel) * 100u / BatteryFull);
  DrawFrame(293, 3, 22, 8, 1);
  DrawFrame(314, 4, 3, 6, 1);
  for (int row = 5; row <= 8; ++row) {
    DrawHLine(294, row, 20, 0);
    DrawHLine(294, row, GaugePercent / 5, 1);
  }
}

void IdleHook() {}

void FillBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t rows, int colour) {
  // A slave unit also shows its text on the controller's character plane.
  if (SlaveUnitMode == 2 && colour == 0 && DrawPlane == kPlane0) {
    LcdTextGotoXY(x, y);
    // One space stands for 4 pixels, so a width of 155 writes 38 spaces. They go on a single text
    // line, whatever rows is.
    for (std::int32_t k = 0; k < width / 4; ++k) LcdTextPutChar(' ');
  }
  for (std::int32_t r = 0; r < rows; ++r) DrawHLine(x, y + r, width, colour);
}

void DrawVLine(std::int32_t x, std::int32_t y, std::int32_t length, int colour) {
  for (std::int32_t i = 0; i < length; ++i) {
    if (colour)
      PixelOn(x, y + i);
    else
      PixelOff(x, y + i);
  }
}

// Width and height include the border: a width of 22 at x = 293 ends at column 314.
void DrawFrame(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, int colour) {
  DrawHLine(x, y, width, colour);
  DrawHLine(x, y + height - 1, width, colour);
  DrawVLine(x, y, height, colour);
  DrawVLine(x + width - 1, y, height, colour);
}

void DrawRuledBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t step,
                  int colour) {
  // The sides are one pixel longer than height so that they reach a rule at y + height. With y 10,
  // height 40 and step 20 the rules lie at 10, 30 and 50.
  DrawVLine(x, y, height + 1, colour);
  DrawVLine(x + width - 1, y, height + 1, colour);
  for (std::int32_t r = y; r <= y + height; r += step) {
    DrawHLine(x + 1, r, width - 2, 1);
    // A step of zero or less would never reach the end of the loop, so it draws one rule and
    // stops.
    if (step <= 0) break;
  }
}

void DrawDottedGridBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t first,
                       std::int32_t step, int colour) {
  DrawFrame(x, y, width, height, colour);
  for (std::int32_t r = first; r < height; r += step) {
    // The full width can be passed although the line starts at x + 1, because the dotted line
    // stops one pixel short of its length; the last dot lies no further than the frame's right
    // side.
    DrawDottedHLineGap(x + 1, y + r, width, 5, 1);
    if (step <= 0) break;
  }
}

void DrawDottedHLineGap(std::int32_t x, std::int32_t y, std::int32_t length, std::int32_t gap, int colour) {
  // Dots are gap + 1 pixels apart: length 13 with gap 5 sets x and x + 6, and x + 12 is already
  // outside.
  for (std::int32_t px = x; px < x + length - 1; px += gap + 1) {
    if (colour)
      PixelOn(px, y);
    else
      PixelOff(px, y);
  }
}

void DrawDottedVLine(std::uint8_t x, std::int32_t y, std::int32_t length, std::int32_t gap, int colour) {
  for (std::int32_t py = y; py < y + length - 1; py += gap + 1) {
    if (colour)
      PixelOn(x, py);
    else
      PixelOff(x, py);
  }
}

void DrawTickDots(std::int32_t x, std::int32_t y, std::int32_t offset, std::int32_t step, int count) {
  const std::uint8_t font = CurrentFontNumber;
  SelectLcdFont(kFontSmall);
  for (int k = 0; k < count; ++k) PixelOn(x + offset + k * step, y + 1);
  SelectLcdFont(font);
}

void DrawAxisLabels(std::int32_t x, std::int32_t y, std::int32_t dy, std::int32_t value, std::int32_t step,
                    int width, int count) {
  const std::uint8_t font = CurrentFontNumber;
  SelectLcdFont(kFontSmall);
  for (int k = 0; k < count; ++k) {
    SetTextPosition(x, y + k * dy);
    LcdPrintf("%*d", width, value + k * step);
  }
  SelectLcdFont(font);
}

void DrawTightLabelsK(std::int32_t x, std::int32_t y, std::int32_t dy, std::int32_t value, std::int32_t step,
                      int width, int count) {
  const std::uint8_t font = CurrentFontNumber;
  SelectLcdFont(kFontSmall);
  for (int k = 0; k < count; ++k) {
    // A 16-byte buffer holds any value; only the first width characters show.
    char label[16];
    const int n = std::snprintf(label, sizeof label, "%3.1f", (value + k * step) * 0.001);
    // snprintf returns the length the whole text would need, or a negative value on failure, so
    // the count is held between 0 and the 15 characters the buffer can contain. A value of 1500
    // shows as "1.5" at width 3.
    const int shown = std::clamp(std::min(n, width), 0, static_cast<int>(sizeof label) - 1);
    // The label is drawn glyph by glyph, one pixel tighter each; it is still
    // one text, reported where its first glyph starts.
    SetTextPosition(x + 1, y + k * dy);
    ReportTextDrawn(std::string_view(label, static_cast<std::size_t>(shown)));
    for (int i = 0; i < shown; ++i) {
      if (i > 0) --TextX;
      PutChar(static_cast<std::uint8_t>(label[i]));
    }
  }
  SelectLcdFont(font);
}

namespace {

struct Scale {
  std::int32_t length;
  int minorTicks;
  int majorTicks;
  std::int32_t firstMajor;  // offset from x
  int labels;
  std::int32_t labelStep;   // pixels between labels
  std::int32_t firstValue;
  std::int32_t valueStep;
  std::int32_t labelShift;  // dx
  std::int32_t zeroAt;      // offset of the final "0" label
};

// Minor ticks stand every 5 pixels just above the base line. Major ticks every 25 pixels fill the
// rows directly above them, so the two join into one longer tick. The final "0" is placed
// separately, and the normal font is left selected whatever the caller had.
void DrawScale(std::int32_t x, std::int32_t y, const Scale& s) {
  DrawHLine(x, y, s.length, 1);
  for (int k = 0; k < s.minorTicks; ++k) DrawVLine(x + 5 * k, y - 8, 8, 1);
  for (int k = 0; k < s.majorTicks; ++k) DrawVLine(x + s.firstMajor + 25 * k, y - 13, 5, 1);
  SelectLcdFont(kFontSmall);
  for (int k = 0; k < s.labels; ++k) {
    SetTextPosition(x + s.labelStep * k - s.labelShift, y - 25);
    LcdPrintf("%3d", s.firstValue + k * s.valueStep);
  }
  SetTextPosition(x + s.zeroAt, y - 25);
  LcdPrintf("0");
  SelectLcdFont(kFontNormal);
}

// In these scales the length is 5 * (minorTicks - 1) + 1, so that the last tick falls on the end
// of the line: 50 ticks give 246. The nine labels here run from -90 to -10 before the "0".
constexpr Scale kReceiveLevelScale{246, 50, 10, 5, 9, 25, -90, 10, 6, 25 * 9 + 3};
constexpr Scale kLossScale{206, 42, 9, 5, 8, 25, 80, -10, 8, 25 * 8 + 3};
constexpr Scale kBalanceScale{156, 32, 7, 5, 6, 25, 60, -10, 8, 25 * 6 + 3};
constexpr Scale kNoiseLevelScale{231, 47, 10, 5, 9, 25, -90, 10, 6, 25 * 9 + 3};

}  // namespace

void DrawReceiveLevelScale(std::int32_t x, std::int32_t y) { DrawScale(x, y, kReceiveLevelScale); }
void DrawLossScale(std::int32_t x, std::int32_t y) { DrawScale(x, y, kLossScale); }
void DrawBalanceScale(std::int32_t x, std::int32_t y) { DrawScale(x, y, kBalanceScale); }
void DrawReturnLossScale(std::int32_t x, std::int32_t y) { DrawScale(x, y, kBalanceScale); }
void DrawNoiseLevelScale(std::int32_t x, std::int32_t y) { DrawScale(x, y, kNoiseLevelScale); }

void DrawImpedanceScale(std::int32_t x, std::int32_t y) {
  // The labels run 1600, 1200, 800, 400 in the voice band or below 100 in SingleFrequency, and
  // 400, 300, 200, 100 otherwise. They stand 50 pixels apart, at every second major tick.
  const bool voiceBand = VoiceBandMode != 0 || SingleFrequency < 100;
  const Scale scale{201, 41, 9, 0, 4, 50, voiceBand ? 1600 : 400, voiceBand ? -400 : -100, 9, 203};
  DrawScale(x, y, scale);
}

void DrawSpanLabels(std::int32_t x, std::int32_t y, std::int32_t range) {
  struct Label {
    const char* text;
    std::int32_t offset;
  };
  struct SpanLabels {
    Label middle, end;
  };
  // Indexed directly by range, so the order matters. Each offset is set for its own text, and the
  // empty pair at index 8 leaves only the "0".
  static constexpr SpanLabels kSpans[] = {
      {{"5", 73}, {"10", 140}},     {{"25", 70}, {"50", 141}},    {{"50", 70}, {"100", 134}},
      {{"100", 67}, {"200", 134}},  {{"250", 67}, {"500", 134}},  {{"500", 67}, {"1000", 127}},
      {{"1000", 63}, {"2000", 127}}, {{"2.5", 68}, {"5", 148}},   {{nullptr, 0}, {nullptr, 0}},
      {{"2", 73}, {"4", 148}},
  };
  SelectLcdFont(kFontSmall);
  // Clears the old labels first, since a new text may be shorter or start elsewhere.
  FillBox(x, y, 155, CurrentFont.height, 0);
  SetTextPosition(x, y);
  LcdPrintf("0");
  if (range >= 0 && range < static_cast<std::int32_t>(std::size(kSpans))) {
    for (const Label& label : {kSpans[range].middle, kSpans[range].end}) {
      if (!label.text) continue;
      SetTextPosition(x + label.offset, y);
      LcdPrintf("%s", label.text);
    }
  }
  SelectLcdFont(kFontNormal);
}

void SetTextCell(int column, int row) {
  SetTextPosition(column * 8, row * (CurrentFont.height + 2));
}

void DrawStatusLineFrame(std::int32_t plane) { DrawImage(kStatusLinePicture, 0, 223, plane); }

void DrawImpedanceValue(std::int32_t x, std::int32_t y, int index) {
  SetTextPosition(x, y);
  // Relies on the text ids of the five impedances being consecutive from kTextImpedance100. An
  // index outside 0 to 5 moves the text position but draws nothing.
  if (index >= 0 && index <= 4) {
    LcdPrintf(" ");
    DrawTextId(kTextImpedance100 + static_cast<TextId>(index));
  } else if (index == 5) {
    LcdPrintf("%4d", UserImpedance);
  }
}

void DrawLevelUnit() { DrawTextId(LevelUnitSetting == 0 ? kTextDbm : kTextDb); }

void ShowStartPrompt(bool show) {
  constexpr std::uint8_t kMeasLed = 0x04;
  // Frequency editing holds back the prompt and its clearing, but the LED follows Measuring in
  // every case, even with show false.
  const bool prompt = show && !EditingFrequency;
  if (Measuring) {
    if (prompt) ClearLine(200);
    LedPortImage |= kMeasLed;
  } else {
    if (prompt) {
      SetTextPosition(160, 200);
      DrawTextIdCentered(kTextPressStart);
    }
    LedPortImage &= static_cast<std::uint8_t>(~kMeasLed);
  }
  WritePort(kLedPort, LedPortImage);
}

// An index that already suits the band is kept. The change is not undone on the way back: 1
// becomes 4 for the voice band, and then 2 when it is left.
void FitImpedanceToBand(bool voiceBand) {
  if (voiceBand && ImpedanceIndex < 4) ImpedanceIndex = 4;
  if (!voiceBand && ImpedanceIndex > 3) ImpedanceIndex = 2;
}

double TenthsToFloat(std::int32_t value) { return value * 0.1; }

void DrawBuildDate() { LcdPrintf("%s", "Jan  9 2014"); }

}  // namespace firmware
