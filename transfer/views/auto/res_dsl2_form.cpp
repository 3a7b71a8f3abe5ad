/*
 * Shows a two-pair result: a curve page and a DC page for each line, and one page for the
 * crosstalk between them. One header cell table serves all these windows and holds two line runs
 * followed by the crosstalk run. The page number selects the layout, the visible group, the list
 * contents and the place of the buttons, and PageOf answers 0 when the window has no two-pair
 * area. Clicks go from SectionClicked through SetGraph to FillDsl2Graph, which sends the crosstalk
 * kinds to their own function and the rest to the line graphs.
 */
#include "transfer/views/auto/res_dsl2_form.h"

#include <array>

#include "common/lang_text.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/dsl2_views.h"
#include "transfer/views/auto/graph_request_writer.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;
using namespace dsl_texts;

// Start of the crosstalk cells, directly after the two line runs. The layout, the table builder
// and the click flags all use this offset, so they move together.
constexpr int kCrosstalkRun = 2 * kDslLineRunCells;

const ResultPageLayout kLinePage[2] = {
    {0, {10, 6, 6, 9, 0}, {0, 0, 0, 60, 0}, 10, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
    {kDslLineRunCells, {10, 6, 6, 9, 0}, {0, 0, 0, 60, 0}, 10, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
};
const ResultPageLayout kDcPage{0, {}, {}, 0, {}};
// The rows take 4 + 3 + 5 + 4 = 16 cells, the number kDsl2Cells adds to the line runs. Rows one
// and four start at 60, past the first list column.
const ResultPageLayout kCrosstalk{kCrosstalkRun, {4, 3, 5, 4, 0}, {60, 0, 0, 60, 0}, 5, {60, 60, 60, 60, 60}};

// The one table of every two-pair window: the runs of pages 1 and 3, then
// that of page 5.
std::array<HeaderCell, kDsl2Cells> MakeCells() {
  std::array<HeaderCell, kDsl2Cells> cells{};
  for (int run = 0; run < 2; ++run) MakeDslLineRun(cells.data() + run * kDslLineRunCells, run, 60);
  MakeCrosstalkRun(cells.data() + kCrosstalkRun);
  // The verdict row under the four ends.
  for (int c = 0; c < 4; ++c) cells[kCrosstalkRun + kCrosstalkRunCells + c] = {60, nullptr, 0};
  return cells;
}

// Not const, because UpdateCellClickFlags passes it on to have the flags changed in place.
std::array<HeaderCell, kDsl2Cells> Dsl2Cells = MakeCells();

void Label(gui::StaticText& label, const MultiLangText& text) { label.SetCaption(GetLangText(text)); }

// A crosstalk graph: both ends of one crosstalk with its minimum.
bool FillCrosstalkGraph(GraphRequest& r, Dsl2ResultArea& a, bool fext) {
  DslSystem& sys = a.System;
  const int s = sys.BandStart;
  // The graph belongs to both lines.
  SetDslGraphAxis(r, sys, -1);
  // False here means there is no graph to show, but the axis has already been written to the
  // request by then.
  if (!FillCrosstalkCurves(r, fext ? a.FextMaster : a.NextMaster, fext ? a.FextSlave : a.NextSlave, s, fext)) {
    return false;
  }
  if ((fext ? a.FextMin : a.NextMin).Present == 1) {
    r.LowerTolerPresent = 1;
    // The address is moved on by the band start, so that with a BandStart of 3 the tolerance line
    // begins at element 3, in step with the curves, which are given the same start.
    r.LowerTolerValues = (fext ? a.FextLimit : a.NextLimit) + s;
  }
  return true;
}

}  // namespace

bool FillDsl2Graph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  auto* a = dynamic_cast<Dsl2ResultArea*>(slot.TypeArea.get());
  if (!a) return false;
  const uint32_t kind = code >> 24 & 0xF;
  // Crosstalk kinds are sorted out before bit 31 is read, because they belong to both lines and
  // the bit has no meaning for them.
  if (kind == kFextGraphKind || kind == kNextGraphKind) return FillCrosstalkGraph(r, *a, kind == kFextGraphKind);
  // Code 0x89000000 has bit 31 set and 9 in the kind bits, so it asks for kind 9 of the line at
  // index 1.
  const int line = (code >> 31) != 0 ? 1 : 0;
  return FillDslLineGraph(r, a->System, a->Lines[line], line, kind);
}

