// The opening of a decoded single-test result: its test name and mode
// text, and the window of its kind, which the views register here. A kind
// whose window is not registered, or whose window cannot be created, is
// reported as error 24 and its slot is freed, so no slot stays without a
// window.
#pragma once

#include "transfer/record/result_window.h"
#include "transfer/record/single_result_slot.h"

namespace transfer {

// A single-test result window as the opener uses it.
class SingleResultView : public ResultWindow {
 public:
  // The window's set-up from the current slot (ShowOneResult and its kin).
  virtual void ShowSingleResult() = 0;
  // The header edits Edit1..Edit5: object, operator, remark, date, time.
  virtual void SetHeaderEdits(const ResultHeaderTexts& header) = 0;
  // Last: the window was activated when it appeared, before its slot knew
  // it; its activation is completed now, so that it is the current result.
  virtual void CompleteOpening() = 0;
};

// Creates the window of a slot; null when it cannot be created.
using SingleViewFactory = SingleResultView* (*)(SingleResultSlot& slot);
void RegisterSingleView(SingleWindowKind kind, SingleViewFactory factory);
// Forgets every registered window kind.
void ResetSingleViews();

// The test name of a code in the current language; null outside 10..28.
const char* SingleTestName(uint8_t singleTestCode);

// Names the test of the current slot, creates its window into the slot's
// window reference of its kind, shows the result, fills the header edits
// and clears the modified flag.
void OpenSingleResultForm();

}  // namespace transfer
