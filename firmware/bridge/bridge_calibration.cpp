/*
 * Calibrates the bridge's measuring factors against a reference the user connects, and offers
 * plain resistance, capacitance and voltage measurements beside it. A menu item runs RunProcedure
 * with an index: the typed reference and the average of ten readings give a ratio, a page shows
 * the outcome, and RunCalibrationStep saves a record, applies the ratio or leaves. The index ties
 * together the procedure table, the record kinds and the function that applies the value.
 * CalibrationState, set by entering the code, decides whether applying is offered, and two flags
 * make capacitance wait for resistance and common DC wait for DC. Saved records are shown again
 * through the same page functions.
 */
#include "firmware/bridge/bridge_calibration.h"

#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/bridge_self_calibration.h"
#include "firmware/bridge/dmm_calibration.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/firmware_rand.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/menu_records.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/text_engine.h"

namespace firmware {

// Set when a new resistance factor is applied, or when RunProcedure finds the present one good
// enough. The capacitance procedure cannot be applied while it is 0.
std::uint8_t ResistanceCalibrated = 0;
// Set by applying a DC factor, and needed before the common DC value may be applied.
std::uint8_t DcVoltageCalibrated = 0;

namespace {

using namespace menu_records;
using namespace page;

constexpr char kOhm[] = "\x82";
constexpr std::uint8_t kPlaceholderGlyph = 143, kDigitGlyph = 144;
// RunProcedure averages by multiplying the sum by 0.1, so a change here needs that factor changed
// too.
constexpr int kReadingCount = 10;
constexpr float kReadingWindow = 0.01f;   // a reading within 1 % of the nominal value
constexpr double kDifferenceLimit = 10.0;  // %

// A text of the table with one string filled in, centred.
void CentredWith(std::int32_t y, TextId id, const char* value) {
  char line[kTextBufferSize];
  FormatTextId(line, sizeof line, id, value);
  CentredStringAt(line, 160, y);
}

// One bridge procedure, by its calibration index: what it asks for, how it
// measures and which factor it proposes.
struct BridgeProcedure {
  std::uint8_t bridgeCode;
  TextId title;
  float nominal;          // in the unit typed
  TextId connect;         // row 96
  TextId approximately;   // row 108, with the reference's size
  const char* size;
  TextId unitLine;        // row 144, with the unit
  const char* unit;
  const char* yearlyQuantity;  // the reading's label in yearly calibration
  const char* firstQuantity;   // and in first calibration
  // Points at the live calibration value. RunProcedure reads the present factor through it and
  // leaves the writing to the apply functions and to Esc.
  float* factor;
  // Blocks STORE at state 20 while its flag is 0 (nullptr: nothing).
  const std::uint8_t* needs;
  // Shown in place of the state line while the needed flag is 0, so it must be set wherever needs
  // is.
  void (*notCalibrated)();
};

// The position in this table is the calibration index. ApplyCalibration, RestoredFactor and
// CalibrationResultKind use the same numbers, so entries cannot be moved or inserted without
// changing those as well.
const BridgeProcedure kProcedures[] = {
    {1, kTextCalibrateResistance, 10000.0f, kTextConnectReferenceResistance, kTextApproximatelyToABOnly,
     "10k\x82", kTextReferenceResistanceIn, kOhm, "R", "R10", &BridgeCalibrationSet.resistanceFactor, nullptr,
     nullptr},
    {6, kTextCalibrateCapacitance, 100.0f, kTextConnectReferenceCapacitance, kTextApproximatelyToABOnly, "100nF",
     kTextReferenceCapacitanceIn, "nF", "C", "f", &BridgeCalibrationSet.capacitanceFactor, &ResistanceCalibrated,
     ShowResistanceNotCalibrated},
    {11, kTextCalibrateAcVoltage, 100.0f, kTextConnectReferenceVoltage, kTextApproximatelyToABOnly, "100VAC/50Hz",
     kTextReferenceAcVoltageIn, "V", "V", "Vcal", &BridgeCalibrationSet.acVoltageFactor, nullptr, nullptr},
    {11, kTextCalibrateDcVoltage, 100.0f, kTextConnectReferenceVoltage, kTextApproximatelyToABOnly, "100VDC",
     kTextReferenceDcVoltageIn, "V", "V", "Vcal", &BridgeCalibrationSet.dcVoltageFactor, nullptr, nullptr},
    {19, kTextCalibrateCommonDcVoltage, 100.0f, kTextConnectReferenceVoltage, kTextApproximatelyToAE, "100VDC",
     kTextReferenceDcVoltageIn, "V", "V", "Vcal", &BridgeCalibrationSet.commonDcVoltage, &DcVoltageCalibrated,
     ShowDcVoltageNotCalibrated},
};

// A simulated reading, spread evenly over 0.1 % either side of the nominal value: for 100.0 it
// lies between 99.9 and 100.1, well inside kReadingWindow.
float Reading(float nominal) {
  return nominal * (0.999f + 0.002f * static_cast<float>(Rand()) / static_cast<float>(kRandMax));
}

void DrawProcedureScreen(const BridgeProcedure& p) {
  BeginPage();
  SelectLcdFont(kFontNormal);
  CentredAt(CalibrationModeByte == 1 ? kTextYearlyCalibrationProcess : kTextFirstCalibrationProcess, 160, 13);
  CentredAt(p.connect, 160, 96);
  CentredWith(108, p.approximately, p.size);
  CentredAt(kTextEnterExactValue, 160, 132);
  CentredWith(144, p.unitLine, p.unit);
  // RunProcedure places its entry field at x 150 on this row, between the label and the unit, so
  // the three positions belong together.
  SetTextPosition(100, 156);
  DrawTextId(kTextValueLabel);
  SetTextPosition(210, 156);
  LcdPrintf("%s", p.unit);
}

void ShowDifferenceTooLarge() {
  ClearAttentionRows();
  CentredAt(kTextDifferenceTooLarge, 160, 48);
  CentredAt(804, 160, 60);
  DelayMs(5000);
  ClearAttentionRows();
}

// The label ends at x 158 and the value starts at 162, which lines up the rows. The format must
// take a double and then a string; rows without a unit pass an empty one.
void DrawValueRow(std::int32_t y, TextId label, double value, const char* format, const char* unit) {
  SetTextPosition(158, y);
  DrawTextIdRight(label);
  SetTextPosition(162, y);
  LcdPrintf(format, value, unit);
}

// The page of step 4 from the values 0-2; labels by the calibration mode.
void DrawProcedurePage(TextId title, const char* unit, const char* format, std::uint8_t state,
                       const std::uint8_t* needs, void (*notCalibrated)(), bool& applyAllowed) {
  BeginPage();
  SelectLcdFont(kFontNormal);
  CentredAt(title, 160, 13);
  // Yearly calibration compares the measured value with the reference in the unit of the quantity.
  // Otherwise the values are factors, new against previous, shown with four decimals and no unit.
  if (CalibrationModeByte == 1) {
    DrawValueRow(96, kTextMeasuredLabel, BridgeValues[0], format, unit);
    DrawValueRow(108, kTextReferenceLabel, BridgeValues[1], format, unit);
  } else {
    DrawValueRow(96, kTextNewLabel, BridgeValues[0], "%7.4f%s", "");
    DrawValueRow(108, kTextPreviousLabel, BridgeValues[1], "%7.4f%s", "");
  }
  DrawValueRow(120, kTextDifferenceLabel, BridgeValues[2], "%5.2f%s", "%");
  applyAllowed = false;
  // The missing earlier calibration is reported only once the code has been accepted; before that
  // the state line says what is wrong with the code. In both cases applyAllowed stays false, and
  // the caller then offers no store key.
  if (state == kCalibrationEnabled && needs && *needs == 0) {
    notCalibrated();
  } else {
    ShowCalibrationStateLine(state);
    applyAllowed = state == kCalibrationEnabled;
  }
}

std::uint8_t RunProcedure(int index) {
  const BridgeProcedure& p = kProcedures[index];
  // One turn of this loop is a whole procedure, starting with the entry of the reference. A
  // restart, a reading out of range or too large a difference comes back here; leaving it returns
  // 0.
  for (;;) {
    DrawProcedureScreen(p);
    const float reference = EditFloat(0.0f, 5, 1, 150, 156, 0.0f, 100000.0f);
    // A value of 0, as when nothing is typed, ends the procedure. It also keeps the division by
    // reference further down from meeting a zero.
    if (reference <= 0.0f || CurrentKey == kKeyPower) return 0;
    double sum = 0.0;
    bool restart = false, abort = false, error = false;
    for (int n = 0; n < kReadingCount && !restart && !abort && !error; ++n) {
      const int status = RunBridgeMeasurement(p.bridgeCode);
      // Status 3 starts the procedure afresh with a new reference, while other statuses than 1
      // give up with the attention message after the loop.
      if (status == 3) {
        restart = true;
        break;
      }
      if (status != 1) {
        abort = true;
        break;
      }
      const float reading = Reading(p.nominal);
      // Each reading is held against the nominal value, not the typed reference: for 100 V it must
      // lie between 99 and 101.
      if (std::fabs(reading / p.nominal - 1.0f) > kReadingWindow) {
        error = true;
        break;
      }
      // The resistance readings add up as whole ohms.
      sum += index == 0 ? std::trunc(reading) : reading;
      ClearLine(180);
      char label[kTextBufferSize];
      char line[kTextBufferSize];
      const bool yearly = CalibrationModeByte == 1;
      FormatTextId(label, sizeof label, kTextMeasuredQuantity, yearly ? p.yearlyQuantity : p.firstQuantity);
      // Yearly calibration shows the reading itself, first calibration the factor this one reading
      // would give. With a reference of 101, a reading of 100 and a factor of 11 that is 101 / 100
      // * 11 = 11.11, printed as 11.1.
      const double shown = yearly ? reading : reference / reading * *p.factor;
      common::FormatText(line, sizeof line, "%s%7.1f%s", label, shown, p.unit);
      CentredStringAt(line, 160, 180);
      // Power is looked for after each reading, so switching off does not have to wait for all
      // ten.
      if (CurrentKey == kKeyPower) return 0;
    }
    if (CurrentKey == kKeyPower) return 0;
    if (restart) continue;
    if (error) {
      ShowDifferenceTooLarge();
      continue;
    }
    if (abort) {
      ShowAttention();
      return 0;
    }
    DelayMs(3000);
    const double average = sum * 0.1;
    // The correction to the present factor: a reference of 10020 against an average of 10000 gives
    // 1.002.
    const float ratio = static_cast<float>(reference / average);
    // A resistance factor that would move by less than 1 counts as calibrated without being stored
    // again. With a factor of 10000, a ratio of 1.00005 moves it by 0.5 and passes, while 1.0002
    // moves it by 2 and does not.
    if (index == 0 && std::fabs(1.0f - ratio) * *p.factor < 1.0f) ResistanceCalibrated = 1;
    // The deviation in percent of the reference, without sign: an average of 95 against a
    // reference of 100 gives 5. Above 10 the readings are dropped and the reference is asked for
    // again.
    const double difference = std::fabs(average / reference * 100.0 - 100.0);
    if (difference > kDifferenceLimit) {
      ShowDifferenceTooLarge();
      continue;
    }
    if (CalibrationModeByte == 1) {
      BridgeValues[0] = static_cast<float>(average);
      BridgeValues[1] = reference;
    } else {
      BridgeValues[0] = ratio * *p.factor;
      BridgeValues[1] = *p.factor;
    }
    BridgeValues[2] = static_cast<float>(difference);
    // What Esc puts back. RestoredFactor returns nullptr for index 0, so the 0 given for
    // resistance is never written.
    const float previous = index == 0 ? 0.0f : *p.factor;
    // Stays on the finished result: 2 draws the page again after a save, 1 leaves this loop for a
    // new procedure, and 0 goes back to the menu.
    for (;;) {
      bool applyAllowed = false;
      DrawProcedurePage(p.title, p.unit, "%7.1f%s", CalibrationState, p.needs, p.notCalibrated, applyAllowed);
      DrawSoftKeyLabel(1, kTextSaveKey);
      if (applyAllowed) DrawSoftKeyLabel(6, kTextStoreKey);
      const std::uint8_t r = RunCalibrationStep(index, ratio, previous, true, applyAllowed);
      if (r == 2) continue;
      if (r == 1) break;
      return 0;
    }
  }
}

// A new factor makes the lead corrections of the session void: the bridge
// correction values, their saved copy and the three test-lead resistances
// are cleared, as at the start of a session.
void ClearLeadOffsets() {
  std::memset(BridgeCorrectionValues, 0, sizeof BridgeCorrectionValues);
  std::memset(SavedBridgeCorrectionValues, 0, sizeof SavedBridgeCorrectionValues);
  ClearTestLeadResistances();
}

// The argument is a ratio, not a factor: 1.002 turns 10000 into 10020. Applying it twice would
// correct twice, which is why RunCalibrationStep ends after one.
void ApplyResistanceFactor(float v) {
  ShowNewValueStored();
  BridgeCalibrationSet.resistanceFactor *= v;
  ClearLeadOffsets();
  ResistanceCalibrated = 1;
}
void ApplyCapacitanceFactor(float v) {
  ShowNewValueStored();
  BridgeCalibrationSet.capacitanceFactor *= v;
  ClearLeadOffsets();
}
void ApplyAcVoltageFactor(float v) {
  ShowNewValueStored();
  BridgeCalibrationSet.acVoltageFactor = v * 100.0f;
  ClearLeadOffsets();
}
void ApplyDcVoltageFactor(float v) {
  ShowNewValueStored();
  BridgeCalibrationSet.dcVoltageFactor = v * 100.0f;
  ClearLeadOffsets();
  DcVoltageCalibrated = 1;
}
void ApplyCommonDcVoltage(float v) {
  ShowNewValueStored();
  BridgeCalibrationSet.commonDcVoltage = static_cast<float>(static_cast<std::int32_t>(v));
  ClearLeadOffsets();
}

// Indexes 0 to 4 are the bridge procedures of this file; higher ones belong to the DMM, which
// shares RunCalibrationStep.
void ApplyCalibration(int index, float value) {
  switch (index) {
    case 0: ApplyResistanceFactor(value); return;
    case 1: ApplyCapacitanceFactor(value); return;
    case 2: ApplyAcVoltageFactor(value); return;
    case 3: ApplyDcVoltageFactor(value); return;
    case 4: ApplyCommonDcVoltage(value); return;
    default: ApplyDmmCalibration(index, value); return;
  }
}

// The factor Esc puts back: the AC, DC and common DC values and the DMM's.
float* RestoredFactor(int index) {
  switch (index) {
    case 2: return &BridgeCalibrationSet.acVoltageFactor;
    case 3: return &BridgeCalibrationSet.dcVoltageFactor;
    case 4: return &BridgeCalibrationSet.commonDcVoltage;
    default: return index >= 5 && index <= 15 ? DmmCalibrationFactor(index) : nullptr;
  }
}

// Builds the record for SaveBridgeResult from the values on the page. The kind goes into both the
// entry and the body image, and the sub code is what ShowBridgeCalibrationResult later checks
// before drawing.
void FillCalibrationRecord(int index) {
  const std::uint8_t kind = CalibrationResultKind(index);
  BridgeEntryImage[result_entry::kKind] = kind;
  BridgeBodyImage[bridge_body::kKind] = kind;
  BridgeSubCode = kCalibrationSubCode;
  StoredBridgeFlags = 0;
  FillBridgeRecord(0);
  std::uint8_t* body = BridgeBodyImage;
  // In a calibration record this byte holds the flag the procedure depended on: the resistance
  // flag for index 1, the DC flag for index 4 and otherwise 0. It is written after
  // FillBridgeRecord so that it stands whatever that call fills in.
  body[bridge_body::kTemperatureTaken] = index == 1 ? ResistanceCalibrated : index == 4 ? DcVoltageCalibrated : 0;
  for (int i = 0; i < kDmmVoltageFlagCount; ++i)
    body[bridge_body::kDmmCalibratedFlags + static_cast<std::size_t>(i)] = DmmCalibratedFlags[i];
  body[bridge_body::kDmm100nFFlag] = DmmCalibratedFlags[kDmm100nFFlag];
}

// --- the measure items ---

void DrawMeasuredResistance() {
  const double r = BridgeValues[0];
  CentredAt(kTextMeasureResistance, 160, 13);
  SetTextPosition(60, 96);
  // Above 11000 ohms the page gives a greater-than text instead of a number, and returns before
  // any scaling.
  if (r > 11000.0) {
    DrawTextId(kTextValueGreaterThan10k);
    LcdPrintf("%s", kOhm);
    return;
  }
  // The second font variant shows the value in kohm.
  const bool kilo = FirmwareLanguage == 1;
  const double shown = kilo ? r / 1000.0 : r;
  // Keeps about six significant figures whatever the size: 10500.0, 1234.56, 123.456. The choice
  // is made on the value as shown, so 10500 ohms displayed in kilohms becomes 10.5000.
  const int decimals = shown > 9999.9 ? 1 : shown > 999.99 ? 2 : shown > 99.999 ? 3 : shown > 9.9999 ? 4 : 5;
  char label[kTextBufferSize];
  FormatTextId(label, sizeof label, kTextMeasuredQuantity, "R");
  LcdPrintf("%s%.*f%s%s", label, decimals, shown, kilo ? "k" : "", kOhm);
}

void DrawMeasuredCapacitance() {
  CentredAt(kTextMeasureCapacitance, 160, 13);
  SetTextPosition(60, 96);
  PrintTextId(kTextMeasuredQuantity, "   C");  // this page's label stands four blanks before the C
  DrawScaledValue(BridgeValues[0], TextX, 96, 5, 2, UnitChars[unit_char::kFarad]);
  SetTextPosition(60, 108);
  DrawTextId(kTextLossFactor);
  LcdPrintf("=%6.4f", static_cast<double>(BridgeValues[1]));
}

void DrawVoltageValue(std::int32_t y, const char* label, int i) {
  SetTextPosition(60, y);
  LcdPrintf("%s", label);
  // A value the measurement did not deliver is printed as question marks, since the array may
  // still hold something older at that place.
  if (i >= BridgeValueCount) {
    LcdPrintf("???");
    return;
  }
  LcdPrintf("%7.2fV", static_cast<double>(BridgeValues[i]));
}

void DrawMeasuredVoltage() {
  CentredAt(kTextMeasureVoltage, 160, 13);
  DrawVoltageValue(96, "Vab=Vdiff= DC ", 0);
  DrawVoltageValue(108, "Vab=Vdiff= AC ", 1);
  DrawVoltageValue(120, "Vcommon= ", 2);
}

void MeasurePage(void (*draw)()) {
  BeginPage();
  SelectLcdFont(kFontNormal);
  draw();
}

void MeasureResistancePage() { MeasurePage(DrawMeasuredResistance); }
void MeasureCapacitancePage() { MeasurePage(DrawMeasuredCapacitance); }
void MeasureVoltagePage() { MeasurePage(DrawMeasuredVoltage); }

// Prompts, waits for the start, measures and hands the page to the result screen, which also gets
// it for redrawing. The loop runs again if that screen leaves BridgeScreenDone set; both ways out
// of it pass through EndBridgeTest.
std::uint8_t RunMeasureItem(BridgeTestCode code, TextId prompt, BridgePageFunction page) {
  BridgeScreenDone = 0;
  BridgeScreenExit = 0;
  do {
    BeginPage();
    SelectLcdFont(kFontNormal);
    CentredAt(prompt, 160, 96);
    if (WaitBridgeStart(code) == 3) break;
    const int status = RunBridgeMeasurement(code);
    // Cleared just before the page and the result screen, so the loop condition reflects what they
    // set and nothing left from the measurement.
    BridgeScreenDone = 0;
    page();
    DrawSoftKeyLabel(1, kTextSaveKey);
    RunBridgeResultScreen(code, page, NoRedraw, static_cast<std::uint8_t>(status), 0, 0, 0, 0, 1, 1);
    if (CurrentKey == kKeyPower) break;
  } while (BridgeScreenDone);
  EndBridgeTest();
  return 0;
}

// The items can be chosen in any order. Resistance stands before capacitance and DC before common
// DC because the later ones need the flag of the earlier ones before they can be applied.
const MenuItem kBridgeYearlyMenu[] = {
    At(80, 56, kTextCalibrationCode, EnterCalibrationCode),
    At(80, kNextLine, kTextCalibrateResistance, CalibrateResistance),
    At(80, kNextLine, kTextCalibrateCapacitance, CalibrateCapacitance),
    At(80, kNextLine, kTextCalibrateAcVoltage, CalibrateAcVoltage),
    At(80, kNextLine, kTextCalibrateDcVoltage, CalibrateDcVoltage),
    At(80, kNextLine, kTextCalibrateCommonDcVoltage, CalibrateCommonDcVoltage),
    At(80, kNextLine, kTextMeasureResistance, MeasureResistanceForCalibration),
    At(80, kNextLine, kTextMeasureCapacitance, MeasureCapacitanceForCalibration),
    At(80, kNextLine, kTextMeasureVoltage, MeasureVoltageForCalibration),
    Label(70, 13, kTextBridgeYearlyCalibration),
    kEnd,
};

}  // namespace

void InitBridgeCalibration() {
  ResistanceCalibrated = 0;
  DcVoltageCalibrated = 0;
}

// The kinds have gaps, after 59 and after 72, hence a table. An index outside it gives 0, which
// RunCalibrationStep takes to mean that there is no record to save. The first five must stay 55 to
// 59, as ShowBridgeCalibrationResult subtracts 55 to get the index back.
std::uint8_t CalibrationResultKind(int index) {
  static constexpr std::uint8_t kKinds[16] = {55, 56, 57, 58, 59, 64, 65, 66, 67, 68, 69, 70, 71, 72, 74, 75};
  return index >= 0 && index < 16 ? kKinds[index] : 0;
}

void ShowCalibrationStateLine(std::uint8_t state) {
  if (state == kCalibrationEnabled)
    ShowReadjustEnabled();
  else if (state == kCalibrationDisabled)
    ShowCodeIncorrect();
  else
    ShowCodeMissing();
}

// Each visit to the menu starts locked: the code has to be entered again, and the order of
// calibrations begins anew.
std::uint8_t RunBridgeYearlyCalibration() {
  CalibrationState = kCalibrationNoCode;
  ResistanceCalibrated = 0;
  DcVoltageCalibrated = 0;
  return RunMenu(kBridgeYearlyMenu);
}

// Reads up to five digits and sets CalibrationState from the check. Power returns at once and
// leaves the state as it was; Esc and an empty entry come out as value 0, which is refused without
// a check and disables storing.
std::uint8_t EnterCalibrationCode() {
  SelectLcdFont(kFontNormal);
  CentredAt(kTextEnterCalibrationCode, 160, 176);
  constexpr int kDigits = 5;
  constexpr std::int32_t kFirstX = 138;
  for (int i = 0; i < kDigits; ++i) {
    SetTextPosition(kFirstX + 7 * i, 188);
    PutChar(kPlaceholderGlyph);
  }
  long value = 0;
  int count = 0;
  for (;;) {
    WaitUntil(KeyPending);
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyPower) return 0;
    if (key == kKeyEsc) {
      value = 0;
      break;
    }
    if (key == kKeyEnter) break;
    if (key >= '0' && key <= '9' && count < kDigits) {
      // The digits build up a decimal number while count tracks the screen position: 4 then 2
      // gives 42 with count 2, and Left takes it back to 4 with count 1. The count is needed
      // because a leading 0 does not change the value.
      value = value * 10 + (key - '0');
      SetTextPosition(kFirstX + 7 * count, 188);
      // The same glyph appears for whichever digit was typed, so the row shows how many were
      // entered but not which.
      PutChar(kDigitGlyph);
      ++count;
    } else if (key == kKeyLeft && count > 0) {
      value /= 10;
      --count;
      SetTextPosition(kFirstX + 7 * count, 188);
      PutChar(kPlaceholderGlyph);
    }
  }
  ClearLine(176);
  ClearLine(188);
  char digits[8];
  common::FormatText(digits, sizeof digits, "%ld", value);
  const bool correct = value != 0 && IsServiceCode(kCalibrationCodeName, digits);
  std::memset(digits, 0, sizeof digits);
  value = 0;
  CalibrationState = correct ? kCalibrationEnabled : kCalibrationDisabled;
  CentredAt(correct ? 800 : 802, 160, 176);
  CentredAt(correct ? 801 : 804, 160, 188);
  DelayMs(5000);
  ClearLine(176);
  ClearLine(188);
  return 0;
}

