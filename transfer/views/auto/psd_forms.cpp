/*
 * Shows the transmit PSD of the current slot as a table and as a graph with a movable cursor. The
 * table's Graph button prepares the second dialog completely before showing it modally. Neither
 * dialog keeps a pointer to the result: each step fetches the area and the tone band again, so the
 * current slot must not change while one is open. In the graph the up-down's position is the
 * single cursor state; keys, clicks and arrows change it, and UpdatePsdReadout then redraws texts
 * and cursor from it.
 */
#include "transfer/views/auto/psd_forms.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "transfer/decode/adsl2_result.h"
#include "transfer/shell/result_operations.h"
#include "transfer/shell/shell_state.h"
#include "transfer/views/auto/graph_conduct.h"

namespace transfer {

TPsdForm* PsdForm = nullptr;
TGrPsdForm* GrPsdForm = nullptr;

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kAutoResult{"Automatic Test Result", "Automessungen", "Результаты авт. измерений"};
const MultiLangText kDownstreamPsd{"Downstream Tx Psd"};
const MultiLangText kGraphButton{"Graph.", "Graph", "График"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kPrint{"Print", "Drucken", "Печать"};
const MultiLangText kGraph{"Graph", " ", "График"};
const MultiLangText kPsd{"PSD"};
const MultiLangText kCursor{"Cursor", " ", "Курсор"};
const MultiLangText kN{"n"};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kDbmHz{"dBm/Hz"};

struct PsdSection {
  uint16_t Width;
  const MultiLangText* Text;
  uint32_t Clickable;
};
// Four groups of n, kHz and dBm/Hz; FillPsdRows adds its cells in this same order. The widths add
// up to 4 * 160 = 640.
const PsdSection kPsdHeaderTable[kPsdSections] = {
    {40, &kN, 0}, {60, &kKhz, 0}, {60, &kDbmHz, 0}, {40, &kN, 0}, {60, &kKhz, 0}, {60, &kDbmHz, 0},
    {40, &kN, 0}, {60, &kKhz, 0}, {60, &kDbmHz, 0}, {40, &kN, 0}, {60, &kKhz, 0}, {60, &kDbmHz, 0},
};
// The list's own column widths must follow the header's, as its built-in headers are off and
// HeaderControl stands above it. Only the first column differs, 37 instead of 40, which makes 637
// in all.
constexpr int kPsdColumns[kPsdSections] = {37, 60, 60, 40, 60, 60, 40, 60, 60, 40, 60, 60};

// One pair of limits for the left axis, the clamping of the curve and the height of the cursor
// bar; change them together.
constexpr float kPsdFloor = -110, kPsdCeiling = -30;

int Bottom(const gui::Control& c) { return c.Top() + c.Height(); }
int Right(const gui::Control& c) { return c.Left() + c.Width(); }

template <size_t N>
std::string Cell(const char (&cell)[N]) {
  // The length is bounded by the array, so a text that fills it without a terminating zero is
  // still read correctly.
  return std::string(cell, strnlen(cell, N));
}

void CentreOnMain(gui::Form& form) {
  const gui::Application* app = gui::Application::Instance();
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != &form) {
    form.SetLeft((main->ClientWidth() - form.Width()) / 2 + main->Left());
    form.SetTop((main->ClientHeight() - form.Height()) / 2 + main->Top() + 20);
  }
}

void SetCharsetByLanguage(gui::Form& form) {
  form.SetCharset(gui::LanguageCharset());
}

// Index of tone t in the per-tone arrays.
int At(int tone) { return std::clamp(tone, 1, kAdsl2Tones) - 1; }

}  // namespace

// Cuts the band to the arrays: first tone 0 becomes 1, and first tone 500 with 100 tones leaves
// 512 - 500 + 1 = 13. Without an ADSL2+ area the count is 0, which callers treat as nothing to
// show.
PsdTones CurrentPsdTones() {
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  if (!a) return {1, 0};
  const int first = std::max<int>(a->DsFirstTone, 1);
  return {first, std::clamp<int>(a->DsToneCount, 0, kAdsl2Tones - first + 1)};
}

TPsdForm::TPsdForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetBounds(0, 0, 544, 375);
  HeaderControl.SetBounds(10, 10, 640, 17);
  ListView.SetShowColumnHeaders(false);
  ListView.SetHeaderStrips({&HeaderControl});
  ListView.SetGridLines(true);
  ButtonPanel.SetBounds(0, 0, 85, 70);
  GraphButton.SetBounds(5, 5, 75, 25);
  CloseButton.SetBounds(5, 40, 75, 25);
  CloseButton.SetDefault(true);
  CloseButton.SetCancel(true);
  CloseButton.SetModalResult(gui::mrOk);
  GraphButton.OnClick = [this](gui::Component*) { GraphButtonClick(); };
}

