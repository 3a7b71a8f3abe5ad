// The three dialogs of a transfer: TDirTypeForm chooses which directory of
// the instrument a get reads, TDirForm lists one directory and starts a get,
// a put, a delete, a delete of all entries or the saving of entries to disc,
// and TTrallForm asks how a save of all entries names its files. All three
// live from start-up to exit, are shown modally, put their texts into the
// current language when shown and sit centred over the main window, 20
// pixels below its centre.
#pragma once

#include "gui/gui.h"

namespace transfer {

class TDirTypeForm : public gui::Form {
 public:
  TDirTypeForm();
  // The five families, the one of CurrentRecord selected.
  void FillResultTypeChoices();
  // The chosen item into CurrentRecord's family byte.
  void TakeResultTypeChoice();

  gui::RadioGroup RadioGroup{this};
  gui::Button OkButton{this};
  gui::Button CancelButton{this};

 private:
  void FormShow();
};

class TTrallForm : public gui::Form {
 public:
  TTrallForm();
  void SetFormA();
  void ShowTransferAllNaming();
  void TakeTransferAllNaming();

  gui::GroupBox TransferAllGroupBox{this};
  gui::RadioButton RadioButton1{&TransferAllGroupBox};
  gui::RadioButton RadioButton2{&TransferAllGroupBox};
  gui::Label Label1{&TransferAllGroupBox};
  gui::Label Label2{&TransferAllGroupBox};
  gui::Button OkButton{this};

 private:
  void FormShow();
  void RadioButtonClick(gui::RadioButton* clicked);
};

class TDirForm : public gui::Form {
 public:
  TDirForm();
  // Columns and rows for the directory just read, the list's size and the
  // buttons' texts; called before the window is shown.
  void SetFormA();

  gui::ListView ListView{this};
  gui::Button LoadSaveButton{this};
  gui::Button TransferButton{this};
  gui::Button TransferAllButton{this};
  gui::Button DelButton{this};
  gui::Button DelAllButton{this};
  gui::Button CancelButton{this};

 private:
  void FormShow();
  void ListViewSelectItem();
  void LoadSaveButtonClick();
  void DelButtonClick();
  void DelAllButtonClick();
  void TransferButtonClick();
  void TransferAllButtonClick();
  void AddRow(int row);
  void SetButtonTexts();
  void PlaceButtons();
};

extern TDirTypeForm* DirTypeForm;
extern TDirForm* DirForm;
extern TTrallForm* TrallForm;

// The forms are made and freed with the program's other forms; the
// protocol's directory window and the result-type dialog of a get run on
// them once they exist.
void CreateDirectoryForms();
void DestroyDirectoryForms();

// The directory window for the directory just read: filled and run
// modally; its modal result.
int RunDirectoryWindow();
// The result-type dialog of a get, shown modally; its modal result.
int ShowResultTypeDialog();

}  // namespace transfer
