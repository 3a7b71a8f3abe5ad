/*
 * Builds, lays out and runs the window for one automatic test result, leaving the page's contents
 * to virtual functions of the derived class. The form keeps no pointer to its data: OwnSlot looks
 * up the slot whose Window is this form, and OwnArea gives that slot's page word and page flags.
 * ShowResultPage rebuilds the page from them, header rows first, then the list, the buttons and
 * the place in the main window, because later steps measure what earlier ones set. Next and Prev
 * change the page word and run it again. A typed remark marks the slot modified, and closing asks
 * about that mark before the slot is freed.
 */
#include "transfer/views/auto/auto_result_form.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "gui/language_charset.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_header.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kCaption{"Automatic Test Result", "Automessungen", "Результаты авт. измерений"};
const MultiLangText kSystem{"System", " ", "Система"};
const MultiLangText kProgram{"Program", "Programm", "Программа"};
const MultiLangText kObject{"Object", "Objekt", "Объект"};
const MultiLangText kRemark{"Remark", "Bemerkung", "Замечани"};
const MultiLangText kOperator{"Operator", " ", "Оператор"};
const MultiLangText kDate{"Date", "Datum", "Дата"};
const MultiLangText kTime{"Time", "Zeit", "Время"};
const MultiLangText kQualification{"Qualification", "Grenzwerte", "Оценка"};
const MultiLangText kSyspar{"See Sys. par.", "Systemparam.", "См. пар. сист."};
const MultiLangText kCable{"See Cable par.", "Masken", "См. пар. каб."};
const MultiLangText kNext{"Next", "Nächste", "Далее"};
const MultiLangText kPrev{"Prev.", "Vorherige", "Предыдущий"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kList{"List", "Liste", "Перечень"};

// Header rows are stacked at this pitch below GroupBox1, whose bottom is at 107: the rows start at
// 107, 124, 141, 158 and 175, and five of them end at 192.
constexpr int kHeaderRowHeight = 17;
// Reported when a header click cannot be traced to a section of the current page.
constexpr int kErrorProgram = 25;

int Bottom(const gui::Control& c) { return c.Top() + c.Height(); }
int Right(const gui::Control& c) { return c.Left() + c.Width(); }

// Image 1 of the list: a red disc with a white cross, the mark of a value
// outside its limit; image 0 is blank.
gui::Bitmap FailMark() {
  gui::Bitmap mark(16, 16);
  gui::Canvas& c = mark.GetCanvas();
  c.Brush.Color = gui::clWhite;
  c.Pen.Color = gui::clWhite;
  c.FillRect({0, 0, 16, 16});
  c.Brush.Color = 0x0000FF;
  c.Pen.Color = 0x0000FF;
  c.Ellipse(1, 1, 15, 15);
  c.Pen.Color = gui::clWhite;
  c.Pen.Width = 2;
  c.MoveTo(5, 5);
  c.LineTo(11, 11);
  c.MoveTo(10, 5);
  c.LineTo(4, 11);
  return mark;
}

void Place(gui::Control& c, int left, int top, int width, int height) { c.SetBounds(left, top, width, height); }

// The header: each label left of its edit, or above it (the verdict).
struct HeaderPlace {
  // Member pointers let one static table serve every window: the constructor and FitHeaderEdits
  // apply them to their own form with this->*.
  gui::StaticText TAutoResultForm::*label;
  gui::Edit TAutoResultForm::*edit;
  int labelLeft, labelTop, editLeft, editTop, editWidth;
};
using F = TAutoResultForm;
const HeaderPlace kHeader[] = {
    {&F::StaticText1, &F::Edit1, 10, 14, 65, 11, 200},   {&F::StaticText2, &F::Edit2, 10, 37, 65, 34, 200},
    {&F::StaticText3, &F::Edit3, 10, 60, 65, 57, 200},   {&F::StaticText5, &F::Edit5, 275, 14, 330, 11, 240},
    {&F::StaticText6, &F::Edit6, 275, 37, 330, 34, 120}, {&F::StaticText7, &F::Edit7, 275, 60, 330, 57, 120},
    {&F::StaticText8, &F::Edit8, 464, 37, 460, 57, 110}, {&F::StaticText4, &F::Edit4, 10, 83, 65, 80, 505},
};

}  // namespace

