// The standard-system chooser "System parameter editor": the family, its
// variant, options, rates and gauge in radio groups, the band plan of the
// choice beside them, and "Modify", which opens the editor on the
// template of the choice.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "pareditor/pages/page_selection.h"

namespace pareditor {

class TParEdit1Form : public gui::Form {
 public:
  TParEdit1Form();

  gui::RadioGroup DTAGRadioGroup{this};
  gui::RadioGroup RadioGroup1{this};
  gui::RadioGroup UKRadioGroup{this};
  gui::GroupBox GroupBox1{this};
  gui::RadioGroup RadioGroup2{&GroupBox1};
  gui::RadioGroup RadioGroup3{&GroupBox1};
  gui::RadioGroup RadioGroup4{&GroupBox1};
  gui::GroupBox GroupBox2{this};
  gui::RadioGroup RadioGroup5{&GroupBox2};
  gui::RadioGroup RadioGroup6{&GroupBox2};
  // The band-plan pictures.
  gui::Image Image1{this}, Image2{this}, Image3{this}, Image4{this};
  gui::Image Image7{this}, Image8{this}, Image9{this}, Image10{this}, Image11{this};
  gui::Image Image12{this};
  gui::StaticText StaticText1{this};
  gui::StaticText StaticText2{this};
  gui::Button ModifyButton{this};
  gui::Button CloseButton{this};

  int32_t SavedIndex1 = 0, SavedIndex2 = 0, SavedIndex3 = 0, SavedIndex4 = 0, SavedIndex5 = 0, SavedIndex6 = 0;
  int32_t PictureBase = 0;

  // The picture of band-plan number n (1 to 4, 7 to 11); nullptr for others.
  gui::Image* BandPicture(int32_t n);
  void ApplyChooserCaptions();
  // The selections handed to the editor's page choice.
  ChooserSelection Choice() const;
  // The entry of a loaded set (see Editor.SelectChooserEntry).
  void SelectSetTypeEntry(int32_t setTypeItem);

 private:
  void FormShow();
  void BuildStandardGroups();
  void BuildRateGroups();
  void ShowBandPlan();
  void RadioGroup1Click();
  void DTAGRadioGroupClick();
  void UKRadioGroupClick();
  void RadioGroup2Click();
  void RadioGroup3Click();
  void RadioGroup4Click();
  void RadioGroup5Click();
  void RadioGroup6Click();
  void ModifyButtonClick();
  void SaveOptionIndexes();
};

extern TParEdit1Form* ParEdit1Form;

// Creates the chooser and connects the main window's road to it.
void CreateChooser();
void DestroyChooser();

}  // namespace pareditor
