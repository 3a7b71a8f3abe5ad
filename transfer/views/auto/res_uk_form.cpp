/*
 * Shows a two-line cable result on three pages, one for each line and one for the crosstalk
 * between them, and turns clicks on header cells into graphs. The slot's UkResultArea holds the
 * data and the current page number, and every step reads the page from there. A static cell table
 * describes the headers, and its click flags follow the curves present. A click picks a request
 * number and packs line and kind into a code, which FillUkGraph unpacks to point the request at
 * the curves. The window, its list and its summary are sized from the page's column widths.
 */
#include "transfer/views/auto/res_uk_form.h"

#include "common/lang_text.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/graph_request_writer.h"
#include "transfer/views/auto/uk_views.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kLine1{"Line 1", "Paar 1", "Лини 1"};
const MultiLangText kLine2{"Line 2", "Paar 2", "Лини 2"};
const MultiLangText kMaster{"Master", " ", "Ведущий"};
const MultiLangText kSlave{"Slave", " ", "Ведомый"};
const MultiLangText kRxMaster{"Rx Master"};
const MultiLangText kRxSlave{"Rx Slave"};
const MultiLangText kFreq{"Freq.", " ", "Частота"};
const MultiLangText kLoss{"Loss", "Dämpf.", "Затух."};
const MultiLangText kImpedance{"Impedance", "Impedanz", "Импеданс"};
const MultiLangText kReturnLoss{"Return loss", "Refl.", "Зат. несогл."};
const MultiLangText kBalance{"Balance", "Unsymm.", "Асимм."};
const MultiLangText kFextDb{"Fext (dB)"};
const MultiLangText kNextDb{"Next (dB)"};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kDbKm{"dB/km"};
const MultiLangText kDb{"dB", " ", "дБ"};
const MultiLangText kDbm{"dBm", " ", "дБм"};
const MultiLangText kOhm{"Ohm", " ", "Ом"};
const MultiLangText kL1ToL2{"L1 -> L2"};
const MultiLangText kPass{"PASS", "Eingeh.", "СООТВ"};
const MultiLangText kFail{"FAIL", "Überschr.", "НЕ СООТВ"};
const MultiLangText kResistance1{"Conductor resistance L1 (R Loop/2)"};
const MultiLangText kResistance2{"Conductor resistance L2 (R Loop/2)"};
const MultiLangText kNoise1{"Noise level    LINE:L1"};
const MultiLangText kNoise2{"Noise level    LINE:L2"};
const MultiLangText kMeasured{"Measured"};
const MultiLangText kCorrected{"Temp. corrected"};

// Graph titles and legends.
const MultiLangText kCableLoss{"Cable loss", "Leitungsdämpfung", "Затухание"};
const MultiLangText kFextTitle{"Fext L1 -> L2"};
const MultiLangText kNextTitle{"Next L1 -> L2"};

// The 28 cells are the rows of one line page: 8 + 6 + 6 + 8. The crosstalk run therefore starts at
// 56 and its second row, after 4 cells, at 60. A change to a row's cell count must be carried into
// these constants and into kPages.
constexpr int kLineRunCells = 28;  // pages 1 and 2 each
constexpr int kRow2 = 8;           // the first cell of row 2 in a line page's run
constexpr int kCrosstalkRun = 2 * kLineRunCells;
constexpr int kCrosstalkRow2 = kCrosstalkRun + 4;

