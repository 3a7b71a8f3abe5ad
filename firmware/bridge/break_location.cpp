// The capacitive fault-location methods for a broken wire, without and with
// leakage: the position of the break from the capacitances of the two wires.
#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/fault_location.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"

namespace firmware {

namespace {

using namespace page;

// The position reading runs from 0 to 2: up to 1 the break is on wire a, above 1 on wire b and
// counted back from 2. A reading above 2 would fold to a negative distance.
constexpr float kPositionLimit = 2.0f;

// What differs between the two methods; RunBreakMethod does the rest for both. The values function
// must match the order in which the test code delivers BridgeValues.
struct BreakMethod {
  BridgeTestCode test;
  std::uint8_t code;
  void (*frame)();
  void (*values)();
  void (*lengthPage)();
};

// The broken wire and Lx/L from the position reading (value 0).
void DrawBrokenWire() {
  const float position = BridgeValues[0];
  // A reading of 1.4 means wire b with Lx/L = 2.0 - 1.4 = 0.6; exactly 1.0 still counts as wire a.
  const bool wireB = position > 1.0f;
  TextAt(kTextBrokenWire, 108, 95);
  PrintAt("=", 229, 95);
  PutChar(wireB ? 'b' : 'a');
  DrawWireMarker(wireB);
  Ratio(wireB ? 2.0 - position : position, 229, 107, 5, 3);
}

// The same folding as in DrawBrokenWire, as a fraction of the line. A reading of 1.25 gives 0.75,
// which on a 2 km line makes 2 * 1000 * 0.75 = 1500 m.
double BreakPosition() {
  const float position = BridgeValues[0];
  return position > 1.0f ? 2.0 - position : position;
}

void DrawBreakTitle(TextId title) {
  CentredAt(kTextFaultLocation, 160, 13);
  CentredAt(title, 160, 25);
  TextAt(kTextBreakAt, 108, 107);
  RightStringAt("Lx/L", 227, 107);
  TextAt(kTextCapacitanceLabel, 108, 119);
  RightStringAt("Ca0", 227, 119);
  RightStringAt("Cb0", 227, 131);
  DrawBridgeConnection(60, 85, 0x87, ' ');
}

// The line length asked for (unless a page redraws it) and the distance of
// the break, on the rows from y.
void BreakDistanceRows(std::int32_t y) {
  RightAt(kTextLengthLabel, 227, y);
  PrintAt("=", 229, y);
  Kilometres(LineLengthKm, 237, y);
  GlyphAt(7, 236, y);
  EditLineLength(237, y);
  RightStringAt("DTF", 227, y + 12);
  // Both rows are wiped after the entry and drawn again from LineLengthKm, so the distance belongs
  // to the length shown above it.
  FillBox(229, y, 90, 24, 0);
  Kilometres(LineLengthKm, 229, y);
  Metres(LineLengthKm * 1000.0 * BreakPosition(), 229, y + 12);
  // Marks that the length page has been shown. ShowBreakPage looks for 102 to decide whether a
  // result is redrawn with its distance rows; hold sets 100 for a result without them.
  BridgeSubCode = 102;
}

// The measure and hold steps share valid by reference: measure sets it on each pass and hold reads
// it to decide what may be offered. Both live on this stack frame, so they must not outlast the
// call to RunBridgePasses.
void RunBreakMethod(const BreakMethod& method) {
  bool valid = false;
  const auto measure = [&] {
    const int status = MeasureBridgePass(method.code);
    // Status 1 alone is not enough. A completed pass with a reading above 2 asks for the
    // connection to be checked, while another status draws nothing here and is passed back as it
    // is.
    valid = status == 1 && BridgeValues[0] <= kPositionLimit;
    if (valid)
      method.values();
    else if (status == 1)
      ShowCheckConnection();
    return status;
  };
  const auto hold = [&](std::uint8_t status) {
    if (valid) {
      DrawSoftKeyLabel(1, kTextSaveKey);
      DrawSoftKeyLabel(5, kTextLengthLabel);
      BridgeSubCode = 100;
    }
    RunBridgeResultScreen(method.test, method.lengthPage, method.lengthPage, status, 0, 0, 0, 0, 1, valid ? 1 : 0);
  };
  RunBridgePasses(method.test, method.frame, PromptJoinFarEnds, measure, hold);
}

void ShowBreakPage(void (*frame)(), void (*values)(), void (*lengthPage)(), std::uint8_t stored) {
  // Taken before the page is drawn, so that nothing the drawing calls do to BridgeSubCode can
  // change the choice below.
  const std::uint8_t subCode = BridgeSubCode;
  BeginPage();
  frame();
  values();
  if (subCode == 102) {
    DrawLengthPageLocked(lengthPage);
  }
  if (stored)
    WaitForEsc();
  else
    DrawSoftKeyLabel(5, kTextLengthLabel);
}

}  // namespace

void DrawBreakFrame() { DrawBreakTitle(kTextBreakWithoutLeakage); }

void DrawBreakLeakageFrame() {
  DrawBreakTitle(kTextBreakWithLeakage);
  TextAt(kTextLeakageLabel, 108, 143);
  RightStringAt("Fa0", 227, 143);
  RightStringAt("Fb0", 227, 155);
}

void DrawBreakValues() {
  FillBox(229, 95, 90, 36, 0);
  Farads(BridgeValues[1], 229, 119);
  Farads(BridgeValues[2], 229, 131);
  DrawBrokenWire();
}

// The value order differs from the method without leakage: here 1 and 2 are the two resistances
// and 3 and 4 the capacitances, while DrawBreakValues finds the capacitances in 1 and 2.
void DrawBreakLeakageValues() {
  const float* v = BridgeValues;
  FillBox(229, 95, 90, 72, 0);
  Farads(v[3], 229, 119);
  Farads(v[4], 229, 131);
  Ohms(v[1], 229, 143);
  Ohms(v[2], 229, 155);
  DrawBrokenWire();
}

// The length rows start 24 below the last row of the page they extend: 131 + 24 = 155 here and 155
// + 24 = 179 with leakage.
void BreakLengthPage() { BreakDistanceRows(155); }
void BreakLeakageLengthPage() { BreakDistanceRows(179); }

void RunBreakTest() { RunBreakMethod({2, 7, DrawBreakFrame, DrawBreakValues, BreakLengthPage}); }
void RunBreakLeakageTest() {
  RunBreakMethod({1, 8, DrawBreakLeakageFrame, DrawBreakLeakageValues, BreakLeakageLengthPage});
}

void ShowBreakWithoutLeakagePage(std::uint8_t stored) {
  ShowBreakPage(DrawBreakFrame, DrawBreakValues, BreakLengthPage, stored);
}
void ShowBreakWithLeakageResult(std::uint8_t stored) {
  ShowBreakPage(DrawBreakLeakageFrame, DrawBreakLeakageValues, BreakLeakageLengthPage, stored);
}

}  // namespace firmware
