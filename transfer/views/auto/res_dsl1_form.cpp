/*
 * Shows one-pair and voice results with one shared implementation; the two concrete classes differ
 * in the header cell table and the voice flag they hand to the base constructor. The page number
 * decides both the view and the line: odd pages carry the curve table, even pages the DMM values,
 * and PageLine turns the page into a line index. The methods fetch the area through OwnDsl1 and
 * allow for null. A click becomes a graph code in SectionClicked, which SetGraph hands on with
 * FillDsl1Graph as the function that fills the request.
 */
#include "transfer/views/auto/res_dsl1_form.h"

#include <array>

#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/dsl1_views.h"
#include "transfer/views/auto/graph_request_writer.h"

namespace transfer {

namespace {

// Both line pages look alike and differ in where their run of cells starts. The fourth row is
// indented by 45, the width of the first list column, so its nine cells stand over the other nine
// columns.
const ResultPageLayout kLinePage[2] = {
    {0, {10, 6, 6, 9, 0}, {0, 0, 0, 45, 0}, 10, {45, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
    {kDsl1RunCells, {10, 6, 6, 9, 0}, {0, 0, 0, 45, 0}, 10, {45, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
};
const ResultPageLayout kDmmPage{0, {}, {}, 0, {}};

// The table of one class: the run of page 1, then that of page 3, the same
// but for the line in cell 0.
std::array<HeaderCell, kDsl1Cells> MakeCells() {
  std::array<HeaderCell, kDsl1Cells> cells{};
  // The run number serves as the line index and as the position in the table; 45 repeats the first
  // column width of kLinePage.
  for (int run = 0; run < 2; ++run) MakeDslLineRun(cells.data() + run * kDsl1RunCells, run, 45);
  return cells;
}

// The tables are writable because the click flags are updated in them, and windows of one class
// share theirs.
std::array<HeaderCell, kDsl1Cells> Dsl1Cells = MakeCells();
std::array<HeaderCell, kDsl1Cells> VoiceCells = MakeCells();

bool LinePage(const Dsl1ResultArea& a) { return a.Page == 1 || a.Page == 3; }

}  // namespace

bool FillDsl1Graph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  auto* a = dynamic_cast<Dsl1ResultArea*>(slot.TypeArea.get());
  if (!a) return false;
  // Bit 31 picks the line and bits 24 to 27 the kind: 0x88000000 means kind 8 of the line at index
  // 1.
  const int line = (code >> 31) != 0 ? 1 : 0;
  return FillDslLineGraph(r, a->System, a->Lines[line], line, code >> 24 & 0xF);
}

// Keeps the pointer without copying or owning the cells, so the table must outlive the window;
// both callers pass a table at file scope.
TResDslOnePairForm::TResDslOnePairForm(HeaderCell* cells, bool voice) : cells_(cells), voice_(voice) {}

TResDsl1Form::TResDsl1Form() : TResDslOnePairForm(Dsl1Cells.data(), false) {}
TResVoiceForm::TResVoiceForm() : TResDslOnePairForm(VoiceCells.data(), true) {}

Dsl1ResultArea* TResDslOnePairForm::OwnDsl1() const { return dynamic_cast<Dsl1ResultArea*>(OwnArea()); }

int TResDslOnePairForm::PageLine() const {
  const Dsl1ResultArea* a = OwnDsl1();
  // Pages 1 and 2 give 0, pages 3 and 4 give 1, and a missing area also gives 0, so callers still
  // have to check the area themselves.
  return a && a->Page >= 3 ? 1 : 0;
}

void TResDslOnePairForm::ShowResultPage() {
  // The frame's layout comes first, because the panel is then placed from the window's size and
  // the position of GroupBox2.
  TAutoResultForm::ShowResultPage();
  const Dsl1ResultArea* a = OwnDsl1();
  if (!a) return;
  // The button grid stands under the summary on the line pages and in the
  // lower right corner on the DMM pages.
  if (LinePage(*a)) {
    ButtonPanel.SetBounds(GroupBox2.Left(), Height() - ButtonPanel.Height() - 55, ButtonPanel.Width(), 125);
    KeepButtonPanelInside();
  } else {
    ButtonPanel.SetBounds(Width() - ButtonPanel.Width() - 20, Height() - ButtonPanel.Height() - 120, ButtonPanel.Width(),
                          125);
  }
}

const ResultPageLayout* TResDslOnePairForm::Page(int page) const {
  switch (page) {
    case 1: return &kLinePage[0];
    case 3: return &kLinePage[1];
    case 2:
    case 4: return &kDmmPage;
    default: return nullptr;
  }
}

void TResDslOnePairForm::UpdateCellClickFlags() {
  const Dsl1ResultArea* a = OwnDsl1();
  if (!a || !LinePage(*a)) return;
  UpdateLineClickFlags(cells_ + PageLine() * kDsl1RunCells, a->Lines[PageLine()]);
}

const char* TResDslOnePairForm::VerdictCell(int row, int column) {
  const Dsl1ResultArea* a = OwnDsl1();
  // Row 4 is the verdict row; null is returned for the others.
  if (!a || row != 4) return nullptr;
  return LineVerdictCell(a->System, a->Lines[PageLine()], column);
}

void TResDslOnePairForm::HidePageControls() {
  const Dsl1ResultArea* a = OwnDsl1();
  const bool dmm = a && !LinePage(*a);
  GroupBox2.SetVisible(!dmm);
  GroupBox3.SetVisible(dmm);
}

void TResDslOnePairForm::SetTypeLabels() {
  SetSummaryLabels();
  if (const Dsl1ResultArea* a = OwnDsl1(); a && !LinePage(*a)) {
    GroupBox3.SetDmmLabels(PageLine(), a->Lines[0].Dmm, GroupBox1, Height());
  }
}

void TResDslOnePairForm::FillResultList() {
  const Dsl1ResultArea* a = OwnDsl1();
  if (!a) return;
  FillDsl1ResultList(*this, *a, PageLine());
  ShowDsl1Verdict(*this, *a);
  FillDsl1Summary(*this, *a);
  // Placed after the list is filled, since its left edge follows from the list's bounds.
  GroupBox2.SetBounds(ListView.Left() + ListView.Width() + 5, 0, SummaryWidth(), 280);
}

void TResDslOnePairForm::ShowTypeValues() {
  if (const Dsl1ResultArea* a = OwnDsl1(); a && !LinePage(*a)) GroupBox3.ShowDmmValues(a->Lines[PageLine()].Dmm);
}

void TResDslOnePairForm::SectionClicked(int /*row*/, int column) {
  const Dsl1ResultArea* a = OwnDsl1();
  const uint32_t code = LineGraphCode(column, PageLine());
  if (!a || code == 0 || !LinePage(*a)) return;
  FindAutoSlotByWindow(this);
  ActiveGraphRequest = column - 2 + 5 * PageLine();
  SetGraph(code);
}

void TResDslOnePairForm::SetGraph(uint32_t code) { WriteGraphRequest(code, FillDsl1Graph); }

void TResDslOnePairForm::SysparButtonClick() {
  FindAutoSlotByWindow(this);
  // The voice flag chooses between the two parameter forms; the slot has been selected above, as
  // neither call names a result.
  if (voice_) {
    ShowSysVoiceForm();
  } else {
    ShowSysDsl1Form();
  }
}

void TResDslOnePairForm::CableButtonClick() {
  FindAutoSlotByWindow(this);
  if (voice_) {
    ShowCabVoiceForm();
  } else {
    ShowCabDsl1Form();
  }
}

}  // namespace transfer
