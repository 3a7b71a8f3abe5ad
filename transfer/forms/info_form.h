// The information window of the Debug menu: the identity and options kept
// in the current result beside those of the instrument last identified.
#pragma once

#include "gui/gui.h"

namespace transfer {

class TInfoForm : public gui::Form {
 public:
  TInfoForm();
  gui::Label Label1{this}, Label2{this}, Label3{this}, Label4{this}, Label5{this}, Label6{this}, Label7{this},
      Label8{this}, Label9{this};
  gui::Edit Edit1{this}, Edit2{this}, Edit3{this}, Edit4{this}, Edit5{this}, Edit6{this};
  gui::Button CloseButton{this};

 private:
  void FormShow();
  void ShowResultInstrumentInfo();
  void ShowConnectedInstrumentInfo();
};

}  // namespace transfer
