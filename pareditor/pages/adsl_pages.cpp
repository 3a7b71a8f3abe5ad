/*
 * Binds the ADSL page logic to the edits of ParEdit2Form. ConnectAdslPages registers the family
 * operations and hangs the change and exit handlers on the edits; each operation then collects the
 * window's edits into an AdslPage and passes it to the templates that show, check, read or arrange
 * it. Typing a tone marks the frequency beside it as stale, and leaving the tone works it out
 * again. The other edits are checked on leaving, unless they are empty or the focus goes to the
 * Close button.
 */
#include "pareditor/pages/adsl_pages.h"

#include "pareditor/pages/adsl_page.h"
#include "pareditor/pages/page_families.h"
#include "pareditor/pages/par_edit2_form.h"

namespace pareditor {

namespace {

using Form = TParEdit2Form;

// The window's line of each pair of system values, Down and Up.
constexpr Form::AdslRow kLineOf[kAdslFields / 2] = {Form::kToneMinRow,      Form::kToneMaxRow,
                                                    Form::kTonesLevelRow,   Form::kAdslBitrateRow,
                                                    Form::kAdslNoiseMarginRow, Form::kMaxBitloadRow,
                                                    Form::kAdslCodingGainRow};
// Indexed by tone / 2, so the minimum tones come first, as in kLineOf.
constexpr Form::AdslRow kFrequencyLineOf[kAdslToneFields / 2] = {Form::kToneMinFreqRow, Form::kToneMaxFreqRow};

// Even fields are Down and odd ones Up, and each pair shares a line: kToneLevelUp is 5, so it is
// the Up column at kLineOf[2], the tone level line.
gui::Edit& SystemEdit(int field) {
  Form& f = *ParEdit2Form;
  const auto& column = field % 2 == 0 ? f.AdslDown : f.AdslUp;
  return *column[kLineOf[field / 2]];
}

gui::Edit& ToneFrequencyEdit(int tone) {
  Form& f = *ParEdit2Form;
  const auto& column = tone % 2 == 0 ? f.AdslDown : f.AdslUp;
  return *column[kFrequencyLineOf[tone / 2]];
}

// Built anew for each operation, because toneLevelHidden is a snapshot of the row's state at this
// moment; a kept page would go stale once ShowSystem shows or hides the row. The page only points
// to the edits, the form keeps them.
AdslPage<gui::Edit> WindowPage() {
  Form& f = *ParEdit2Form;
  AdslPage<gui::Edit> page{};
  for (int i = 0; i < kAdslFields; ++i) page.system[i] = &SystemEdit(i);
  for (int i = 0; i < kAdslToneFields; ++i) page.systemFreq[i] = &ToneFrequencyEdit(i);
  page.name = &f.Edit300;
  page.toneLevelHidden = !f.TonesLevelRowShown();
  // The last cable row has no tone edit, so the tones run over kFrequencyCells while the other
  // columns run over kDslRows.
  for (size_t r = 0; r < kFrequencyCells; ++r) {
    page.cable.freq[r] = f.AdslTone[r].get();
    page.cableFreq[r] = f.AdslToneFreq[r].get();
  }
  for (size_t r = 0; r < kDslRows; ++r) {
    for (int c = 0; c < Form::kCableColumns; ++c) page.cable.cells[r][c] = f.AdslCableCells[r][c].get();
  }
  page.cable.loopRes = &f.LoopResEdit;
  page.cable.insRes = &f.InsResEdit;
  return page;
}

// A null next is not the Close button, so the checks then run as usual.
bool TowardsClose(gui::Control* next) { return next == &ParEdit2Form->CloseButton; }

// The tone number and its companion, with the tone kind; false when the
// edit is no tone number.
struct ToneOf {
  // Null means the sender is no tone number; callers test this before they use kind.
  gui::Edit* companion = nullptr;
  int kind = kCableTone;
};
// Finds the edit by its address, first among the system tones and then among the cable tones.
ToneOf FindTone(gui::Component* sender) {
  for (int i = 0; i < kAdslToneFields; ++i) {
    if (sender == &SystemEdit(i)) return {&ToneFrequencyEdit(i), kSystemTone};
  }
  const Form& f = *ParEdit2Form;
  for (size_t r = 0; r < kFrequencyCells; ++r) {
    if (sender == f.AdslTone[r].get()) return {f.AdslToneFreq[r].get(), kCableTone};
  }
  return {};
}

// Typing a tone number makes its frequency stale until it is left.
void EditChange(gui::Component* sender) {
  const ToneOf tone = FindTone(sender);
  if (tone.companion) MarkToneCompanion(*tone.companion, tone.kind);
  ParEdit2Form->ParChange(sender);
}

// Unlike the other exit handlers, this one does not return early towards Close: a tone in range
// still gets its frequency, only the error report is left out. The cast holds because FindTone
// gives a companion only for a sender that is one of the tone edits.
void AdslnEditExit(gui::Component* sender, gui::Control* next) {
  const ToneOf tone = FindTone(sender);
  if (!tone.companion) return;
  UpdateToneCompanion(*static_cast<gui::Edit*>(sender), *tone.companion, tone.kind, TowardsClose(next));
}

// One line of system values: its Down and Up edits. An empty value is
// judged only when the set is saved.
void SystemLineExit(int line, gui::Component* sender, gui::Control* next) {
  if (TowardsClose(next)) return;
  for (int field : {2 * line, 2 * line + 1}) {
    gui::Edit& edit = SystemEdit(field);
    if (sender != &edit) continue;
    if (!edit.Text().empty()) CheckAdslField(static_cast<AdslField>(field), edit);
    return;
  }
}

// The field also serves as the column index into each row of AdslCableCells, so the columns of the
// form must stand in the order of DslCableField.
void CableColumnExit(DslCableField field, gui::Component* sender, gui::Control* next) {
  if (TowardsClose(next)) return;
  for (auto& row : ParEdit2Form->AdslCableCells) {
    gui::Edit& cell = *row[field];
    if (sender != &cell) continue;
    if (!cell.Text().empty()) CheckCableEdit(kAdslMember, field, cell);
    return;
  }
}

void AdslTonesLevelExit(gui::Component* s, gui::Control* next) { SystemLineExit(kToneLevelDown / 2, s, next); }
void AdslBitratesExit(gui::Component* s, gui::Control* next) { SystemLineExit(kBitrateDown / 2, s, next); }
void AdslNoiseMarginExit(gui::Component* s, gui::Control* next) { SystemLineExit(kNoiseMarginDown / 2, s, next); }
void AdslMaxBitloadExit(gui::Component* s, gui::Control* next) { SystemLineExit(kBitloadDown / 2, s, next); }
void AdslCodingGainExit(gui::Component* s, gui::Control* next) { SystemLineExit(kCodingGainDown / 2, s, next); }
void AdslLossMaxExit(gui::Component* s, gui::Control* next) { CableColumnExit(kLossField, s, next); }
void AdslImpMinExit(gui::Component* s, gui::Control* next) { CableColumnExit(kImpMinField, s, next); }
void AdslImpMaxExit(gui::Component* s, gui::Control* next) { CableColumnExit(kImpMaxField, s, next); }
void AdslBalanceMinExit(gui::Component* s, gui::Control* next) { CableColumnExit(kBalanceField, s, next); }
void AdslRetLossMinExit(gui::Component* s, gui::Control* next) { CableColumnExit(kReturnLossField, s, next); }

}  // namespace

// An empty block leaves the tone level row as it was and sets RadioGroup3 back to its first item.
// Otherwise the row follows the line standard, and ValidateSystem later reads that state through
// WindowPage.
void AdslPageOps::ShowSystem() {
  const AdslShown shown = ShowAdslSystem(WindowPage());
  if (shown == AdslShown::kEmpty) {
    ParEdit2Form->RadioGroup3.SetItemIndex(0);
  } else {
    ParEdit2Form->ShowTonesLevelRow(shown == AdslShown::kToneLevelShown);
  }
}

void AdslPageOps::FillCable(int newData) { FillAdslCable(WindowPage(), newData); }

void AdslPageOps::ShowHints() {
  ShowAdslHints(WindowPage(), [](gui::Edit* edit, const std::string& range, const std::string& widest) {
    ParEdit2Form->SetRangeHint(edit, range, widest);
  });
}

// The window is off the screen while a check runs, so its message stands
// alone; it comes back passed or not.
int AdslPageOps::ValidateSystem() {
  Form::HiddenForCheck hidden(*ParEdit2Form);
  return ValidateAdslSystem(WindowPage());
}

int AdslPageOps::ValidateCable() {
  Form::HiddenForCheck hidden(*ParEdit2Form);
  return ValidateAdslCable(WindowPage());
}

// Call this after ValidateSystem has returned 1: the edits are converted without another check,
// and the values are packed into the block at once.
void AdslPageOps::ReadSystem() { ReadAdslSystem(WindowPage()); }
void AdslPageOps::ReadCable() { ReadAdslCable(WindowPage()); }

// An invalid table stays as it is.
void AdslPageOps::Arrange() {
  if (ValidateCable() == 1) ArrangeAdslChecked(WindowPage());
}

// ParEdit2Form and its edits must exist before this call, since the handlers are stored in them.
void ConnectAdslPages() {
  // The members are filled by position, so this order has to match ParamSetFamily; several share a
  // signature, and swapping those would still compile.
  Families[static_cast<int>(FamilyId::Adsl)] =
      ParamSetFamily{AdslPageOps::ShowSystem,    AdslPageOps::FillCable,  AdslPageOps::ShowHints,
                     AdslPageOps::ValidateSystem, AdslPageOps::ValidateCable, AdslPageOps::ReadSystem,
                     AdslPageOps::ReadCable,     AdslPageOps::Arrange,    AdslCapabilityValues};
  Form& f = *ParEdit2Form;
  for (int i = 0; i < kAdslToneFields; ++i) {
    SystemEdit(i).OnChange = EditChange;
    SystemEdit(i).OnExit = AdslnEditExit;
  }
  const gui::ExitEvent lines[] = {AdslTonesLevelExit, AdslBitratesExit, AdslNoiseMarginExit, AdslMaxBitloadExit,
                                  AdslCodingGainExit};
  // Fields 4 and 5 take entry 0 and fields 12 and 13 entry 4, so lines[] must keep the order of
  // the lines in AdslField.
  for (int field = kToneLevelDown; field < kAdslFields; ++field) {
    SystemEdit(field).OnExit = lines[field / 2 - kToneLevelDown / 2];
  }
  for (auto& tone : f.AdslTone) {
    tone->OnChange = EditChange;
    tone->OnExit = AdslnEditExit;
  }
  // Handler c must pass the DslCableField of value c. With another one, CableColumnExit would not
  // find its sender and the cell would go unchecked.
  const gui::ExitEvent columns[Form::kCableColumns] = {AdslLossMaxExit, AdslImpMinExit, AdslImpMaxExit,
                                                       AdslBalanceMinExit, AdslRetLossMinExit};
  for (auto& row : f.AdslCableCells) {
    for (int c = 0; c < Form::kCableColumns; ++c) row[c]->OnExit = columns[c];
  }
}

}  // namespace pareditor
