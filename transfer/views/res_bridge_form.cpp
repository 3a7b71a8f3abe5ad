#include "transfer/views/res_bridge_form.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_header.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/views/slot_text.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kBridgeCaption{"Bridge Test Result", "Brückemessungen", "Результаты измерений мостом"};
const MultiLangText kDmmCaption{"DMM Test Result", "DMM-messungen", "Мультиметр тест"};

// The rows of the panel: the values of row r (1..9) stand at 20 + 25 (r - 1),
// their labels 3 pixels lower.
constexpr int kFirstRowTop = 20;
constexpr int kRowPitch = 25;
constexpr int kLabelDrop = 3;
constexpr int kLabelHeight = 13;
constexpr int kValueHeight = 21;
constexpr int kValueWidth = 100;
constexpr int kMarkWidth = 50;
constexpr int kSideLabelWidth = 64;  // headings and column 2
constexpr int kNarrowLabelWidth = 95;
constexpr int kWideLabelWidth = 115;
constexpr int kNoteWidth = 170;
constexpr int kNoteHeight = 17;

enum class Column { Heading, Left, Mark, Right };

struct LabelPlace {
  gui::StaticText TResBridgeForm::*Control;
  int Row;
  Column Col;
};
struct ValuePlace {
  gui::Edit TResBridgeForm::*Control;
  int Row;
  Column Col;
};

using F = TResBridgeForm;

// Row labels 0..21 and row values 0..19, each with its row and column.
constexpr LabelPlace kLabels[kBridgeRowLabels] = {
    {&F::StaticText11, 1, Column::Left},    {&F::StaticText12, 2, Column::Left},
    {&F::StaticText13, 3, Column::Left},    {&F::StaticText14, 4, Column::Left},
    {&F::StaticText15, 5, Column::Left},    {&F::StaticText16, 6, Column::Left},
    {&F::StaticText17, 7, Column::Left},    {&F::StaticText18, 8, Column::Left},
    {&F::StaticText19, 9, Column::Left},    {&F::StaticText21, 1, Column::Right},
    {&F::StaticText22, 2, Column::Right},   {&F::StaticText23, 3, Column::Right},
    {&F::StaticText24, 4, Column::Right},   {&F::StaticText25, 5, Column::Right},
    {&F::StaticText26, 6, Column::Right},   {&F::StaticText27, 7, Column::Right},
    {&F::StaticText28, 8, Column::Right},   {&F::StaticText30, 1, Column::Heading},
    {&F::StaticText31, 4, Column::Heading}, {&F::StaticText32, 5, Column::Heading},
    {&F::StaticText33, 7, Column::Heading}, {&F::StaticText34, 8, Column::Heading},
};
constexpr ValuePlace kValues[kBridgeRowValues] = {
    {&F::Edit11, 1, Column::Left},  {&F::Edit12, 2, Column::Left},  {&F::Edit13, 3, Column::Left},
    {&F::Edit14, 4, Column::Left},  {&F::Edit15, 5, Column::Left},  {&F::Edit16, 6, Column::Left},
    {&F::Edit17, 7, Column::Left},  {&F::Edit18, 8, Column::Left},  {&F::Edit19, 9, Column::Left},
    {&F::Edit21, 1, Column::Right}, {&F::Edit22, 2, Column::Right}, {&F::Edit23, 3, Column::Right},
    {&F::Edit24, 4, Column::Right}, {&F::Edit25, 5, Column::Right}, {&F::Edit26, 6, Column::Right},
    {&F::Edit27, 7, Column::Right}, {&F::Edit28, 8, Column::Right}, {&F::Edit31, 1, Column::Mark},
    {&F::Edit32, 2, Column::Mark},  {&F::Edit33, 3, Column::Mark},
};

// The label that describes a value: the one of its row and side; a mark
// belongs to the value on its left.
const LabelPlace* LabelOf(const ValuePlace& value) {
  const Column side = value.Col == Column::Right ? Column::Right : Column::Left;
  for (const LabelPlace& l : kLabels) {
    if (l.Row == value.Row && l.Col == side) return &l;
  }
  return nullptr;
}