// Sets up only what does not depend on a page. Page and Cells are pure virtual and the derived
// part does not exist yet, so the page has to be built by a later ShowResultPage call, once the
// slot's Window points to this form.
TAutoResultForm::TAutoResultForm() : gui::Form(gui::FormStyle::MDIChild) {
  SetBorderIcons(true, true, false);
  SetBounds(0, 0, 760, 490);

  Place(GroupBox1, 0, 0, 580, 107);
  for (const HeaderPlace& h : kHeader) {
    gui::StaticText& label = this->*h.label;
    gui::Edit& edit = this->*h.edit;
    // The label fills the room up to 2 pixels before its edit: for Edit1 that is 65 - 10 - 2 = 53.
    Place(label, h.labelLeft, h.labelTop, h.editLeft - h.labelLeft - 2, 13);
    Place(edit, h.editLeft, h.editTop, h.editWidth, 21);
    // The remark is the one header field the user may type into.
    edit.SetReadOnly(&edit != &Edit4);
    // The label names its edit for screen readers.
    label.SetFocusControl(&edit);
  }
  // The verdict label stands above its edit, so the width from the loop, 460 - 464 - 2 = -6, is
  // meaningless for it and is replaced here by the edit's own width.
  StaticText8.SetWidth(110);
  Edit8.SetFontBold(true);
  Edit4.SetMaxLength(kRemarkLength);

  for (int r = 0; r < kHeaderRows; ++r) {
    HeaderRow(r).SetHeight(kHeaderRowHeight);
    // The five rows share one handler, which tells them apart by the sender.
    HeaderRow(r).OnSectionClick = [this](gui::HeaderControl* sender, gui::HeaderSection* section) {
      HeaderControlSectionClick(sender, section);
    };
  }
  // The list's own column header is off because the five header controls above it serve as its
  // headings.
  ListView.SetShowColumnHeaders(false);
  ListView.SetHeaderStrips({&HeaderControl1, &HeaderControl2, &HeaderControl3, &HeaderControl4, &HeaderControl5});
  ListView.SetGridLines(true);
  // The order of the two Add calls fixes the image indexes: blank is 0, the fail mark 1.
  ImageList.Add(gui::Bitmap(16, 16));
  ImageList.Add(FailMark());
  ListView.SetSmallImages(&ImageList);

  // FitButtonPanel recognises the single column by these numbers: buttons at left 5 and a panel 10
  // pixels wider than a button (75 + 10 = 85). Change them together with its test, or the buttons
  // stop growing with their captions.
  Place(ButtonPanel, 0, 0, 85, 195);
  Place(SysparButton, 5, 5, 75, 25);
  Place(CableButton, 5, 35, 75, 25);
  Place(NextButton, 5, 85, 75, 25);
  Place(PrevButton, 5, 115, 75, 25);
  Place(CloseButton, 5, 165, 75, 25);
  CloseButton.SetCancel(true);

  // The call is made through the form at click time, so the derived window's override of a virtual
  // handler runs.
  SysparButton.OnClick = [this](gui::Component*) { SysparButtonClick(); };
  CableButton.OnClick = [this](gui::Component*) { CableButtonClick(); };
  NextButton.OnClick = [this](gui::Component*) { NextButtonClick(); };
  PrevButton.OnClick = [this](gui::Component*) { PrevButtonClick(); };
  CloseButton.OnClick = [this](gui::Component*) { CloseButtonClick(); };
  Edit4.OnChange = [this](gui::Component*) { Edit4Change(); };
  OnActivate = [this](gui::Component*) { FormActivate(); };
  OnClose = [this](gui::Component*, gui::CloseAction& action) { FormClose(action); };
  OnCanResize = [this](gui::Component*, int& w, int& h, bool& resize) { FormCanResize(w, h, resize); };
  SetVisible(true);
  ListView.SetFocus();
}

