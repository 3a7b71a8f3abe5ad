/*
 * Lays out a fixed one-page window for a quick-test result and shows the groups for which the
 * result has values. The constructor does all the geometry and draws both diagrams once;
 * ShowResultPage sets the captions in the current language and switches the crosstalk groups on or
 * off. The measured values do not pass through ShowResultPage: they arrive by edit number in
 * SetHeaderEdit, which keeps the six fields of this window and hands other numbers to the frame.
 * Page and Cells return null here, so the frame's table building is not used.
 */
#include "transfer/views/auto/res_quick_form.h"

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/decode/quick_result.h"
#include "transfer/views/auto/crosstalk_pictures.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kObject{"Object", "Objekt", "Объект"};
const MultiLangText kRemark{"Remark", "Bemerkung", "Замечани"};
const MultiLangText kOperator{"Operator", " ", "Оператор"};
const MultiLangText kDate{"Date", "Datum", "Дата"};
const MultiLangText kTime{"Time", "Zeit", "Время"};
const MultiLangText kImpedance{"Impedance", "Impedanz", "Импеданс"};
const MultiLangText kOhm{"Ohm"};
const MultiLangText kFrequency{"Frequency", "Frequenz", "Частота"};
const MultiLangText kKhz{"kHz"};
const MultiLangText kNext{"Next"};
const MultiLangText kFext{"Fext"};
const MultiLangText kMaster{"Master", " ", "Ведущий"};
const MultiLangText kSlave{"Slave", " ", "Ведомый"};
const MultiLangText kDb{"dB"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};


// A crosstalk row under its heading: Master and Slave stand under NEXT and
// under FEXT, so a value is read with its heading ("Next Master").
void Row(gui::StaticText& heading, gui::StaticText& label, gui::Edit& edit, gui::StaticText& unit, int left, int top) {
  // The label and unit sit 3 pixels lower than the edit, which brings their 13-pixel text near the
  // middle of its 21 pixels. The edit ends at left + 132, so the unit follows after a gap of 5.
  label.SetBounds(left, top + 3, 60, 13);
  edit.SetBounds(left + 62, top, 70, 21);
  edit.SetReadOnly(true);
  unit.SetBounds(left + 137, top + 3, 30, 13);
  edit.SetNameLabels({&heading, &label});
}

}  // namespace

TResQuickForm::TResQuickForm() {
  SetBounds(0, 0, 760, 460);
  OnCanResize = nullptr;
  const struct {
    gui::StaticText& label;
    gui::Edit& edit;
    int left, top, width;
  } header[] = {
      {StaticText3, Edit3, 10, 11, 200},   // object
      {StaticText5, Edit5, 10, 34, 200},   // operator
      {StaticText4, Edit4, 10, 80, 505},   // remark
      {StaticText6, Edit6, 300, 11, 120},  // date
      {StaticText7, Edit7, 300, 34, 120},  // time
  };
  // The edit starts 55 pixels right of its label, at 65 for the left column and 355 for the right
  // one. SetHeaderLabels passes the same two numbers when it fits the edits, so they must stay
  // equal.
  for (const auto& h : header) {
    h.label.SetBounds(h.left, h.top + 3, 53, 13);
    h.edit.SetBounds(h.left + 55, h.top, h.width, 21);
    h.label.SetFocusControl(&h.edit);
  }
  // The frame creates these controls for its other windows; here they have no content. The casts
  // give the list one element type, since the controls are of different classes.
  for (gui::Control* c : {static_cast<gui::Control*>(&StaticText1), static_cast<gui::Control*>(&Edit1),
                          static_cast<gui::Control*>(&StaticText2), static_cast<gui::Control*>(&Edit2),
                          static_cast<gui::Control*>(&StaticText8), static_cast<gui::Control*>(&Edit8),
                          static_cast<gui::Control*>(&SysparButton), static_cast<gui::Control*>(&CableButton),
                          static_cast<gui::Control*>(&NextButton), static_cast<gui::Control*>(&PrevButton),
                          static_cast<gui::Control*>(&ListView)}) {
    c->Hide();
  }
  // All head rows go, as this window has no table under them.
  for (int r = 0; r < kHeaderRows; ++r) HeaderRow(r).Hide();

  GroupBox2.SetBounds(590, 0, 160, 107);
  StaticText11.SetBounds(8, 20, 60, 13);
  Edit11.SetBounds(70, 17, 50, 21);
  StaticText12.SetBounds(125, 20, 30, 13);
  StaticText13.SetBounds(8, 50, 60, 13);
  Edit12.SetBounds(70, 47, 50, 21);
  StaticText14.SetBounds(125, 50, 30, 13);
  Edit11.SetReadOnly(true);
  Edit12.SetReadOnly(true);
  StaticText11.SetFocusControl(&Edit11);
  StaticText13.SetFocusControl(&Edit12);

  // The near-end group starts at 125 and the far-end group repeats it 120 pixels lower: picture
  // and heading at 245, rows at 270 and 300 instead of 150 and 180. Moving one group means moving
  // its picture, heading and both rows together.
  Image1.SetBounds(10, 125, kCrosstalkPictureWidth, kCrosstalkPictureHeight);
  Image1.SetPicture(DrawCrosstalkPicture(Crosstalk::Near));
  StaticText100.SetBounds(430, 125, 170, 16);
  Row(StaticText100, StaticText20, Edit20, StaticText30, 430, 150);
  Row(StaticText100, StaticText21, Edit21, StaticText31, 430, 180);
  Image2.SetBounds(10, 245, kCrosstalkPictureWidth, kCrosstalkPictureHeight);
  Image2.SetPicture(DrawCrosstalkPicture(Crosstalk::Far));
  StaticText101.SetBounds(430, 245, 170, 16);
  Row(StaticText101, StaticText22, Edit22, StaticText32, 430, 270);
  Row(StaticText101, StaticText23, Edit23, StaticText33, 430, 300);
  for (gui::StaticText* heading : {&StaticText100, &StaticText101}) {
    heading->SetAutoSize(false);
    heading->SetAlignment(gui::Alignment::Center);
    heading->SetFontBold(true);
  }

  ButtonPanel.SetBevelOuter(gui::Bevel::None);
  // Measured from the window size set above, 760 by 460: the panel lands at 645, 380 and leaves 30
  // pixels to the right and 45 below. A new window size must be repeated here.
  ButtonPanel.SetBounds(760 - 85 - 30, 460 - 35 - 45, 85, 35);
  CloseButton.SetBounds(5, 5, 75, 25);
}