// Waits for a key that means something on the result page; a save or store key that is not allowed
// is ignored and the wait goes on. Returns 0 to leave, 1 to measure again and 2 when the caller
// must redraw the page after a save.
std::uint8_t RunCalibrationStep(int index, float newValue, float previous, bool storeAllowed, bool applyAllowed) {
  for (;;) {
    WaitUntil(KeyPending);
    CurrentKey = GetKey();
    switch (CurrentKey) {
      case kKeyPower: return 0;
      case kKeyEsc:
        // Indexes without a restorable factor, such as resistance and capacitance, give nullptr
        // here and Esc simply leaves.
        if (float* factor = RestoredFactor(index)) *factor = previous;
        return 0;
      case kKeyStartStop: return 1;
      case kKeyF1:
        if (!storeAllowed) break;
        if (CalibrationResultKind(index) != 0) {
          FillCalibrationRecord(index);
          SaveBridgeResult();
        }
        // Callers look at CurrentKey afterwards, so F1 is put back over whatever key the saving
        // may have left there.
        CurrentKey = kKeyF1;
        return 2;
      case kKeyF6:
        if (!applyAllowed) break;
        // The step ends with the store, so neither a second F6 nor Esc can act on the factor just
        // applied.
        ApplyCalibration(index, newValue);
        return 0;
      default: break;
    }
  }
}