TAutoResultForm::~TAutoResultForm() = default;

// An index outside the table is clamped to the first or last row. SectionTable has no such clamp,
// so callers still have to keep their index in range.
gui::HeaderControl& TAutoResultForm::HeaderRow(int row) {
  gui::HeaderControl* rows[kHeaderRows] = {&HeaderControl1, &HeaderControl2, &HeaderControl3, &HeaderControl4,
                                           &HeaderControl5};
  return *rows[std::clamp(row, 0, kHeaderRows - 1)];
}

// Searched on each call rather than remembered, because FormClose frees the slot while the form
// still exists; from then on this returns null and the callers do nothing.
AutoResultSlot* TAutoResultForm::OwnSlot() const {
  for (int i = 0; i < AutoSlots.Count(); ++i) {
    if (AutoSlots.At(i)->Window == this) return AutoSlots.At(i);
  }
  return nullptr;
}

AutoTypeArea* TAutoResultForm::OwnArea() const {
  const AutoResultSlot* slot = OwnSlot();
  return slot ? slot->TypeArea.get() : nullptr;
}

// Null without a slot or type area. The builders also test the result of Page itself, so a derived
// class may return null for a page number it does not know.
const ResultPageLayout* TAutoResultForm::CurrentPage() const {
  AutoTypeArea* area = OwnArea();
  return area ? Page(static_cast<int>(area->ViewPage())) : nullptr;
}

void TAutoResultForm::ShowResultPage() {
  const AutoResultSlot* slot = OwnSlot();
  if (!slot) return;
  SetCharset(gui::LanguageCharset());
  Edit4.SetMaxLength(kRemarkLength);
  SetCaption(ResultCaption(*slot));
  // Rows of the previous page must be hidden first: LastHeaderBottom takes the lowest visible row,
  // so a leftover one would push the list of a shorter page down.
  for (int r = 0; r < kHeaderRows; ++r) HeaderRow(r).Hide();
  ListView.Hide();
  HidePageControls();
  const struct {
    gui::StaticText& label;
    const MultiLangText& text;
  } labels[] = {{StaticText1, kSystem},   {StaticText2, kProgram}, {StaticText3, kObject},
                {StaticText4, kRemark},   {StaticText5, kOperator}, {StaticText6, kDate},
                {StaticText7, kTime},     {StaticText8, kQualification}};
  for (const auto& l : labels) l.label.SetCaption(GetLangText(l.text));
  FitHeaderEdits();
  SetTypeLabels();
  // The panel takes its width before the page is laid out around it.
  CaptionButtons();
  // The order matters from here on. The list is placed under the header rows and sets the window's
  // width, the buttons are placed from that width and the list's group, ArrangePage may then
  // change both, and centring needs the final size.
  BuildResultTables();
  BuildResultList();
  ShowTypeValues();
  PlaceButtons();
  ArrangePage();
  PlaceInMainWindow(VerticalOffset());
}

void TAutoResultForm::FitHeaderEdits() {
  std::vector<LabelledEdit> rows;
  for (const HeaderPlace& h : kHeader) {
    // Edits beside their label sit 3 pixels higher than it (11 against 14 for Edit1); the verdict
    // edit, 57 against 37, fails the test and is left out. The left edge comes from the table, not
    // from the edit, so a move made for an earlier language does not add up.
    if (h.editTop == h.labelTop - 3) rows.push_back({&(this->*h.label), &(this->*h.edit), h.editLeft});  // not above
  }
  FitEditsRightOfLabels(rows);
}