// The two arrays run in parallel: number 20 is at index 2 in both, so the text goes to Edit20. A
// new field needs an entry in each and a higher loop limit. A null text clears one of these six
// fields; for any other number the pointer is passed on unchanged.
void TResQuickForm::SetHeaderEdit(int editNumber, const char* text) {
  gui::Edit* values[] = {&Edit11, &Edit12, &Edit20, &Edit21, &Edit22, &Edit23};
  const int numbers[] = {11, 12, 20, 21, 22, 23};
  for (int i = 0; i < 6; ++i) {
    if (numbers[i] == editNumber) {
      values[i]->SetText(text ? text : "");
      return;
    }
  }
  TAutoResultForm::SetHeaderEdit(editNumber, text);
}

void TResQuickForm::ShowResultPage() {
  const AutoResultSlot* slot = OwnSlot();
  const auto* area = dynamic_cast<const QuickResultArea*>(OwnArea());
  // Both are needed: the slot for the caption and the area for the two presence flags. If either
  // is lacking, nothing in the window changes.
  if (!slot || !area) return;
  SetCharset(gui::LanguageCharset());
  Edit4.SetMaxLength(kRemarkLength);
  SetCaption(ResultCaption(*slot));
  SetHeaderLabels();
  SetInfoLabels();
  SetCrosstalkLabels();
  SetButtonCaptions();
  // Visibility is set in both directions, so a group hidden for one result comes back when a later
  // one has its values. Picture, heading, labels, edits and units switch together; one left out
  // would stand alone in the empty space.
  for (gui::Control* c : {static_cast<gui::Control*>(&Image1), static_cast<gui::Control*>(&StaticText100),
                          static_cast<gui::Control*>(&StaticText20), static_cast<gui::Control*>(&StaticText21),
                          static_cast<gui::Control*>(&StaticText30), static_cast<gui::Control*>(&StaticText31),
                          static_cast<gui::Control*>(&Edit20), static_cast<gui::Control*>(&Edit21)}) {
    c->SetVisible(area->NextPresent != 0);
  }
  for (gui::Control* c : {static_cast<gui::Control*>(&Image2), static_cast<gui::Control*>(&StaticText101),
                          static_cast<gui::Control*>(&StaticText22), static_cast<gui::Control*>(&StaticText23),
                          static_cast<gui::Control*>(&StaticText32), static_cast<gui::Control*>(&StaticText33),
                          static_cast<gui::Control*>(&Edit22), static_cast<gui::Control*>(&Edit23)}) {
    c->SetVisible(area->FextPresent != 0);
  }
  PlaceInMainWindow(0);
}

void TResQuickForm::SetHeaderLabels() {
  StaticText3.SetCaption(GetLangText(kObject));
  StaticText4.SetCaption(GetLangText(kRemark));
  StaticText5.SetCaption(GetLangText(kOperator));
  StaticText6.SetCaption(GetLangText(kDate));
  StaticText7.SetCaption(GetLangText(kTime));
  // The fitting comes after the captions, because it depends on the length of the labels in the
  // current language.
  FitEditsRightOfLabels({{&StaticText3, &Edit3, 65},
                         {&StaticText5, &Edit5, 65},
                         {&StaticText4, &Edit4, 65},
                         {&StaticText6, &Edit6, 355},
                         {&StaticText7, &Edit7, 355}});
}

void TResQuickForm::SetInfoLabels() {
  StaticText11.SetCaption(GetLangText(kImpedance));
  StaticText12.SetCaption(GetLangText(kOhm));
  StaticText13.SetCaption(GetLangText(kFrequency));
  StaticText14.SetCaption(GetLangText(kKhz));
}

// Master and Slave each label two rows, one under each heading, so their texts are set twice. All
// four values share the unit dB.
void TResQuickForm::SetCrosstalkLabels() {
  StaticText100.SetCaption(GetLangText(kNext));
  StaticText101.SetCaption(GetLangText(kFext));
  StaticText20.SetCaption(GetLangText(kMaster));
  StaticText22.SetCaption(GetLangText(kMaster));
  StaticText21.SetCaption(GetLangText(kSlave));
  StaticText23.SetCaption(GetLangText(kSlave));
  for (gui::StaticText* unit : {&StaticText30, &StaticText31, &StaticText32, &StaticText33}) {
    unit->SetCaption(GetLangText(kDb));
  }
}

void TResQuickForm::SetButtonCaptions() { CloseButton.SetCaption(GetLangText(kClose)); }

}  // namespace transfer
