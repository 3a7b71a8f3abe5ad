/*
 * Shows a result that consists of one value, in large type, above a panel of up to six parameter
 * rows. ShowOneResult collects the texts for the test code in a local table first and then writes
 * the table to the controls in one loop, so the switch decides content and the loop decides
 * visibility. Row maps a row number to its controls for both the constructor and that loop. At the
 * end the panel, the close button and the window are sized to the rows in use.
 */
#include "transfer/views/single/res_one_form.h"

#include <string>

#include "common/lang_text.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/slot_text.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kInputL1{"Input L1"};
const MultiLangText kTerminated{"Terminated"};
const MultiLangText kHighImp{"High imp."};
const MultiLangText kLine{"Line "};
const MultiLangText kL1ToL2{"L1 -> L2"};
const MultiLangText kL1{"L1"};
const MultiLangText kL2{"L2"};
const MultiLangText kImpedance{"Impedance"};
const MultiLangText kOhm{"Ohm"};
const MultiLangText kFrequency{"Frequency"};
const MultiLangText kKhz{"kHz"};
const MultiLangText kWeightingFilter{"Weighting filter"};
const MultiLangText kTimeDuration{"Time duration"};
const MultiLangText kTimeLeft{"Time left"};
const MultiLangText kThresholdLevel{"Threshold level"};
const MultiLangText kMv{"mV"};
const MultiLangText kDbm{"dBm"};
const MultiLangText kOpen{"("};
const MultiLangText kShut{")"};
const MultiLangText kImpNoiseCount{"Imp. noise count: "};

// WeightingFilterName indexes this table with the number stored in the slot, so the order is part
// of the data format and a new name belongs at the end.
const MultiLangText kFilterNames[] = {
    MultiLangText{"NONE", "KEIN", "НЕТ"},
    MultiLangText{"PSOPHO", " ", "ПСОФОМЕТР"},
    MultiLangText{"E ISDN"},
    MultiLangText{"F HDSL"},
    MultiLangText{"F-E HDSL 2P", " ", "F-E HDSL 2П"},
    MultiLangText{"F1-E HDSL"},
    MultiLangText{"G ADSL"},
    MultiLangText{"G2-E ISDN"},
    MultiLangText{"1010 Hz NOTCH"},
    MultiLangText{"ADSL2+"},
    MultiLangText{"SYSTEM", " ", "СИСТЕМА"},
};
constexpr uint16_t kFilterCount = sizeof kFilterNames / sizeof kFilterNames[0];

constexpr int kRowCount = 6;
// Row r starts at 5 + 20 * (r - 1). Row 6 starts at 105 and ends at 122, within the initial panel
// height of 130.
constexpr int kFirstRowTop = 5;
constexpr int kRowPitch = 20;
constexpr int kRowHeight = 17;
constexpr int kLabelLeft = 5, kLabelWidth = 100;
// The wide value reaches 110 + 100 = 210 and would cover a unit at 170. With a unit in row 3 the
// width becomes 170 - 110 - 5 = 55.
constexpr int kValueLeft = 110, kValueWidth = 55, kWideValueWidth = 100;
constexpr int kUnitLeft = 170, kUnitWidth = 40;

// The texts of one parameter row; a null text leaves its cell empty.
struct RowTexts {
  // A plain pointer that is not owned; null hides the label, except in rows 1 and 2.
  const char* Label;
  std::string Value;
  std::string Unit;
  // The two flags are separate from the strings so that a cell can be shown although its text is
  // empty.
  bool HasValue;
  bool HasUnit;
};

// A null unit hides the unit cell, while an empty string keeps it shown. Callers pass "" when they
// fill in Unit afterwards.
RowTexts Texts(const char* label, const std::string& value, const char* unit = nullptr) {
  return {label, value, unit ? unit : "", true, unit != nullptr};
}

}  // namespace

TResOneForm::TResOneForm() {
  ResultPanel.SetBounds(115, 95, 310, 48);
  gui::Font font = ResultPanel.GetFont();
  font.Name = "MS Sans Serif";
  font.Bold = true;
  ResultPanel.SetFont(font);
  ParamPanel.SetBounds(162, 150, 215, 130);
  for (int r = 1; r <= kRowCount; ++r) {
    const ParamRow row = Row(r);
    const int top = kFirstRowTop + kRowPitch * (r - 1);
    row.Label->SetAutoSize(false);
    row.Label->SetBounds(kLabelLeft, top, kLabelWidth, kRowHeight);
    row.Value->SetAutoSize(false);
    // Row 3 gets the wide value because it can hold a filter name, which has no unit beside it.
    row.Value->SetBounds(kValueLeft, top, r == 3 ? kWideValueWidth : kValueWidth, kRowHeight);
    if (row.Unit) {
      row.Unit->SetAutoSize(false);
      row.Unit->SetBounds(kUnitLeft, top, kUnitWidth, kRowHeight);
    }
  }
}

// Rows count from 1. Row 1 has no unit control, so callers must test Unit for null, and any number
// outside 1 to 5 gives row 6.
TResOneForm::ParamRow TResOneForm::Row(int row) {
  switch (row) {
    case 1: return {&StaticText10, &StaticText11, nullptr};
    case 2: return {&StaticText12, &StaticText13, &StaticText14};
    case 3: return {&StaticText15, &StaticText16, &StaticText17};
    case 4: return {&StaticText18, &StaticText19, &StaticText20};
    case 5: return {&StaticText21, &StaticText22, &StaticText23};
    default: return {&StaticText24, &StaticText25, &StaticText26};
  }
}

const char* TResOneForm::WeightingFilterName(uint16_t index) {
  // The table has 11 names, so index 10 gives the last one and 11 or more gives a question mark.
  return index < kFilterCount ? GetLangText(kFilterNames[index]) : "?";
}

