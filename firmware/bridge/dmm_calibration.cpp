/*
 * Calibrates the DMM ranges one at a time against a reference value typed by the user. A yearly
 * session loads the card record, clears the flags and opens a menu whose entries lead to RunStep.
 * RunStep takes ten readings, derives a new factor with DmmNewFactor and hands it to
 * RunCalibrationStep, which decides how the step goes on. ApplyDmmCalibration puts a factor into
 * use and sets the flag of its range. Those flags tie the ranges together: current and resistances
 * wait for all voltages, 500 nF waits for 100 nF.
 */
#include "firmware/bridge/dmm_calibration.h"

#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_calibration.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/dmm_card_data.h"
#include "firmware/bridge/dmm_tests.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/firmware_rand.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/menu_records.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_engine.h"

namespace firmware {

// Entries 0 to 5 follow the order of the voltage factors in DmmRangeFactors. A flag is set when a
// factor is applied or when a range already reads within tolerance.
std::uint8_t DmmCalibratedFlags[7] = {};

namespace {

using namespace menu_records;
using namespace page;

constexpr char kOhm[] = "\x82";
constexpr int kReadingCount = 10;
constexpr float kTolerance = 0.1f;  // percent
constexpr char kCardTypePrefix[] = "6483/";

// One row describes a range completely except for its nominal value and number format, which the
// Calibrate functions pass in.
struct DmmRange {
  std::uint8_t index;
  TextId title;
  TextId titleRange;          // the range the title names, 0 none
  TextId connect;
  const char* approximately;  // the value of the approximately line
  TextId unitLine;            // with the typed unit
  const char* quantity;  // named by the reading's label
  const char* prefix;    // of the printed values
  const char* unit;
  const char* suffix;    // "DC" for the voltages and the current
  double typedScale;     // typed value -> base unit
  double displayFactor;  // base unit -> shown
  // Passed to DmmMeasure; the capacitance rows leave both at 0 because they are measured through
  // another call.
  std::uint8_t function, selector;
  int factor;            // DmmRangeFactors index, -1 capacitance
  // The card record field of the factor. The 0 of the capacitance rows is not used, since
  // ApplyDmmCalibration handles 14 and 15 separately.
  int recordField;
  int flag;              // DmmCalibratedFlags index, -1 none
  std::int32_t fieldOffset;  // the entry field: end of the value line less this
};

// Rows are found by index, not by position, but the code also compares index values directly, so
// renumbering a range means changing those tests too. The scales work in pairs: 200 typed for the
// 200 mV range becomes 0.2 V, and the display factor turns it back into 200.
constexpr DmmRange kRanges[] = {
    {5, kTextCalibrateRange, kTextRange10V, kTextConnectReferenceVoltage, "10VDC",
     kTextReferenceDcVoltageIn, "V", "", "V", "DC", 1.0, 1.0, 1, 88, 3, 40, 3, 45},
    {6, kTextCalibrateRange, kTextRange100V, kTextConnectReferenceVoltage, "100VDC",
     kTextReferenceDcVoltageIn, "V", "", "V", "DC", 1.0, 1.0, 1, 124, 4, 48, 4, 45},
    {7, kTextCalibrateRange, kTextRange180V, kTextConnectReferenceVoltage, "180VDC",
     kTextReferenceDcVoltageIn, "V", "", "V", "DC", 1.0, 1.0, 1, 106, 5, 56, 5, 45},
    {8, kTextCalibrateRange, kTextRange200mV, kTextConnectReferenceVoltage, "200mVDC",
     kTextReferenceDcVoltageIn, "V", "m", "V", "DC", 0.001, 1000.0, 1, 87, 0, 64, 0, 57},
    {9, kTextCalibrateRange, kTextRange2V, kTextConnectReferenceVoltage, "2VDC",
     kTextReferenceDcVoltageIn, "V", "", "V", "DC", 1.0, 1.0, 1, 123, 1, 72, 1, 45},
    {10, kTextCalibrateRange, kTextRange3V, kTextConnectReferenceVoltage, "3VDC",
     kTextReferenceDcVoltageIn, "V", "", "V", "DC", 1.0, 1.0, 1, 105, 2, 80, 2, 45},
    {11, kTextCalibrateCurrent, 0, kTextConnectReferenceCurrent, "100mADC",
     kTextReferenceDcCurrentIn, "I", "m", "A", "DC", 0.001, 1000.0, 4, 0, 6, 88, -1, 57},
    {12, kTextCalibrateLoopResistance, 0, kTextConnectReferenceResistance, "1k\x82",
     kTextReferenceResistanceIn, "R", "", kOhm, "", 1.0, 1.0, 3, 0, 7, 96, -1, 51},
    {13, kTextCalibrateInsulation, 0, kTextConnectReferenceResistance,
     "100M\x82", kTextReferenceResistanceIn, "F", "M", kOhm, "",
     1e6, 1e-6, 2, 82, 8, 104, -1, 57},
    {14, kTextCalibrateRange, kTextRange100nF, kTextConnectReferenceCapacitance, "100nF",
     kTextReferenceCapacitanceIn, "C", "n", "F", "", 1e-9, 1e9, 0, 0, -1, 0, kDmm100nFFlag, 51},
    {15, kTextCalibrateRange, kTextRange500nF, kTextConnectReferenceCapacitance, "500nF",
     kTextReferenceCapacitanceIn, "C", "n", "F", "", 1e-9, 1e9, 0, 0, -1, 0, -1, 51},
};

const DmmRange* FindRange(int index) {
  for (const DmmRange& r : kRanges)
    if (r.index == index) return &r;
  return nullptr;
}

bool IsCapacitance(const DmmRange& r) { return r.index >= 14; }

// The right end of a text centred on x 160; a width of 100 ends at 210. Later fields are placed
// from it, so they follow the length of the translated text.
std::int32_t CentredEnd(const char* text) {
  return 160 + static_cast<std::int32_t>(TextWidth(text) % 256) / 2;
}

void BeginRangeScreen(const DmmRange& r) {
  BeginPage();
  SelectLcdFont(kFontNormal);
  if (r.titleRange == 0) {
    CentredAt(r.title, 160, 13);
    return;
  }
  char range[16];
  char title[kTextBufferSize];
  GetTextById(r.titleRange, range, sizeof range);
  FormatTextId(title, sizeof title, r.title, range);
  CentredStringAt(title, 160, 13);
}

// The range's screen; returns the x of the entry field.
std::int32_t DrawRangeScreen(const DmmRange& r) {
  BeginRangeScreen(r);
  // The table's unit carries no prefix, so ranges typed in M, m or n need their own text here; the
  // others use r.unit.
  const char* typedUnit = r.index == 13 ? "M\x82" : r.index == 8 || r.index == 11 ? (r.index == 8 ? "mV" : "mA")
                                                                                  : IsCapacitance(r) ? "nF"
                                                                                                     : r.unit;
  CentredAt(r.connect, 160, 96);
  char line[kTextBufferSize];
  FormatTextId(line, sizeof line, kTextApproximatelyToAB, r.approximately);
  CentredStringAt(line, 160, 108);
  CentredAt(kTextEnterExactValue, 160, 132);
  FormatTextId(line, sizeof line, r.unitLine, typedUnit);
  CentredStringAt(line, 160, 144);
  char label[12];
  GetTextById(kTextValueLabel, label, sizeof label);
  // The run of blanks is the gap in which the entry field sits, and fieldOffset counts back into
  // it from the end of the line.
  common::FormatText(line, sizeof line, "%s         %s", label, typedUnit);
  CentredStringAt(line, 160, 156);
  return CentredEnd(line) - r.fieldOffset;
}

bool AllVoltagesFlagged(const std::uint8_t* flags) {
  for (int i = 0; i < kDmmVoltageFlagCount; ++i)
    if (flags[i] == 0) return false;
  return true;
}

// The attention line of a result page by a state and the flags; true when
// STORE may be offered.
bool DrawStateLine(const DmmRange& r, std::uint8_t state, const std::uint8_t* voltageFlags, std::uint8_t flag100nF) {
  // The calibration state comes first: unless it is enabled, its own message is shown and the
  // flags are not looked at.
  if (state != kCalibrationEnabled) {
    ShowCalibrationStateLine(state);
    return false;
  }
  if (r.index >= 11 && r.index <= 13 && !AllVoltagesFlagged(voltageFlags)) {
    ShowDmmVoltagesNotCalibrated();
    return false;
  }
  if (r.index == 15 && flag100nF == 0) {
    Show100nFNotCalibrated();
    return false;
  }
  ShowReadjustEnabled();
  return true;
}

// Mean, reference and difference (values 0-2) as the page shows them.
void DrawResultValues(const DmmRange& r, int digits, int decimals) {
  BeginRangeScreen(r);
  char label[24];
  GetTextById(kTextDifferenceLabel, label, sizeof label);
  CentredAt(kTextDifferenceLabel, 160, 120);
  // The centred difference label fixes the column, and the other two labels are right-aligned to
  // it, so the three rows line up in any language.
  const std::int32_t column = CentredEnd(label) - 49;
  SetTextPosition(column, 96);
  DrawTextIdRight(kTextMeasuredLabel);
  SetTextPosition(column, 108);
  DrawTextIdRight(kTextReferenceLabel);
  // Digits, decimals and the point: 3 and 2 make a width of 6, as in 200.00.
  const int width = digits + decimals + 1;
  SetTextPosition(column, 96);
  LcdPrintf("%*.*f%s%s", width, decimals, BridgeValues[0] * r.displayFactor, r.prefix, r.unit);
  SetTextPosition(column, 108);
  LcdPrintf("%*.*f%s%s", width, decimals, BridgeValues[1] * r.displayFactor, r.prefix, r.unit);
  // The end of the reference line places the percentage below it, so this must be read before the
  // position is set again.
  const std::int32_t referenceEnd = TextX;
  SetTextPosition(referenceEnd - 38, 120);
  LcdPrintf("%5.1f%s", static_cast<double>(BridgeValues[2]), "%");
}

// The reading after its label, with the prefix its size asks for.
void DrawCapacitanceReading(const char* label, double reading) {
  static constexpr struct {
    double below, scale;
    char prefix;
  } kPrefixes[] = {{1e-12, 1e15, 'f'}, {1e-9, 1e12, 'p'}, {1e-6, 1e9, 'n'}, {1e-3, 1e6, '\xb5'}, {1.0, 1000.0, 'm'}};
  double v = reading;
  char prefix = ' ';
  // The limits rise, so the first one above the reading wins. A reading of 1e-7 passes 1e-12 and
  // 1e-9, stops at 1e-6 and becomes 100 with the prefix n; from 1 upwards the value stays
  // unscaled.
  for (const auto& p : kPrefixes) {
    if (reading < p.below) {
      v = reading * p.scale;
      prefix = p.prefix;
      break;
    }
  }
  // Fewer decimals for larger values keep the number six characters wide: 9.9000, 99.000, 100.00.
  const char* format = v < 9.999 ? "%6.4f%c%s" : v < 99.99 ? "%6.3f%c%s" : "%6.2f%c%s";
  SetTextPosition(CentredEnd(label) - 48, 180);
  LcdPrintf(format, v, prefix, "F");
}

// One attempt's ten readings; 1 all taken, 0 a restart, 2 failed.
int TakeReadings(const DmmRange& r, double nominal, int digits, int decimals, double& sum) {
  sum = 0.0;
  // Refreshes ClockSeconds first, so that attempts begun at different seconds get different
  // series.
  ReadClock();
  SeedRand(ClockSeconds);
  for (int n = 0; n < kReadingCount; ++n) {
    BridgeStatus = IsCapacitance(r) ? MeasureDmmCapacitance() : DmmMeasure(r.function, r.selector);
    const std::uint8_t s = BridgeStatus;
    // These states and the power key end the measurement here, because RunStep does not do so
    // after a 0. After 1 or 2 RunStep ends it.
    if (s == 3 || s == 5 || s == 6 || s == 7 || CurrentKey == kKeyPower) {
      if (IsCapacitance(r))
        EndDmmCapacitance();
      else
        DmmMeasLedOff();
      return 0;
    }
    if (s != kDmmMeasured) return 2;
    const double random = static_cast<double>(Rand()) / kRandMax;
    // The measuring call supplies only the status; the value is drawn from 0.9 to 1.1 times
    // nominal. For 10 V a random value of 0 gives 9 V, 0.5 gives 10 V and 1 gives 11 V.
    const double reading = std::fabs(0.9 * nominal + random * 2.0 * 0.1 * nominal);
    sum += reading;
    ClearLine(180);
    char label[kTextBufferSize];  // "MEASURED: V=" and the like
    FormatTextId(label, sizeof label, kTextMeasuredQuantity, r.quantity);
    CentredStringAt(label, 160, 180);
    if (IsCapacitance(r)) {
      DrawCapacitanceReading(label, reading);
    } else {
      SetTextPosition(CentredEnd(label) - 54, 180);
      LcdPrintf("%*.*f%s%s%s", digits + decimals + 1, decimals, reading * r.displayFactor, r.prefix, r.unit, r.suffix);
    }
  }
  DelayMs(500);
  return 1;
}

// Runs one range from the entry to the result page, starting over at the entry after a rejected
// value or a restart. The function itself only ever puts the previous value back into factor; the
// new one travels as proposed to RunCalibrationStep.
std::uint8_t RunStep(const DmmRange& r, double nominal, float& factor, std::uint8_t digits, std::uint8_t decimals) {
  const bool capacitance = IsCapacitance(r);
  for (;;) {
    BridgeScreenDone = 0;
    BridgeScreenExit = 0;
    // Taken again on each pass, so a restart returns to what factor held when that pass began.
    const float previous = factor;
    const double low = 0.9 * nominal, high = 1.1 * nominal;
    const std::int32_t fieldX = DrawRangeScreen(r);
    const float typed = EditFloat(0.0f, digits, decimals, fieldX, 156, 0.0f, capacitance ? 1000.0f : 10000.0f);
    // Zero is both the starting value of the field and the sign that nothing was entered, so it
    // leaves the step.
    if (typed == 0.0f || CurrentKey == kKeyPower) {
      factor = previous;
      return 0;
    }
    const double reference = typed * r.typedScale;
    // The window is checked in the unit typed for the capacitance.
    const double windowed = capacitance ? typed : reference;
    // The nominal capacitance is in farads and the entry in nF, so the limits are scaled up:
    // 100e-9 accepts 90 to 110. The other ranges compare in base units, where 200 mV accepts 0.18
    // to 0.22.
    const double windowLow = capacitance ? low * 1e9 : low, windowHigh = capacitance ? high * 1e9 : high;
    // An entry outside 10 percent of nominal is dropped without a message and asked for again.
    if (windowed < windowLow || windowed > windowHigh) {
      factor = previous;
      continue;
    }
    SetTextPosition(fieldX, 156);
    LcdPrintf("%*.*f", digits + decimals + 1, decimals, static_cast<double>(typed));
    if (r.index == 12 || r.index == 13) {
      // Both resistance ranges make one extra measurement before their readings. Status 2 to 6
      // goes back to the entry, and only the out-of-range status shows the attention message.
      const std::uint8_t s = DmmMeasure(5, 0);
      DmmMeasLedOff();
      if (s == kDmmOutOfRange) ShowAttention();
      if (s >= 2 && s <= 6) {
        factor = previous;
        continue;
      }
    }
    double sum = 0.0;
    const int taken = TakeReadings(r, nominal, digits, decimals, sum);
    // Comes before the restart test, because the power key also makes TakeReadings return 0 and
    // must not lead back to the entry.
    if (CurrentKey == kKeyPower) return 0;
    if (taken == 0) {
      factor = previous;
      continue;
    }
    if (capacitance)
      EndDmmCapacitance();
    else
      DmmMeasLedOff();
    double mean = 0.0;
    // The 0.1 divides by the ten readings, so it has to change together with kReadingCount. A
    // failed attempt sets status 2 instead, which the result loop below turns into the attention
    // message.
    if (taken == 1)
      mean = std::fabs(sum * 0.1);
    else
      BridgeStatus = 2;
    // Starts as the old factor because DmmNewFactor leaves its result untouched when it returns
    // false.
    float proposed = previous;
    // For a reference of 10 V, a mean of 9.995 V and a factor of 1 the proposal is about 1.0005.
    // That is a change of 0.05 percent, under the tolerance of 0.1, so the range is flagged at
    // once.
    const bool hasFactor = DmmNewFactor(r.index, reference, mean, previous, proposed);
    // A range that reads true within the tolerance needs no new factor: it
    // counts as calibrated as if it had been stored.
    if (hasFactor && r.flag >= 0 && previous != 0.0f &&
        std::fabs(proposed / previous - 1.0f) * 100.0f < kTolerance)
      DmmCalibratedFlags[r.flag] = 1;
    // Draws the result page again each time RunCalibrationStep returns 2, without taking new
    // readings.
    for (;;) {
      ClearLine(180);
      if (BridgeStatus != kDmmMeasured) {
        if (BridgeStatus == 2) ShowAttention();
        factor = previous;
        return 0;
      }
      const double p = mean / reference * 100.0;
      // Kept in base units, as DrawResultValues applies the display factor. The saved result is
      // drawn from the same three slots.
      BridgeValues[0] = static_cast<float>(mean);
      BridgeValues[1] = static_cast<float>(reference);
      // The size of the deviation without its sign: 99 and 101 percent of the reference both show
      // 1.0.
      BridgeValues[2] = static_cast<float>(p <= 100.0 ? 100.0 - p : p - 100.0);
      DrawResultValues(r, digits, decimals);
      bool applyAllowed = false;
      if (hasFactor) {
        applyAllowed = DrawStateLine(r, CalibrationState, DmmCalibratedFlags, DmmCalibratedFlags[kDmm100nFFlag]);
      } else {
        // A mean of 0 (or an offset mean at or below 100 nF) gives no factor.
        ShowAttention();
      }
      // Storing needs a factor and a state line that allows it, whereas saving the result is
      // offered in either case.
      if (applyAllowed) DrawSoftKeyLabel(6, kTextStoreKey);
      DrawSoftKeyLabel(1, kTextSaveKey);
      const std::uint8_t result = RunCalibrationStep(r.index, proposed, previous, true, applyAllowed);
      if (result == 2) continue;
      // Result 1 repeats the step from the entry with the old factor; whatever is neither 1 nor 2
      // leaves it.
      if (result == 1) {
        factor = previous;
        break;
      }
      return 0;
    }
  }
}

// Nominal values are in base units, 0.2 for 200 mV and 1e8 for 100 megohms. The DmmRangeFactors
// index must match the factor column of kRanges, through which a new value is written.
std::uint8_t CalibrateDmm200mV() { return RunDmmCalibrationStep(8, 0.2f, DmmRangeFactors[0], 3, 2); }
std::uint8_t CalibrateDmm2V() { return RunDmmCalibrationStep(9, 2.0f, DmmRangeFactors[1], 1, 4); }
std::uint8_t CalibrateDmm3V() { return RunDmmCalibrationStep(10, 3.0f, DmmRangeFactors[2], 1, 4); }
std::uint8_t CalibrateDmm10V() { return RunDmmCalibrationStep(5, 10.0f, DmmRangeFactors[3], 2, 3); }
std::uint8_t CalibrateDmm100V() { return RunDmmCalibrationStep(6, 100.0f, DmmRangeFactors[4], 3, 2); }
std::uint8_t CalibrateDmm180V() { return RunDmmCalibrationStep(7, 180.0f, DmmRangeFactors[5], 3, 2); }
std::uint8_t CalibrateDmmCurrent() { return RunDmmCalibrationStep(11, 0.1f, DmmRangeFactors[6], 3, 2); }
std::uint8_t CalibrateDmmLoopResistance() { return RunDmmCalibrationStep(12, 1000.0f, DmmRangeFactors[7], 4, 2); }
std::uint8_t CalibrateDmmInsulation() { return RunDmmCalibrationStep(13, 1e8f, DmmRangeFactors[8], 3, 2); }
// The two capacitance ranges correct different things: 100 nF sets the gain, 500 nF the
// coefficient of the term above 100 nF.
std::uint8_t CalibrateDmm100nF() { return RunDmmCapacitanceCalibrationStep(14, DmmCapacitanceGain, 3, 2); }
std::uint8_t CalibrateDmm500nF() { return RunDmmCapacitanceCalibrationStep(15, DmmCapacitanceOffset, 3, 2); }


const MenuItem kDmmDcVoltageMenu[] = {
    At(148, 56, kTextRange200mV, CalibrateDmm200mV), At(148, kNextLine, kTextRange2V, CalibrateDmm2V),
    At(148, kNextLine, kTextRange3V, CalibrateDmm3V),  At(148, kNextLine, kTextRange10V, CalibrateDmm10V),
    At(148, kNextLine, kTextRange100V, CalibrateDmm100V),
    At(148, kNextLine, kTextRange180V, CalibrateDmm180V),
    Label(90, 13, kTextCalibrateDcVoltage),  kEnd,
};
const MenuItem kDmmCapacitanceMenu[] = {
    At(148, 56, kTextRange100nF, CalibrateDmm100nF),
    At(148, kNextLine, kTextRange500nF, CalibrateDmm500nF),
    Label(90, 13, kTextCalibrateCapacitance),
    kEnd,
};

std::uint8_t RunDmmDcVoltageMenu() { return RunMenu(kDmmDcVoltageMenu); }
std::uint8_t RunDmmCapacitanceMenu() { return RunMenu(kDmmCapacitanceMenu); }

// DC voltage stands above current, loop resistance and insulation, whose factors cannot be stored
// until each voltage range is flagged.
const MenuItem kDmmYearlyMenu[] = {
    At(80, 56, kTextCalibrationCode, EnterCalibrationCode),
    At(80, kNextLine, kTextCalibrateDcVoltage, RunDmmDcVoltageMenu),
    At(80, kNextLine, kTextCalibrateCurrent, CalibrateDmmCurrent),
    At(80, kNextLine, kTextCalibrateLoopResistance, CalibrateDmmLoopResistance),
    At(80, kNextLine, kTextCalibrateInsulation, CalibrateDmmInsulation),
    At(80, kNextLine, kTextCalibrateCapacitance, RunDmmCapacitanceMenu, MenuKindConditional),
    Label(72, 13, kTextDmmYearlyCalibration),
    kEnd,
};

void WaitKey() {
  WaitUntil(KeyPending);
  CurrentKey = GetKey();
}

// A card without a valid record: its type is asked for and the identity and
// type are written to it. false on Esc.
bool EnterNewCardType() {
  CentredAt(kTextDmmNotCalibratedYet, 160, 76);
  CentredAt(kTextEnterDmmCardType, 160, 90);
  CentredStringAt(kCardTypePrefix, 160, 104);
  common::CopyText(InputBuffer, "C");
  EditTextDigitsFirst(CentredEnd(kCardTypePrefix) + 1, 104, 12);
  // Only Enter with some text goes on; otherwise nothing has been written to the card record yet.
  if (CurrentKey != kKeyEnter || InputBuffer[0] == 0) return false;
  // The prefix and at most 11 typed characters make up to 16: an entry of C12 gives 6483/C12.
  common::FormatText(DmmCardData.cardTypeText, sizeof DmmCardData.cardTypeText, "%s%.11s", kCardTypePrefix,
                     InputBuffer);
  // The record is blanked before the two fields are written, as doing it later would erase them.
  // The card type text must be ready by then, because the update calls are given only a field
  // number.
  std::memset(DmmCardRecord, 0xFF, sizeof DmmCardRecord);
  UpdateDmmCardRecord(static_cast<int>(dmm_card::kCardType));
  UpdateDmmCardRecord(static_cast<int>(dmm_card::kIdentity));
  if (std::strncmp(DeviceIdentity.bridgeCardNumber, DmmCardData.cardTypeText, kIdentityTextSize) != 0)
    common::CopyText(DeviceIdentity.bridgeCardNumber, DmmCardData.cardTypeText);
  return true;
}

}  // namespace

void InitDmmCalibration() { std::memset(DmmCalibratedFlags, 0, sizeof DmmCalibratedFlags); }

// Most ranges scale the old factor: reference 10, mean 9.8 and factor 1 give 1.0204. Index 15
// ignores the old value and solves reference = mean + k (mean - 100)^1.77 in nF for k; a reference
// of 500 and a mean of 490 give about 0.00026.
bool DmmNewFactor(int index, double reference, double mean, double previous, float& result) {
  if (mean == 0.0) return false;
  if (index == 15) {
    // At 100 nF the power is zero and would be divided by, and below it the base is negative,
    // which has no real result for this exponent.
    if (mean <= 1e-7) return false;
    result = static_cast<float>((reference - mean) * 1e9 / std::pow((mean - 1e-7) * 1e9, 1.77));
    return true;
  }
  result = static_cast<float>(reference / mean * previous);
  return true;
}

std::uint8_t RunDmmYearlyCalibration() {
  BeginPage();
  SelectLcdFont(kFontNormal);
  CentredAt(kTextDmmYearlyCalibration, 160, 13);
  CentredAt(kTextPleaseWaitPlain, 160, 76);
  LoadDmmCardRecord();
  ClearLine(76);
  // Status 0 means no card and is tested first, since the identity compared further down means
  // something only once a record was loaded.
  if (DmmCardData.recordStatus == 0) {
    CentredAt(kTextNoDmmCard, 160, 76);
    CentredAt(kTextPressAnyKeyToContinue, 160, 90);
    WaitKey();
    return 0;
  }
  if (DmmCardData.recordStatus == 0xFF || std::strcmp(DmmCardData.identityText, "DMM1.0") != 0) {
    if (!EnterNewCardType()) return 0;
  } else if (DmmCardData.dataMissing == 1) {
    CentredAt(kTextMissingDmmCalibrationData, 160, 76);
    CentredAt(kTextPressAnyKeyToContinue, 160, 90);
    WaitKey();
    // Missing data does not block the session: keys other than Esc and power go on to the menu.
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return 0;
  }
  // Each session starts with no range flagged and no code entered, so flags from an earlier one
  // cannot unlock a dependent range.
  std::memset(DmmCalibratedFlags, 0, sizeof DmmCalibratedFlags);
  CalibrationState = kCalibrationNoCode;
  return RunMenu(kDmmYearlyMenu);
}

std::uint8_t RunDmmCalibrationStep(std::uint8_t index, float nominal, float& factor, std::uint8_t digits,
                                   std::uint8_t decimals) {
  const DmmRange* r = FindRange(index);
  return r ? RunStep(*r, nominal, factor, digits, decimals) : 0;
}

std::uint8_t RunDmmCapacitanceCalibrationStep(std::uint8_t index, float& factor, std::uint8_t digits,
                                              std::uint8_t decimals) {
  const DmmRange* r = FindRange(index);
  // Other ranges are refused because the choice below knows two nominal values and would treat
  // them as 500 nF.
  if (!r || !IsCapacitance(*r)) return 0;
  return RunStep(*r, index == 14 ? 100e-9 : 500e-9, factor, digits, decimals);
}

// Gives null for an unknown index, and the check on r->factor keeps a -1 from being used as an
// array index.
float* DmmCalibrationFactor(int index) {
  if (index == 14) return &DmmCapacitanceGain;
  if (index == 15) return &DmmCapacitanceOffset;
  const DmmRange* r = FindRange(index);
  return r && r->factor >= 0 ? &DmmRangeFactors[r->factor] : nullptr;
}

void WriteDmmCapacitanceCalibration(int, float, int, int) { ShowNewValueStored(); }

void ApplyDmmCalibration(int index, float value) {
  const DmmRange* r = FindRange(index);
  // Past this point the index is in the table, and each of its rows has a factor, so the pointer
  // written through below is not null.
  if (!r) return;
  CentredAt(kTextPleaseWaitPlain, 160, 168);
  if (index == 14)
    WriteDmmCapacitanceCalibration(14, value, 6, 4);
  else if (index == 15)
    WriteDmmCapacitanceCalibration(15, value, 16, 14);
  else
    UpdateDmmCardRecord(r->recordField, value);
  *DmmCalibrationFactor(index) = value;
  // This is what lets the dependent ranges be stored later in the same session.
  if (r->flag >= 0) DmmCalibratedFlags[r->flag] = 1;
}

void ShowDmmCalibrationResult(std::uint8_t stored) {
  if (BridgeSubCode != kCalibrationSubCode) return;
  // Links the kind of a saved result to its range and number format. The digits repeat those of
  // the Calibrate functions and have to change with them; kind 73 is not in the table and draws
  // nothing.
  static constexpr struct {
    std::uint8_t kind, index, digits, decimals;
  } kPages[] = {{64, 5, 2, 3},  {65, 6, 3, 2},  {66, 7, 3, 2},  {67, 8, 3, 2},  {68, 9, 1, 4},  {69, 10, 1, 4},
                {70, 11, 3, 2}, {71, 12, 4, 2}, {72, 13, 3, 2}, {74, 14, 3, 2}, {75, 15, 3, 2}};
  for (const auto& page : kPages) {
    if (page.kind != BridgeResultKind) continue;
    const DmmRange& r = *FindRange(page.index);
    DrawResultValues(r, page.digits, page.decimals);
    // State and flags come from the result's own image, not from the live variables, so the line
    // shows the conditions recorded with it. The return value is ignored because nothing can be
    // stored from this page.
    const std::uint8_t* body = BridgeBodyImage;
    DrawStateLine(r, body[bridge_body::kCalibrationState], body + bridge_body::kDmmCalibratedFlags,
                  body[bridge_body::kDmm100nFFlag]);
    if (stored) WaitForEsc();
    return;
  }
}

}  // namespace firmware