std::string TAutoResultForm::CaptionSubject(const AutoResultSlot& slot) const {
  // The length is bounded by the array, as a text that fills SystemText need not end in a zero.
  return std::string(slot.Header.SystemText, strnlen(slot.Header.SystemText, sizeof slot.Header.SystemText));
}

std::string TAutoResultForm::ResultCaption(const AutoResultSlot& slot) const {
  return std::string(GetLangText(kCaption)) + ": " + CaptionSubject(slot);
}

// Without a main window, or when this form is the main window, the current position is kept.
// Otherwise half the spare space goes on each side: a form 600 wide in a client area 1000 wide
// starts 200 pixels from the main window's left edge.
void TAutoResultForm::PlaceInMainWindow(int verticalOffset) {
  int left = Left(), top = Top();
  const gui::Application* app = gui::Application::Instance();
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    left = main->Left() + (main->ClientWidth() - Width()) / 2;
    top = main->Top() + (main->ClientHeight() - Height()) / 2 + verticalOffset;
  }
  SetBoundsCascaded(left, top, Width(), Height());
}

// Edit numbers run from 1 to 8 and follow the edits' names, not their order on screen. Other
// numbers are ignored, and a null text empties the edit.
void TAutoResultForm::SetHeaderEdit(int editNumber, const char* text) {
  gui::Edit* edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8};
  if (editNumber < 1 || editNumber > static_cast<int>(std::size(edits))) return;
  edits[editNumber - 1]->SetText(text ? text : "");
}

void TAutoResultForm::ShowVerdict(bool passed, const common::MultiLangText& pass, const common::MultiLangText& fail) {
  const std::string passText = common::GetLangText(pass);
  const std::string failText = common::GetLangText(fail);
  Edit8.SetText(passed ? passText : failText);
  Edit8.SetFontColor(passed ? gui::clBlack : gui::clRed);
  Edit8.SetLongestText(passText.size() > failText.size() ? passText : failText);
}

void TAutoResultForm::BuildResultTables() {
  UpdateCellClickFlags();
  for (int r = 0; r < kHeaderRows; ++r) {
    HeaderRow(r).ClearSections();
    // The table must not keep pointers to sections just removed. The null entries also mark the
    // end of a row for SectionAt and NameEmptyCells, which stop at the first one.
    std::fill(std::begin(SectionTable[r]), std::end(SectionTable[r]), nullptr);
  }
  const ResultPageLayout* page = CurrentPage();
  HeaderCell* cells = Cells();
  if (!page || !cells) return;
  // One index runs on through all rows of the page: with FirstCell 10 and RowCells {4, 6, 0}, the
  // first row takes cells 10 to 13 and the second 14 to 19.
  int cell = page->FirstCell;
  int top = Bottom(GroupBox1);
  for (int r = 0; r < kHeaderRows && page->RowCells[r] > 0; ++r) {
    gui::HeaderControl& row = HeaderRow(r);
    int width = 0;
    const int count = std::min(page->RowCells[r], kSectionsPerRow);
    for (int c = 0; c < count; ++c, ++cell) {
      const HeaderCell& h = cells[cell];
      gui::HeaderSection* s = row.AddSection();
      s->SetAlignment(gui::Alignment::Center);
      s->SetAllowClick(h.Clickable != 0);
      // Equal minimum and maximum pin the width, so dragging a divider cannot move the headings
      // out of line with the list columns below.
      s->SetMinWidth(h.Width);
      s->SetMaxWidth(h.Width);
      s->SetWidth(h.Width);
      if (h.Text) {
        s->SetText(GetLangText(*h.Text));
      } else if (const char* verdict = VerdictCell(r + 1, c + 1)) {
        s->SetText(verdict);
      }
      SectionTable[r][c] = s;
      width += h.Width;
    }
    row.SetBounds(page->RowLeft[r], top, width, kHeaderRowHeight);
    row.Show();
    top += kHeaderRowHeight;
  }
  // Comes last because it compares positions across rows, which need their final left edges, and
  // reads the texts of the rows above.
  NameEmptyCells();
}