// A line page: row 1 names the ends, row 2 the measurements (the graph
// cells), row 3 the units, row 4 the verdicts. Page 2 differs from page 1
// only in its first cell.
const HeaderCell kLinePage[kLineRunCells] = {
    {72, &kLine1, 0}, {144, &kMaster, 0}, {72, &kMaster, 0}, {72, &kSlave, 0}, {72, &kMaster, 0},
    {72, &kSlave, 0}, {72, &kMaster, 0}, {72, &kSlave, 0},
    {72, &kFreq, 0}, {72, &kLoss, 1}, {72, &kLoss, 1}, {144, &kImpedance, 1}, {144, &kReturnLoss, 1},
    {144, &kBalance, 1},
    {72, &kKhz, 0}, {72, &kDbKm, 0}, {72, &kDb, 0}, {144, &kOhm, 0}, {144, &kDb, 0}, {144, &kDb, 0},
    {72, nullptr, 0}, {72, nullptr, 0}, {72, nullptr, 0}, {72, nullptr, 0},
    {72, nullptr, 0}, {72, nullptr, 0}, {72, nullptr, 0}, {72, nullptr, 0},
};
const HeaderCell kCrosstalkPage[kUkCells - kCrosstalkRun] = {
    {72, &kRxMaster, 0}, {72, &kRxSlave, 0}, {72, &kMaster, 0}, {72, &kSlave, 0},
    {72, &kFreq, 0}, {144, &kFextDb, 1}, {144, &kNextDb, 1},
    {72, &kKhz, 0}, {72, &kL1ToL2, 0}, {72, &kL1ToL2, 0}, {72, &kL1ToL2, 0}, {72, &kL1ToL2, 0},
    {72, nullptr, 0}, {72, nullptr, 0}, {72, nullptr, 0}, {72, nullptr, 0},
};

// The window's HeaderCellTable, whose clickable words each page build rewrites.
struct UkCells {
  // Both line pages are copied from the same template, then the first cell of the second copy,
  // index 28, gets the other line name. The copy is writable because UpdateCellClickFlags changes
  // it.
  UkCells() {
    for (int i = 0; i < kLineRunCells; ++i) cells[i] = cells[kLineRunCells + i] = kLinePage[i];
    cells[kLineRunCells].Text = &kLine2;
    for (int i = 0; i < kUkCells - kCrosstalkRun; ++i) cells[kCrosstalkRun + i] = kCrosstalkPage[i];
  }
  HeaderCell cells[kUkCells];
};
// One table serves every window of this class, so its flags describe the page for which
// UpdateCellClickFlags ran last.
UkCells ukCells;
HeaderCell* const kCells = ukCells.cells;

// Each entry gives the first cell, the cells per row, a row offset and the list columns. On a line
// page rows 1 to 3 are 648 wide, while the 8 verdict cells make only 576; the offset of 72 closes
// the gap. On the crosstalk page rows 1 and 4 have 288 and need 72 to reach 360.
const ResultPageLayout kPages[kUkPages] = {
    {0, {8, 6, 6, 8, 0}, {0, 0, 0, 72, 0}, 9, {68, 72, 72, 72, 72, 72, 72, 72, 72}},
    {kLineRunCells, {8, 6, 6, 8, 0}, {0, 0, 0, 72, 0}, 9, {68, 72, 72, 72, 72, 72, 72, 72, 72}},
    {kCrosstalkRun, {4, 3, 5, 4, 0}, {72, 0, 0, 72, 0}, 5, {72, 72, 72, 72, 72}},
};

constexpr int kListRowsWithoutScrollBar = 15;
constexpr int kScrollBarWidth = 17;

// Anything but 1 reads as a failure, also a verdict never set, so callers first check that the
// measurement and its limit are present.
const char* Verdict(uint32_t verdict) { return GetLangText(verdict == 1 ? kPass : kFail); }
void Label(gui::StaticText& label, const MultiLangText& text) { label.SetCaption(GetLangText(text)); }

// The curves of one graph kind.
template <typename Mark, int W>
void SetCurve(GraphRequest& r, int which, UkCurve<Mark, W>& c, int first, const MultiLangText& legend) {
  (which == 1 ? r.Result1Present : r.Result2Present) = 1;
  (which == 1 ? r.Result1Values : r.Result2Values) = c.Values + first;
  (which == 1 ? r.Result1Texts : r.Result2Texts) = c.Texts[first];
  (which == 1 ? r.Result1TextWidth : r.Result2TextWidth) = W;
  (which == 1 ? r.Result1Legend : r.Result2Legend) = GetLangText(legend);
}

