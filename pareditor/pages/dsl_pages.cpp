/*
 * Binds the page templates, which work on any set of edits, to the edits of the editor window.
 * ConnectDslPages puts one table of operations per member into Families and hangs the exit
 * handlers on the edits. An operation called through such a table collects the window's edits with
 * WindowPage and hands them, with its member's description, to the template of the same purpose.
 * The system and cable exit handlers serve several pages at once, so they look up the member from
 * PageKind at each call and check nothing when there is none.
 */
#include "pareditor/pages/dsl_pages.h"

#include <cstdio>

#include "pareditor/pages/dsl_page.h"
#include "pareditor/pages/page_families.h"
#include "pareditor/pages/par_edit2_form.h"

namespace pareditor {

namespace {

// Holds pointers only, so building it anew for each operation is cheap and the edits stay the
// window's. The index c goes unchanged from CableCells into cells, so the window's columns must
// stand in DslCableField order.
DslPage<gui::Edit> WindowPage() {
  TParEdit2Form& f = *ParEdit2Form;
  DslPage<gui::Edit> page{};
  for (int i = 0; i < kDslSystemFields; ++i) page.system[i] = &f.SysRows[i]->Edit;
  for (size_t r = 0; r < kFrequencyCells; ++r) page.freq[r] = f.CableFreq[r].get();
  for (size_t r = 0; r < kDslRows; ++r) {
    for (int c = 0; c < TParEdit2Form::kCableColumns; ++c) page.cells[r][c] = f.CableCells[r][c].get();
    // Filled for members without crosstalk too: the templates stop at kNextField or test
    // m.crosstalk before they touch these two.
    page.cells[r][kNextField] = f.CrosstalkCells[r][0].get();
    page.cells[r][kFextField] = f.CrosstalkCells[r][1].get();
  }
  page.loopRes = &f.LoopResEdit;
  page.insRes = &f.InsResEdit;
  return page;
}

// The member of the page shown; null on the other pages.
const DslMember* ShownMember() { return DslMemberOfPage(ParEdit2Form->PageKind); }

// Leaving an edit towards "Close" never checks it, so the user can
// always close.
bool TowardsClose(gui::Control* next) { return next == &ParEdit2Form->CloseButton; }

// An empty edit is left alone here, so the user can pass through a page not yet filled in.
// CheckValue follows only when the upper frequency is left and has passed its own range.
void SystemExit(DslSystemField field, gui::Control* next) {
  if (TowardsClose(next)) return;
  gui::Edit& edit = ParEdit2Form->SysRows[field]->Edit;
  const DslMember* m = ShownMember();
  if (edit.Text().empty() || !m) return;
  if (CheckSystemEdit(*m, field, edit) && field == kFreqMaxField) ParEdit2Form->CheckValue();
}

void CableExit(DslCableField field, gui::Component* sender, gui::Control* next) {
  if (TowardsClose(next)) return;
  auto* cell = static_cast<gui::Edit*>(sender);
  // Recorded before the test for an empty cell, so CurrentEdit follows the user through blank
  // cells as well.
  ParEdit2Form->CurrentEdit = cell;
  const DslMember* m = ShownMember();
  if (cell->Text().empty() || !m) return;
  CheckCableEdit(*m, field, *cell);
}

// The unseen resistance edits take the same pairs on every page, the
// ADSL pages' too.
void ResistanceExit(gui::Edit& edit, bool loop, gui::Control* next) {
  if (TowardsClose(next) || edit.Text().empty()) return;
  const DslMember& m = kDsl1Member;
  if (loop) {
    CheckOptionalFloatEdit(edit, LoopResLimit(m, false), LoopResLimit(m, true));
  } else {
    CheckOptionalFloatEdit(edit, InsulationLimit(m, false), InsulationLimit(m, true));
  }
}

void FreqMinExit(gui::Component*, gui::Control* next) { SystemExit(kFreqMinField, next); }
void FreqMaxExit(gui::Component*, gui::Control* next) { SystemExit(kFreqMaxField, next); }
void SystemLevelExit(gui::Component*, gui::Control* next) { SystemExit(kSystemLevelField, next); }
void NoiseMarginExit(gui::Component*, gui::Control* next) { SystemExit(kNoiseMarginField, next); }
void CodingGainExit(gui::Component*, gui::Control* next) { SystemExit(kCodingGainField, next); }

// The voice page keeps its bit rate in tens of bit/s: what is typed is
// rounded as it is left, even towards "Close".
void BitratesExit(gui::Component*, gui::Control* next) {
  gui::Edit& edit = ParEdit2Form->SysRows[kBitrateField]->Edit;
  // Adding 5 before the whole division rounds to the nearest ten: 1234 becomes 1230 and 1235
  // becomes 1240. This must come before SystemExit, which returns early towards "Close" and
  // otherwise should check the rounded number. ReadSystem rounds the same way, so the text shown
  // and the stored value agree.
  if (ParEdit2Form->PageKind == kVoiceMember.pageKind && !edit.Text().empty()) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", (TextToUInt(edit.Text().c_str()) + 5) / 10 * 10);
    edit.SetText(text);
  }
  SystemExit(kBitrateField, next);
}

void LossMaxExit(gui::Component* s, gui::Control* next) { CableExit(kLossField, s, next); }
void ImpMinExit(gui::Component* s, gui::Control* next) { CableExit(kImpMinField, s, next); }
void ImpMaxExit(gui::Component* s, gui::Control* next) { CableExit(kImpMaxField, s, next); }
void BalanceMinExit(gui::Component* s, gui::Control* next) { CableExit(kBalanceField, s, next); }
void RetLossMinExit(gui::Component* s, gui::Control* next) { CableExit(kReturnLossField, s, next); }
void NextExit(gui::Component* s, gui::Control* next) { CableExit(kNextField, s, next); }
void FextExit(gui::Component* s, gui::Control* next) { CableExit(kFextField, s, next); }
void LoopResMaxExit(gui::Component*, gui::Control* next) { ResistanceExit(ParEdit2Form->LoopResEdit, true, next); }
void InsulMinExit(gui::Component*, gui::Control* next) { ResistanceExit(ParEdit2Form->InsResEdit, false, next); }

template <const DslMember& M>
constexpr ParamSetFamily FamilyOf() {
  using Ops = DslPageOps<M>;
  // M is a template argument, so the lambda can use it without a capture.
  return ParamSetFamily{Ops::ShowSystem,   Ops::FillCable, Ops::ShowHints, Ops::ValidateSystem,
                        Ops::ValidateCable, Ops::ReadSystem, Ops::ReadCable, Ops::Arrange,
                        [](CapabilityValues* values) { CapabilityValuesOfMember(M, values); }};
}

}  // namespace

