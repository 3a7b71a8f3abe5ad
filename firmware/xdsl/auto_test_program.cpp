/*
 * Shows the automatic test screen, keeps watch on the far end while the user chooses a program,
 * and starts that program. RunAutoTest sets up the shared record images, then alternates between
 * drawing, waiting for a key or a far-end change, and handling the key. Start closes any open
 * far-end query, stamps the start time and hands over to the DISCRETE loop or to the SHORT and
 * LONG passes, whose results go to the viewer. The kind and line flag in AutoEntryImage, together
 * with DmmLayout, decide the rows, columns, soft keys and help pages. CurrentKey carries the
 * user's decision back out of a run, so its value on return matters.
 */
#include "firmware/xdsl/auto_test_program.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "common/byte_order.h"
#include "firmware/bridge/dmm_auto_test.h"
#include "firmware/core/card_config.h"
#include "firmware/core/clock.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_parameter_pages.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/bitrate_prediction.h"
#include "firmware/xdsl/curve_readout.h"
#include "firmware/xdsl/auto_test_layout.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/measurement_engine.h"
#include "firmware/xdsl/slave_mode.h"
#include "firmware/xdsl/system_catalogue.h"
#include "firmware/xdsl/test_sequence.h"
#include "firmware/xdsl/tova_measurement.h"
#include "firmware/xdsl/quick_xtalk.h"
#include "firmware/xdsl/transmit_mask.h"

