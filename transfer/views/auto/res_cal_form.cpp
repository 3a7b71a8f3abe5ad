/*
 * Shows a yearly calibration result as a header group, a one-row table head and a three-column
 * list, reusing the automatic result frame with the controls it does not need hidden.
 * ShowResultPage reads the mode from the window's area and passes it to the overload that does the
 * work. That overload runs in a fixed order, because the pieces are placed from one another: the
 * head first, the list under it, then the close button beside the list. The remark is the one
 * header field that can be edited, and its changes go to WriteRemark.
 */
#include "transfer/views/auto/res_cal_form.h"

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/decode/cal_result.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kAdjustCaption{"xDSL YEARLY CALIBRATION - ADJUST MODE"};
const MultiLangText kCheckCaption{"xDSL YEARLY CALIBRATION - CHECK MODE"};
const MultiLangText kObject{"Object", "Objekt", "Объект"};
const MultiLangText kOperator{"Operator", " ", "Оператор"};
const MultiLangText kRemark{"Remark", "Bemerkung", "Замечани"};
const MultiLangText kDate{"Date", "Datum", "Дата"};
const MultiLangText kTime{"Time", "Zeit", "Время"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kDiffTx{"Diff. Tx (dB)"};
const MultiLangText kDiffRx{"Diff. Rx (dB)"};

// The head's single row starts at 200, the width of the list's caption column, so its two cells of
// 90 stand over the second and third columns.
constexpr ResultPageLayout kPage{0, {2}, {200}, 3, {200, 90, 90}};
constexpr gui::Alignment kColumnAlignment[] = {gui::Alignment::LeftJustify, gui::Alignment::Center,
                                               gui::Alignment::Center};

int Bottom(const gui::Control& c) { return c.Top() + c.Height(); }

}  // namespace

TResCalForm::TResCalForm() {
  SetBounds(0, 0, 730, 490);
  GroupBox1.SetBounds(0, 0, 540, 107);
  const struct {
    gui::StaticText& label;
    gui::Edit& edit;
    int left, top, width;
  } header[] = {
      {StaticText1, Edit1, 10, 11, 200},  // object
      {StaticText2, Edit2, 10, 34, 200},  // operator
      {StaticText3, Edit3, 10, 80, 465},  // remark
      {StaticText4, Edit4, 290, 11, 120},  // date
      {StaticText5, Edit5, 290, 34, 120},  // time
  };
  for (const auto& h : header) {
    // The label sits 3 lower than its field to look level with it. Fields begin 55 right of their
    // labels, at 10 + 55 = 65 and 290 + 55 = 345, the same positions SetHeaderLabels passes on.
    h.label.SetBounds(h.left, h.top + 3, 53, 13);
    h.edit.SetBounds(h.left + 55, h.top, h.width, 21);
    h.edit.SetReadOnly(&h.edit != &Edit3);
    h.label.SetFocusControl(&h.edit);
  }
  // The array needs one element type, hence the casts to the common base class.
  for (gui::Control* c : {static_cast<gui::Control*>(&StaticText6), static_cast<gui::Control*>(&Edit6),
                          static_cast<gui::Control*>(&StaticText7), static_cast<gui::Control*>(&Edit7),
                          static_cast<gui::Control*>(&StaticText8), static_cast<gui::Control*>(&Edit8),
                          static_cast<gui::Control*>(&SysparButton), static_cast<gui::Control*>(&CableButton),
                          static_cast<gui::Control*>(&NextButton), static_cast<gui::Control*>(&PrevButton)}) {
    c->Hide();
  }
  Edit4.OnChange = nullptr;
  Edit3.OnChange = [this](gui::Component*) { Edit3Change(); };
  Edit3.SetMaxLength(kRemarkLength);
  ButtonPanel.SetBevelOuter(gui::Bevel::None);
  ButtonPanel.SetBounds(0, 0, 75, 25);
  CloseButton.SetBounds(0, 0, 75, 25);
}

const ResultPageLayout* TResCalForm::Page(int) const { return &kPage; }

// The static table is built on the first call and shared by the calibration windows. Its order, Tx
// before Rx, must match the sub-items added in FillResultList.
HeaderCell* TResCalForm::Cells() {
  static HeaderCell cells[] = {{90, &kDiffTx, 0}, {90, &kDiffRx, 0}};
  return cells;
}