gui::HeaderSection* TAutoResultForm::SectionAt(int row, int x) {
  for (gui::HeaderSection* s : SectionTable[row]) {
    if (!s) break;
    const int left = HeaderRow(row).Left() + s->Left();
    // The right edge is excluded, so an x on the border of two sections belongs to the right one.
    if (x >= left && x < left + s->Width()) return s;
  }
  return nullptr;
}

void TAutoResultForm::NameEmptyCells() {
  for (int r = 0; r < kHeaderRows; ++r) {
    for (gui::HeaderSection* s : SectionTable[r]) {
      if (!s) break;
      if (!s->Text().empty()) continue;
      // The row straight above a verdict row holds the units: the meaning
      // is in the rows above that, read from the nearest.
      const int x = HeaderRow(r).Left() + s->Left() + s->Width() / 2;
      std::string column;
      // For an empty cell in the fourth row (r = 3) this skips row 2 and reads rows 1 and 0 at the
      // cell's centre. In the first two rows there is nothing to read, and the name is the bare
      // qualification text.
      for (int above = r - 2; above >= 0; --above) {
        const gui::HeaderSection* a = SectionAt(above, x);
        if (a && a->Text().find_first_not_of(' ') != std::string::npos) column += " " + a->Text();
      }
      s->SetAccessibleName(GetLangText(kQualification) + (column.empty() ? "" : ":" + column));
    }
  }
}

int TAutoResultForm::LastHeaderBottom() const {
  // The lowest header row of the page (ADSL: row 5 when shown, else row 4).
  const gui::HeaderControl* rows[kHeaderRows] = {&HeaderControl1, &HeaderControl2, &HeaderControl3,
                                                 &HeaderControl4, &HeaderControl5};
  for (int r = kHeaderRows - 1; r >= 0; --r) {
    if (rows[r]->Visible()) return Bottom(*rows[r]);
  }
  return Bottom(GroupBox1);
}

void TAutoResultForm::BuildResultList() {
  ListView.ClearColumns();
  ListView.SetHint(GetLangText(kList));
  const ResultPageLayout* page = CurrentPage();
  if (!page || page->ListColumns <= 0) {
    // A page without a list takes its width from the header group: 580 + 9 = 589. The list stays
    // hidden, as ShowResultPage left it.
    SetWidth(Right(GroupBox1) + 9);
    return;
  }
  int width = 0;
  const int columns = std::min(page->ListColumns, kMaxListColumns);
  for (int c = 0; c < columns; ++c) {
    ListView.AddColumn({"", page->ListWidths[c], gui::Alignment::LeftJustify});
    width += page->ListWidths[c];
  }
  ListView.SetWidth(width + 21);
  ListView.BeginUpdate();
  ListView.ClearItems();
  // The derived class adds its rows here, to a list already emptied and with its columns in place.
  FillResultList();
  ListView.EndUpdate();
  ListView.SetLeft(0);
  ListView.SetTop(LastHeaderBottom());
  FitListHeight();
  ListView.Show();
  SetWidth(Right(*ListGroup()) + 9);
}

void TAutoResultForm::FitListHeight() { FitListHeightTo(Height()); }

void TAutoResultForm::FitListHeightTo(int windowHeight) {
  // With five header rows in the initial window the list gets 490 - 192 - 43 = 255 pixels.
  ListView.SetHeight(windowHeight - LastHeaderBottom() - 43);
}