template <const DslMember& M>
void DslPageOps<M>::ShowSystem() {
  // The qualified name is needed: inside the struct, the member ShowSystem hides the free
  // template. True means that the block held no system values, and the radio group then goes back
  // to its first item.
  if (pareditor::ShowSystem(M, WindowPage())) ParEdit2Form->RadioGroup1.SetItemIndex(0);
}

template <const DslMember& M>
void DslPageOps<M>::FillCable(int newData) {
  // With newData 1 the rows are first unpacked from the block; any other value shows them as they
  // stand. Arranging relies on 0, because the block still has the unsorted order and unpacking it
  // would undo the sort.
  pareditor::FillCable(M, WindowPage(), newData);
}

template <const DslMember& M>
void DslPageOps<M>::ShowHints() {
  pareditor::ShowHints(M, WindowPage(),
                       [](gui::Edit* edit, const std::string& range, const std::string& widest) {
                         ParEdit2Form->SetRangeHint(edit, range, widest);
                       });
}

// The window is off the screen while a check runs, so its message stands
// alone; it comes back passed or not.
template <const DslMember& M>
int DslPageOps<M>::ValidateSystem() {
  // Has to be a named local: it lives until the result has been computed, while an unnamed
  // temporary would end before the check began.
  TParEdit2Form::HiddenForCheck hidden(*ParEdit2Form);
  return pareditor::ValidateSystem(M, WindowPage());
}

template <const DslMember& M>
int DslPageOps<M>::ValidateCable() {
  TParEdit2Form::HiddenForCheck hidden(*ParEdit2Form);
  return pareditor::ValidateCable(M, WindowPage());
}

template <const DslMember& M>
void DslPageOps<M>::ReadSystem() {
  pareditor::ReadSystem(M, WindowPage());
}

template <const DslMember& M>
void DslPageOps<M>::ReadCable() {
  pareditor::ReadCable(M, WindowPage());
}

// An invalid grid stays as it is.
template <const DslMember& M>
void DslPageOps<M>::Arrange() {
  // Goes through the member ValidateCable, so the window is hidden for the check alone and not
  // while the cells are rewritten.
  if (ValidateCable() == 1) ArrangeChecked(M, WindowPage());
}

// The member bodies stand in this source file only, so the pointers in dsl_pages.h link against
// these instantiations. A further member needs its own line here.
template struct DslPageOps<kDsl1Member>;
template struct DslPageOps<kDsl2Member>;
template struct DslPageOps<kVoiceMember>;

void ConnectDslPages() {
  Families[static_cast<int>(FamilyId::Dsl1)] = FamilyOf<kDsl1Member>();
  Families[static_cast<int>(FamilyId::Dsl2)] = FamilyOf<kDsl2Member>();
  Families[static_cast<int>(FamilyId::Voice)] = FamilyOf<kVoiceMember>();
  TParEdit2Form& f = *ParEdit2Form;
  // Must follow DslSystemField. These handlers ignore the sender and find their edit by field, so
  // a swapped entry would check another edit than the one being left.
  const gui::ExitEvent system[kDslSystemFields] = {FreqMinExit, FreqMaxExit,     SystemLevelExit,
                                                   BitratesExit, NoiseMarginExit, CodingGainExit};
  for (int i = 0; i < kDslSystemFields; ++i) f.SysRows[i]->Edit.OnExit = system[i];
  // Must follow DslCableField. Here the sender is the edit checked, and a swapped entry would hold
  // it against another column's limits.
  const gui::ExitEvent cable[kDslCableFields] = {LossMaxExit,   ImpMinExit, ImpMaxExit, BalanceMinExit,
                                                 RetLossMinExit, NextExit,   FextExit};
  for (size_t r = 0; r < kDslRows; ++r) {
    for (int c = 0; c < TParEdit2Form::kCableColumns; ++c) f.CableCells[r][c]->OnExit = cable[c];
    f.CrosstalkCells[r][0]->OnExit = cable[kNextField];
    f.CrosstalkCells[r][1]->OnExit = cable[kFextField];
  }
  f.LoopResEdit.OnExit = LoopResMaxExit;
  f.InsResEdit.OnExit = InsulMinExit;
}

}  // namespace pareditor