// The limit curve and its flags are shifted by the same first point as the measured curve, so all
// three stay aligned. An absent list leaves the request's limit fields as they were.
void SetLimit(GraphRequest& r, bool upper, const UkLimitRows& list, const float* curve, const uint32_t* flags,
              int first) {
  if (list.Present != 1) return;
  if (upper) {
    r.UpperTolerPresent = 1;
    r.UpperTolerValues = curve + first;
    r.UpperTolerFlags = flags + first;
  } else {
    r.LowerTolerPresent = 1;
    r.LowerTolerValues = curve + first;
    r.LowerTolerFlags = flags + first;
  }
}

}  // namespace

// Bit 31 of the code is the line and bits 24 to 27 are the kind: 0x8E000000 means the second line,
// kind 14. The request receives pointers into the slot's area, not copies of the curves, so the
// area must outlive its use. Fields are written before the kind is checked, so a request is
// complete only when the result is true.
bool FillUkGraph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  auto* a = dynamic_cast<UkResultArea*>(slot.TypeArea.get());
  if (!a) return false;
  const int line = code >> 31 & 1;
  const int kind = static_cast<int>(code >> 24 & 0xF);
  // A first point outside the axis falls back to 0, which keeps every pointer below inside its
  // array.
  const int first = a->FirstPoint < kUkFrequencies ? a->FirstPoint : 0;
  UkLine& l = a->Lines[line];
  r.Subtitle = GetLangText(line == 1 ? kLine2 : kLine1);
  r.PlotMode = 2;
  r.FreqAxisTitle = GetLangText(kKhz);
  r.ToneIndexes = nullptr;
  r.ToneTexts = nullptr;
  r.XValues = a->UkFreqAxis + first;
  r.XTexts = a->UkFreqAxisTexts[first];
  r.XTextWidth = sizeof a->UkFreqAxisTexts[0];
  // The count is cut to what remains after the first point. With a first point of 5, at most
  // kUkFrequencies - 5 points are passed on, even if PointCount is larger.
  r.PointCount = static_cast<uint16_t>(a->PointCount < kUkFrequencies - first ? a->PointCount : kUkFrequencies - first);
  r.YMin = 0;
  auto range = [&r](const MultiLangText& title, const MultiLangText& unit, float yMax) {
    r.Title = GetLangText(title);
    r.YAxisTitle = GetLangText(unit);
    r.YMax = yMax;
  };
  switch (kind) {
    case 1:
      if (l.UkLoss.Present != 1) return false;
      range(kLoss, kDbKm, 5);
      SetCurve(r, 1, l.UkLoss, first, kCableLoss);
      SetLimit(r, true, a->UkLossMax, a->UkLossLimit, a->LimitFlags[kUkLossList], first);
      return true;
    case 14:
      if (l.TotalLoss.Present != 1) return false;
      range(kLoss, kDb, 82);
      SetCurve(r, 1, l.TotalLoss, first, kCableLoss);
      return true;
    case 9:
      // The master's flag stands for both ends here and in the two kinds below; the slave curve is
      // set without a check of its own. Impedance is the one kind with limits on both sides.
      if (l.UkImpedanceMaster.Present != 1) return false;
      range(kImpedance, kOhm, 1800);
      SetCurve(r, 1, l.UkImpedanceMaster, first, kMaster);
      SetCurve(r, 2, l.UkImpedanceSlave, first, kSlave);
      SetLimit(r, true, a->UkImpedanceMax, a->UkImpedanceMaxCurve, a->LimitFlags[kUkImpMaxList], first);
      SetLimit(r, false, a->UkImpedanceMin, a->UkImpedanceMinCurve, a->LimitFlags[kUkImpMinList], first);
      return true;
    case 8:
      if (l.UkReturnLossMaster.Present != 1) return false;
      range(kReturnLoss, kDb, 42);
      SetCurve(r, 1, l.UkReturnLossMaster, first, kMaster);
      SetCurve(r, 2, l.UkReturnLossSlave, first, kSlave);
      // Return loss, like balance, is better the higher it is, so its limit is a lower one.
      SetLimit(r, false, a->UkReturnLossMin, a->UkReturnLossLimit, a->LimitFlags[kUkReturnLossList], first);
      return true;
    case 10:
      if (l.UkBalanceMaster.Present != 1) return false;
      range(kBalance, kDb, 52);
      SetCurve(r, 1, l.UkBalanceMaster, first, kMaster);
      SetCurve(r, 2, l.UkBalanceSlave, first, kSlave);
      SetLimit(r, false, a->UkBalanceMin, a->UkBalanceLimit, a->LimitFlags[kUkBalanceList], first);
      return true;
    case 12:
      // Crosstalk curves belong to the area and not to a line, so the line bit has no effect on
      // them and the line subtitle set above is replaced.
      if (a->UkFextMaster.Present == 0 || a->UkFextSlave.Present == 0) return false;
      range(kFextTitle, kDb, 102);
      r.Subtitle = "";
      SetCurve(r, 1, a->UkFextMaster, first, kRxMaster);
      SetCurve(r, 2, a->UkFextSlave, first, kRxSlave);
      return true;
    case 13:
      if (a->UkNextMaster.Present == 0 || a->UkNextSlave.Present == 0) return false;
      range(kNextTitle, kDb, 102);
      r.Subtitle = "";
      SetCurve(r, 1, a->UkNextMaster, first, kMaster);
      SetCurve(r, 2, a->UkNextSlave, first, kSlave);
      return true;
    default:
      return false;
  }
}