void TResCalForm::ShowResultPage() {
  const auto* area = dynamic_cast<const CalResultArea*>(OwnArea());
  if (area) ShowResultPage(area->CalMode);
}

// Does nothing without a slot. Mode 0 is the adjust caption and mode 1 the check caption; another
// value leaves the caption as it was.
void TResCalForm::ShowResultPage(uint16_t mode) {
  if (!OwnSlot()) return;
  SetCharset(gui::LanguageCharset());
  Edit3.SetMaxLength(kRemarkLength);
  if (mode == 0) SetCaption(GetLangText(kAdjustCaption));
  if (mode == 1) SetCaption(GetLangText(kCheckCaption));
  SetHeaderLabels();
  // One header row: the frame's further rows would lie over the header
  // group and set the list's height from their place.
  for (int r = 0; r < kHeaderRows; ++r) HeaderRow(r).Hide();
  // Has to come before the list is built, because the list's top is taken from the bottom edge of
  // the head.
  BuildResultTables();
  BuildCalResultList();
  PlaceCloseButton();
  // With the group bounds from the constructor this is 0 + 540 + 10 = 550. The width is set before
  // the window is placed, so that the placing sees the final size.
  SetWidth(GroupBox1.Left() + GroupBox1.Width() + 10);
  PlaceInMainWindow(20);
}

void TResCalForm::SetHeaderLabels() {
  const struct {
    gui::StaticText& label;
    const MultiLangText& text;
  } labels[] = {{StaticText1, kObject}, {StaticText2, kOperator}, {StaticText3, kRemark},
                {StaticText4, kDate},   {StaticText5, kTime}};
  for (const auto& l : labels) l.label.SetCaption(GetLangText(l.text));
  FitEditsRightOfLabels({{&StaticText1, &Edit1, 65},
                         {&StaticText2, &Edit2, 65},
                         {&StaticText3, &Edit3, 65},
                         {&StaticText4, &Edit4, 345},
                         {&StaticText5, &Edit5, 345}});
}

void TResCalForm::BuildCalResultList() {
  ListView.Hide();
  // Columns and items are both cleared, so showing the page again does not add to what is already
  // there.
  ListView.ClearColumns();
  int width = 0;
  for (int c = 0; c < kPage.ListColumns; ++c) {
    ListView.AddColumn({"", kPage.ListWidths[c], kColumnAlignment[c]});
    width += kPage.ListWidths[c];
  }
  // The columns add up to 200 + 90 + 90 = 380, which makes the list 401 wide.
  ListView.SetWidth(width + 21);
  ListView.BeginUpdate();
  ListView.ClearItems();
  FillResultList();
  ListView.EndUpdate();
  ListView.SetLeft(0);
  ListView.SetTop(Bottom(HeaderControl));
  // Runs after the rows are in and the top is set, so it finds the list in its final state.
  FitListHeight();
  ListView.Show();
}

void TResCalForm::FillResultList() {
  const auto* area = dynamic_cast<const CalResultArea*>(OwnArea());
  if (!area) return;
  for (const CalListRow& row : CalResultRows(*area)) {
    // The caption fills the first column and the sub-items the next two in the order they are
    // added. Old rows are not removed here; BuildCalResultList has done that.
    gui::ListItem* item = ListView.AddItem();
    item->SetCaption(row.Caption);
    item->AddSubItem(row.Tx);
    item->AddSubItem(row.Rx);
  }
}

// Reads the list's final bounds, so it must follow BuildCalResultList. A list at 0 that is 401
// wide puts the panel at 401 + 30 = 431.
void TResCalForm::PlaceCloseButton() {
  CloseButton.SetCaption(GetLangText(kClose));
  // The button's bottom edge lines up with the list's.
  ButtonPanel.SetBounds(ListView.Left() + ListView.Width() + 30, Bottom(ListView) - CloseButton.Height(),
                        CloseButton.Width(), CloseButton.Height());
}

void TResCalForm::Edit3Change() { WriteRemark(Edit3.Text()); }

}  // namespace transfer