void TAutoResultForm::FitButtonPanel() {
  // The buttons, a single column or a grid of two columns with Close
  // centred below, widen to their longest caption rather than cut it (a
  // translation, and "See Cable par." in the style's frame); the panel
  // keeps its 5-pixel margins and the grid its 10-pixel gap.
  gui::Button* const buttons[] = {&SysparButton, &CableButton, &NextButton, &PrevButton, &CloseButton};
  // The arrangement is read from the buttons' positions, since a derived window may have moved
  // them into a grid.
  const bool grid = CableButton.Top() == SysparButton.Top() && CableButton.Left() > SysparButton.Left();
  if (!grid) {
    for (const gui::Button* b : buttons) {
      // Neither a grid nor the plain column: the derived window has its own arrangement, which is
      // left alone.
      if (b->Left() != 5 || b->Width() + 10 != ButtonPanel.Width()) return;
    }
  }
  // Starting from 75 rather than the present width lets the buttons shrink again after a language
  // with longer captions.
  int width = 75;
  for (const gui::Button* b : buttons) {
    if (b->Visible()) width = std::max(width, b->CaptionWidth());
  }
  // Hidden buttons are widened too, although their captions do not count; otherwise the next call
  // would find unequal widths and take the column for a foreign arrangement.
  for (gui::Button* b : buttons) b->SetWidth(width);
  if (!grid) {
    ButtonPanel.SetWidth(width + 10);
    return;
  }
  // With a width of 90 the second column starts at 5 + 90 + 10 = 105, the panel becomes 105 + 90 +
  // 5 = 200 wide, and Close stands at (200 - 90) / 2 = 55.
  const int second = 5 + width + 10;
  CableButton.SetLeft(second);
  NextButton.SetLeft(second);
  ButtonPanel.SetWidth(second + width + 5);
  CloseButton.SetLeft((ButtonPanel.Width() - width) / 2);
}

void TAutoResultForm::KeepButtonPanelInside() {
  ButtonPanel.SetLeft(std::min(ButtonPanel.Left(), ClientWidth() - ButtonPanel.Width()));
}

void TAutoResultForm::CaptionButtons() {
  SysparButton.SetCaption(GetLangText(kSyspar));
  CableButton.SetCaption(GetLangText(kCable));
  NextButton.SetCaption(GetLangText(kNext));
  PrevButton.SetCaption(GetLangText(kPrev));
  CloseButton.SetCaption(GetLangText(kClose));
  // Measures the captions just set, so it has to follow them.
  FitButtonPanel();
}

void TAutoResultForm::PlaceButtons() {
  const ResultPageLayout* page = CurrentPage();
  if (page && page->ListColumns > 0) {
    const gui::Control& group = *ListGroup();
    ButtonPanel.SetTop(Height() - ButtonPanel.Height() - 75);
    // Centred on the list's group: a panel of 85 under a group 580 wide at left 0 stands at 247.
    ButtonPanel.SetLeft(group.Left() + (group.Width() - ButtonPanel.Width()) / 2);
  } else {
    ButtonPanel.SetTop(Height() - ButtonPanel.Height() - 90);
    ButtonPanel.SetLeft(Width() - ButtonPanel.Width() - 40);
  }
  KeepButtonPanelInside();
  UpdatePageButtons();
}

void TAutoResultForm::UpdatePageButtons() {
  AutoTypeArea* area = OwnArea();
  if (!area) return;
  const int current = static_cast<int>(area->ViewPage());
  bool later = false, earlier = false;
  // Pages count from 1. With pages 1 and 3 present and page 1 shown, Next is enabled and Prev is
  // not.
  for (int p = 1; p <= area->PageCount(); ++p) {
    if (!area->PagePresent(p)) continue;
    later = later || p > current;
    earlier = earlier || p < current;
  }
  NextButton.SetEnabled(later);
  PrevButton.SetEnabled(earlier);
}