// The order matters: the list takes its height from the form (480 - 70 = 410), the buttons are
// placed from header and list, and the form's width comes last from the list: 658 + 85 + 70 = 813.
void TPsdForm::SetFormA() {
  SetCharsetByLanguage(*this);
  SetCaption(std::string(GetLangText(kAutoResult)) + ": " + GetLangText(kDownstreamPsd));
  SetHeight(480);
  BuildPsdHeader();
  BuildPsdList();
  PlacePsdButtons();
  SetWidth(ListView.Width() + ButtonPanel.Width() + 70);
  CentreOnMain(*this);
}

void TPsdForm::BuildPsdHeader() {
  HeaderControl.ClearSections();
  int width = 0;
  for (int i = 0; i < kPsdSections; ++i) {
    const PsdSection& s = kPsdHeaderTable[i];
    gui::HeaderSection* section = HeaderControl.AddSection();
    section->SetAlignment(gui::Alignment::Center);
    section->SetAllowClick(s.Clickable != 0);
    section->SetMinWidth(s.Width);
    section->SetMaxWidth(s.Width);
    section->SetWidth(s.Width);
    section->SetText(GetLangText(*s.Text));
    Sections[i] = section;
    width += s.Width;
  }
  HeaderControl.SetBounds(10, 10, width, HeaderControl.Height());
}

void TPsdForm::BuildPsdList() {
  ListView.ClearColumns();
  int width = 0;
  for (int w : kPsdColumns) {
    ListView.AddColumn({"", w, gui::Alignment::Center});
    width += w;
  }
  ListView.SetWidth(width + 21);
  // The rows are replaced between BeginUpdate and EndUpdate, so the list is not redrawn for every
  // row.
  ListView.BeginUpdate();
  ListView.ClearItems();
  FillPsdRows();
  ListView.EndUpdate();
  ListView.SetLeft(HeaderControl.Left());
  ListView.SetTop(Bottom(HeaderControl));
  ListView.SetHeight(Height() - 70);
}

// Tones run down the first column group, then down the next. Ten tones give 10 / 4 + 1 = 3 rows:
// offsets 0 to 2, 3 to 5 and 6 to 8 fill three groups, and offset 9 stands alone in the fourth.
// The + 1 also applies when the count divides evenly, so eight tones take 3 rows and leave the
// fourth group empty.
void TPsdForm::FillPsdRows() {
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  const PsdTones tones = CurrentPsdTones();
  if (!a || tones.Count == 0) return;
  const int rows = tones.Count / 4 + 1;
  for (int r = 0; r < rows && r < tones.Count; ++r) {
    gui::ListItem* item = ListView.AddItem();
    for (int g = 0; g < 4 && r + g * rows < tones.Count; ++g) {
      const int k = At(tones.First + r + g * rows);
      // A list item's first column is its caption; all further columns are subitems and must be
      // added from left to right.
      if (g == 0) {
        item->SetCaption(Cell(a->ToneAxisTexts[k]));
      } else {
        item->AddSubItem(Cell(a->ToneAxisTexts[k]));
      }
      item->AddSubItem(Cell(a->ToneKHzTexts[k]));
      item->AddSubItem(Cell(a->DsTxPsdTexts[k]));
    }
  }
}

void TPsdForm::PlacePsdButtons() {
  GraphButton.SetCaption(GetLangText(kGraphButton));
  CloseButton.SetCaption(GetLangText(kClose));
  ButtonPanel.SetLeft(Right(HeaderControl) + 40);
  // The panel's lower edge lies at the middle of the list: with top 27 and height 410 its top is
  // 27 + 205 - 70 = 162.
  ButtonPanel.SetTop(ListView.Top() + ListView.Height() / 2 - ButtonPanel.Height());
}

void TPsdForm::GraphButtonClick() {
  if (!GrPsdForm) return;
  GrPsdForm->ShowPsdGraph();
  GrPsdForm->ShowModal();
}

