/*
 * Finds the place of a leakage on a wire by the loop methods. Murray and Kuepfmueller measure and
 * draw, while 3-point results are just drawn from values already in BridgeValues. The readings
 * become table rows, and the resistances up to the fault and to the strap become distances,
 * through the r of a single cable or by walking the sections of a multi-section one. The length
 * pages need no cable: they multiply a line length by the ratio Lx/L. BridgeSubCode records which
 * view was drawn last, 100 for the values and 102 for the length page, so that a later redraw
 * brings the same one back.
 */
#include "firmware/bridge/fault_location.h"

#include <cstring>

#include "common/byte_order.h"
#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/measuring_banner.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/resistance_tests.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/menu_records.h"

namespace firmware {

namespace {

using namespace menu_records;
using namespace page;

constexpr BridgeTestCode kThreePointTest = 12;
// Kuepfmueller uses two test codes: 13 while it prompts, 14 on its result screen.
constexpr BridgeTestCode kKuepfmuellerPromptTest = 13;
constexpr BridgeTestCode kKuepfmuellerTest = 14;
constexpr BridgeTestCode kMurrayTest = 19;
constexpr std::uint8_t kMurrayCode = 4, kKuepfmuellerOpenCode = 2, kKuepfmuellerJoinedCode = 9;
// A loop above the first limit is reported as an open strap. The second is 2 because the position
// runs out along wire a (0 to 1) and back along wire b (1 to 2).
constexpr float kLoopLimit = 11000.0f, kPositionLimit = 2.0f;
constexpr std::uint8_t kFaultMarker = 0x0F, kBlank6 = 6;
constexpr int kOpenPicture = 110, kJoinedPicture = 122;
constexpr std::int32_t kRightEdge = 320;

// --- The menu ---

void EraseStrap() {
  if (WireLabelStyle == 1) {
    GlyphAt(' ', 15, 119);
    DrawHLine(30, 123, 30, 0);
    DrawVLine(30, 119, 21, 0);
  } else {
    GlyphAt(' ', 15, 92);
    DrawHLine(30, 96, 30, 0);
    DrawVLine(30, 92, 48, 0);
  }
}
void FocusMurray() {
  EraseStrap();
  DrawBridgeConnection(60, 92, 0x87, 'a');
}
void FocusKuepfmueller() {
  EraseStrap();
  DrawBridgeConnection(60, 92, 0x87, '2');
}
void FocusBreak() { DrawBridgeConnection(60, 92, 0x87, 'a'); }
void FocusBreakLeakage() { DrawBridgeConnection(60, 92, 0x87, 'a'); }


// --- The cable of the loop methods ---

// The header of the current cable on entry: a multi-section cable chosen
// during the test is left again when it ends.
std::uint8_t SavedCableHeader[current_cable::kSectionLength];

// Must run before the test lets another cable be chosen. It copies the bytes in front of the
// section length table, not the table itself.
void SaveCableHeader() { std::memcpy(SavedCableHeader, CurrentCable, sizeof SavedCableHeader); }
// A single cable chosen during the test stays selected; the old header comes back just in place of
// a multi-section one.
void RestoreCableHeader() {
  if (CurrentCableIsMultiSection()) std::memcpy(CurrentCable, SavedCableHeader, sizeof SavedCableHeader);
}
// Before a result is drawn: a single cable needs its r for the distances;
// the sections of the multi-section cable have their own.
void FixCableR() {
  if (!CurrentCableIsMultiSection()) SelectCableWithR();
}

float SectionField(std::size_t field, int slot) {
  return common::ReadF32LE(CurrentCable + field + 4 * static_cast<std::size_t>(slot));
}
// Resistance relative to 20 degrees: with a coefficient of 0.004, a cable at 30 degrees gives (30
// - 20) * 0.004 + 1 = 1.04.
double TemperatureFactor() { return (CableTemperature - 20.0) * TemperatureCoefficient + 1.0; }

void DrawSectionDistance(std::int32_t x, std::int32_t y, double r) {
  const int count = CurrentCableSectionCount();
  SectionPosition position = LocateInSections(r);
  FillBox(x, y, kRightEdge - x, 12, 0);
  SetTextPosition(x, y);
  if (position.distance >= SectionField(current_cable::kSectionLength, count)) {
    LcdPrintf(">100%c%c\\S%d", 'k', 'm', position.index + 1);
    return;
  }
  if (position.index == count) --position.index;
  Metres(position.distance, x, y, 6, 2);
  LcdPrintf("\\S%d", position.index + 1);
}

// --- The shared rows of the loop methods ---

struct FaultRows {
  // Ohms of the loop, of the wire up to the fault and of the leakage, then the fault's place as a
  // part of the line length, counted from the instrument along the faulty wire.
  double rl, rx, leakage, lxl;
  bool wireB;
};

void DrawLoopFrameRows() {
  CentredAt(kTextFaultLocation, 160, 13);
  TextAt(kTextLoop, 98, 83);
  PutChar(' ');
  DrawTextId(kTextResistAbbrev);
  RightStringAt("RL", 232, 83);
  TextAt(kTextFaultLabel, 98, 95);
  PutChar(' ');
  DrawTextId(kTextResistAbbrev);
  RightStringAt("Rx", 232, 95);
  TextAt(kTextLeakageLabel, 98, 107);
  RightStringAt("Fa0", 232, 107);
  TextAt(kTextFaultAt, 98, 131);
  RightStringAt("Lx/L", 232, 131);
}

// The title, with " WITH FILTER" for a stored result measured through the
// line filter.
void DrawMethodTitle(TextId id) {
  char text[64];
  GetTextById(id, text, sizeof text);
  if (StoredBridgeFlags) {
    char suffix[32];
    GetTextById(kTextMethodWithFilter, suffix, sizeof suffix);
    std::strncat(text, suffix, sizeof text - std::strlen(text) - 1);
  }
  SetTextPosition(160, 25);
  DrawStringCentered(text);
}

void DrawLineLabel() {
  SetTextPosition(44, 140);
  DrawTextId(WireLabelStyle == 1 ? kTextLineL1 : kTextLineL1 + 1);
}

void DrawFaultRows(const FaultRows& rows) {
  Ohms(rows.rl, 234, 83);
  Ohms(rows.rx, 234, 95);
  Ohms(rows.leakage, 234, 107, 1);
  TextAt(kTextFaultyWire, 98, 119);
  PrintAt("=", 234, 119);
  PutChar(rows.wireB ? 'b' : 'a');
  DrawWireMarker(rows.wireB);
  // The frame has labelled the leakage row Fa0, so for wire b that label is blanked before Fb0
  // goes in its place.
  if (rows.wireB) {
    RightAt(kTextSixBlanks, 232, 107);
    RightStringAt("Fb0", 232, 107);
  } else {
    DrawLineLabel();
    RightStringAt("Fa0", 232, 107);
  }
  Ratio(rows.lxl, 234, 131, 5, 3);
  RightStringAt("DTF", 232, 143);
  RightStringAt("DTS", 232, 155);
}

// The cable block under the loop methods' rows.
void DrawFaultCableBlock() {
  if (!CurrentCableIsMultiSection()) {
    DrawCableBlock(167);
    return;
  }
  BlankCableBlockRows(167);
  DrawTemperatureRow(167);
  TextAt(kTextCableLabel, 98, 179);
  TextAt(kTextMultiSection, 149, 179);
}

// The line length asked for (unless a page redraws it) and the distances
// to the fault and to the strap from it.
void FaultLengthPage(double lxl) {
  // The length is edited first, in the DTS row, because both distances come from it. With 2 km and
  // a ratio of 0.25 the strap is at 2000 m and the fault at 500 m. The sub code at the end marks
  // the length page as the view shown.
  BlankCableBlockRows(167);
  FillBox(234, 143, 91, 24, 0);
  PrintAt("=", 234, 155);
  Kilometres(LineLengthKm, 242, 155);
  GlyphAt(kBlank6, 241, 155);
  EditLineLength(242, 155);
  FillBox(234, 155, 90, 12, 0);
  Metres(LineLengthKm * 1000.0, 234, 155, 7, 3);
  Metres(LineLengthKm * 1000.0 * lxl, 234, 143, 7, 3);
  BridgeSubCode = 102;
}

// Folds a reading taken around the loop onto the faulty wire. v[0] is the loop, v[1] the part up
// to the strap, v[2] the part up to the fault. For 200, 100 and 140 ohms with position 1.4, the
// fault lies past the strap: Rx is 200 - 140 = 60, Lx/L is 2 - 1.4 = 0.6, and the wire is b.
FaultRows MurrayRows() {
  const float* v = BridgeValues;
  const bool wireB = v[4] > 1.0f;
  return {v[0], v[2] <= v[1] ? v[2] : v[0] - v[2], v[3], wireB ? 2.0 - v[4] : v[4], wireB};
}

// Here the two wires have their own resistances, v[2] for a and v[1] for b. With 100 ohms each and
// v[3] = 130 the fault is past the strap: the loop is 200, Rx is 70 and Lx/L is 70 / 100 = 0.7 on
// wire b. On wire a the ratio is taken from v[5] as it stands.
FaultRows ThreePointRows() {
  const float* v = BridgeValues;
  const double rl = static_cast<double>(v[1]) + v[2];
  if (v[3] <= v[2]) return {rl, v[3], v[4], v[5], false};
  return {rl, rl - v[3], v[4], (rl - v[3]) / v[1], true};
}

void DrawLoopSoftKeys() { DrawCableSoftKeys(!CurrentCableIsMultiSection()); }

// The checks of a loop reading; true when the result may be drawn.
bool LoopReadingValid(double rl, float position) {
  // The loop is checked first, so an open strap is named as the cause even if the position is out
  // of range too.
  if (rl > kLoopLimit) {
    ShowStrapOpen();
    BridgeScreenExit = 0;
    return false;
  }
  if (position > kPositionLimit) {
    ShowCheckConnection();
    BridgeScreenExit = 0;
    return false;
  }
  return true;
}

void ShowLoopResult(void (*frame)(), void (*rows)(), void (*values)(), void (*lengthPage)(), std::uint8_t stored) {
  // Read before anything is drawn, because the value and length pages overwrite it. Any code but
  // 100 brings up the length page.
  const std::uint8_t subCode = BridgeSubCode;
  BeginPage();
  frame();
  if (subCode == 100) {
    values();
  } else {
    rows();
    DrawLengthPageLocked(lengthPage);
  }
  if (stored)
    WaitForEsc();
  else
    DrawCableSoftKeys(true);
}

void KuepfmuellerJoinedFrame() { DrawKuepfmuellerFrame(kJoinedPicture); }
void KuepfmuellerOpenFrame() { DrawKuepfmuellerFrame(kOpenPicture); }

}  // namespace

const MenuItem kFaultLocationMenu[] = {
    At(152, 80, kTextMurray, Run<RunMurrayTest>, FocusMurray, 126),
    At(152, 92, kTextKuepfmueller, Run<RunKuepfmuellerTest>, FocusKuepfmueller, 126),
    At(152, 159, kTextBreakWithoutLeakage, Run<RunBreakTest>, FocusBreak, 126),
    At(152, 171, kTextBreakWithLeakage, Run<RunBreakLeakageTest>, FocusBreakLeakage, 126),
    SoftKey(1, kKeyF1, kTextMurray, Run<RunMurrayTest>),
    SoftKey(2, kKeyF2, kTextKuepfmKey, Run<RunKuepfmuellerTest>),
    SoftKey(5, kKeyF5, kTextModeBreak, Run<RunBreakTest>),
    SoftKey(6, kKeyF6, kTextBreakLeakageKey, Run<RunBreakLeakageTest>),
    Label(67, 13, kTextFaultLocationWithBridge, 30),
    Label(120, 56, kTextDcFaultLocation, 110),
    Label(120, 135, kTextAcFaultLocation, 110),
    kEnd,
};

void RunFaultLocationMenu() { RunMenu(kFaultLocationMenu); }

// Walks the slots and takes off the resistance of each one passed until the rest fits into the
// current slot. With 500 m at 0.1 ohm per metre followed by a slot at 0.2, 70 ohms leave 20 after
// the first slot, so the fault is 20 / 0.2 = 100 m into slot 1, at 600 m. A resistance that ends
// exactly on a joint belongs to the next slot.
SectionPosition LocateInSections(double r) {
  const int count = CurrentCableSectionCount();
  const double factor = TemperatureFactor();
  double passedR = 0.0, passedLength = 0.0;
  for (int slot = 0; slot <= count; ++slot) {
    const double perMetre = SectionField(current_cable::kSectionR, slot) * factor;
    const double length = SectionField(current_cable::kSectionLength, slot);
    // A slot without resistance (a damaged record) holds no fault.
    if (perMetre > 0.0 && r - passedR < perMetre * length) return {slot, (r - passedR) / perMetre + passedLength};
    if (perMetre > 0.0) passedR += perMetre * length;
    passedLength += length;
  }
  return {count + 1, passedLength};
}

void DrawFaultDistances(std::int32_t x1, std::int32_t y1, double r1, std::int32_t x2, std::int32_t y2, double r2) {
  if (CurrentCableIsMultiSection()) {
    DrawSectionDistance(x1, y1, r1);
    DrawSectionDistance(x2, y2, r2);
    return;
  }
  // Ohms divided by the cable's ohms per metre at its temperature give metres: 200 ohms at 0.1 are
  // 2000 m, stored as a line length of 2 km. In a test FixCableR has run before this, so that
  // there is an r to divide by.
  const double r = ResistanceAtTemperature(CurrentCableR(), static_cast<float>(CableTemperature));
  FillBox(x1, y1, kRightEdge - x1, 12, 0);
  FillBox(x2, y2, kRightEdge - x2, 12, 0);
  Metres(r1 / r, x1, y1, 6, 2);
  Metres(r2 / r, x2, y2, 6, 2);
  LineLengthKm = r2 / r * 0.001;
}

void DrawWireMarker(bool wireB) { GlyphAt(kFaultMarker, 40, wireB ? 133 : 148); }

bool IsFaultLocationTest(std::uint8_t test) {
  return test == kThreePointTest || test == kKuepfmuellerPromptTest || test == kKuepfmuellerTest ||
         test == kMurrayTest;
}

void RedrawFaultLocationPage(std::uint8_t test, bool lengthShown) {
  struct Page {
    void (*frame)();
    void (*rows)();
    void (*values)();
    void (*length)();
  };
  // Any test other than 12 and 19 gets the Kuepfmueller pages, so callers should check with
  // IsFaultLocationTest first.
  const Page page = test == kThreePointTest ? Page{DrawThreePointFrame, DrawThreePointFaultRows,
                                                    DrawThreePointValues, ThreePointLengthPage}
                    : test == kMurrayTest ? Page{DrawMurrayFrame, DrawMurrayFaultRows, DrawMurrayValues,
                                                 MurrayLengthPage}
                                          : Page{KuepfmuellerJoinedFrame, DrawKuepfmuellerFaultRows,
                                                 DrawKuepfmuellerValues, KuepfmuellerLengthPage};
  page.frame();
  if (!lengthShown) {
    page.values();
    return;
  }
  page.rows();
  DrawLengthPageLocked(page.length);
}

// --- Murray ---

void DrawMurrayFrame() {
  DrawLoopFrameRows();
  DrawMethodTitle(kTextMurrayMethod);
  DrawBridgeConnection(60, 85, 0x87, ' ');
}

void DrawMurrayFaultRows() { DrawFaultRows(MurrayRows()); }

void DrawMurrayValues() {
  const FaultRows rows = MurrayRows();
  DrawFaultRows(rows);
  DrawFaultDistances(234, 143, rows.rx, 234, 155, BridgeValues[1]);
  DrawFaultCableBlock();
  BridgeSubCode = 100;
}

void MurrayLengthPage() { FaultLengthPage(MurrayRows().lxl); }

void RunMurrayTest() {
  SaveCableHeader();
  bool valid = false;
  const auto measure = [&] {
    const int status = MeasureBridgePass(kMurrayCode);
    // The limits are checked, and their messages shown, just for a completed reading. The flag is
    // set anew in each pass and tells hold whether there is a result to save.
    valid = status == 1 && LoopReadingValid(BridgeValues[0], BridgeValues[4]);
    if (valid) {
      FixCableR();
      DrawMurrayValues();
    }
    return status;
  };
  const auto hold = [&](std::uint8_t status) {
    if (valid) DrawLoopSoftKeys();
    RunBridgeResultScreen(kMurrayTest, DrawMurrayValues, MurrayLengthPage, status, 242, 167, 147, 177, 0,
                          valid ? 1 : 0);
  };
  RunBridgePasses(kMurrayTest, DrawMurrayFrame, PromptJoinFarEnds, measure, hold);
  RestoreCableHeader();
}

void ShowMurrayResult(std::uint8_t stored) {
  ShowLoopResult(DrawMurrayFrame, DrawMurrayFaultRows, DrawMurrayValues, MurrayLengthPage, stored);
}

// --- Kuepfmueller ---

void DrawKuepfmuellerFrame(int variant) {
  DrawLoopFrameRows();
  CentredAt(kTextKuepfmuellerMethod, 160, 25);
  RightStringAt("Fb0", 232, 119);
  const bool joined = variant == 'z' || variant == 'Z';
  DrawBridgeConnection(60, 85, joined ? 0x87 : 7, '2');
}

void DrawKuepfmuellerFaultRows() {
  const float* v = BridgeValues;
  // v[0] is the resistance of one wire up to the strap, so the loop shown is twice that; the test
  // doubles it in the same way for the loop limit.
  Ohms(2.0 * v[0], 234, 83);
  Ohms(v[1], 234, 95);
  Ohms(v[2], 234, 107, 1);
  Ohms(v[3], 234, 119, 1);
  Ratio(v[4], 234, 131, 5, 3);
  RightStringAt("DTF", 232, 143);
  RightStringAt("DTS", 232, 155);
}

void DrawKuepfmuellerValues() {
  DrawKuepfmuellerFaultRows();
  DrawFaultDistances(234, 143, BridgeValues[1], 234, 155, BridgeValues[0]);
  DrawFaultCableBlock();
  BridgeSubCode = 100;
}

void KuepfmuellerLengthPage() { FaultLengthPage(BridgeValues[4]); }

// Needs two measurements in a fixed order, first with the far ends open, then joined. An open
// measurement that does not complete goes back to the first prompt, since the second one has
// nothing to build on. Every way out of the loop passes EndBridgeTest and the restoring of the
// cable header.
void RunKuepfmuellerTest() {
  SaveCableHeader();
  for (;;) {
    BridgeScreenDone = 0;
    BridgeScreenExit = 0;
    if (!StartBridgePass(kKuepfmuellerPromptTest, KuepfmuellerOpenFrame, PromptOpenFarEnds)) break;
    int status = RunBridgeMeasurement(kKuepfmuellerOpenCode);
    if (PoweredOff()) break;
    ClearAttentionRows();
    if (status == 2) ShowAttention();
    if (status != 1) continue;

    BeginPage();
    DrawKuepfmuellerFrame(kJoinedPicture);
    PromptJoinFarEndsStart();
    // With FarEndAuto at 1 the joined measurement follows directly; otherwise the operator joins
    // the wires and presses Start.
    if (FarEndAuto != 1) {
      BridgeScreenExit = 11;
      if (WaitBridgeStart(kKuepfmuellerPromptTest) == 3) break;
      BridgeScreenExit = 0;
    }
    // Values of the open measurement are taken over before the joined one runs on the same array:
    // v[5] into a local for the accuracy check, v[3] and v[4] down to slots 0 and 1.
    const float leakageCheck = BridgeValues[5];
    BridgeValues[0] = BridgeValues[3];
    BridgeValues[1] = BridgeValues[4];
    status = RunBridgeMeasurement(kKuepfmuellerJoinedCode);
    if (PoweredOff()) break;
    ClearAttentionRows();
    BridgeScreenDone = 0;
    if (status == 3) continue;
    if (status == 2) AbortBridgePass();
    const float* v = BridgeValues;
    bool valid = false;
    if (status == 1 && LoopReadingValid(2.0 * v[0], v[4])) {
      FixCableR();
      // Warns when the check value is less than 100 times the resistance up to the fault: 5000
      // against 80 ohms gives 62.5 and the message. The first test keeps the division from a zero.
      if (v[1] > 0.0f && leakageCheck / v[1] < 100.0f) AttentionReducedAccuracy();
      // Leakages of a similar size on both wires also cost accuracy. The limits are reciprocal (1
      // / 0.8 = 1.25), so it does not matter which wire is the worse one.
      if (v[3] != 0.0f && v[2] / v[3] > 0.8f && v[2] / v[3] < 1.25f) AttentionReducedAccuracyFa0Fb0();
      DrawKuepfmuellerValues();
      valid = true;
    }
    BridgeStatus = static_cast<std::uint8_t>(status);
    if (valid) DrawLoopSoftKeys();
    RunBridgeResultScreen(kKuepfmuellerTest, DrawKuepfmuellerValues, KuepfmuellerLengthPage, BridgeStatus, 242, 167,
                          147, 177, 0, valid ? 1 : 0);
    if (PoweredOff() || !BridgeScreenDone) break;
  }
  EndBridgeTest();
  RestoreCableHeader();
}

void ShowKuepfmuellerResult(std::uint8_t stored) {
  ShowLoopResult(KuepfmuellerJoinedFrame, DrawKuepfmuellerFaultRows, DrawKuepfmuellerValues,
                 KuepfmuellerLengthPage, stored);
}

// --- 3-point (stored results only) ---

void DrawThreePointFrame() {
  DrawLoopFrameRows();
  DrawMethodTitle(kTextThreePointMethod);
  DrawBridgeConnection(60, 85, 0xC7, ' ');
}

void DrawThreePointFaultRows() { DrawFaultRows(ThreePointRows()); }

void DrawThreePointValues() {
  const FaultRows rows = ThreePointRows();
  DrawFaultRows(rows);
  // The strap lies at the end of the faulty wire, so its resistance is that wire's own.
  DrawFaultDistances(234, 143, rows.rx, 234, 155, rows.wireB ? BridgeValues[1] : BridgeValues[2]);
  DrawFaultCableBlock();
  BridgeSubCode = 100;
}

void ThreePointLengthPage() {
  const float position = BridgeValues[5];
  // A position past the strap is folded back: 1.3 becomes 0.7 of the length.
  FaultLengthPage(position > 1.0f ? 2.0 - position : position);
}

void ShowThreePointResult(std::uint8_t stored) {
  ShowLoopResult(DrawThreePointFrame, DrawThreePointFaultRows, DrawThreePointValues, ThreePointLengthPage, stored);
}

}  // namespace firmware