// Rows repeat under the headings of the first column (Vab, Va0 and Vb0
// under DC VOLTAGES and again under AC VOLTAGES): a value of that column is
// read with the nearest heading shown on or above its row.
void NameByHeading(TResBridgeForm& form, gui::Edit& value, const LabelPlace& label) {
  const LabelPlace* heading = nullptr;
  for (const LabelPlace& l : kLabels) {
    const bool shown = !(form.*l.Control).Caption().empty();
    if (l.Col == Column::Heading && shown && l.Row <= label.Row && (!heading || l.Row > heading->Row)) heading = &l;
  }
  gui::StaticText& own = form.*label.Control;
  if (heading) {
    value.SetNameLabels({&(form.*heading->Control), &own});
  } else {
    value.SetNameLabels({&own});
  }
}

constexpr int RowTop(int row) { return kFirstRowTop + kRowPitch * (row - 1); }

// The column-1 labels of the rows without a heading beside them are wider
// and start 20 pixels further left, so that all end at the same edge.
constexpr bool IsWideRow(int row) { return row == 2 || row == 3 || row == 6 || row == 9; }

int Right(const gui::Control& c) { return c.Left() + c.Width(); }
int Bottom(const gui::Control& c) { return c.Top() + c.Height(); }

bool IsBridgeCaptionCode(int8_t code) {
  return (code >= 40 && code <= 46) || (code >= 48 && code <= 50) || (code >= 52 && code <= 59) || code == 76 ||
         code == 77;
}
bool IsDmmCaptionCode(int8_t code) { return code >= 60 && code <= 75; }

// The slot whose window this is, or null.
BridgeResultSlot* SlotOfWindow(const ResultWindow* window) {
  for (int i = 0; i < BridgeSlots.Count(); ++i) {
    if (BridgeSlots.At(i)->ResultWindow == window) return BridgeSlots.At(i);
  }
  return nullptr;
}

}  // namespace

TResBridgeForm::TResBridgeForm() : gui::Form(gui::FormStyle::MDIChild) {
  SetBorderIcons(true, true, false);
  SetBounds(0, 0, 550, 420);
  PlaceHeader();
  ResultPanel.SetBounds(0, 90, 0, 0);
  ResultPanel.SetBevelOuter(gui::Bevel::None);
  for (const LabelPlace& p : kLabels) {
    gui::StaticText& label = this->*p.Control;
    label.SetAutoSize(false);
    int width = kSideLabelWidth;
    if (p.Col == Column::Left) width = IsWideRow(p.Row) ? kWideLabelWidth : kNarrowLabelWidth;
    label.SetBounds(0, RowTop(p.Row) + kLabelDrop, width, kLabelHeight);
    label.SetAlignment(p.Col == Column::Heading ? gui::Alignment::LeftJustify : gui::Alignment::RightJustify);
  }
  for (const ValuePlace& p : kValues) {
    gui::Edit& value = this->*p.Control;
    value.SetReadOnly(true);
    value.SetBounds(0, RowTop(p.Row), p.Col == Column::Mark ? kMarkWidth : kValueWidth, kValueHeight);
    // A label names one control: the value; its mark takes the label's text as hint.
    const LabelPlace* label = LabelOf(p);
    if (label && p.Col != Column::Mark) (this->*label->Control).SetFocusControl(&value);
  }
  StaticText50.SetAutoSize(false);
  StaticText50.SetAlignment(gui::Alignment::Center);
  StaticText50.SetBounds(0, 0, kNoteWidth, kNoteHeight);
  CloseButton.SetBounds((GroupBox.Width() - 75) / 2, 0, 75, 25);
  CloseButton.SetDefault(true);
  CloseButton.SetCancel(true);

  OnActivate = [this](gui::Component*) { FormActivate(); };
  OnClose = [this](gui::Component*, gui::CloseAction& action) { FormClose(action); };
  CloseButton.OnClick = [this](gui::Component*) { CloseButtonClick(); };
  Edit3.OnChange = [this](gui::Component*) { Edit3Change(); };
  SetVisible(true);
}

void TResBridgeForm::PlaceHeader() {
  GroupBox.SetBounds(0, 0, 540, 84);
  struct HeaderField {
    gui::StaticText& Label;
    gui::Edit& Edit;
    int LabelLeft, EditLeft, Top, EditWidth;
  };
  const HeaderField fields[] = {
      {StaticText1, Edit1, 8, 64, 20, 150},   {StaticText2, Edit2, 8, 64, 50, 150},
      {StaticText4, Edit4, 226, 262, 20, 90}, {StaticText5, Edit5, 226, 262, 50, 90},
      {StaticText3, Edit3, 362, 362, 20, 170},
  };
  for (const HeaderField& f : fields) {
    f.Label.SetBounds(f.LabelLeft, f.Top + kLabelDrop, 54, kLabelHeight);
    f.Edit.SetBounds(f.EditLeft, f.Top, f.EditWidth, kValueHeight);
    f.Edit.SetReadOnly(true);
    f.Label.SetFocusControl(&f.Edit);
  }
  // The remark is the one field the user edits; it sits under its label.
  Edit3.SetTop(50);
  Edit3.SetReadOnly(false);
}