TResDsl2Form::TResDsl2Form() {
  GroupBox3.SetBounds(0, 0, 170, 159);
  // Rows with null for field and unit are titles. The second block repeats the first 75 lower: 10,
  // 30 and 53 become 85, 105 and 128.
  PlaceValueRows({
      {&StaticText30, nullptr, nullptr, 10},        {&StaticText31, &Edit17, &StaticText32, 30},
      {&StaticText33, &Edit18, &StaticText34, 53},  {&StaticText35, nullptr, nullptr, 85},
      {&StaticText36, &Edit19, &StaticText37, 105}, {&StaticText38, &Edit20, &StaticText39, 128},
  });
  // Starts hidden; HidePageControls shows it on the crosstalk page.
  GroupBox3.Hide();
}

Dsl2ResultArea* TResDsl2Form::OwnDsl2() const { return dynamic_cast<Dsl2ResultArea*>(OwnArea()); }

uint32_t TResDsl2Form::PageOf() const {
  const Dsl2ResultArea* a = OwnDsl2();
  return a ? a->Page : 0;
}

void TResDsl2Form::ShowResultPage() {
  // The frame's layout must be done first, as the panel is placed from the resulting window size
  // and, on line pages, from GroupBox2.
  TAutoResultForm::ShowResultPage();
  const uint32_t page = PageOf();
  // The top at which the panel would touch the window's lower edge; each branch moves it up from
  // there.
  const int top = Height() - ButtonPanel.Height();
  if (PairLinePage(page)) {
    ButtonPanel.SetTop(top - 55);
    ButtonPanel.SetLeft(GroupBox2.Left());
    KeepButtonPanelInside();
  } else if (PairDcPage(page)) {
    ButtonPanel.SetTop(top - 120);
    ButtonPanel.SetLeft(Width() - ButtonPanel.Width() - 20);
  } else if (page == kPairCrosstalkPage) {
    ButtonPanel.SetTop(top - 55);
    ButtonPanel.SetLeft(Width() - ButtonPanel.Width() - 30);
  }
}

const ResultPageLayout* TResDsl2Form::Page(int page) const {
  return PairPageLayout(page, kLinePage, kDcPage, kCrosstalk);
}

HeaderCell* TResDsl2Form::Cells() { return Dsl2Cells.data(); }

void TResDsl2Form::UpdateCellClickFlags() {
  if (const Dsl2ResultArea* a = OwnDsl2()) UpdatePairClickFlags(Dsl2Cells.data(), kDslLineRunCells, kCrosstalkRun, *a);
}

const char* TResDsl2Form::VerdictCell(int row, int column) {
  const Dsl2ResultArea* a = OwnDsl2();
  if (!a || row != 4) return nullptr;
  if (PairLinePage(a->Page)) return LineVerdictCell(a->System, a->Lines[PairPageLine(a->Page)], column);
  if (a->Page != kPairCrosstalkPage || column < 1 || column > 4) return nullptr;
  // Both ends of one crosstalk are judged against the same minimum. Column 3 picks entry 2, the
  // NEXT at the master with NextMin.
  const struct {
    const CrosstalkCurve& curve;
    const LimitColumn& limit;
  } cells[] = {{a->FextMaster, a->FextMin}, {a->FextSlave, a->FextMin},
               {a->NextMaster, a->NextMin}, {a->NextSlave, a->NextMin}};
  const auto& c = cells[column - 1];
  // A verdict needs both a measured curve and a limit; without either the cell stays without text
  // instead of showing a fail.
  if (c.curve.Present != 1 || c.limit.Present != 1) return nullptr;
  return GetLangText(c.curve.Verdict == 1 ? kPass : kFail);
}

void TResDsl2Form::HidePageControls() {
  const uint32_t page = PageOf();
  GroupBox2.SetVisible(PairLinePage(page));
  GroupBox3.SetVisible(page == kPairCrosstalkPage);
  GroupBox4.SetVisible(PairDcPage(page));
}

