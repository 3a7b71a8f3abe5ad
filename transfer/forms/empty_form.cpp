/*
 * Raises and lowers one shared window whose bounds are taken anew from the main window at each
 * show, so MainForm and EmptyForm must exist first.
 */
#include "transfer/forms/empty_form.h"

#include "transfer/forms/main_form.h"
#include "transfer/forms/startup_forms.h"

namespace transfer {

TEmptyForm::TEmptyForm() {
  SetBorderStyle(gui::BorderStyle::None);
  SetBorderIcons(false, false, false);
  OnShow = [this](gui::Component*) { FormShow(); };
}

void TEmptyForm::FormShow() {
  // Covers the client area below the tool bar, above the status bar.
  const TMainForm& main = *MainForm;
  SetBounds(main.Left(), main.Top() + 75, main.ClientWidth(),
            main.ClientHeight() - main.StatusBar.Height() - main.ToolBar.Height());
}

void ShowCurtain(int stayOnTop) {
  if (stayOnTop == 1) EmptyForm->SetFormStyle(gui::FormStyle::StayOnTop);
  EmptyForm->Show();
}

// Goes back to the normal style, so that a later ShowCurtain(0) does not inherit stay-on-top.
void HideCurtain() {
  EmptyForm->Hide();
  EmptyForm->SetFormStyle(gui::FormStyle::Normal);
}

}  // namespace transfer
