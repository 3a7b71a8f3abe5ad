// The automatic-test types: which window shows each, which header edits it
// fills, and the one opening pattern that all their window openers follow.
#pragma once

#include "transfer/record/auto_result_slot.h"
#include "transfer/record/result_record.h"
#include "transfer/record/result_window.h"

namespace transfer {

// The header edits of a window and the slot texts written into them.
enum class HeaderEditSet { Standard, Calibration, Quick };
enum class HeaderText { System, Program, Object, Remark, Operator, Date, Time };

struct HeaderEdit {
  int EditNumber;  // EditN of the window's header panel
  HeaderText Text;
};
struct HeaderEdits {
  const HeaderEdit* Edits;
  int Count;
};
HeaderEdits HeaderEditsOf(HeaderEditSet set);
// The slot text of one header entry.
const char* HeaderTextOf(const AutoResultSlot& slot, HeaderText text);

// The automatic types that have a result window.
struct AutoTypeInfo {
  AutoTestType Type;
  const char* WindowClass;
  HeaderEditSet Headers;
  bool PagedByPageWord;  // opens on the page of its page word, else on its one or first page
};
// The entry of a type, or null for types that have no window (0, 4..7, 16).
const AutoTypeInfo* FindAutoTypeInfo(AutoTestType type);

// The result window of an automatic type as the opener uses it.
class AutoResultView : public ResultWindow {
 public:
  virtual void ShowResultPage() = 0;
  virtual void SetHeaderEdit(int editNumber, const char* text) = 0;
};

// What one type's opener adds to the shared pattern.
struct AutoOpener {
  // Creates the window of the slot; null when it cannot be created.
  AutoResultView* (*Create)(AutoResultSlot& slot);
  HeaderEditSet Headers;
  // Before the page is shown (UK: the first page with data; Tova: its access
  // level). May be null.
  void (*Prepare)(AutoResultSlot& slot, AutoResultView& view);
  // After the header edits (quick test: its value edits); when set, the page
  // is shown after it instead of before the header edits.
  void (*FillValueEdits)(AutoResultSlot& slot, AutoResultView& view);
};

// Opens the window of the active automatic slot: creates it into the slot,
// marks the pool open, prepares and shows the page, fills the header edits
// and clears the modified flag. When the window cannot be created it reports
// error 24 and frees the slot, so no slot without a window stays behind.
// Returns true when the window is open.
bool OpenAutoResultWindow(const AutoOpener& opener);

}  // namespace transfer