void TResDsl2Form::SetTypeLabels() {
  SetSummaryLabels();
  // Set on each page, unlike the DMM labels, which are filled in on the DC pages alone.
  SetCrosstalkLabels();
  if (const Dsl2ResultArea* a = OwnDsl2(); a && PairDcPage(a->Page)) {
    GroupBox4.SetDmmLabels(PairPageLine(a->Page), a->Lines[0].Dmm, GroupBox1, Height());
  }
}

void TResDsl2Form::SetCrosstalkLabels() {
  // The summary lists NEXT above FEXT, the reverse of the verdict columns, so Edit17 and Edit18
  // belong to NEXT and Edit19 and Edit20 to FEXT.
  const struct {
    gui::StaticText& label;
    const MultiLangText& text;
  } labels[] = {{StaticText30, kNextTitle}, {StaticText31, kMaster}, {StaticText32, kDb},
                {StaticText33, kSlave},     {StaticText34, kDb},     {StaticText35, kFextTitle},
                {StaticText36, kMaster},    {StaticText37, kDb},     {StaticText38, kSlave},
                {StaticText39, kDb}};
  for (const auto& l : labels) Label(l.label, l.text);
  const struct {
    gui::Edit& edit;
    const gui::StaticText& group;
    const gui::StaticText& row;
  } edits[] = {{Edit17, StaticText30, StaticText31}, {Edit18, StaticText30, StaticText33},
               {Edit19, StaticText35, StaticText36}, {Edit20, StaticText35, StaticText38}};
  // Hints are put together from the captions just set, so this loop must stay after the one above
  // to follow the current language.
  for (const auto& e : edits) e.edit.SetHint(e.group.Caption() + " " + e.row.Caption());
}

void TResDsl2Form::FillResultList() {
  const Dsl2ResultArea* a = OwnDsl2();
  if (!a) return;
  // The last argument chooses the list: 0 or 1 for a line, 2 for the crosstalk.
  FillDsl2ResultList(*this, *a, a->Page == kPairCrosstalkPage ? 2 : PairPageLine(a->Page));
  ShowDsl2Verdict(*this, *a);
  FillDsl2Summary(*this, *a);
  // The summaries stand to the right of the list, so they are placed after it is filled. DC pages
  // use neither group and skip this step.
  if (PairLinePage(a->Page)) {
    GroupBox2.SetBounds(ListView.Left() + ListView.Width() + 5, 0, SummaryWidth(), 280);
  } else if (a->Page == kPairCrosstalkPage) {
    GroupBox3.SetBounds(ListView.Left() + ListView.Width() + 25, GroupBox1.Top() + GroupBox1.Height() + 5, 170,
                        159);
  }
}

// Line pages name the summary group, which stands at the top beside the list; other pages name the
// header group.
const gui::Control* TResDsl2Form::ListGroup() const {
  if (PairLinePage(PageOf())) return &GroupBox2;
  return &GroupBox1;
}

void TResDsl2Form::ShowTypeValues() {
  if (const Dsl2ResultArea* a = OwnDsl2(); a && PairDcPage(a->Page)) {
    GroupBox4.ShowDmmValues(a->Lines[PairPageLine(a->Page)].Dmm);
  }
}

void TResDsl2Form::SectionClicked(int /*row*/, int column) {
  const Dsl2ResultArea* a = OwnDsl2();
  if (!a) return;
  const PairGraphChoice graph = PairPageGraph(a->Page, column);
  // Code 0 means that the column has no graph on this page. PairPageGraph supplies the request
  // number along with the code, so the two always belong together.
  if (graph.Code == 0) return;
  // Must precede SetGraph, which writes to the current slot and would otherwise fill whichever one
  // was selected before.
  FindAutoSlotByWindow(this);
  ActiveGraphRequest = graph.Request;
  SetGraph(graph.Code);
}

void TResDsl2Form::SetGraph(uint32_t code) { WriteGraphRequest(code, FillDsl2Graph); }

void TResDsl2Form::SysparButtonClick() {
  FindAutoSlotByWindow(this);
  ShowSysDsl2Form();
}

void TResDsl2Form::CableButtonClick() {
  // The form is opened without naming a result, so this window's slot is selected first.
  FindAutoSlotByWindow(this);
  ShowCabDsl2Form();
}

}  // namespace transfer
