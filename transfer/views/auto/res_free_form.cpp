/*
 * Shows a free-test result on two line pages, two DC pages and a crosstalk page. One header table
 * serves all these windows, and its click flags are rewritten from the result area of the window
 * at hand. A click on a graph cell runs from SectionClicked through SetGraph to WriteGraphRequest,
 * which is given FillFreeGraph to fill in axis and curves. Page methods look up the area first and
 * show no values without it.
 */
#include "transfer/views/auto/res_free_form.h"

#include <algorithm>
#include <array>

#include "common/lang_text.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/free_views.h"
#include "transfer/views/auto/graph_request_writer.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kSystemIndependent{"System independent test-sequence", "Systemunabhängig",
                                       "Независимая системы"};
const MultiLangText kTestPar{"See Test par.", "Testparam.", "См. пар. тест."};

constexpr int kCrosstalkRun = 2 * kFreeLineRunCells;
// Rows count from 1; line and crosstalk runs both keep their graph cells in the second.
constexpr int kGraphRow = 2;

// The first number is where the page's cells start in the table. A fourth row count of 0 leaves
// out the verdict row: 10 + 6 + 6 = 22 of a run's 31 cells are used.
const ResultPageLayout kLinePage[2] = {
    {0, {10, 6, 6, 0}, {0, 0, 0, 0}, 10, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
    {kFreeLineRunCells, {10, 6, 6, 0}, {0, 0, 0, 0}, 10, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
};
const ResultPageLayout kDcPage{0, {}, {}, 0, {}};
// The 60 indents the first row past the frequency column: 60 + 4 * 60 equals the 5 * 60 of the
// columns below.
const ResultPageLayout kCrosstalk{kCrosstalkRun, {4, 3, 5, 0}, {60, 0, 0, 0}, 5, {60, 60, 60, 60, 60}};

// The one table of every free-test window: the line runs of pages 1 and 3
// (the two-pair runs without their verdict row), then the crosstalk run.
std::array<HeaderCell, kFreeCells> MakeCells() {
  std::array<HeaderCell, kFreeCells> cells{};
  for (int line = 0; line < 2; ++line) {
    // MakeDslLineRun writes its full 31 cells, so it fills a scratch array; written in place, its
    // last row would spill into the run that follows.
    HeaderCell run[kDslLineRunCells];
    MakeDslLineRun(run, line, 60);
    std::copy(run, run + kFreeLineRunCells, cells.begin() + line * kFreeLineRunCells);
  }
  MakeCrosstalkRun(cells.data() + kCrosstalkRun);
  return cells;
}

// Shared and mutable: the flags are those of the window that last called UpdateCellClickFlags.
std::array<HeaderCell, kFreeCells> FreeCells = MakeCells();

}  // namespace

bool FillFreeGraph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  // An empty slot and a result of another type both give null here.
  auto* a = dynamic_cast<FreeResultArea*>(slot.TypeArea.get());
  if (!a) return false;
  // The mask removes the line bit: 0x8B000000 gives 0x8B, then 11 for noise.
  const uint32_t kind = code >> 24 & 0xF;
  const int first = a->FreeFirstPoint;
  if (kind == kFextGraphKind || kind == kNextGraphKind) {
    // The crosstalk belongs to both lines: no subtitle.
    SetBandGraphAxis(r, a->FreeFreq, a->FreeFreqTexts, first, a->FreePointCount, -1);
    const bool fext = kind == kFextGraphKind;
    return FillCrosstalkCurves(r, fext ? a->FextMaster : a->NextMaster, fext ? a->FextSlave : a->NextSlave, first,
                               fext);
  }
  const int line = (code >> 31) != 0 ? 1 : 0;
  SetBandGraphAxis(r, a->FreeFreq, a->FreeFreqTexts, first, a->FreePointCount, line);
  // Curves start at the same first point as the axis above, which keeps values and frequencies
  // paired.
  return FillLineGraphCurves(r, a->Lines[line], first, kind);
}

TResFreeForm::TResFreeForm() {
  SetBounds(0, 0, 730, 490);
  GroupBox1.SetWidth(540);
  // No verdict and no cable table.
  StaticText8.Hide();
  Edit8.Hide();
  CableButton.Hide();
  Edit5.SetWidth(200);
  Edit4.SetWidth(465);
  // One column: 5 + 75 + 5 = 85 wide, and Close ends at 160, 5 above the bottom edge.
  ButtonPanel.SetBounds(0, 0, 85, 165);
  SysparButton.SetBounds(5, 5, 75, 25);
  NextButton.SetBounds(5, 55, 75, 25);
  PrevButton.SetBounds(5, 85, 75, 25);
  CloseButton.SetBounds(5, 135, 75, 25);
}

