// The editor's commands: the two saves, the arrangement, the close with
// its question about unsaved changes, the marking of changes, the return
// after a failed save to the instrument and the UK table's page buttons.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/byte_order.h"
#include "pareditor/pages/page_families.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/param_set_file.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/slot_list.h"

namespace pareditor {

namespace {

const char kUserDefinedText[] = "USER DEFINED SYSTEMS";

}  // namespace

void TParEdit2Form::ConnectCommands() {
  SaveToInstrButton.OnClick = [this](gui::Component* s) { SaveToInstrButtonClick(s); };
  SaveToDiscButton.OnClick = [this](gui::Component* s) { SaveToDiscButtonClick(s); };
  ArrangeButton.OnClick = [this](gui::Component* s) { ArrangeButtonClick(s); };
  CloseButton.OnClick = [this](gui::Component* s) { CloseButtonClick(s); };
  CloseButton.SetCancel(true);
  for (gui::Button* b : {&PrevButton1, &PrevButton2}) b->OnClick = [this](gui::Component* s) { PrevButtonClick(s); };
  for (gui::Button* b : {&NextButton1, &NextButton2}) b->OnClick = [this](gui::Component* s) { NextButtonClick(s); };
  OnClose = [this](gui::Component* s, gui::CloseAction& action) { FormClose(s, action); };
  // However the editor leaves the screen, the main window's commands come
  // back, the close box of an editor opened directly included.
  OnHide = [](gui::Component*) { EnableMainCommands(); };

  // Every value edit marks a change; the frequencies of the DSL and voice
  // table do not.
  auto change = [this](gui::Component* s) { ParChange(s); };
  for (auto& row : SysRows) row->Edit.OnChange = change;
  for (int i = 0; i < kAdslRows; ++i) {
    AdslDown[i]->OnChange = change;
    AdslUp[i]->OnChange = change;
  }
  for (size_t r = 0; r < kCableRows; ++r) {
    for (auto& cell : CableCells[r]) cell->OnChange = change;
    for (auto& cell : CrosstalkCells[r]) cell->OnChange = change;
    for (auto& cell : AdslCableCells[r]) cell->OnChange = change;
  }
  for (gui::Edit* e : {&LoopResEdit, &InsResEdit, &RWireMax->Edit, &RLoadingCoil->Edit, &NoiseLevelEdit, &Edit300}) {
    e->OnChange = change;
  }
  for (auto& page : UkRows) {
    for (UkRow& row : page) {
      for (auto& cell : row) cell->OnChange = change;
    }
  }
  for (gui::RadioGroup* g : {&RadioGroup1, &RadioGroup3, &LineImpedanceRadioGroup, &FilterRadioGroup}) {
    g->OnClick = change;
  }
}

void TParEdit2Form::ReadBackPage(int32_t pageKind) {
  ArrangeButtonClick(nullptr);
  ReadFamilyPage(pageKind);
  const std::string& name = Edit300.Text();
  const size_t n = std::min(name.size(), kSystemNameSize);
  std::memset(WorkingSetName, 0, kSystemNameSize);
  std::memcpy(WorkingSetName, name.data(), n);
  std::memset(WorkingSetText, 0, kSecondTextSize);
  std::memcpy(WorkingSetText, kUserDefinedText, sizeof kUserDefinedText);
}

void TParEdit2Form::SaveToInstrButtonClick(gui::Component*) {
  const int32_t modified = EditorModified;
  AskBeforeDiscard = 0;
  ClosedByButton = 1;
  if (ValidatePage(PageKind) != 1) {
    SetModalResult(gui::mrNone);
  } else {
    ReadBackPage(PageKind);
    SetType = SetTypeOfPage(PageKind, SetType);
    SetModalResult(gui::mrOk);
  }
  // The cells the arrangement rewrote are no change of the user's.
  EditorModified = modified;
}

void TParEdit2Form::SaveToDiscButtonClick(gui::Component*) {
  AskBeforeDiscard = 0;
  if (ValidatePage(PageKind) != 1) return;
  ClosedByButton = 1;
  ReadBackPage(PageKind);
  SetType = SetTypeOfPage(PageKind, SetType);
  common::WriteU16BE(SetRecordBuffer + record_offset::kCommand, kParamSlotWrite);
  common::WriteU16BE(SetRecordBuffer + record_offset::kSlot, 0);
  ComposeWorkingRecord(SetType);
  Hide();
  // The save dialog proposes a name made from the set's.
  DefaultName[0] = '\0';
  if (Shell.SaveSetToDisc) Shell.SaveSetToDisc();
  Show();
}

void TParEdit2Form::ArrangeButtonClick(gui::Component*) {
  ArrangeFamilyPage(PageKind);
  CheckValue();
}

void TParEdit2Form::CloseButtonClick(gui::Component*) {
  AutoMode = 0;
  ClosedByButton = 1;
  AskBeforeDiscard = 1;
  SetModalResult(QueryUnsavedData() == 1 ? gui::mrNone : gui::mrCancel);
}

int32_t TParEdit2Form::QueryUnsavedData() {
  if (AskBeforeDiscard == 0 || EditorModified != 1) return 0;
  if (!Shell.AskDiscardChanges || Shell.AskDiscardChanges()) return 0;
  return 1;
}

void TParEdit2Form::FormClose(gui::Component*, gui::CloseAction& action) {
  if (ClosedByButton == 1) {
    EnableMainCommands();
    return;
  }
  if (QueryUnsavedData() == 1) action = gui::CloseAction::None;
}

void TParEdit2Form::ParChange(gui::Component*) {
  if (Visible()) EditorModified = 1;
}

void TParEdit2Form::ReturnToEditor() {
  if (TransferMode == kTransferSave && !Visible()) {
    AutoMode = 1;
    if (Pump.ParametereditorClick) Pump.ParametereditorClick();
  }
  if (Shell.ShowMainButtons) Shell.ShowMainButtons();
}

void TParEdit2Form::PrevButtonClick(gui::Component*) {
  UkCableParGroupBox1.Show();
  UkCableParGroupBox2.Hide();
}

void TParEdit2Form::NextButtonClick(gui::Component*) {
  UkCableParGroupBox1.Hide();
  UkCableParGroupBox2.Show();
}

}  // namespace pareditor