gui::StaticText& TResBridgeForm::RowLabel(int k) { return this->*kLabels[k].Control; }
gui::Edit& TResBridgeForm::RowValue(int k) { return this->*kValues[k].Control; }

void TResBridgeForm::ShowBridgeResult() {
  const BridgeResultSlot* slot = ActiveBridge();
  if (!slot) return;
  SetCharset(gui::LanguageCharset());
  Edit3.SetMaxLength(kRemarkLength);
  // The kind is read as a signed byte; kinds without a family keep the
  // window's empty caption.
  const auto code = static_cast<int8_t>(slot->BridgeTestCode);
  const char* title = slot->BridgeTitle ? slot->BridgeTitle : "";
  if (IsBridgeCaptionCode(code)) {
    SetCaption(std::string(GetLangText(kBridgeCaption)) + ": " + title);
  } else if (IsDmmCaptionCode(code)) {
    SetCaption(std::string(GetLangText(kDmmCaption)) + ": " + title);
  }
  ShowBridgeHeaderLabels();
  ShowBridgeRows();
  PlaceWindow();
}

void TResBridgeForm::ShowBridgeHeaderLabels() {
  ShowHeaderCaptions(StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, CloseButton);
}

void TResBridgeForm::ShowBridgeRows() {
  const BridgeResultSlot* slot = ActiveBridge();
  if (!slot) return;
  bool c0 = false, c1 = false, ce = false, c2 = false;
  auto mark = [&](Column col) {
    switch (col) {
      case Column::Heading: c0 = true; break;
      case Column::Left: c1 = true; break;
      case Column::Mark: ce = true; break;
      case Column::Right: c2 = true; break;
    }
  };
  for (int k = 0; k < kBridgeRowLabels; ++k) {
    const std::string text = SlotText(slot->RowLabels[k]);
    gui::StaticText& label = RowLabel(k);
    label.SetCaption(text);
    label.SetVisible(!text.empty());
    if (!text.empty()) mark(kLabels[k].Col);
  }
  for (int k = 0; k < kBridgeRowValues; ++k) {
    const std::string text = SlotText(slot->RowValues[k]);
    gui::Edit& value = RowValue(k);
    value.SetText(text);
    value.SetVisible(!text.empty());
    const LabelPlace* label = LabelOf(kValues[k]);
    if (label && kValues[k].Col == Column::Mark) value.SetHint((this->*label->Control).Caption());
    if (label && kValues[k].Col == Column::Left) NameByHeading(*this, value, *label);
    if (!text.empty()) mark(kValues[k].Col);
  }
  const std::string note = SlotText(slot->NoteText);
  StaticText50.SetCaption(note);
  StaticText50.SetVisible(!note.empty());

  // Left edges of the five columns: a column that is empty takes no room.
  int x0 = 0, x1 = 0, x2 = 0, x3 = 0, x4 = 0;
  if (c0) x0 = 10;
  if (c1) {
    x1 = c0 ? 60 : 10;
    x2 = x1 + 120;
    if (ce) x3 = x2 + 105;
  } else if (ce) {
    x3 = 10;
  }
  if (c2) {
    if (ce) {
      x4 = x3 + 70;
    } else if (c1) {
      x4 = x2 + 120;
    } else if (c0) {
      x4 = x0 + 70;
    } else {
      x4 = 10;
    }
  }
  const int x5 = c2 ? x4 + 70 : 0;

  for (const LabelPlace& p : kLabels) {
    gui::StaticText& label = this->*p.Control;
    switch (p.Col) {
      case Column::Heading: label.SetLeft(x0); break;
      case Column::Left:
        label.SetLeft(IsWideRow(p.Row) ? x1 : x1 + 20);
        label.SetWidth(IsWideRow(p.Row) ? kWideLabelWidth : kNarrowLabelWidth);
        break;
      case Column::Right: label.SetLeft(x4); break;
      case Column::Mark: break;
    }
  }
  for (const ValuePlace& p : kValues) {
    gui::Edit& value = this->*p.Control;
    value.SetLeft(p.Col == Column::Left ? x2 : p.Col == Column::Mark ? x3 : x5);
  }
  FitHeadings();
  StaticText50.SetLeft(x4);

  // The panel is as wide as its last filled column and as high as its
  // lowest filled row; headings and mark fields never widen it alone.
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  if (c1) {
    w1 = Right(ce ? Edit31 : Edit11) + 10;
    for (int k = 0; k <= 8; ++k) {
      if (RowLabel(k).Visible() || RowValue(k).Visible()) h1 = Bottom(RowValue(k)) + 20;
    }
  }
  if (c2) {
    w2 = Right(Edit21) + 10;
    for (int k = 9; k <= 16; ++k) {
      if (RowLabel(k).Visible() || RowValue(k).Visible()) h2 = Bottom(RowValue(k)) + 20;
    }
  }
  const int w = c2 ? w2 : w1;
  int h = h1 > h2 ? h1 : h2;
  if (StaticText50.Visible()) {
    StaticText50.SetTop(h);
    StaticText50.SetLeft((w - StaticText50.Width()) / 2);
    h += StaticText50.Height() + 15;
  }
  ResultPanel.SetBounds(GroupBox.Left() + (GroupBox.Width() - w) / 2, ResultPanel.Top(), w, h);
}

