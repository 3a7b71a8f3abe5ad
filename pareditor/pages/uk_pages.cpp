#include "pareditor/pages/uk_pages.h"

#include <string>

#include "pareditor/pages/page_families.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/pages/uk_page.h"

namespace pareditor {

namespace {

static_assert(kUkPageRows[0] + kUkPageRows[1] == kUkShownRows);

// An edit of the window's UK page. Taking the focus first shows the table
// page the edit stands on: a refused cell of the hidden page is where the
// user's keys land when the window is back.
struct WindowEdit {
  const std::string& Text() const { return edit->Text(); }
  void SetText(const std::string& text) { edit->SetText(text); }
  void SetFocus() {
    if (tablePage == 0) ParEdit2Form->PrevButtonClick(nullptr);
    if (tablePage == 1) ParEdit2Form->NextButtonClick(nullptr);
    edit->SetFocus();
  }

  gui::Edit* edit = nullptr;
  int tablePage = -1;  // -1: outside the table
};

UkPage<WindowEdit> WindowPage() {
  TParEdit2Form& f = *ParEdit2Form;
  static WindowEdit rWireMax, rLoadingCoil, noiseLevel;
  static WindowEdit cells[kUkShownRows][kUkColumns];
  rWireMax = {&f.RWireMax->Edit};
  rLoadingCoil = {&f.RLoadingCoil->Edit};
  noiseLevel = {&f.NoiseLevelEdit};
  UkPage<WindowEdit> page{&rWireMax, &rLoadingCoil, {}, &noiseLevel};
  size_t row = 0;
  for (int tablePage = 0; tablePage < 2; ++tablePage) {
    for (UkRow& edits : f.UkRows[tablePage]) {
      for (size_t c = 0; c < kUkColumns; ++c) {
        cells[row][c] = {edits[c].get(), tablePage};
        page.rows[row][c] = &cells[row][c];
      }
      ++row;
    }
  }
  return page;
}

void ShowSystem() { ShowUkSystem(WindowPage()); }
void FillCable(int newData) { FillUkCable(WindowPage(), newData); }
void ShowHints() {
  ShowUkHints(WindowPage(),
              [](WindowEdit* edit, const std::string& range, const std::string& widest) {
                ParEdit2Form->SetRangeHint(edit->edit, range, widest);
              });
}

// The window is off the screen while a check runs, so its message stands
// alone; it comes back passed or not.
int ValidateSystem() {
  TParEdit2Form::HiddenForCheck hidden(*ParEdit2Form);
  return ValidateUkSystem(WindowPage());
}
int ValidateCable() {
  TParEdit2Form::HiddenForCheck hidden(*ParEdit2Form);
  return ValidateUkCable(WindowPage());
}
void ReadSystem() { ReadUkSystem(WindowPage()); }
void ReadCable() { ReadUkCable(WindowPage()); }
// A table that is not storable stays as it is.
void Arrange() {
  if (ValidateCable() == 1) ArrangeUkChecked(WindowPage());
}

}  // namespace

void ConnectUkPage() {
  Families[static_cast<int>(FamilyId::Uk)] =
      ParamSetFamily{ShowSystem, FillCable, ShowHints, ValidateSystem, ValidateCable, ReadSystem, ReadCable, Arrange,
                     nullptr};
}

}  // namespace pareditor