void TAutoResultForm::NextButtonClick() {
  AutoTypeArea* area = OwnArea();
  if (!area) return;
  // A reference into the type area: writing it changes the page that ShowResultPage reads next. A
  // page word outside 1 to last is left as it is.
  uint32_t& page = area->ViewPage();
  const int last = area->PageCount();
  if (page >= 1 && static_cast<int>(page) < last) {
    // Absent pages are stepped over: with pages 1 and 4 of 4 present, 2 and 3 are skipped. The
    // last page is taken without a test, which relies on UpdatePageButtons enabling Next only when
    // a later page is present.
    int next = static_cast<int>(page) + 1;
    while (next < last && !area->PagePresent(next)) ++next;
    page = static_cast<uint32_t>(next);
  }
  ShowResultPage();
}

void TAutoResultForm::PrevButtonClick() {
  AutoTypeArea* area = OwnArea();
  if (!area) return;
  uint32_t& page = area->ViewPage();
  if (page > 1 && static_cast<int>(page) <= area->PageCount()) {
    // The mirror of Next: page 1 ends the search untested, relying on Prev being enabled only when
    // an earlier page is present.
    int prev = static_cast<int>(page) - 1;
    while (prev > 1 && !area->PagePresent(prev)) --prev;
    page = static_cast<uint32_t>(prev);
  }
  ShowResultPage();
}

void TAutoResultForm::HeaderControlSectionClick(gui::HeaderControl* sender, gui::HeaderSection* section) {
  for (int r = 0; r < kHeaderRows; ++r) {
    if (&HeaderRow(r) != sender) continue;
    for (int c = 0; c < kSectionsPerRow; ++c) {
      if (section && SectionTable[r][c] == section) {
        // The derived class gets the position counted from 1, as VerdictCell does.
        SectionClicked(r + 1, c + 1);
        return;
      }
    }
  }
  ShellReportError(kErrorProgram);
}

void TAutoResultForm::FormActivate() {
  if (ExitingFlag) return;
  FindAutoSlotByWindow(this);
  const AutoResultSlot* slot = ActiveAuto();
  // The record is activated only if the active slot really belongs to this window after the
  // lookup.
  if (!slot || slot->Window != this) return;
  ActivateResultRecord(slot->Record);
}

void TAutoResultForm::FormClose(gui::CloseAction& action) {
  action = gui::CloseAction::Free;
  // While the program exits, neither the question is asked nor the slot freed here; the window
  // just goes.
  if (!ExitingFlag) {
    FindAutoSlotByWindow(this);
    // The question is about this window's own result: another slot may be
    // the current one of CurrentRecord's family.
    AutoResultSlot* slot = OwnSlot();
    // An answer of 1 cancels the close: the window stays, and its slot and modified mark are
    // untouched.
    if (slot && ViewAskSaveModified(slot->ModifiedFlag) == 1) {
      action = gui::CloseAction::None;
      return;
    }
    // FreeAutoSlot takes an index, so the slot's place in AutoSlots is looked up first.
    for (int i = 0; slot && i < AutoSlots.Count(); ++i) {
      if (AutoSlots.At(i) == slot) FreeAutoSlot(i);
    }
    ActiveAutoSlot = -1;
  }
  // Messages must not run while the window is torn down.
  ShellShowBusyState(kBusyIdle);
}

void TAutoResultForm::CloseButtonClick() {
  // Posted to this window itself: whichever slot is current, the button
  // closes the window it belongs to.
  gui::PostMessage(this, gui::WM_CLOSE, 0, 0);
}

void TAutoResultForm::FormCanResize(int& /*newWidth*/, int& newHeight, bool& resize) {
  // Asked before the window takes its new size: the list fits that size.
  FitListHeightTo(newHeight);
  resize = true;
}

void TAutoResultForm::Edit4Change() { WriteRemark(Edit4.Text()); }

void TAutoResultForm::WriteRemark(const std::string& text) {
  AutoResultSlot* slot = OwnSlot();
  if (!slot) return;
  StoreRemark(slot->Record, text);
  // FormClose passes this mark to the save question, so a changed remark is not dropped silently.
  slot->ModifiedFlag = 1;
}

}  // namespace transfer
