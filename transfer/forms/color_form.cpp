/*
 * Edits the graph colours and the line mode on a working copy kept in the controls themselves: the
 * font colour of a label is its pending value. Prepare loads that copy from the shared settings,
 * clicks and the Default button change only the controls, and Ok writes everything back, so Cancel
 * needs no undo. The loops over labels and kEntries rely on one shared index, which ties a label
 * to its setting, text and default.
 */
#include "transfer/forms/color_form.h"

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/startup_forms.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

// The text is held by reference, so it must outlive the table. The constants below are defined
// before kEntries in the same file and live as long as the program.
struct ColorEntry {
  size_t colorIndex;
  const MultiLangText& text;
  gui::Color dialogDefault;  // the "Default" button's value
};

const MultiLangText kFirstTrace{"Remote or Master or Tova 1", "Gegenstelle oder Master oder Tova 1",
                                "Абонент или Ведущий или Tova 1"};
const MultiLangText kSecondTrace{"Central or Slave or Tova 2", "Zentrale oder Slave oder Tova 2",
                                 "Станция или Ведомый или Tova 2"};
const MultiLangText kTovaMarker{"Tova Marker", "Tova Markierung", "Маркер Tova"};
const MultiLangText kUpperTolerance{"Upper tolerance", "Obere Toleranz", "Верхний допуск"};
const MultiLangText kLowerTolerance{"Lower tolerance", "Untere Toleranz", "Нижний допуск"};
// Used by three entries, one in each group of results, so a change of the word shows in all three.
const MultiLangText kCursor{"Cursor", "Cursor", "Курсор"};
const MultiLangText kResult{"Result", "Ergebnis", "Результат"};
const MultiLangText kRefResult{"Ref. result", "Ref. Ergebnis", "Опорный рез."};
const MultiLangText kResult1{"Result 1", "Ergebnis 1", "Результат 1"};
const MultiLangText kResult2{"Result 2", "Ergebnis 2", "Результат 2"};
const MultiLangText kResult3{"Result 3", "Ergebnis 3", "Результат 3"};
const MultiLangText kResult4{"Result 4", "Ergebnis 4", "Результат 4"};
const MultiLangText kResult5{"Result 5", "Ergebnis 5", "Результат 5"};
const MultiLangText kMarker{"Marker", "Markierung", "Маркер"};
const MultiLangText kCaption{"Setup colors", "Farben einstellen", "Установка цветов"};
const MultiLangText kAutoGroup{"Automatic Test Results", "Automatische Messergebnisse", "Результаты автотестов"};
const MultiLangText kSingleGroup{"Single Test Results", "Einzelmessergebnisse", "Результаты однократных тестов"};
const MultiLangText kTdrGroup{"TDR Test Results", "TDR Messergebnisse", "Результаты рефлектометра"};
const MultiLangText kLineMode{"Line mode", "Linienmodus", "Вид линии"};
const MultiLangText kLinear{"Linear", "Linear", "Линейный"};
const MultiLangText kStairs{"Stairs", "Stufen", "Ступенчатый"};
const MultiLangText kOk{"Ok"};
const MultiLangText kCancel{"Cancel", "Abbrechen", "Отмена"};
const MultiLangText kDefault{"Default", "Standard", "По умолчанию"};

using namespace common;

// Label1..Label16 in the dialog's order.
const ColorEntry kEntries[16] = {
    {kAutoFirstTraceColor, kFirstTrace, 0x0000FF},   {kAutoSecondTraceColor, kSecondTrace, 0xFF0000},
    {kTovaMarkerColor, kTovaMarker, 0x808000},       {kAutoUpperToleranceColor, kUpperTolerance, 0xFFFF00},
    {kAutoLowerToleranceColor, kLowerTolerance, 0xFFFF00}, {kAutoCursorColor, kCursor, 0x000000},
    {kSingleResultColor, kResult, 0x0000FF},         {kSingleRefResultColor, kRefResult, 0xFF0000},
    {kSingleCursorColor, kCursor, 0x000000},         {kTdrResult1Color, kResult1, 0x0000FF},
    {kTdrResult2Color, kResult2, 0xFF0000},          {kTdrResult3Color, kResult3, 0xFFFF00},
    {kTdrResult4Color, kResult4, 0x808000},          {kTdrResult5Color, kResult5, 0xFF00FF},
    {kTdrCursorColor, kCursor, 0x000000},            {kTdrMarkerColor, kMarker, 0x000000},
};

}  // namespace