TResUkForm::TResUkForm() {
  SetBounds(0, 0, 800, 490);
  GroupBox2.SetBounds(653, 0, 210, 170);
  const struct {
    gui::StaticText& label;
    int left, top, width;
  } labels[] = {
      {StaticText100, 8, 16, 194}, {StaticText101, 8, 40, 90},  {StaticText102, 170, 40, 32},
      {StaticText103, 8, 64, 90},  {StaticText104, 170, 64, 32}, {StaticText200, 8, 96, 194},
      {StaticText201, 8, 120, 90}, {StaticText202, 170, 120, 32}, {StaticText203, 8, 144, 90},
      {StaticText204, 170, 144, 32},
  };
  for (const auto& l : labels) l.label.SetBounds(l.left, l.top, l.width, 13);
  const struct {
    gui::Edit& edit;
    gui::StaticText& name;
    int top;
  } edits[] = {{Edit100, StaticText101, 37}, {Edit101, StaticText103, 61}, {Edit200, StaticText201, 117},
               {Edit201, StaticText203, 141}};
  for (const auto& e : edits) {
    e.edit.SetBounds(100, e.top, 66, 21);
    e.edit.SetReadOnly(true);
    e.name.SetFocusControl(&e.edit);
  }
  ButtonPanel.SetBounds(0, 0, 170, 125);
  SysparButton.SetBounds(5, 5, 75, 25);
  CableButton.SetBounds(90, 5, 75, 25);
  PrevButton.SetBounds(5, 50, 75, 25);
  NextButton.SetBounds(90, 50, 75, 25);
  CloseButton.SetBounds(47, 95, 75, 25);
}

// Gives null when the area is gone or belongs to another result type, so callers test it before
// use.
UkResultArea* TResUkForm::OwnUk() const { return dynamic_cast<UkResultArea*>(OwnArea()); }

// Turns the page into a zero-based index, with 0 for a page out of range. Page 3 gives 2, which is
// not a line, so callers must rule that page out before they index Lines with it.
int TResUkForm::PageLine() const {
  const UkResultArea* a = OwnUk();
  return a && a->Page >= 1 && a->Page <= kUkPages ? static_cast<int>(a->Page) - 1 : 0;
}