// A heading is longer than its 64 pixels in every language: it takes the
// width of its text, and the right-aligned column-1 label of its row starts
// after it, its text still ending where the column's labels end.
void TResBridgeForm::FitHeadings() {
  for (const LabelPlace& h : kLabels) {
    gui::StaticText& heading = this->*h.Control;
    if (h.Col != Column::Heading) continue;
    heading.SetWidth(kSideLabelWidth);
    if (!heading.Visible()) continue;
    WidenToCaption(heading);
    for (const LabelPlace& l : kLabels) {
      gui::StaticText& label = this->*l.Control;
      if (l.Col != Column::Left || l.Row != h.Row) continue;
      const int right = Right(label);
      const int left = std::max(label.Left(), Right(heading) + 4);
      label.SetBounds(left, label.Top(), right - left, label.Height());
    }
  }
}

void TResBridgeForm::PlaceWindow() {
  CloseButton.SetTop(Bottom(ResultPanel) + 15);
  const int width = GroupBox.Width() + 8;
  const int height = CloseButton.Top() + CloseButton.Height() + 45;
  int left = Left(), top = Top();
  const gui::Application* app = gui::Application::Instance();
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    left = main->Left() + (main->ClientWidth() - width) / 2;
    top = main->Top() + (main->ClientHeight() - height) / 2 + 20;
  }
  SetBoundsCascaded(left, top, width, height);
}

void TResBridgeForm::FormActivate() {
  if (ExitingFlag) return;
  FindBridgeSlotByWindow(this);
  const BridgeResultSlot* slot = ActiveBridge();
  if (!slot) return;
  ActivateResultRecord(slot->Record);
}

void TResBridgeForm::FormClose(gui::CloseAction& action) {
  action = gui::CloseAction::Free;
  if (ExitingFlag) return;
  FindBridgeSlotByWindow(this);
  // Only this window's own slot is asked about and freed, never another
  // current one.
  const BridgeResultSlot* slot = ActiveBridge();
  if (!slot || slot->ResultWindow != this) slot = nullptr;
  if (slot && ViewAskSaveModified(slot->ModifiedFlag) == 1) {
    action = gui::CloseAction::None;
    return;
  }
  if (slot) FreeBridgeSlot(ActiveBridgeSlot);
  // Messages must not run while the window is torn down.
  ShellShowBusyState(kBusyIdle);
}

void TResBridgeForm::CloseButtonClick() {
  // The button can only be pressed in the active window, whose slot is the
  // current one; posting to the window itself closes the same window.
  gui::PostMessage(this, gui::WM_CLOSE, 0, 0);
}

void TResBridgeForm::Edit3Change() {
  BridgeResultSlot* slot = SlotOfWindow(this);
  if (!slot) return;
  StoreRemark(slot->Record, Edit3.Text());
  slot->ModifiedFlag = 1;
}

}  // namespace transfer
