#include "pareditor/pages/uk_pages.h"

#include <string>

#include "pareditor/pages/page_families.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/pages/uk_page.h"

namespace pareditor {

namespace {

static_assert(kUkPageRows[0] + kUkPageRows[1] == kUkShownRows);

UkPage<gui::Edit> WindowPage() {
  TParEdit2Form& f = *ParEdit2Form;
  UkPage<gui::Edit> page{};
  page.rWireMax = &f.RWireMax->Edit;
  page.rLoadingCoil = &f.RLoadingCoil->Edit;
  size_t row = 0;
  for (auto& tablePage : f.UkRows) {
    for (UkRow& cells : tablePage) {
      for (size_t c = 0; c < kUkColumns; ++c) page.rows[row][c] = cells[c].get();
      ++row;
    }
  }
  page.noiseLevel = &f.NoiseLevelEdit;
  return page;
}

void ShowSystem() { ShowUkSystem(WindowPage()); }
void FillCable(int newData) { FillUkCable(WindowPage(), newData); }
void ShowHints() {
  ShowUkHints(WindowPage(), [](gui::Edit* edit, const std::string& range) { ParEdit2Form->SetRangeHint(edit, range); });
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