TGrPsdForm::TGrPsdForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, true, false);
  // The form sees keys before the focused control does, so the cursor keys work wherever the focus
  // is.
  SetKeyPreview(true);
  SetBounds(0, 0, 735, 480);
  Chart.SetBounds(5, 25, 590, 400);
  Chart.SetMargins(0, 10, 0, 0);
  Chart.BottomAxis.SetMinorGrid(true);
  Chart.Legend.SetColorWidth(15);
  Chart.Legend.SetTopPos(0);
  Cursor.SetShowInLegend(false);
  Panel1.SetBounds(710, 65, 85, 70);
  PrintButton.SetBounds(5, 5, 75, 25);
  CloseButton.SetBounds(5, 40, 75, 25);
  CloseButton.SetCancel(true);
  CloseButton.SetModalResult(gui::mrOk);
  Panel2.SetBounds(600, 250, 85, 115);
  StaticText4.SetBounds(5, 5, 75, 13);
  LeftRight.SetOrientation(gui::UpDownOrientation::Horizontal);
  LeftRight.SetBounds(20, 25, 45, 20);
  int top = 55;
  for (gui::StaticText* t : {&StaticText5, &StaticText6, &StaticText7}) {
    t->SetAutoSize(false);
    t->SetAlignment(gui::Alignment::Center);
    t->SetBounds(5, top, 75, 13);
    top += 20;
  }
  StaticText4.SetAutoSize(false);
  StaticText4.SetAlignment(gui::Alignment::Center);

  OnKeyDown = [this](gui::Component*, uint16_t& key, gui::ShiftState) { FormKeyDown(key); };
  OnCanResize = [this](gui::Component*, int& w, int& h, bool& resize) { FormCanResize(w, h, resize); };
  Chart.OnMouseDown = [this](gui::Component*, gui::MouseButton button, gui::ShiftState, int x, int y) {
    ChartMouseDown(button, x, y);
  };
  Chart.OnMouseWheel = [this](gui::Component*, gui::ShiftState, int, gui::Point, bool& handled) {
    ChartMouseWheel(handled);
  };
  LeftRight.OnClick = [this](gui::UpDown*, gui::UpDownButton) { LeftRightClick(); };
  PrintButton.OnClick = [this](gui::Component* sender) { PrintButtonClick(sender); };
}

void TGrPsdForm::ShowPsdGraph() {
  SetCharsetByLanguage(*this);
  PrintButton.SetCaption(GetLangText(kPrint));
  PrintButton.SetEnabled(PrinterPresent != 0);
  CloseButton.SetCaption(GetLangText(kClose));
  SetCaption(std::string(GetLangText(kGraph)) + ": " + GetLangText(kAutoResult) + " ---- " +
             GetLangText(kDownstreamPsd));
  Panel1.SetTop(Chart.Top() + 40);
  Panel2.SetTop(Chart.Top() + Chart.Height() - Panel2.Height() - 30);
  BuildPsdGraph();
  StaticText4.SetCaption(GetLangText(kCursor));
  // ArrangePsdControls has just moved the panel according to the previous window size. Putting it
  // back to 710 makes the width start from 710 + 85 + 25 = 820 at every showing.
  Panel1.SetLeft(710);
  int width = Right(Panel1) + 25, height = 460;
  RoundUpTo4(width, height);
  SetWidth(width);
  SetHeight(height);
  CentreOnMain(*this);
}

// SetupPsdGraph must come first: it empties both series and sets the cursor to position 1, which
// the readout uses once the curve is filled.
void TGrPsdForm::BuildPsdGraph() {
  SetupPsdGraph();
  Result.SetTitle(GetLangText(kPsd));
  ArrangePsdControls();
  FillPsdSeries();
  UpdatePsdReadout();
  Chart.SetFocus();
}

void TGrPsdForm::SetupPsdGraph() {
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  const PsdTones tones = CurrentPsdTones();
  // The axis ends one tone after the band, so the last tone has width too: first tone 33 with 10
  // tones spans 33 to 43.
  if (a) Chart.BottomAxis.SetMinMax(a->ToneAxis[At(tones.First)], a->ToneAxis[At(tones.First + tones.Count)]);
  Chart.BottomAxis.SetTitle(GetLangText(kN));
  Chart.LeftAxis.SetMinMax(kPsdFloor, kPsdCeiling);
  Chart.LeftAxis.SetTitle(GetLangText(kDbmHz));
  Result.Clear();
  // Both series stay inactive until they are filled, so without a result neither is drawn.
  Result.SetActive(false);
  Result.SetPenWidth(2);
  Result.SetColor(common::GraphColors[common::kSingleResultColor]);
  // The dialog lives as long as the program; the line mode may have changed.
  if (common::GraphLineMode == 1) Result.SetStairs(true);
  if (common::GraphLineMode == 0) Result.SetStairs(false);
  Cursor.Clear();
  Cursor.SetActive(false);
  Cursor.SetColor(common::GraphColors[common::kSingleCursorColor]);
  Cursor.SetBarWidthPercent(1);
  Cursor.SetOutlineColor(Cursor.Color());
  // Position p stands for tone First + p - 1. The upper end is at least 1, so an empty band still
  // gives a valid range.
  LeftRight.SetRange(1, std::max(tones.Count, 1));
  LeftRight.SetPosition(1);
  LeftRight.SetIncrement(1);
}

