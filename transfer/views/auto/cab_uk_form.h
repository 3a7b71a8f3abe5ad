// TCabUkForm: the modal view of a UK result's limit table, two pages of
// twelve lines (the frequency, the loss maximum, the impedance minimum and
// maximum, the return-loss and the balance minimum of a row), beside them
// the conductor-resistance maximum and, for the system code that shows it,
// the noise-level maximum. It fills itself from the current UK slot.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "gui/gui.h"

namespace transfer {

class TCabUkForm : public gui::Form {
 public:
  TCabUkForm();

  // Each time the view becomes visible: captions, the width of the page and
  // the place on the main window.
  void FormShow();
  void PrevButtonClick();
  void NextButtonClick();

  // Captions, visibility and buttons of CablePage, then its lines.
  void ShowCablePage();
  void FillCablePage();

  // EditN and StaticTextN of the design; null where it has none.
  gui::Edit* Edit(int number) const;
  gui::StaticText* StaticText(int number) const;

  uint8_t CablePage = 1;

  gui::GroupBox GroupBox1{this};
  gui::GroupBox GroupBox2{this};
  gui::GroupBox GroupBox3{this};
  gui::Button PrevButton{this};
  gui::Button CloseButton{this};
  gui::Button NextButton{this};

 private:
  std::map<int, std::unique_ptr<gui::Panel>> panels_;
  std::map<int, std::unique_ptr<gui::Edit>> edits_;
  std::map<int, std::unique_ptr<gui::StaticText>> labels_;
};

// Created once by InitUkViews; null before.
extern TCabUkForm* CabUkForm;

}  // namespace transfer
