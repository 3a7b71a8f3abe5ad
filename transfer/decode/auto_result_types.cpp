/*
 * Holds the table of automatic types and runs the shared steps that open a result window. A type's
 * entry names its window class and its header set; the set selects a list pairing edit numbers
 * with header texts, and OpenAutoResultWindow writes those texts from the active slot into the new
 * view. What differs between types comes in through the function pointers of AutoOpener.
 */
#include "transfer/decode/auto_result_types.h"

#include <iterator>

#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

namespace {

constexpr HeaderEdit kStandardEdits[] = {
    {1, HeaderText::System},   {2, HeaderText::Program}, {3, HeaderText::Object}, {4, HeaderText::Remark},
    {5, HeaderText::Operator}, {6, HeaderText::Date},    {7, HeaderText::Time},
};
constexpr HeaderEdit kCalibrationEdits[] = {
    {1, HeaderText::Object}, {2, HeaderText::Operator}, {3, HeaderText::Remark},
    {4, HeaderText::Date},   {5, HeaderText::Time},
};
// Numbering starts at 3, so edits 1 and 2 are not written for this set.
constexpr HeaderEdit kQuickEdits[] = {
    {3, HeaderText::Object}, {4, HeaderText::Remark}, {5, HeaderText::Operator},
    {6, HeaderText::Date},   {7, HeaderText::Time},
};

// FindAutoTypeInfo returns pointers into this table. Tova and Tova2 share one window class, so the
// class name alone does not tell the type.
constexpr AutoTypeInfo kAutoTypes[] = {
    {AutoTestType::Adsl2, "TResAdsl2Form", HeaderEditSet::Standard, true},
    {AutoTestType::Adsl, "TResAdslForm", HeaderEditSet::Standard, true},
    {AutoTestType::Dsl1, "TResDsl1Form", HeaderEditSet::Standard, true},
    {AutoTestType::Dsl2, "TResDsl2Form", HeaderEditSet::Standard, true},
    {AutoTestType::Voice, "TResVoiceForm", HeaderEditSet::Standard, true},
    {AutoTestType::Free, "TResFreeForm", HeaderEditSet::Standard, true},
    {AutoTestType::Calibration, "TResCalForm", HeaderEditSet::Calibration, false},
    {AutoTestType::Uk, "TResUkForm", HeaderEditSet::Standard, false},
    {AutoTestType::Tova, "TResTovaForm", HeaderEditSet::Quick, false},
    {AutoTestType::Tova2, "TResTovaForm", HeaderEditSet::Quick, false},
    {AutoTestType::Quick, "TResQuickForm", HeaderEditSet::Quick, false},
    {AutoTestType::Modem, "TResModemForm", HeaderEditSet::Standard, true},
};

}  // namespace

HeaderEdits HeaderEditsOf(HeaderEditSet set) {
  switch (set) {
    case HeaderEditSet::Calibration: return {kCalibrationEdits, static_cast<int>(std::size(kCalibrationEdits))};
    case HeaderEditSet::Quick: return {kQuickEdits, static_cast<int>(std::size(kQuickEdits))};
    case HeaderEditSet::Standard: break;
  }
  // Standard leaves the switch and ends here, as would a value outside the enumeration.
  return {kStandardEdits, static_cast<int>(std::size(kStandardEdits))};
}

// The text is not copied: the pointer leads into the slot's header and is good only as long as the
// slot is.
const char* HeaderTextOf(const AutoResultSlot& slot, HeaderText text) {
  const AutoHeaderTexts& h = slot.Header;
  switch (text) {
    case HeaderText::System: return h.SystemText;
    case HeaderText::Program: return h.ProgramText;
    case HeaderText::Object: return h.ObjectText;
    case HeaderText::Remark: return h.RemarkText;
    case HeaderText::Operator: return h.OperatorText;
    case HeaderText::Date: return h.DateText;
    case HeaderText::Time: return h.TimeText;
  }
  return "";
}

const AutoTypeInfo* FindAutoTypeInfo(AutoTestType type) {
  for (const AutoTypeInfo& info : kAutoTypes) {
    if (info.Type == type) return &info;
  }
  return nullptr;
}

bool OpenAutoResultWindow(const AutoOpener& opener) {
  AutoResultSlot* slot = ActiveAuto();
  // Without an active slot nothing is reported or freed; the caller just gets false.
  if (!slot) return false;
  AutoResultView* view = opener.Create ? opener.Create(*slot) : nullptr;
  if (!view) {
    ShellReportError(kErrorNoMemory);
    FreeAutoSlot(ActiveAutoSlot);
    return false;
  }
  // The slot knows its window before Prepare and the fill steps run, so they can reach it through
  // the slot as well.
  slot->Window = view;
  AutoResultsOpen = 1;
  if (opener.Prepare) opener.Prepare(*slot, *view);
  // With FillValueEdits the page has to wait until the value edits are filled; without it the page
  // comes before the header edits.
  if (!opener.FillValueEdits) view->ShowResultPage();
  const HeaderEdits edits = HeaderEditsOf(opener.Headers);
  for (int i = 0; i < edits.Count; ++i) {
    view->SetHeaderEdit(edits.Edits[i].EditNumber, HeaderTextOf(*slot, edits.Edits[i].Text));
  }
  if (opener.FillValueEdits) {
    opener.FillValueEdits(*slot, *view);
    view->ShowResultPage();
  }
  // Cleared last, so a flag raised while the edits were being filled does not remain as a change
  // by the user.
  slot->ModifiedFlag = 0;
  return true;
}

}  // namespace transfer
