/*
 * Builds and fills the window of one modem-test result from the slot that belongs to it.
 * ShowResultPage runs its steps in a fixed order: captions and head rows, the tone list under
 * them, the buttons, and last the report, whose place is taken from the list. A click on a head
 * cell chooses a request number and a graph code, and FillModemGraph then points the request at
 * the same arrays that fill the list. List and graphs both start at position 1 of those arrays, so
 * they show the same tones.
 */
#include "transfer/views/auto/res_modem_form.h"

#include <algorithm>
#include <iterator>

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/decode/modem_result.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/graph_request_writer.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kSystem{"System", " ", "Система"};
const MultiLangText kProgram{"Program", "Programm", "Программа"};
const MultiLangText kObject{"Object", "Objekt", "Объект"};
const MultiLangText kRemark{"Remark", "Bemerkung", "Замечани"};
const MultiLangText kOperator{"Operator", " ", "Оператор"};
const MultiLangText kDate{"Date", "Datum", "Дата"};
const MultiLangText kTime{"Time", "Zeit", "Время"};
const MultiLangText kSeeSetup{"See Setup", "Einstellungen", "Установка"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kFrequency{"Frequency", "Frequenz", "Частота"};
const MultiLangText kHlog{"HLOG"};
const MultiLangText kQln{"QLN"};
const MultiLangText kSnr{"SNR"};
const MultiLangText kBits{"b"};
const MultiLangText kTone{"n"};
const MultiLangText kKhz{"kHz"};
const MultiLangText kDb{"dB"};
const MultiLangText kBitsUnit{"bps/Hz"};
const MultiLangText kEmpty{""};

// Two head rows of 5 and 6 cells, matching the 11 entries in Cells, then six list columns. The
// column widths add up to 57 + 5 * 60 = 357, the number BuildModemResultList uses for the list
// width, so the two must change together.
constexpr ResultPageLayout kPage{0, {5, 6}, {0, 0}, 6, {57, 60, 60, 60, 60, 60}};

int Bottom(const gui::Control& c) { return c.Top() + c.Height(); }

// A graph of one per-tone curve: kind 1 HLOG, 2 QLN, 3 SNR, 4 bit load.
bool FillModemGraph(AutoResultSlot& slot, GraphRequest& r, uint32_t graphCode) {
  auto* a = dynamic_cast<ModemResultArea*>(slot.TypeArea.get());
  const uint32_t kind = graphCode >> 24 & 0xF;
  // The kind is checked before it indexes the curve table. A slot with no area, or with the area
  // of another test type, also ends here and leaves the request untouched.
  if (!a || kind < 1 || kind > 4) return false;
  struct Curve {
    const MultiLangText* title;
    uint8_t plotMode;
    const MultiLangText* unit;
    const float* values;
    const char* texts;
    uint32_t width;
    float yMin, yMax;
  };
  // The order follows the kind: code 2 << 24 gives kind 2 and picks curves[1], QLN with a y range
  // of -82 to 0. Each width must equal the row length of its text array, because the texts are
  // reached by pointer steps of that size.
  const Curve curves[] = {
      {&kHlog, 0, &kDb, a->ModemHlog, a->ModemHlogText[0], 8, 0, 82},
      {&kQln, 0, &kDb, a->ModemQln, a->ModemQlnText[0], 8, -82, 0},
      {&kSnr, 0, &kDb, a->ModemSnr, a->ModemSnrText[0], 8, 0, 62},
      {&kBits, 1, &kBitsUnit, a->ModemBits, a->ModemBitsText[0], 3, 0, 15},
  };
  const Curve& c = curves[kind - 1];
  r.Title = r.Result1Legend = GetLangText(*c.title);
  r.Subtitle = GetLangText(kEmpty);
  r.PlotMode = c.plotMode;
  r.YAxisTitle = GetLangText(*c.unit);
  r.ToneAxisTitle = GetLangText(kTone);
  r.FreqAxisTitle = GetLangText(kKhz);
  // One less than the array length, since the pointers start at position 1; the full count would
  // read one element past the end.
  r.PointCount = kModemTones - 1;
  // Every array from tone 1: position 0 is not a tone.
  r.ToneIndexes = a->ModemToneNumber + 1;
  r.ToneTexts = a->ModemToneText[1];
  r.ToneTextWidth = 4;
  r.XValues = a->ModemFrequency + 1;
  r.XTexts = a->ModemFrequencyText[1];
  r.XTextWidth = 9;
  r.Result1Present = 1;
  r.Result1Values = c.values + 1;
  // Row 1 of the texts, reached as one row length into the flat array: 8 characters for HLOG, 3
  // for the bit load.
  r.Result1Texts = c.texts + c.width;
  r.Result1TextWidth = c.width;
  r.Result2Present = 0;
  r.YMin = c.yMin;
  r.YMax = c.yMax;
  return true;
}

}  // namespace

TResModemForm::TResModemForm() {
  SetBounds(0, 0, 695, 490);
  SetBorderIcons(true, true, false);
  OnCanResize = nullptr;
  StaticText8.Hide();
  Edit8.Hide();
  for (gui::Button* b : {&SysparButton, &CableButton, &NextButton, &PrevButton}) b->Hide();
  for (int r = 2; r < kHeaderRows; ++r) HeaderRow(r).Hide();
  ButtonPanel.SetBounds(600, 5, 85, 100);
  SetupButton.SetBounds(5, 5, 75, 25);
  CloseButton.SetBounds(5, 70, 75, 25);
  SetupButton.OnClick = [this](gui::Component*) { SetupButtonClick(); };
  Memo.SetReadOnly(true);
  // Unwrapped, a report line stays on one line, and the horizontal scroll bar reaches its end.
  Memo.SetWordWrap(false);
  Memo.SetScrollBars(gui::ScrollStyle::Both);
}