FreeResultArea* TResFreeForm::OwnFree() const { return dynamic_cast<FreeResultArea*>(OwnArea()); }

std::string TResFreeForm::CaptionSubject(const AutoResultSlot& /*slot*/) const {
  return GetLangText(kSystemIndependent);
}

void TResFreeForm::ArrangePage() {
  const FreeResultArea* a = OwnFree();
  if (!a) return;
  SysparButton.SetCaption(GetLangText(kTestPar));
  // The button column stands right of the list on the line pages.
  if (PairLinePage(a->Page)) SetWidth(ListView.Left() + ListView.Width() + ButtonPanel.Width() + 19);
  PlaceFreeButtons(a->Page);
}

void TResFreeForm::PlaceFreeButtons(uint32_t page) {
  // With a height of 490 and a panel of 165 this is 325, so the panel starts at 250 on line and
  // crosstalk pages and at 220 on DC pages.
  const int top = Height() - ButtonPanel.Height();
  if (PairLinePage(page)) {
    ButtonPanel.SetTop(top - 75);
    ButtonPanel.SetLeft(ListView.Left() + ListView.Width() + 5);
  } else if (PairDcPage(page)) {
    ButtonPanel.SetTop(top - 105);
    ButtonPanel.SetLeft(Width() - ButtonPanel.Width() - 45);
  } else if (page == kPairCrosstalkPage) {
    ButtonPanel.SetTop(top - 75);
    ButtonPanel.SetLeft(ListView.Left() + ListView.Width() + 75);
  }
}

const ResultPageLayout* TResFreeForm::Page(int page) const {
  return PairPageLayout(page, kLinePage, kDcPage, kCrosstalk);
}

HeaderCell* TResFreeForm::Cells() { return FreeCells.data(); }

void TResFreeForm::UpdateCellClickFlags() {
  if (const FreeResultArea* a = OwnFree()) UpdatePairClickFlags(FreeCells.data(), kFreeLineRunCells, kCrosstalkRun, *a);
}

void TResFreeForm::HidePageControls() {
  const FreeResultArea* a = OwnFree();
  // Without an area the group is hidden too.
  GroupBox2.SetVisible(a && PairDcPage(a->Page));
}

void TResFreeForm::SetTypeLabels() {
  const FreeResultArea* a = OwnFree();
  if (!a || !PairDcPage(a->Page)) return;
  // Both DC pages carry line 1's units.
  GroupBox2.SetDmmLabels(PairPageLine(a->Page), a->FreeDmm[0], GroupBox1, Height());
  // Comes after SetDmmLabels, which aligns the group with the header and would undo the indent.
  GroupBox2.SetLeft(GroupBox1.Left() + 40);
}

void TResFreeForm::FillResultList() {
  if (const FreeResultArea* a = OwnFree()) {
    // Index 2 selects the crosstalk; 0 and 1 are the lines, also on DC pages, where page 4 gives
    // 1.
    FillFreeResultList(*this, *a, a->Page == kPairCrosstalkPage ? 2 : PairPageLine(a->Page));
  }
}

void TResFreeForm::ShowTypeValues() {
  if (const FreeResultArea* a = OwnFree(); a && PairDcPage(a->Page)) {
    GroupBox2.ShowDmmValues(a->FreeDmm[PairPageLine(a->Page)]);
  }
}

void TResFreeForm::SectionClicked(int row, int column) {
  const FreeResultArea* a = OwnFree();
  if (!a || row != kGraphRow) return;
  const PairGraphChoice graph = PairPageGraph(a->Page, column);
  // Tested before the request number is used: column 1 of page 1 gives code 0 with request -1.
  if (graph.Code == 0) return;
  // Comes first because SetGraph passes on only the code, with nothing to say which window was
  // clicked.
  FindAutoSlotByWindow(this);
  ActiveGraphRequest = graph.Request;
  SetGraph(graph.Code);
}

void TResFreeForm::SetGraph(uint32_t code) { WriteGraphRequest(code, FillFreeGraph); }

void TResFreeForm::SysparButtonClick() {
  FindAutoSlotByWindow(this);
  ShowSysFreeForm();
}

}  // namespace transfer
