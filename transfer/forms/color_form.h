// The colour dialog: the sixteen graph colours, each shown as the colour
// of its label, and the graphs' line mode.
#pragma once

#include "gui/gui.h"

namespace transfer {

class TColorForm : public gui::Form {
 public:
  TColorForm();
  // Texts, the label colours and the line mode from the settings.
  void Prepare();
  // The colour of a setting's label (GraphColorIndex).
  gui::Color LabelColor(size_t colorIndex) const;

  gui::Button OkButton{this};
  gui::Button CancelButton{this};
  gui::Button DefaultButton{this};
  gui::GroupBox GroupBox1{this};
  gui::GroupBox GroupBox2{this};
  gui::GroupBox GroupBox3{this};
  gui::GroupBox GroupBox4{this};
  gui::Label Label1{&GroupBox1};
  gui::Label Label2{&GroupBox1};
  gui::Label Label3{&GroupBox1};
  gui::Label Label4{&GroupBox1};
  gui::Label Label5{&GroupBox1};
  gui::Label Label6{&GroupBox1};
  gui::Label Label7{&GroupBox2};
  gui::Label Label8{&GroupBox2};
  gui::Label Label9{&GroupBox2};
  gui::Label Label10{&GroupBox3};
  gui::Label Label11{&GroupBox3};
  gui::Label Label12{&GroupBox3};
  gui::Label Label13{&GroupBox3};
  gui::Label Label14{&GroupBox3};
  gui::Label Label15{&GroupBox3};
  gui::Label Label16{&GroupBox3};
  gui::RadioGroup RadioGroup1{&GroupBox4};
  gui::ColorDialog ColorDialog;
  // Label1..Label16 in the order of the dialog.
  gui::Label* Labels[16];

 private:
  void LabelClick(int label);
  void DefaultButtonClick();
  void OkButtonClick();
};

// The "Setup colors and mode" command's dialog.
void RunColorDialog();

}  // namespace transfer