void TResOneForm::ShowOneResult() {
  const SingleResultSlot* slot = ActiveSingle();
  if (!slot) return;
  SetUpFrame(*slot, "");

  gui::Font font = ResultPanel.GetFont();
  const uint8_t code = slot->SingleTestCode;
  // Code 21 puts a text before the count, so it uses size 18 instead of 24.
  if (code == 21) {
    font.Size = 18;
    ResultPanel.SetCaption(std::string(GetLangText(kImpNoiseCount)) + SlotText(slot->ValueText));
  } else {
    font.Size = 24;
    ResultPanel.SetCaption(SlotText(slot->ValueText));
  }
  ResultPanel.SetFont(font);

  const char* termination = GetLangText(slot->InputTermination ? kTerminated : kHighImp);
  const char* line = GetLangText(slot->TestLine ? kL2 : kL1);
  const RowTexts impedance = Texts(GetLangText(kImpedance), SlotText(slot->RefImpedanceText), GetLangText(kOhm));
  const RowTexts frequency = Texts(GetLangText(kFrequency), SlotText(slot->TestFrequencyText), GetLangText(kKhz));
  // The empty unit reserves a visible unit cell; codes 20 and 21 then write the slot's own unit
  // text into their copy of the row.
  const RowTexts duration =
      Texts(GetLangText(kTimeDuration), SlotText(slot->MeasureTimeText), "");
  const RowTexts left = Texts(GetLangText(kTimeLeft), SlotText(slot->TimeLeftText), "");
  // Zeroed rows have a null label and both flags false, so what a case does not set stays hidden.
  // An unknown code leaves rows 1 and 2 shown but empty.
  RowTexts rows[kRowCount] = {};
  switch (code) {
    case 10:
      rows[0] = Texts(GetLangText(kInputL1), termination);
      rows[1] = impedance;
      rows[2] = frequency;
      break;
    case 12: case 22:
      rows[0] = Texts(GetLangText(kLine), GetLangText(kL1ToL2));
      rows[1] = impedance;
      rows[2] = frequency;
      break;
    case 14: case 16:
      rows[0] = Texts(GetLangText(kLine), line);
      rows[1] = impedance;
      rows[2] = frequency;
      break;
    // Has no impedance, so the frequency moves up to row 2 and the panel ends there.
    case 18:
      rows[0] = Texts(GetLangText(kLine), line);
      rows[1] = frequency;
      break;
    case 20:
      rows[0] = Texts(GetLangText(kInputL1), termination);
      rows[1] = impedance;
      rows[2] = Texts(GetLangText(kWeightingFilter), WeightingFilterName(slot->WeightingFilter));
      rows[3] = duration;
      rows[3].Unit = SlotText(slot->MeasureTimeUnit);
      rows[4] = left;
      rows[4].Unit = SlotText(slot->TimeLeftUnit);
      break;
    case 21:
      rows[0] = Texts(GetLangText(kInputL1), termination);
      rows[1] = impedance;
      rows[2] = Texts(GetLangText(kThresholdLevel), SlotText(slot->ThresholdVoltageText), GetLangText(kMv));
      // Continues the threshold of the row above in a second unit and has no label of its own. The
      // brackets are split over two cells: the value opens them and the unit closes them. The
      // temporary unit string lives until the call ends, and Texts has copied it by then.
      rows[3] = Texts(nullptr, std::string(GetLangText(kOpen)) + SlotText(slot->ThresholdLevelText),
                      (std::string(GetLangText(kDbm)) + GetLangText(kShut)).c_str());
      rows[4] = duration;
      rows[4].Unit = SlotText(slot->MeasureTimeUnit);
      rows[5] = left;
      rows[5].Unit = SlotText(slot->TimeLeftUnit);
      break;
    default:
      break;
  }

  // Every row is written on every call, so texts and visibility from an earlier result do not
  // remain.
  for (int r = 1; r <= kRowCount; ++r) {
    const ParamRow row = Row(r);
    const RowTexts& t = rows[r - 1];
    // Rows 1 and 2 are always shown; the others only with what they hold.
    const bool designed = r <= 2;
    row.Label->SetCaption(t.Label ? t.Label : "");
    row.Label->SetVisible(designed || t.Label);
    row.Value->SetCaption(t.Value);
    row.Value->SetVisible(designed || t.HasValue);
    if (row.Unit) {
      row.Unit->SetCaption(t.Unit);
      row.Unit->SetVisible(designed || t.HasUnit);
    }
    // The wide value of row 3 ends where a unit beside it starts.
    if (r == 3) row.Value->SetWidth(t.HasUnit ? kUnitLeft - kValueLeft - 5 : kWideValueWidth);
  }

  // The panel ends 5 pixels below the lowest row whose label is shown.
  const gui::StaticText* lowest = &StaticText12;
  // Searches from the bottom up and stops at the first visible label; row 2 is the fallback. A
  // result with three rows ends at row 3 and gives 45 + 17 + 5 = 67, one with all six gives 105 +
  // 17 + 5 = 127.
  for (const gui::StaticText* label : {&StaticText24, &StaticText21, &StaticText18, &StaticText15}) {
    if (label->Visible()) {
      lowest = label;
      break;
    }
  }
  ParamPanel.SetHeight(lowest->Top() + lowest->Height() + 5);
  // Follows the new panel height, and the window height in turn follows the button, so these steps
  // must keep their order.
  CloseButton.SetTop(ParamPanel.Top() + ParamPanel.Height() + 15);
  PlaceInMainForm(GroupBox.Width() + 8, CloseButton.Top() + CloseButton.Height() + 45, 0);
}

}  // namespace transfer