// Needs the final list width, so FillResultList has to come first. With the list at left 0 and 648
// wide, the summary starts at 653, the window becomes 653 + 210 + 20 = 883 wide, and the 170 wide
// button panel is centred at 673. The summary's place is counted even on page 3, where it is
// hidden.
void TResUkForm::ArrangePage() {
  if (!OwnUk()) return;
  // The summary stands beside the list, the window as wide as both, the
  // buttons under the summary.
  GroupBox2.SetBounds(ListView.Left() + ListView.Width() + 5, 0, GroupBox2.Width(), GroupBox2.Height());
  SetWidth(GroupBox2.Left() + GroupBox2.Width() + 20);
  ButtonPanel.SetTop(Height() - ButtonPanel.Height() - 120);
  ButtonPanel.SetLeft(GroupBox2.Left() + (GroupBox2.Width() - ButtonPanel.Width()) / 2);
}

const ResultPageLayout* TResUkForm::Page(int page) const {
  return page >= 1 && page <= kUkPages ? &kPages[page - 1] : nullptr;
}

HeaderCell* TResUkForm::Cells() { return kCells; }

// A graph cell is clickable only if its curve exists. On page 3 these are cells 61 and 62, and
// both ends must be present.
void TResUkForm::UpdateCellClickFlags() {
  const UkResultArea* a = OwnUk();
  if (!a) return;
  if (a->Page == 3) {
    kCells[kCrosstalkRow2 + 1].Clickable = a->UkFextMaster.Present == 1 && a->UkFextSlave.Present == 1;
    kCells[kCrosstalkRow2 + 2].Clickable = a->UkNextMaster.Present == 1 && a->UkNextSlave.Present == 1;
    return;
  }
  const int line = PageLine();
  const UkLine& l = a->Lines[line];
  const uint32_t measured[] = {l.UkLoss.Present, l.TotalLoss.Present, l.UkImpedanceMaster.Present,
                               l.UkReturnLossMaster.Present, l.UkBalanceMaster.Present};
  // The order of measured must match the graph cells of row 2, and the extra 1 skips the frequency
  // cell. For total loss on page 2 the index is 28 + 8 + 1 + 1 = 38.
  for (int i = 0; i < 5; ++i) kCells[line * kLineRunCells + kRow2 + 1 + i].Clickable = measured[i] == 1 ? 1 : 0;
}

// Gives the text of a verdict cell, or null when there is nothing to judge. A verdict needs both
// the measurement and its limit list; for impedance either limit is enough. Total loss, column 2,
// has no limit and so no verdict. The column check keeps the table index within 0 to 7.
const char* TResUkForm::VerdictCell(int row, int column) {
  const UkResultArea* a = OwnUk();
  if (!a || a->Page == 3 || row != 4 || column < 1 || column > 8) return nullptr;
  const UkLine& l = a->Lines[PageLine()];
  const bool impedanceLimit = a->UkImpedanceMin.Present == 1 || a->UkImpedanceMax.Present == 1;
  const struct {
    bool shown;
    uint32_t verdict;
  } cells[] = {
      {l.UkLoss.Present == 1 && a->UkLossMax.Present == 1, l.UkLoss.Verdict},
      {false, 0},
      {l.UkImpedanceMaster.Present == 1 && impedanceLimit, l.UkImpedanceMaster.Verdict},
      {l.UkImpedanceMaster.Present == 1 && impedanceLimit, l.UkImpedanceSlave.Verdict},
      {l.UkReturnLossMaster.Present == 1 && a->UkReturnLossMin.Present == 1, l.UkReturnLossMaster.Verdict},
      {l.UkReturnLossMaster.Present == 1 && a->UkReturnLossMin.Present == 1, l.UkReturnLossSlave.Verdict},
      {l.UkBalanceMaster.Present == 1 && a->UkBalanceMin.Present == 1, l.UkBalanceMaster.Verdict},
      {l.UkBalanceMaster.Present == 1 && a->UkBalanceMin.Present == 1, l.UkBalanceSlave.Verdict},
  };
  const auto& c = cells[column - 1];
  return c.shown ? Verdict(c.verdict) : nullptr;
}

