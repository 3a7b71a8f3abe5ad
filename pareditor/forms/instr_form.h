// The list of the instrument's sets of one type (load or save mode) and
// the small dialog in which the type of a get is chosen.
#pragma once

#include <cstdint>

#include "gui/gui.h"

namespace pareditor {

class TInstrForm : public gui::Form {
 public:
  TInstrForm();

  // Fills the list for SetType and TransferMode; false only in load mode
  // when no set is listed.
  bool ShowSlotList();

  gui::ListView ListView{this};
  gui::Button LoadSaveButton{this};
  gui::Button CloseButton{this};
  gui::Button DelButton{this};
  gui::Button DelAllButton{this};

  int32_t SelectionValid = 0;
  int32_t ListedSetCount = 0;

 private:
  void FormShow();
  void ListViewSelectItem(gui::ListItem* item, bool selected);
  void ListViewDblClick();
  void LoadSaveButtonClick();
  void DelButtonClick();
  void DelAllButtonClick();
};

class TDirTypeForm : public gui::Form {
 public:
  TDirTypeForm();

  gui::RadioGroup DirRadioGroup{this};
  gui::Button OkButton{this};
  gui::Button CancelButton{this};

 private:
  void FormShow();
};

extern TInstrForm* InstrForm;
extern TDirTypeForm* DirTypeForm;

// Connects the list steps of the shell to these dialogs and the message box.
void ConnectSetListDialogs();

}  // namespace pareditor
