// The system parameter views: modal dialogs with the parameters under which
// the instrument ran an automatic test, rows of a name, one or two read-only
// values and a unit. One form per result family; the ADSL2+ form has three
// more rows (Tova, MUS, ADLU) and a button to the downstream PSD table. The
// views label and place; each type's filler writes the numbered edits.
#pragma once

#include <map>
#include <memory>

#include "common/lang_text.h"
#include "gui/gui.h"

namespace transfer {

enum class SysLayout { Adsl, Adsl2, OnePair, Voice, Free, Uk };

class TSysParamForm : public gui::Form {
 public:
  explicit TSysParamForm(SysLayout layout);

  // Caption and every row and unit label in the current language.
  void SetSysParamLabels();
  virtual void FormShow();

  // EditN and StaticTextN of the design; null where the layout has none.
  gui::Edit* Edit(int number) const;
  gui::StaticText* StaticText(int number) const;

  gui::GroupBox GroupBox1{this};
  gui::Button CloseButton{this};

 protected:
  // The button row and the place on the main window.
  void PlaceDialog();

 private:
  SysLayout layout_;
  std::map<int, std::unique_ptr<gui::Edit>> edits_;
  std::map<int, std::unique_ptr<gui::StaticText>> labels_;
  std::map<int, const common::MultiLangText*> labelTexts_;
};

class TSysAdslForm : public TSysParamForm {
 public:
  TSysAdslForm() : TSysParamForm(SysLayout::Adsl) {}
};
// Made at start-up with the ADSL layout; nothing fills or shows it.
class TSysTovaForm : public TSysParamForm {
 public:
  TSysTovaForm() : TSysParamForm(SysLayout::Adsl) {}
  void FormShow() override {}
};
class TSysAdsl2Form : public TSysParamForm {
 public:
  TSysAdsl2Form();
  // The PSD button only for a result of line standard 141.
  void FormShow() override;
  void PsdButtonClick();
  gui::Button PsdButton{this};
};
class TSysDsl1Form : public TSysParamForm {
 public:
  TSysDsl1Form() : TSysParamForm(SysLayout::OnePair) {}
};
class TSysDsl2Form : public TSysParamForm {
 public:
  TSysDsl2Form() : TSysParamForm(SysLayout::OnePair) {}
};
class TSysVoiceForm : public TSysParamForm {
 public:
  TSysVoiceForm() : TSysParamForm(SysLayout::Voice) {}
};
class TSysFreeForm : public TSysParamForm {
 public:
  TSysFreeForm() : TSysParamForm(SysLayout::Free) {}
};
class TSysUkForm : public TSysParamForm {
 public:
  TSysUkForm() : TSysParamForm(SysLayout::Uk) {}
};

// The dialogs, created once by CreateParamViews; null before.
extern TSysAdslForm* SysAdslForm;
extern TSysAdsl2Form* SysAdsl2Form;
extern TSysDsl1Form* SysDsl1Form;
extern TSysDsl2Form* SysDsl2Form;
extern TSysVoiceForm* SysVoiceForm;
extern TSysFreeForm* SysFreeForm;
extern TSysUkForm* SysUkForm;
extern TSysTovaForm* SysTovaForm;

// Creates the system, cable and PSD dialogs once, owned by the application.
void CreateParamViews();

}  // namespace transfer