void TResUkForm::SetTypeLabels() {
  if (const UkResultArea* a = OwnUk()) SetSummaryLabels(*a);
}

void TResUkForm::SetSummaryLabels(const UkResultArea& a) {
  if (a.Page == 3) {
    GroupBox2.Hide();
    return;
  }
  // Needed when the user pages back from the crosstalk page, which hid the box.
  GroupBox2.Show();
  const bool line2 = a.Page == 2;
  Label(StaticText100, line2 ? kResistance2 : kResistance1);
  Label(StaticText200, line2 ? kNoise2 : kNoise1);
  Label(StaticText101, kMeasured);
  Label(StaticText103, kCorrected);
  Label(StaticText102, kOhm);
  Label(StaticText104, kOhm);
  Label(StaticText201, kMaster);
  Label(StaticText203, kSlave);
  Label(StaticText202, kDbm);
  Label(StaticText204, kDbm);
}

void TResUkForm::FillResultList() {
  const UkResultArea* a = OwnUk();
  const ResultPageLayout* page = a ? Page(static_cast<int>(a->Page)) : nullptr;
  if (!page) return;
  const int line = PageLine();
  // The rows must be filled before the width is worked out, because their number decides whether
  // room for a scroll bar is added. A line page gives 4 + 68 + 8 * 72 = 648, the width of its
  // header, and 665 with more than 15 rows.
  FillUkResultList(*this, *a, line);
  int width = 4;
  for (int c = 0; c < page->ListColumns; ++c) width += page->ListWidths[c];
  if (ListView.ItemCount() > kListRowsWithoutScrollBar) width += kScrollBarWidth;
  ListView.SetWidth(width);
  ShowUkVerdict(*this, *a);
  if (line < 2) FillUkSummary(*this, *a, line);
}

// Only the column is used, as the graph cells all lie in one row. Column 4 on page 2 gives request
// 1 + 4 = 5, kind 9 and the line bit, so the code is 0x89000000. On page 3, columns 2 and 3 give
// requests 10 and 11 with kinds 12 and 13, clear of the lines' 0 to 7. Other columns leave the
// request at -1 and do nothing.
void TResUkForm::SectionClicked(int /*row*/, int column) {
  const UkResultArea* a = OwnUk();
  if (!a) return;
  // Request and graph kind of each graph cell of row 2; both loss graphs of
  // a line share one request.
  static constexpr struct {
    int request, kind;
  } kLineCells[] = {{0, 1}, {0, 14}, {1, 9}, {2, 8}, {3, 10}};
  int request = -1, kind = 0;
  uint32_t line2 = 0;
  if (a->Page == 3) {
    if (column == 2 || column == 3) {
      request = column + 8;
      kind = column + 10;
    }
  } else if (column >= 2 && column <= 6) {
    const int line = PageLine();
    request = kLineCells[column - 2].request + 4 * line;
    kind = kLineCells[column - 2].kind;
    line2 = line == 1 ? 1u << 31 : 0;
  }
  if (request < 0) return;
  // SetGraph passes on only the code, so this window's slot and the request number must be set
  // before it is called.
  FindAutoSlotByWindow(this);
  ActiveGraphRequest = request;
  SetGraph(static_cast<uint32_t>(kind) << 24 | line2);
}

void TResUkForm::SetGraph(uint32_t code) { WriteGraphRequest(code, FillUkGraph); }

// The dialog call takes no argument, so this window's slot is looked up first; CableButtonClick
// relies on the same order.
void TResUkForm::SysparButtonClick() {
  FindAutoSlotByWindow(this);
  ShowSysUkForm();
}

void TResUkForm::CableButtonClick() {
  FindAutoSlotByWindow(this);
  ShowCabUkForm();
}

}  // namespace transfer