std::uint8_t CalibrateResistance() { return RunProcedure(0); }
std::uint8_t CalibrateCapacitance() { return RunProcedure(1); }
std::uint8_t CalibrateAcVoltage() { return RunProcedure(2); }
std::uint8_t CalibrateDcVoltage() { return RunProcedure(3); }
std::uint8_t CalibrateCommonDcVoltage() { return RunProcedure(4); }

std::uint8_t MeasureResistanceForCalibration() {
  return RunMeasureItem(26, kTextConnectResistanceToAB, MeasureResistancePage);
}
std::uint8_t MeasureCapacitanceForCalibration() {
  return RunMeasureItem(27, kTextConnectCapacitanceToAB, MeasureCapacitancePage);
}
std::uint8_t MeasureVoltageForCalibration() {
  return RunMeasureItem(28, kTextConnectVoltageToAB, MeasureVoltagePage);
}

// Draws the page from BridgeValues, which must already hold the result. With stored set it stays
// until Esc; otherwise it returns after drawing and key handling is left to the caller.
void ShowMeasureResistanceResult(std::uint8_t stored) {
  MeasureResistancePage();
  if (stored) WaitForEsc();
}
void ShowMeasureCapacitanceResult(std::uint8_t stored) {
  MeasureCapacitancePage();
  if (stored) WaitForEsc();
}
void ShowMeasureVoltageResult(std::uint8_t stored) {
  MeasureVoltagePage();
  if (stored) WaitForEsc();
}

void ShowBridgeCalibrationResult(std::uint8_t stored) {
  if (BridgeSubCode != kCalibrationSubCode) return;
  // Kinds 55 to 59 lead back to table entries 0 to 4, so 57 is index 2, the AC voltage. Other
  // kinds draw nothing.
  const int index = BridgeResultKind - 55;
  if (index < 0 || index > 4) return;
  const BridgeProcedure& p = kProcedures[index];
  bool applyAllowed = false;
  // The state line comes from the record, not from the live CalibrationState, so it shows how
  // things stood when the result was saved. Without a needs flag the missing-calibration message
  // is left out, and applyAllowed goes unused because a shown record cannot be applied.
  DrawProcedurePage(p.title, p.unit, "%7.1f%s", BridgeBodyImage[bridge_body::kCalibrationState], nullptr,
                    nullptr, applyAllowed);
  if (stored) WaitForEsc();
}

}  // namespace firmware