const ResultPageLayout* TResModemForm::Page(int) const { return &kPage; }

HeaderCell* TResModemForm::Cells() {
  static HeaderCell cells[] = {
      {120, &kFrequency, 0}, {60, &kHlog, 1}, {60, &kQln, 1}, {60, &kSnr, 1}, {60, &kBits, 1},
      {60, &kTone, 0},       {60, &kKhz, 0},  {60, &kDb, 0},  {60, &kDb, 0},  {60, &kDb, 0},
      {60, &kBitsUnit, 0},
  };
  return cells;
}

// The order matters: the list hangs below HeaderControl2, which BuildResultTables sets up, and the
// memo takes its left edge, top and height from the finished list. Without a slot the window is
// left as it is.
void TResModemForm::ShowResultPage() {
  const AutoResultSlot* slot = OwnSlot();
  if (!slot) return;
  SetCharset(gui::LanguageCharset());
  Edit4.SetMaxLength(kRemarkLength);
  SetCaption(ResultCaption(*slot));
  SetHeaderLabels();
  BuildResultTables();
  BuildModemResultList();
  PlaceModemButtons();
  ShowModemReport();
  PlaceInMainWindow(20);
}

void TResModemForm::SetHeaderLabels() {
  const struct {
    gui::StaticText& label;
    const MultiLangText& text;
  } labels[] = {{StaticText1, kSystem}, {StaticText2, kProgram}, {StaticText3, kObject}, {StaticText4, kRemark},
                {StaticText5, kOperator}, {StaticText6, kDate},   {StaticText7, kTime}};
  for (const auto& l : labels) l.label.SetCaption(GetLangText(l.text));
  FitHeaderEdits();
}

void TResModemForm::BuildModemResultList() {
  // The page can be shown more than once, so the old columns go first; otherwise each showing
  // would append six more.
  ListView.ClearColumns();
  for (int c = 0; c < kPage.ListColumns; ++c) ListView.AddColumn({"", kPage.ListWidths[c], gui::Alignment::Center});
  ListView.SetWidth(357 + 21);
  ListView.BeginUpdate();
  ListView.ClearItems();
  FillResultList();
  ListView.EndUpdate();
  ListView.SetLeft(0);
  ListView.SetTop(Bottom(HeaderControl2));
  ListView.SetHeight(Height() - Bottom(HeaderControl2) - 43);
  ListView.Show();
}

void TResModemForm::FillResultList() {
  const auto* a = dynamic_cast<const ModemResultArea*>(OwnArea());
  if (!a) return;
  for (int n = 1; n < kModemTones; ++n) {
    gui::ListItem* item = ListView.AddItem();
    item->SetCaption(a->ModemToneText[n]);
    for (const char* text : {a->ModemFrequencyText[n], a->ModemHlogText[n], a->ModemQlnText[n], a->ModemSnrText[n],
                             a->ModemBitsText[n]}) {
      item->AddSubItem(text);
    }
  }
}

void TResModemForm::PlaceModemButtons() {
  SetupButton.SetCaption(GetLangText(kSeeSetup));
  CloseButton.SetCaption(GetLangText(kClose));
  // The column widens to a longer caption ("Einstellungen"), the panel with
  // it.
  const int width = std::max({75, SetupButton.CaptionWidth(), CloseButton.CaptionWidth()});
  SetupButton.SetWidth(width);
  CloseButton.SetWidth(width);
  // The buttons stand 5 pixels from the left edge, so 10 more than their width leaves 5 on the
  // right as well.
  ButtonPanel.SetWidth(width + 10);
  KeepButtonPanelInside();
}

void TResModemForm::ShowModemReport() {
  gui::Font font = Memo.GetFont();
  font.Charset = gui::ANSI_CHARSET;
  font.Name = "Courier New";
  Memo.SetFont(font);
  const auto* a = dynamic_cast<const ModemResultArea*>(OwnArea());
  // The length comes from the array itself, so the split gets the true buffer size. Without an
  // area the memo is emptied and keeps no earlier report.
  Memo.SetLines(a ? SplitModemReport(a->ModemReport, sizeof a->ModemReport) : std::vector<std::string>{});
  // With the list at 0 and 378 wide, the memo starts at 383; in a window 695 wide it gets 695 -
  // 383 - 10 = 302 pixels.
  Memo.SetBounds(ListView.Left() + ListView.Width() + 5, ListView.Top(), Width() - (ListView.Left() + ListView.Width() + 5) - 10,
                 ListView.Height());
}

void TResModemForm::SectionClicked(int /*row*/, int column) {
  // The same cell of either row opens the same graph.
  if (column < 2 || column > 5) return;
  FindAutoSlotByWindow(this);
  // Requests count from 0 and kinds from 1: the SNR cell, column 4, uses request 2 and code 3 <<
  // 24. Both the slot lookup and this number must come before OpenGraph.
  ActiveGraphRequest = column - 2;
  OpenGraph(static_cast<uint32_t>(column - 1) << 24);
}

void TResModemForm::OpenGraph(uint32_t graphCode) { WriteGraphRequest(graphCode, FillModemGraph); }

void TResModemForm::SetupButtonClick() { ShowSysModemForm(); }

}  // namespace transfer
