// The cable parameter views: modal dialogs showing the cable limit table of
// the current automatic result, twelve band rows with the eleven
// breakpoints between them. Three layouts: ADSL (breakpoint tone and
// frequency, loss, impedance min and max, return loss, balance), one pair
// (frequency only) and two pair (one pair with near-end and far-end
// crosstalk). The views only label and lay out; the fillers of each type
// write the texts into the numbered edits.
#pragma once

#include <map>
#include <memory>

#include "common/lang_text.h"
#include "gui/gui.h"

namespace transfer {

enum class CabLayout { Adsl, OnePair, Voice, TwoPair };

class TCabParamForm : public gui::Form {
 public:
  explicit TCabParamForm(CabLayout layout);

  // Caption and header labels in the current language.
  void SetCabParamLabels();
  void FormShow();

  // EditN and StaticTextN of the design; null where the layout has none.
  gui::Edit* Edit(int number) const;
  gui::StaticText* StaticText(int number) const;
  CabLayout Layout() const { return layout_; }

  gui::GroupBox GroupBox1{this};
  gui::Button CloseButton{this};

 private:
  CabLayout layout_;
  std::map<int, std::unique_ptr<gui::Panel>> panels_;
  std::map<int, std::unique_ptr<gui::Edit>> edits_;
  std::map<int, std::unique_ptr<gui::StaticText>> labels_;
  std::map<int, const common::MultiLangText*> labelTexts_;
};

class TCabAdslForm : public TCabParamForm {
 public:
  TCabAdslForm() : TCabParamForm(CabLayout::Adsl) {}
};
class TCabAdsl2Form : public TCabParamForm {
 public:
  TCabAdsl2Form() : TCabParamForm(CabLayout::Adsl) {}
};
class TCabDsl1Form : public TCabParamForm {
 public:
  TCabDsl1Form() : TCabParamForm(CabLayout::OnePair) {}
};
class TCabVoiceForm : public TCabParamForm {
 public:
  TCabVoiceForm() : TCabParamForm(CabLayout::Voice) {}
};
class TCabDsl2Form : public TCabParamForm {
 public:
  TCabDsl2Form() : TCabParamForm(CabLayout::TwoPair) {}
};

// The dialogs, created once by CreateParamViews; null before.
extern TCabAdslForm* CabAdslForm;
extern TCabAdsl2Form* CabAdsl2Form;
extern TCabDsl1Form* CabDsl1Form;
extern TCabVoiceForm* CabVoiceForm;
extern TCabDsl2Form* CabDsl2Form;

}  // namespace transfer