// Derives everything from the window size: at width 820 the chart is 675 wide, and both panels
// start at 5 + 675 + 5 = 685.
void TGrPsdForm::ArrangePsdControls() {
  Chart.SetWidth(Width() - 145);
  Chart.SetHeight(Height() - 80);
  Panel1.SetLeft(Right(Chart) + 5);
  Panel2.SetLeft(Panel1.Left());
}

void TGrPsdForm::FillPsdSeries() {
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  if (!a) return;
  const PsdTones tones = CurrentPsdTones();
  Result.SetActive(true);
  // The curve reaches one tone past the band's last, within the arrays.
  const int last = std::min(tones.First + tones.Count - 1, kAdsl2Tones - 1);
  // The loop runs over indices, not tone numbers: first tone 33 with 10 tones gives 32 to 42,
  // which is tones 33 to 43.
  for (int j = tones.First - 1; j <= last; ++j) {
    // Values outside the axis are drawn on its edge; the readout still shows the stored text.
    Result.Add(a->ToneAxis[j], std::clamp(a->DsTxPsd[j], kPsdFloor, kPsdCeiling), Result.Color());
  }
}

void TGrPsdForm::UpdatePsdReadout() {
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  const PsdTones tones = CurrentPsdTones();
  if (!a || tones.Count == 0) return;
  const int k = At(tones.First + LeftRight.Position() - 1);
  StaticText5.SetCaption(std::string(GetLangText(kN)) + " = " + Cell(a->ToneAxisTexts[k]));
  StaticText6.SetCaption(Cell(a->ToneKHzTexts[k]) + " " + GetLangText(kKhz));
  StaticText7.SetCaption(Cell(a->DsTxPsdTexts[k]) + " " + GetLangText(kDbmHz));
  StaticText7.SetFontColor(Result.Color());
  DrawPsdCursor();
}

// Adds one bar per tone, all at the floor except the one at the cursor, which reaches the ceiling
// and appears as a vertical line. The series is rebuilt for every move.
void TGrPsdForm::DrawPsdCursor() {
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  const PsdTones tones = CurrentPsdTones();
  Cursor.Clear();
  for (int i = 0; a && i < tones.Count; ++i) {
    const float y = i == LeftRight.Position() - 1 ? kPsdCeiling : kPsdFloor;
    Cursor.Add(a->ToneAxis[At(tones.First + i)], y, Cursor.Color());
  }
  Cursor.SetActive(true);
}

void TGrPsdForm::LeftRightClick() { UpdatePsdReadout(); }

void TGrPsdForm::FormKeyDown(uint16_t& key) {
  if (StepCursor(LeftRight, key)) UpdatePsdReadout();
}

// Marks the wheel event as handled, so it has no further effect on the chart.
void TGrPsdForm::ChartMouseWheel(bool& handled) { handled = true; }

void TGrPsdForm::ChartMouseDown(gui::MouseButton button, int x, int y) {
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  if (button != gui::MouseButton::Left || !a || !InsidePlot(Chart, x, y)) return;
  const PsdTones tones = CurrentPsdTones();
  // A tone owns the pixels from its own position up to the next tone's. Both ends count and the
  // first match wins, so a click exactly on a shared border selects the lower tone, unless an
  // earlier one already matches.
  for (int i = 0; i < tones.Count; ++i) {
    const int x1 = Result.XToPixel(a->ToneAxis[At(tones.First + i)]);
    const int x2 = Result.XToPixel(a->ToneAxis[At(tones.First + i + 1)]);
    if (x < x1 || x > x2) continue;
    LeftRight.SetPosition(i + 1);
    UpdatePsdReadout();
    return;
  }
}

void TGrPsdForm::PrintButtonClick(gui::Component* sender) {
  // Only the dialog's own button prints the window alone; a call with another sender adds it to
  // the running report.
  PrintGraphWindow(*this, Chart, Panel1, Panel2, sender == &PrintButton);
}

void TGrPsdForm::FormCanResize(int& /*newWidth*/, int& /*newHeight*/, bool& resize) {
  resize = true;
  ArrangePsdControls();
}

}  // namespace transfer