// Labels only points at the members. Position i here must match position i in kEntries, as nothing
// else links a label to its setting.
TColorForm::TColorForm()
    : Labels{&Label1, &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,
             &Label9, &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16} {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetBounds(0, 0, 560, 400);
  GroupBox1.SetBounds(12, 10, 260, 190);
  GroupBox2.SetBounds(12, 206, 260, 110);
  GroupBox3.SetBounds(284, 10, 260, 230);
  GroupBox4.SetBounds(284, 246, 260, 70);
  RadioGroup1.SetBounds(6, 16, 248, 48);
  RadioGroup1.SetColumns(2);
  // One row counter per group box. Labels 0 to 5 go to the first, 6 to 8 to the second and 9 to 15
  // to the third, matching the parents set in the header. Label index 7 is the second row of its
  // group, so its top is 24 + 26 = 50.
  int row[3] = {0, 0, 0};
  for (int i = 0; i < 16; ++i) {
    const int group = i < 6 ? 0 : i < 9 ? 1 : 2;
    Labels[i]->SetBounds(12, 24 + 26 * row[group]++, 236, 20);
    // The index is captured by value, as the loop variable is gone when the click comes.
    Labels[i]->OnClick = [this, i](gui::Component*) { LabelClick(i); };
  }
  OkButton.SetBounds(12, 330, 100, 28);
  OkButton.SetModalResult(gui::mrOk);
  OkButton.SetDefault(true);
  OkButton.OnClick = [this](gui::Component*) { OkButtonClick(); };
  CancelButton.SetBounds(124, 330, 100, 28);
  CancelButton.SetModalResult(gui::mrCancel);
  CancelButton.SetCancel(true);
  DefaultButton.SetBounds(444, 330, 100, 28);
  // This button has no modal result, so the dialog stays open and the defaults can still be
  // changed or cancelled.
  DefaultButton.OnClick = [this](gui::Component*) { DefaultButtonClick(); };
}

// Has to run before each showing: it replaces colours left in the labels by an earlier, cancelled
// dialog.
void TColorForm::Prepare() {
  SetCharset(gui::LanguageCharset());
  SetCaption(GetLangText(kCaption));
  GroupBox1.SetCaption(GetLangText(kAutoGroup));
  GroupBox2.SetCaption(GetLangText(kSingleGroup));
  GroupBox3.SetCaption(GetLangText(kTdrGroup));
  RadioGroup1.SetCaption(GetLangText(kLineMode));
  RadioGroup1.SetItems({GetLangText(kLinear), GetLangText(kStairs)});
  // A stored mode other than 1 shows as the first item, and Ok then stores it as 0.
  RadioGroup1.SetItemIndex(common::GraphLineMode == 1 ? 1 : 0);
  OkButton.SetCaption(GetLangText(kOk));
  CancelButton.SetCaption(GetLangText(kCancel));
  DefaultButton.SetCaption(GetLangText(kDefault));
  for (int i = 0; i < 16; ++i) {
    Labels[i]->SetCaption(GetLangText(kEntries[i].text));
    Labels[i]->SetFontColor(common::GraphColors[kEntries[i].colorIndex]);
  }
  if (MainForm) CenterOver(*MainForm, 0, 20);
}

// Searches the table because a setting's index is not its label's position. The answer is the
// pending colour, which can differ from the stored one until Ok; a setting without a label gives
// black.
gui::Color TColorForm::LabelColor(size_t colorIndex) const {
  for (int i = 0; i < 16; ++i) {
    if (kEntries[i].colorIndex == colorIndex) return Labels[i]->GetFont().Color;
  }
  return gui::clBlack;
}

// The dialog is hidden while the colour chooser runs and comes back whatever the outcome. The
// label changes only if a colour was chosen.
void TColorForm::LabelClick(int label) {
  ColorDialog.Color = Labels[label]->GetFont().Color;
  Hide();
  const bool chosen = ColorDialog.Execute();
  Show();
  if (chosen) Labels[label]->SetFontColor(ColorDialog.Color);
}

// The defaults go into the controls only, so Cancel still keeps the stored colours and line mode.
void TColorForm::DefaultButtonClick() {
  if (!AskAreYouSure()) return;
  for (int i = 0; i < 16; ++i) Labels[i]->SetFontColor(kEntries[i].dialogDefault);
  RadioGroup1.SetItemIndex(0);
}

// Writes all sixteen colours, changed or not. A radio group without a selection counts as mode 0.
void TColorForm::OkButtonClick() {
  for (int i = 0; i < 16; ++i) common::GraphColors[kEntries[i].colorIndex] = Labels[i]->GetFont().Color;
  common::GraphLineMode = RadioGroup1.ItemIndex() == 1 ? 1 : 0;
}

// The modal result can be ignored, as OkButtonClick has done the storing by the time the dialog
// closes with Ok.
void RunColorDialog() {
  ColorForm->Prepare();
  ColorForm->ShowModal();
}

}  // namespace transfer