namespace firmware {

std::uint8_t AutoProgram = kProgramShort;
std::uint8_t MasterAtRemoteEnd = 1;
// Zero-based table row of the DISCRETE step. MoveCursor keeps it on the first row of a pair and
// below AutoRowCount.
std::int8_t AutoCursorRow = 0;
std::uint8_t AutoCursorLine = 0;
// Limit for the cursor, not the number of rows drawn: 8, 9 or 11 as chosen by SetAutoRowCount.
std::int8_t AutoRowCount = 8;
std::uint8_t ProgramLine = 0;
std::uint8_t DiscreteRunning = 0;
std::int16_t StepValuesA[kStepValueWords];
std::int16_t StepValuesB[kStepValueWords];

namespace {

constexpr std::uint8_t kGlyphSelected = 12;
constexpr std::uint8_t kGlyphEmpty = 7;
// Length of one far-end query in TickCounter ticks. Three windows without an answer, about 600
// ticks, bring up the communication error.
constexpr std::uint32_t kQueryWindowTicks = 200;
constexpr int kMessageRow = 210;
constexpr std::int32_t kSelectionX = 145;
constexpr std::int32_t kStatusBoxX = 212;
constexpr std::int32_t kStatusCentre = 264;

// SystemParamBlock fields.
constexpr std::size_t kSystemCode = 0;
constexpr std::size_t kNamePart = 2;  // three TextIds
constexpr std::size_t kLowestFrequency = 10;
constexpr std::size_t kHighestFrequency = 12;
constexpr std::size_t kImpedanceCode = 20;
constexpr std::size_t kAdslNameSuffix = 40;

// Kept from RunAutoTest's argument so that redraws and program keys can compose the names again.
std::uint8_t Mode = 0;

std::uint8_t Kind() { return AutoEntryImage[auto_entry::kKind]; }
std::uint8_t* Params() { return AutoParamsImage + auto_params::kSystemParams; }
// Kind 3 has the two extra crosstalk rows regardless of the flag; a sequence has them once its
// line flag is nonzero.
bool IsTwoLineTable() { return Kind() == 3 || (IsSequenceKind() && LineFlag() != 0); }

// Rows are 12 pixels apart, with 5 extra pixels before row 9: row 8 lies at 69 + 96 = 165, row 9
// at 74 + 108 = 182.
std::int32_t RowY(int row) { return row >= 9 ? 74 + 12 * row : 69 + 12 * row; }

void DrawGlyph(std::int32_t x, std::int32_t y, std::uint8_t glyph) {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(x, y);
  PutChar(glyph);
}

void DrawText(TextId id, std::int32_t x, std::int32_t y) {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(x, y);
  DrawTextId(id);
}

void DrawCentred(TextId id, std::int32_t x, std::int32_t y) {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(x, y);
  DrawTextIdCentered(id);
}

// A row is the first of a pair when the row below belongs to the same step.
bool IsPairFirst(int row) {
  // The DMM layout gives one row to each step from row 3 on, so just the noise rows 1 and 2 can
  // form a pair, and for ADSL these are separate steps too.
  if (DmmLayout) return !IsAdslKind() && row == 1;
  if (IsAdslKind()) return row == 3 || row == 5 || row == 7;
  return row == 1 || row == 3 || row == 5 || row == 7;
}
bool IsPairSecond(int row) { return row > 0 && IsPairFirst(row - 1); }

// Row 8 is drawn even when AutoRowCount is 8: it is then the second half of the pair that starts
// at row 7, which the cursor selects as one step.
int DrawnRows() { return IsTwoLineTable() ? 11 : 9; }

// --- Far-end watch ---

struct FarEndWatch {
  bool pending = false;
  bool answered = false;
  std::uint8_t answer = kFarEndNoAnswer;
  std::uint32_t windowEnd = 0;
  int misses = 0;
};
FarEndWatch Watch;

enum class WatchResult { kNone, kRebuild };

// Turns an answer into the status box, the miss count and perhaps a new table layout. An
// incompatible far end is shown as such and then counted like a missing one, so a third miss in a
// row replaces that text with the communication error.
WatchResult Evaluate(std::uint8_t answer, bool windowOver) {
  if (answer == kFarEndIncompatible) {
    ShowFarEndStatus(2);
    answer = kFarEndNoAnswer;
  }
  if (answer == kFarEndNoAnswer) {
    if (++Watch.misses >= 3) ShowFarEndStatus(0);
    return WatchResult::kNone;
  }
  TakeFarEndIdentity(AutoBodyImage);
  ShowFarEndStatus(1);
  Watch.misses = 0;
  WatchResult result = WatchResult::kNone;
  // Both ends must use the same table, so the layout follows the far end's answer, and the DMM
  // table also needs this unit to be a type 6472. Labels, pairs and row count depend on DmmLayout,
  // hence the request to rebuild the screen.
  if (answer == kFarEndReady && DmmLayout) {
    DmmLayout = 0;
    result = WatchResult::kRebuild;
  } else if (answer == kFarEndReadyDmm && !DmmLayout && IsType6472()) {
    DmmLayout = 1;
    result = WatchResult::kRebuild;
  }
  ClearLine(kMessageRow);
  // The answer has been used up. The box goes back to the waiting text until the next query is
  // answered.
  if (windowOver) {
    ShowFarEndStatus(4);
    Watch.answer = kFarEndNoAnswer;
    Watch.answered = false;
  }
  return result;
}

// Advances the watch by one step and returns at once, so keys stay responsive. The first call
// opens a query and later calls poll it. An answer is evaluated on arrival and once more when the
// window closes; the call after that opens the next query.
WatchResult WatchFarEnd() {
  const std::uint32_t now = TickCounter;
  if (!Watch.pending) {
    QueryFarEnd(1);
    Watch.pending = true;
    Watch.answered = false;
    Watch.answer = kFarEndNoAnswer;
    Watch.windowEnd = now + kQueryWindowTicks;
    return WatchResult::kNone;
  }
  if (now < Watch.windowEnd) {
    if (Watch.answered) return WatchResult::kNone;
    const std::uint8_t answer = QueryFarEnd(0);
    if (answer == kFarEndNoAnswer) return WatchResult::kNone;
    Watch.answered = true;
    Watch.answer = answer;
    return Evaluate(answer, false);
  }
  // Last poll for an answer that came in since the previous step. If there is still none, Evaluate
  // counts a miss.
  if (!Watch.answered) Watch.answer = QueryFarEnd(0);
  Watch.pending = false;
  return Evaluate(Watch.answer, true);
}

// Before a run an open query gets its answer or its window runs out.
void FinishFarEndQuery() {
  WaitUntil([] {
    // Nothing to wait for without an open query or once it is answered. The tick limit bounds the
    // wait when the far end stays silent.
    if (!Watch.pending || Watch.answered || TickCounter >= Watch.windowEnd) return true;
    const std::uint8_t answer = QueryFarEnd(0);
    // An incompatible answer does not end the wait, which then runs on to the end of the window.
    if (answer != kFarEndNoAnswer && answer != kFarEndIncompatible) return true;
    GetTicks();  // serves the host, the tick among it
    return false;
  });
  Watch.pending = false;
  DspStop();
}

// --- Screen ---

struct RowLabel {
  TextId label;
  TextId sub;
};

// A text id of 0 leaves its place blank. The second row of a pair therefore has just the name of
// the end, with the step's name standing on the row above.
void DrawRowLabels() {
  const bool adsl = IsAdslKind();
  const TextId first = adsl ? kTextRemoteEnd : kTextMaster;
  const TextId second = adsl ? kTextCentralEnd : kTextSlave;
  RowLabel rows[11] = {{kTextLossRow, 0}, {kTextNoiseRow, first}, {0, second}};
  if (DmmLayout) {
    rows[3] = {kTextReturnLossRow, 0};
    rows[4] = {kTextImpedanceRow, 0};
    rows[5] = {kTextBalanceRow, 0};
    rows[6] = {kTextCapacitanceRow, 0};
    rows[7] = {kTextInsulationRow, 0};
    rows[8] = {kTextLoopResistanceRow, 0};
  } else {
    rows[3] = {kTextReturnLossRow, first};
    rows[4] = {0, second};
    rows[5] = {kTextImpedanceRow, first};
    rows[6] = {0, second};
    rows[7] = {kTextBalanceRow, first};
    rows[8] = {0, second};
  }
  rows[9] = {kTextFext, kTextL1ToL2};
  rows[10] = {kTextNext, kTextL1ToL2};
  for (int r = 0; r < DrawnRows(); ++r) {
    if (rows[r].label) DrawText(rows[r].label, 17, RowY(r));
    if (rows[r].sub) DrawText(rows[r].sub, 80, RowY(r));
  }
}

void EraseTwoLineRows() {
  // Covers y 182 to 205, which holds rows 9 and 10, and stops at x 210, so the impedance and band
  // settings beginning at x 212 survive.
  FillBox(0, RowY(9), kStatusBoxX - 1, 24, 0);
}

void DrawColumns() {
  DrawPlane = kPlane0;
  const std::uint8_t flag = LineFlag();
  // Line flag 0 means L1 alone, 1 means L2 alone and 2 means both.
  const bool columns[2] = {flag == 0 || flag == 2, flag == 1 || flag == 2};
  const std::int32_t x[2] = {163, 192};
  for (int l = 0; l < 2; ++l) {
    // The area is cleared before the test for use, so a column that was just switched off
    // disappears.
    FillBox(x[l], 55, 14, 125, 0);
    if (!columns[l]) continue;
    DrawText(kTextLineL1 + static_cast<TextId>(l), x[l] + 2, 55);
    DrawFrame(x[l], 66, 14, 12 * 9 + 2, 1);
  }
}

void DrawSequenceSettings() {
  FillBox(kStatusBoxX, 182, 320 - kStatusBoxX, 24, 0);
  DrawText(kTextZLabel, kStatusBoxX, 182);
  DrawText(kTextImpedance100 + static_cast<TextId>(std::clamp(SequenceImpedance, 0, 4)), 234, 182);
  DrawText(kTextOhm, 258, 182);
  DrawText(kTextBandLabel, kStatusBoxX, 194);
  // Band 6 runs up to the unit's own limit, so its text depends on Bandwidth. EditSequenceBand
  // uses the same thresholds, and the two must agree or the list and the screen would show
  // different texts.
  const TextId band = SequenceBand == 6 ? (Bandwidth >= 2200 ? kTextBand2200 : Bandwidth >= 2100 ? kTextBand2100
                                                                                                  : kTextBand2000)
                                        : kTextSequenceBand0 + static_cast<TextId>(std::clamp(SequenceBand, 0, 5));
  DrawText(band, 234, 194);
}

void DrawMasterEnd() {
  ClearLine(187);
  DrawText(kTextMaster, 17, 187);
  DrawText(MasterAtRemoteEnd ? kTextAtRemoteEnd : kTextAtCentralEnd, 17 + static_cast<std::int32_t>(TextWidth("MASTER ")), 187);
}

// The conditions mirror the key handling in RunAutoTest: a key without effect for the current kind
// gets no label.
void DrawSoftKeys() {
  SelectLcdFont(kFontNormal);
  DrawSoftKeyLabel(1, kTextDiscreteKey);
  DrawSoftKeyLabel(2, kTextShortKey);
  DrawSoftKeyLabel(3, kTextLongKey);
  const bool adsl = IsAdslKind();
  const bool sequence = IsSequenceKind();
  if (!adsl && Kind() != 3) DrawSoftKeyLabel(4, kTextLineKey);
  if (adsl) DrawSoftKeyLabel(5, kTextMaster);
  if (sequence) DrawSoftKeyLabel(5, kTextZKey);
  DrawSoftKeyLabel(6, sequence ? kTextFrequencyKey : kTextParamKey);
}

void DrawProgramScreen() {
  BusySpinner(0);
  ClearLayer(kPlane0);
  ClearLayer1Full();
  // Must precede the labels and columns, because for kind 3 it also forces the line flag to 2.
  SetAutoRowCount();
  DrawCentred(kTextAutomaticTestProgram, 160, 5);
  if (!IsSequenceKind()) DrawText(kTextSystemLabel, 5, 22);
  DrawText(kTextProgramLabel, 5, 34);
  DrawText(kTextTestColumn, 17, 55);
  DrawSoftKeys();
  DrawRowLabels();
  ShowFarEndStatus(4);
  if (IsSequenceKind()) DrawSequenceSettings();
  if (!IsSequenceKind()) {
    // ComposeSystemName takes a reference to an array of exactly 34 characters, so this compiles
    // only while the record field has that size.
    char name[auto_entry::kSystemNameSize];
    ComposeSystemName(Mode, name);
    std::memcpy(AutoEntryImage + auto_entry::kSystemName, name, sizeof name);
    DrawPlane = kPlane0;
    SetTextPosition(70, 22);
    LcdPrintf("%s", name);
  }
  DrawColumns();
  SetProgramName(Mode);
  if (IsAdslKind()) DrawMasterEnd();
  // Forgets the old query and its misses, so a fresh screen starts with a new query.
  Watch = {};
}

// --- Keys ---

void MoveCursor(int delta) {
  // Steps over the second row of a pair in both directions. In the DSL table without DMM rows,
  // down from row 3 goes to 5, and up from 5 first reaches 4 and then 3. With 8 rows, down from 7
  // gives 9, which wraps to 0, and up from 0 wraps to 7.
  int row = AutoCursorRow;
  if (delta < 0) {
    row -= 1;
    if (IsPairSecond(row)) row -= 1;
  } else {
    row += IsPairFirst(row) ? 2 : 1;
  }
  if (row < 0) row = AutoRowCount - 1;
  if (row >= AutoRowCount) row = 0;
  AutoCursorRow = static_cast<std::int8_t>(row);
}

void ToggleLines() {
  std::uint8_t& flag = AutoEntryImage[auto_entry::kLineFlag];
  // Flag 1 also turns into 0, so the key switches between L1 alone and both lines.
  flag = flag == 0 ? 2 : 0;
  if (flag == 0) {
    SetAutoRowCount();
    AutoCursorLine = 0;
    // Rows 9 and 10 vanish with the second line. Row 7 is a valid cursor stop in both layouts,
    // being the start of a pair or a row of its own.
    if (AutoCursorRow > 8) AutoCursorRow = 7;
  }
  if (IsSequenceKind()) {
    EraseTwoLineRows();
    SetAutoRowCount();
    DrawRowLabels();
  }
  DrawColumns();
}

// The values are offsets from kTextImpedance100, as DrawSequenceSettings uses them, so the order
// must follow the text ids. The all-zero entry ends the list.
const ChoiceItem kImpedances3[] = {{0, kTextImpedance100, 0}, {1, kTextImpedance120, 0}, {2, kTextImpedance135, 0}, {0, 0, 0}};
const ChoiceItem kImpedances4[] = {{0, kTextImpedance100, 0},
                                   {1, kTextImpedance120, 0},
                                   {2, kTextImpedance135, 0},
                                   {3, kTextImpedance150, 0},
                                   {0, 0, 0}};

void EditSequenceImpedance() {
  const ChoiceItem* list = XdslVariant != 0 ? kImpedances4 : kImpedances3;
  SequenceImpedance = EditChoice(234, 182, 20, static_cast<std::uint16_t>(SequenceImpedance), list);
  // Copies the new choice into the system parameters; without this call only the screen would
  // change.
  ApplySequenceBand();
}

void EditSequenceBand() {
  const TextId top = Bandwidth >= 2200 ? kTextBand2200 : Bandwidth >= 2100 ? kTextBand2100 : kTextBand2000;
  const ChoiceItem bands[] = {{0, kTextSequenceBand0, 0}, {1, kTextSequenceBand1, 0}, {2, kTextSequenceBand2, 0},
                              {3, kTextSequenceBand3, 0}, {4, kTextSequenceBand4, 0}, {5, kTextSequenceBand5, 0},
                              {6, top, 0},                {0, 0, 0}};
  SequenceBand = EditChoice(234, 194, 80, static_cast<std::uint16_t>(SequenceBand), bands);
  ApplySequenceBand();
}

std::int32_t HelpPage() {
  const bool two = LineFlag() != 0;
  const auto pick = [two](int one, int other) { return 2000 + (two ? other : one); };
  const int row = AutoCursorRow;
  if (IsAdslKind()) {
    if (AutoProgram == kProgramShort) return pick(41, 42);
    if (AutoProgram == kProgramLong) return pick(43, 44);
    if (row == 0) return pick(45, 46);
    if (row == 1) return pick(49, 50);
    if (row == 2) return pick(51, 52);
    return pick(53, 54);
  }
  if (AutoProgram == kProgramShort) return pick(56, 57);
  if (AutoProgram == kProgramLong) return pick(58, 59);
  if (row == 0) return pick(60, 61);
  if (row == 1 || row == 2) return pick(62, 63);
  if (row == 9) return 2066;
  if (row == 10) return 2067;
  return pick(64, 65);
}

// --- Runs ---

void StartRunClock() {
  ReadClock();
  common::WriteU32LE(AutoEntryImage + auto_entry::kStartTime, ClockSeconds);
}

// Clears the results of an earlier run, so steps that are not run or are stopped early read as not
// measured. The word fill has to come first, since it also runs over the DMM fields set below.
void FillValueArea() {
  const bool adsl = IsAdslKind();
  const std::size_t words = adsl ? auto_body::kAdslValueWords : auto_body::kOtherValueWords;
  for (std::size_t i = 0; i < words; ++i) common::WriteU16LE(AutoBodyImage + auto_body::kValues + 2 * i, kNoValueWord);
  // The DMM fields lie inside the filled words: "not measured" for them is
  // -20000.0 and range code 0, not the fill pattern.
  const std::size_t floats = adsl ? auto_body::kAdslDmmFloats : kDslDmmFloats;
  for (std::size_t k = 0; k < auto_body::kAdslDmmFloatCount; ++k)
    common::WriteF32LE(AutoBodyImage + floats + 4 * k, kNoFloat);
  // The range codes start 40 bytes in, the room of ten 4-byte floats.
  std::memset(AutoBodyImage + floats + 40, 0, 3);
  if (adsl) AutoBodyImage[auto_body::kToneResolutionFlag] = 1;
}

std::uint8_t RunPass(std::uint8_t line) {
  if (IsAdslKind()) return RunAdslProgramPass(line, AutoProgram);
  // A sequence takes the two-pair pass even when its line flag selects a single line.
  if (Kind() == 3 || IsSequenceKind()) return RunTwoPairProgramPass(line, AutoProgram);
  return RunDslProgramPass(line, AutoProgram);
}

// Repeats the whole program for as long as the result viewer is left with the Start key. Start has
// stamped the time of the first run, and each repeat stamps its own.
void RunProgram() {
  do {
    CurrentKey = 0;
    ProgramLine = LineFlag() == 1 ? 1 : 0;
    FillValueArea();
    std::uint8_t done = RunPass(ProgramLine);
    // The second line follows only after a completed first pass. Both passes share one value area,
    // which is therefore filled before the first pass and not between them.
    if (done && LineFlag() == 2 && ProgramLine == 0) done = RunPass(1);
    // A stopped pass shows no result. CurrentKey stays as the pass left it, so RunAutoTest can
    // still see the power key.
    if (!done) return;
    // Drops a key left over from the measurement, which could otherwise count as a wish to repeat.
    CurrentKey = 0;
    ShowAutoTestResult(1);
    if (CurrentKey == kKeyStartStop) StartRunClock();
  } while (CurrentKey == kKeyStartStop);
}

void RunDiscreteSeries() {
  // Is 0 for the first run of the step and 1 for each repeat, which lets the step tell the two
  // apart.
  std::uint8_t repeat = 0;
  for (;;) {
    CurrentKey = 0;
    if (IsAdslKind())
      RunAdslDiscreteStep(repeat);
    else
      RunDslDiscreteStep(repeat);
    if (CurrentKey != kKeyStartStop) return;
    repeat = 1;
    ClearLayer(kPlane0);
    ClearLayer1Full();
    // RepeatMarkX assumes this text and its x of 120; change them together.
    DrawText(kTextMeasuring, 120, 110);
    StartRunClock();
  }
}

void Start() {
  ClearLine(kMessageRow);
  // Comes before the clock is read, so the wait for the far end does not fall within the recorded
  // run time.
  FinishFarEndQuery();
  ShowFarEndStatus(5);
  StartRunClock();
  if (AutoProgram == kProgramDiscrete)
    RunDiscreteSeries();
  else
    RunProgram();
}

}  // namespace

std::int32_t RepeatMarkX() {
  // The font must be chosen before the text is measured. The result lies 2 pixels to the right of
  // the measuring text that starts at x 120, and TextBuffer is overwritten on the way.
  SelectLcdFont(kFontNormal);
  GetTextById(kTextMeasuring, TextBuffer, kTextBufferSize);
  return 120 + static_cast<std::int32_t>(TextWidth(TextBuffer)) + 2;
}

bool IsAdslKind() { return Kind() == 1 || Kind() == 10; }
bool IsSequenceKind() { return Kind() == 7; }
std::uint8_t LineFlag() { return AutoEntryImage[auto_entry::kLineFlag]; }

void InitAutoTests() {
  InitSystemCatalogue();
  InitMasterSlaveLink();
  InitSlaveMode();
  InitMeasurementEngine();
  InitBitratePrediction();
  InitCurveReadout();
  InitDmmAutoTest();
  InitTovaMeasurement();
  InitQuickXtalk();
  InitTransmitMask();
  AutoProgram = kProgramShort;
  MasterAtRemoteEnd = 1;
  AutoCursorRow = 0;
  AutoCursorLine = 0;
  AutoRowCount = 8;
  ProgramLine = 0;
  DiscreteRunning = 0;
  // The arrays are filled with kNoValue and not with zero, since a zero would look like a measured
  // value.
  std::fill(std::begin(StepValuesA), std::end(StepValuesA), kNoValue);
  std::fill(std::begin(StepValuesB), std::end(StepValuesB), kNoValue);
  Watch = {};
}

void ComposeSystemName(std::uint8_t mode, char (&name)[34]) {
  std::memset(name, 0, sizeof name);
  if (mode == kAutoModeUser) {
    // Copies at most 33 bytes; the last byte stays zero from the memset and ends the string.
    std::memcpy(name, ParamSetImage + param_set::kSystemName, sizeof name - 1);
    return;
  }
  std::size_t length = 0;
  const auto append = [&](TextId id, bool blank) {
    char part[kTextBufferSize];
    GetTextById(id, part, sizeof part);
    // The limit of 33 characters applies to blanks and letters alike, so a long name is cut and
    // still ends in a zero.
    if (blank && length < sizeof name - 1) name[length++] = ' ';
    for (const char* c = part; *c && length < sizeof name - 1; ++c) name[length++] = *c;
  };
  // The second and third parts get a leading blank, the first does not.
  for (int k = 0; k < 3; ++k) append(common::ReadU16LE(Params() + kNamePart + 2 * k), k > 0);
  if (common::ReadU16LE(Params() + kSystemCode) == 10) {
    const TextId suffix = common::ReadU16LE(Params() + kAdslNameSuffix);
    if (suffix != 0) append(suffix, true);
  }
}

void SetProgramName(std::uint8_t mode) {
  // Within a group the names are padded to the length of DISCRETE, so a shorter name printed over
  // a longer one leaves no letters behind.
  static constexpr const char* kNames[3][4] = {
      {"USER DISCRETE", "USER SHORT   ", "USER LONG    ", "USER FREE    "},
      {"DISCRETE", "SHORT   ", "LONG    ", "FREE    "},
      {"STANDARD DISCRETE", "STANDARD SHORT   ", "STANDARD LONG    ", "STANDARD FREE    "},
  };
  const int group = mode == kAutoModeUser ? 0 : IsSequenceKind() ? 1 : 2;
  // The clamp keeps the index within 0 to 3 even if AutoProgram is out of range.
  const char* name = kNames[group][std::clamp<int>(AutoProgram, 1, 4) - 1];
  char* field = reinterpret_cast<char*>(AutoEntryImage + auto_entry::kProgramName);
  std::memset(field, 0, auto_entry::kProgramNameSize);
  std::memcpy(field, name, std::min(std::strlen(name), auto_entry::kProgramNameSize - 1));
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(80, 34);
  LcdPrintf("%s", name);
}

void SetAutoRowCount() {
  // Kind 3 is always tested on both lines. The flag has to be set before the columns and the mark
  // positions are derived from it.
  if (Kind() == 3) AutoEntryImage[auto_entry::kLineFlag] = 2;
  const bool eleven = Kind() == 3 || (IsSequenceKind() && LineFlag() != 0);
  AutoRowCount = static_cast<std::int8_t>(eleven ? 11 : DmmLayout ? 9 : 8);
}

void DrawProgramMarks() {
  for (int r = 0; r < DrawnRows(); ++r) {
    // The left column shows what the program will run: SHORT covers rows 0 to 2, LONG the whole
    // table, and DISCRETE leaves it empty because the cursor marks the step instead.
    const bool selected = AutoProgram == kProgramLong || (AutoProgram == kProgramShort && r < 3);
    DrawGlyph(kSelectionX, RowY(r), selected ? kGlyphSelected : kGlyphEmpty);
  }
  const std::uint8_t flag = LineFlag();
  for (int r = 0; r < DrawnRows(); ++r) {
    for (std::uint8_t line = 0; line < 2; ++line) {
      const bool used = line == 0 ? flag == 0 || flag == 2 : flag != 0;
      // The crosstalk rows concern both lines at once, so they get a single mark at x 181, midway
      // between the columns at 167 and 196.
      if (!used || (r >= 9 && line == 1)) continue;
      // A pair is marked on both of its rows. With the cursor on row 3 of the DSL table and on the
      // second line, the marks at x 196 in rows 3 and 4 are filled.
      const bool cursor = AutoProgram == kProgramDiscrete &&
                          (r >= 9 || line == AutoCursorLine) &&
                          (r == AutoCursorRow || (r == AutoCursorRow + 1 && IsPairFirst(AutoCursorRow)));
      DrawGlyph(r >= 9 ? 181 : line ? 196 : 167, RowY(r), cursor ? kGlyphSelected : kGlyphEmpty);
    }
  }
}

void ApplySequenceBand() {
  struct Band {
    std::uint16_t highest;
    std::uint16_t word;
  };
  constexpr Band kBands[8] = {{10000, 10}, {50, 50}, {100, 100}, {200, 200}, {500, 500}, {1000, 1000}, {0, 2000}, {5000, 5}};
  const int band = std::clamp(SequenceBand, 0, 7);
  // The table holds 0 for band 6 because its upper limit is the unit's Bandwidth. Band 3, for
  // example, gives 200 both as highest frequency and as band word.
  const std::uint16_t highest = band == 6 ? static_cast<std::uint16_t>(Bandwidth) : kBands[band].highest;
  common::WriteU16LE(Params() + kLowestFrequency, 0);
  common::WriteU16LE(Params() + kHighestFrequency, highest);
  common::WriteU16LE(AutoBodyImage + auto_body::kBandWord, kBands[band].word);
  // Bands 0 and 7 come with the fixed impedance code 4. Leaving them puts code 1 in its place,
  // since 4 is not among the choices the user can select; any other code is kept.
  if (band == 0 || band == 7)
    SequenceImpedance = 4;
  else if (SequenceImpedance == 4)
    SequenceImpedance = 1;
  common::WriteU16LE(Params() + kImpedanceCode, static_cast<std::uint16_t>(SequenceImpedance));
  FarEndCommonWord = 2000;
}

// Redraws the whole box, so a shorter message leaves nothing of the one before. A code without a
// case, such as 3, shows just the title.
void ShowFarEndStatus(std::uint8_t code) {
  DrawPlane = kPlane0;
  FillBox(kStatusBoxX, 100, 320 - kStatusBoxX - 2, 52, 0);
  DrawFrame(kStatusBoxX, 100, 320 - kStatusBoxX - 2, 52, 1);
  SelectLcdFont(kFontNormal);
  SetTextPosition(kStatusCentre, 102);
  DrawTextIdCentered(kTextSlave);
  LcdPrintf(":");
  TextId lines[4] = {};
  switch (code) {
    case 0: lines[0] = kTextCommunication, lines[1] = kTextErrorComma, lines[2] = kTextPleaseTest, lines[3] = kTextTheLine; break;
    case 1: lines[0] = kTextReady; break;
    case 2: lines[0] = kTextIncompatible; break;
    case 4: lines[0] = kTextPleaseWaitPlain; break;
    case 5: lines[0] = kTextMeasuring; break;
    case 6: lines[0] = kTextLoop, lines[1] = kTextErrorComma, lines[2] = kTextPleaseTest, lines[3] = kTextTheLine; break;
    default: break;
  }
  // The four lines lie at y 113, 122, 131 and 140, inside the box that spans 100 to 151.
  for (int k = 0; k < 4; ++k)
    if (lines[k]) DrawCentred(lines[k], kStatusCentre, 113 + 9 * k);
}

// The kind in AutoEntryImage must be set before the call, since the layout and line flag are
// derived from it first. Program and cursor are set outside the loop, so they survive redraws
// after a run, a help page or a layout change.
std::uint8_t RunAutoTest(std::uint8_t mode) {
  Mode = mode;
  // A first assumption from this unit's own type; the far end's answer may switch it later.
  DmmLayout = IsType6472() ? 1 : 0;
  AutoEntryImage[auto_entry::kLineFlag] = Kind() == 3 ? 2 : 0;
  common::WriteU16LE(AutoBodyImage + auto_body::kBandWord, 0);
  if (IsSequenceKind()) ApplySequenceBand();
  std::memset(AutoEntryImage + auto_entry::kOperator, 0, auto_entry::kOperatorSize);
  // Cuts the name to leave room for the zero that the memset put at the end of the field.
  std::memcpy(AutoEntryImage + auto_entry::kOperator, OperatorName,
              std::min<std::size_t>(std::strlen(OperatorName), auto_entry::kOperatorSize - 1));
  AutoProgram = kProgramShort;
  MasterAtRemoteEnd = 1;
  AutoCursorRow = 0;
  AutoCursorLine = 0;
  for (;;) {
    FarEndLinkHook(1);
    DrawProgramScreen();
    bool redraw = false;
    while (!redraw) {
      DrawProgramMarks();
      // The watch counts in ticks: one step each time the host wakes.
      WaitUntil([&redraw] {
        // A waiting key goes before the watch, so it is handled without another far-end step.
        if (KeyPending()) return true;
        redraw = WatchFarEnd() == WatchResult::kRebuild;
        return redraw;
      });
      if (redraw) break;
      CurrentKey = GetKey();
      switch (CurrentKey) {
        case kKeyPower: return 0;
        case kKeyEsc: FarEndLinkHook(0); return 0;
        case kKeyF1: case kKeyF2: case kKeyF3:
          // Relies on consecutive codes for F1 to F3, which map to programs 1, 2 and 3.
          AutoProgram = static_cast<std::uint8_t>(kProgramDiscrete + (CurrentKey - kKeyF1));
          SetProgramName(Mode);
          break;
        case kKeyF4:
          if (!IsAdslKind() && Kind() != 3) ToggleLines();
          break;
        case kKeyF5:
          if (IsAdslKind()) {
            MasterAtRemoteEnd = MasterAtRemoteEnd ? 0 : 1;
            DrawMasterEnd();
          } else if (IsSequenceKind()) {
            // These bands fix the impedance, so the key shows a message for four seconds instead
            // of the list.
            if (SequenceBand == 0 || SequenceBand == 7) {
              DrawCentred(kTextOnlyOver10kHz, 160, 209);
              SleepMs(4000);
              ClearLine(kMessageRow);
            } else {
              EditSequenceImpedance();
              DrawSequenceSettings();
            }
          }
          break;
        case kKeyF6:
          if (IsSequenceKind()) {
            EditSequenceBand();
            DrawSequenceSettings();
            // The new band also concerns the far end, so the status returns to waiting and the
            // watch starts over with a new query.
            ShowFarEndStatus(4);
            Watch = {};
          } else {
            ShowAutoParameterPages();
            redraw = true;
          }
          break;
        case kKeyUp: case kKeyUpLong:
          if (AutoProgram == kProgramDiscrete) MoveCursor(-1);
          break;
        case kKeyDown: case kKeyDownLong:
          if (AutoProgram == kProgramDiscrete) MoveCursor(1);
          break;
        case kKeyLeft: case kKeyLeftLong:
          if (AutoProgram == kProgramDiscrete) AutoCursorLine = 0;
          break;
        case kKeyRight: case kKeyRightLong:
          if (AutoProgram == kProgramDiscrete && LineFlag() != 0) AutoCursorLine = 1;
          break;
        case kKeyHelp:
          ShowHelp(HelpPage());
          redraw = true;
          break;
        case kKeyStartStop:
          Start();
          // The run may have ended with the power key, which must leave the screen rather than
          // redraw it.
          if (CurrentKey == kKeyPower) return 0;
          redraw = true;
          break;
        default: break;
      }
      // Keeps the cursor in the first column whenever L2 is not in use, whichever key changed the
      // flag.
      if (LineFlag() == 0) AutoCursorLine = 0;
    }
  }
}

}  // namespace firmware
