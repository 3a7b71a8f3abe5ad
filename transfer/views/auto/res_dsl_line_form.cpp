/*
 * Builds the pieces the DSL result windows have in common: header runs, the DC group, the summary
 * group with its buttons, and graph requests. The runs are flat cell arrays, so the order and
 * number of their cells must agree with the index constants in the header. A click on a graph
 * column becomes a code through PairPageGraph and LineGraphCode, and the kind in that code later
 * selects curves and limits in FillDslLineGraph. Constructors fix the geometry; captions follow,
 * and SetSummaryLabels then moves the edits by the label widths it measures. Graph requests point
 * into the result's own arrays, which must outlive them.
 */
#include "transfer/views/auto/res_dsl_line_form.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;
using namespace dsl_texts;

const MultiLangText kLineCapacity{"Line capacity", "Übertragungskapazität", "Емкость линии"};
const MultiLangText kSlaveToMaster{"Slave->Master", " ", "Ведомый->Ведущий"};
const MultiLangText kMasterToSlave{"Master->Slave", " ", "Ведущий->Ведомый"};
const MultiLangText kKbps{"kbps", " ", "кБит/с"};
const MultiLangText kSignalLevel{"Signal level", "Signalpegel", "Ур. сигнала"};
const MultiLangText kWidebandNoise{"Wideband noise", " ", "Шир. шум"};
const MultiLangText kSnr{"S/N", " ", "С/Ш"};
const MultiLangText kDmm{"DMM", " ", "Мультиметр"};
const MultiLangText kMutualCapacitance{"Mutual capacitance", " ", "Емкость"};
const MultiLangText kInsulation{"Insulation resistance", "Isolationswiderstand", "Сопротивление изоляции"};
const MultiLangText kLoopResistance{"Loop resistance", "Schleifenwiderstand", "Сопротивление шлейфа"};
const MultiLangText kFab{"Fab", "R(Iso)", " "};
const MultiLangText kFae{"Fae", "Rae", " "};
const MultiLangText kFbe{"Fbe", "Rbe", " "};

// Loss takes one column; noise, return loss, impedance and balance take two each: 1 + 4 * 2 = 9,
// the length of a line run's last row.
constexpr int kVerdictColumns = 9;
// Starting positions: an edit 40 wide plus a gap of 5 leads from 90 to 135. SetSummaryLabels adds
// one shift to both, which keeps that gap.
constexpr int kSummaryEditLeft = 90, kSummaryUnitLeft = 135;

void Label(gui::StaticText& label, const MultiLangText& text) { label.SetCaption(GetLangText(text)); }

// A text may fill all N bytes and have no terminator, so strnlen bounds the length; a leading zero
// byte gives an empty string.
template <size_t N>
std::string Cell(const char (&cell)[N]) {
  return std::string(cell, strnlen(cell, N));
}

}  // namespace

// The caller provides room for all 31 cells. The first three rows are equally wide, so their
// columns line up: freqWidth + 9 * 60 and freqWidth + 60 + 4 * 120 both come to freqWidth + 540.
// The last row has no frequency cell and is 540 wide.
void MakeDslLineRun(HeaderCell* run, int line, uint16_t freqWidth) {
  // The five cells ending in 1 are the graph cells. They begin at index 10 + 1 = 11, which is
  // kDslGraphCell; inserting a cell before them without changing that constant would make
  // UpdateLineClickFlags write to the wrong cells.
  const HeaderCell one[kDslLineRunCells] = {
      {freqWidth, line == 1 ? &kLine2 : &kLine1, 0}, {60, &kMaster, 0}, {60, &kMaster, 0}, {60, &kSlave, 0},
      {60, &kMaster, 0}, {60, &kSlave, 0}, {60, &kMaster, 0}, {60, &kSlave, 0}, {60, &kMaster, 0},
      {60, &kSlave, 0},
      {freqWidth, &kFreq, 0}, {60, &kLoss, 1}, {120, &kNoise, 1}, {120, &kReturnLoss, 1}, {120, &kImpedance, 1},
      {120, &kBalance, 1},
      {freqWidth, &kKhz, 0}, {60, &kDb, 0}, {120, &kDbm, 0}, {120, &kDb, 0}, {120, &kOhm, 0}, {120, &kDb, 0},
      {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0},
      {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0},
  };
  std::copy(std::begin(one), std::end(one), run);
}

// The caller provides room for 12 cells. The graph cells lie at 4 + 1 = 5 and 6, as
// kCrosstalkGraphCell expects. The first row is 240 wide against 300 for the others, because
// nothing stands above the frequency column.
void MakeCrosstalkRun(HeaderCell* run) {
  // These texts are static because the cells keep their addresses after the call returns.
  static const MultiLangText kFextDb{"Fext (dB)"};
  static const MultiLangText kNextDb{"Next (dB)"};
  static const MultiLangText kL1ToL2{"L1 -> L2"};
  const HeaderCell cells[kCrosstalkRunCells] = {
      {60, &kRxMaster, 0}, {60, &kRxSlave, 0}, {60, &kMaster, 0}, {60, &kSlave, 0},
      {60, &kFreq, 0}, {120, &kFextDb, 1}, {120, &kNextDb, 1},
      {60, &kKhz, 0}, {60, &kL1ToL2, 0}, {60, &kL1ToL2, 0}, {60, &kL1ToL2, 0}, {60, &kL1ToL2, 0},
  };
  std::copy(std::begin(cells), std::end(cells), run);
}

DslDmmGroup::DslDmmGroup(gui::Control* parent) : gui::GroupBox(parent) {
  SetBounds(0, 0, 340, 180);
  StaticText100.SetBounds(5, 10, 330, 13);
  StaticText101.SetBounds(5, 36, 170, 13);
  Edit100.SetBounds(210, 33, 50, 21);
  StaticText102.SetBounds(265, 36, 35, 13);
  StaticText103.SetBounds(5, 71, 170, 13);
  const struct {
    gui::StaticText* name;
    gui::Edit* value;
    gui::StaticText* unit;
    gui::Edit* side;
    int top;
  } paths[] = {{&StaticText104, &Edit101, &StaticText105, &Edit105, 68},
               {&StaticText106, &Edit102, &StaticText107, &Edit106, 93},
               {&StaticText108, &Edit103, &StaticText109, &Edit107, 118}};
  // Texts sit 3 below the top of their edit so that both read on one line: the edit at 68 has its
  // labels at 71, level with StaticText103.
  for (const auto& p : paths) {
    p.name->SetFocusControl(p.value);
    p.name->SetBounds(180, p.top + 3, 28, 13);
    p.value->SetBounds(210, p.top, 50, 21);
    p.unit->SetBounds(265, p.top + 3, 35, 13);
    p.side->SetBounds(305, p.top, 30, 21);
  }
  // Each row's label names its value for screen readers.
  StaticText101.SetFocusControl(&Edit100);
  StaticText110.SetFocusControl(&Edit104);
  StaticText110.SetBounds(5, 156, 170, 13);
  Edit104.SetBounds(210, 153, 50, 21);
  StaticText111.SetBounds(265, 156, 35, 13);
  for (gui::Edit* e : {&Edit100, &Edit101, &Edit102, &Edit103, &Edit104, &Edit105, &Edit106, &Edit107}) {
    e->SetReadOnly(true);
  }
  // Hidden until the owning window turns to a page with DC values.
  Hide();
}

void DslDmmGroup::SetDmmLabels(int line, const DslDmmBlock& units, const gui::Control& header, int windowHeight) {
  StaticText100.SetCaption(std::string(GetLangText(line == 1 ? kLine2 : kLine1)) + " ---- " + GetLangText(kDmm));
  Label(StaticText101, kMutualCapacitance);
  Label(StaticText103, kInsulation);
  Label(StaticText104, kFab);
  Label(StaticText106, kFae);
  Label(StaticText108, kFbe);
  Label(StaticText110, kLoopResistance);
  // The side of an insulation path is named by the path.
  Edit105.SetHint(StaticText103.Caption() + " " + StaticText104.Caption());
  Edit106.SetHint(StaticText103.Caption() + " " + StaticText106.Caption());
  Edit107.SetHint(StaticText103.Caption() + " " + StaticText108.Caption());
  StaticText102.SetCaption(Cell(units.CapacitanceUnit));
  StaticText105.SetCaption(Cell(units.InsulationUnits[0]));
  StaticText107.SetCaption(Cell(units.InsulationUnits[1]));
  StaticText109.SetCaption(Cell(units.InsulationUnits[2]));
  StaticText111.SetCaption(Cell(units.LoopUnit));
  // Centres the group in the space below the header: with b = 100, a window height of 490 and the
  // group's 180, the top is 100 + (490 - 100 - 180) / 2 = 205.
  const int b = header.Top() + header.Height();
  SetTop(b + (windowHeight - b - Height()) / 2);
  SetLeft(header.Left());
}

void DslDmmGroup::ShowDmmValues(const DslDmmBlock& d) {
  Edit100.SetText(Cell(d.CapacitanceText));
  // The block's paths are a-b, b-e, a-e; the rows show a-b, a-e, b-e.
  const struct {
    gui::Edit& value;
    gui::Edit& side;
    int path;
  } rows[] = {{Edit101, Edit105, 0}, {Edit102, Edit106, 2}, {Edit103, Edit107, 1}};
  for (const auto& r : rows) {
    // Black is set as explicitly as red, so the colour of a previously shown block does not stay
    // behind.
    r.value.SetFontColor(d.InsulationLow[r.path] == 1 ? gui::clRed : gui::clBlack);
    r.value.SetText(Cell(d.InsulationTexts[r.path]));
    r.side.SetText(Cell(d.InsulationSideTexts[r.path]));
  }
  Edit104.SetFontColor(d.LoopHigh == 1 ? gui::clRed : gui::clBlack);
  Edit104.SetText(Cell(d.LoopText));
}

TResDslLineForm::TResDslLineForm() {
  SetBounds(0, 0, 770, 490);
  GroupBox2.SetBounds(611, 0, kSummaryWidth, 280);
  // Headings at 10, 85 and 183 open the capacity, master and slave sections. The first value row
  // follows 20 below its heading and further rows 23 apart, so the last edit ends at 249 + 21 =
  // 270, inside the group's 280.
  PlaceValueRows({
      {&StaticText10, nullptr, nullptr, 10},         {&StaticText11, &Edit9, &StaticText12, 30},
      {&StaticText13, &Edit10, &StaticText14, 53},   {&StaticText15, nullptr, nullptr, 85},
      {&StaticText16, &Edit11, &StaticText17, 105},  {&StaticText18, &Edit12, &StaticText19, 128},
      {&StaticText20, &Edit13, &StaticText21, 151},  {&StaticText22, nullptr, nullptr, 183},
      {&StaticText23, &Edit14, &StaticText24, 203},  {&StaticText25, &Edit15, &StaticText26, 226},
      {&StaticText27, &Edit16, &StaticText28, 249},
  });

  // Five buttons in a grid of two columns, Close centred below.
  ButtonPanel.SetBounds(0, 0, 170, 125);
  SysparButton.SetBounds(5, 5, 75, 25);
  CableButton.SetBounds(90, 5, 75, 25);
  PrevButton.SetBounds(5, 50, 75, 25);
  NextButton.SetBounds(90, 50, 75, 25);
  // 47 is (170 - 75) / 2, rounded down.
  CloseButton.SetBounds(47, 95, 75, 25);
}

// A heading passes null for edit and unit, and the loop moves on before using either. The label of
// a value row ends at 5 + 83 = 88, which leaves 2 before the edit.
void TResDslLineForm::PlaceValueRows(std::initializer_list<ValueRow> rows) {
  for (const ValueRow& row : rows) {
    row.label->SetBounds(5, row.top + 3, row.edit ? 83 : 160, 13);
    if (!row.edit) continue;
    row.edit->SetBounds(kSummaryEditLeft, row.top, 40, 21);
    row.edit->SetReadOnly(true);
    row.unit->SetBounds(kSummaryUnitLeft, row.top + 3, 33, 13);
  }
}

// The captions must come first: both the hints and the shift are worked out from the labels as
// captioned.
void TResDslLineForm::SetSummaryLabels() {
  const struct {
    gui::StaticText& label;
    const MultiLangText& text;
  } labels[] = {{StaticText10, kLineCapacity}, {StaticText11, kSlaveToMaster}, {StaticText12, kKbps},
                {StaticText13, kMasterToSlave}, {StaticText14, kKbps},        {StaticText15, kMaster},
                {StaticText16, kSignalLevel},  {StaticText17, kDbm},          {StaticText18, kWidebandNoise},
                {StaticText19, kDbm},          {StaticText20, kSnr},          {StaticText21, kDb},
                {StaticText22, kSlave},        {StaticText23, kSignalLevel},  {StaticText24, kDbm},
                {StaticText25, kWidebandNoise}, {StaticText26, kDbm},         {StaticText27, kSnr},
                {StaticText28, kDb}};
  for (const auto& l : labels) Label(l.label, l.text);
  // Screen readers name each summary edit by its group and row.
  const struct {
    gui::Edit& edit;
    const gui::StaticText& group;
    const gui::StaticText& row;
    gui::StaticText& unit;
  } edits[] = {{Edit9, StaticText10, StaticText11, StaticText12},  {Edit10, StaticText10, StaticText13, StaticText14},
               {Edit11, StaticText15, StaticText16, StaticText17}, {Edit12, StaticText15, StaticText18, StaticText19},
               {Edit13, StaticText15, StaticText20, StaticText21}, {Edit14, StaticText22, StaticText23, StaticText24},
               {Edit15, StaticText22, StaticText25, StaticText26}, {Edit16, StaticText22, StaticText27, StaticText28}};
  // The heading is part of the name because the master and slave sections repeat the same row
  // captions: "Master Signal level" against "Slave Signal level".
  for (const auto& e : edits) e.edit.SetHint(e.group.Caption() + " " + e.row.Caption());
  // A row label longer than the room left of the edits ("Ведомый->Ведущий")
  // moves the edits and their units right; the group widens by as much.
  int shift = 0;
  // One maximum over all rows keeps the edits in a single column, and starting from 0 means they
  // never move left of 90. A label 100 wide at left 5 gives 5 + 100 + 2 - 90 = 17.
  for (const auto& e : edits) shift = std::max(shift, e.row.Left() + e.row.Width() + 2 - kSummaryEditLeft);
  for (const auto& e : edits) {
    // Computed from the constants, not from the current position, so repeated calls do not add up
    // their shifts.
    e.edit.SetLeft(kSummaryEditLeft + shift);
    e.unit.SetLeft(kSummaryUnitLeft + shift);
  }
  summaryWidth_ = kSummaryWidth + shift;
}

// A verdict needs both a measured value and a limit in the system; without either the cell is
// null. Verdict 1 reads as pass and any other number as fail. Columns 2 and 3, the noise, are
// always null.
const char* TResDslLineForm::LineVerdictCell(const DslSystem& s, const DslLine& l, int column) {
  if (column < 1 || column > kVerdictColumns) return nullptr;
  // One bound is enough to judge impedance, while the other quantities have a single limit each.
  const bool impedanceOn = s.ImpedanceMin.Present == 1 || s.ImpedanceMax.Present == 1;
  const struct {
    bool shown;
    uint32_t verdict;
  } cells[kVerdictColumns] = {
      {l.Loss.Present == 1 && s.LossMax.Present == 1, l.Loss.Verdict},
      {false, 0},
      {false, 0},
      {l.ReturnLossMaster.Present == 1 && s.ReturnLossMin.Present == 1, l.ReturnLossMaster.Verdict},
      {l.ReturnLossSlave.Present == 1 && s.ReturnLossMin.Present == 1, l.ReturnLossSlave.Verdict},
      {l.ImpedanceMaster.Present == 1 && impedanceOn, l.ImpedanceMaster.Verdict},
      {l.ImpedanceSlave.Present == 1 && impedanceOn, l.ImpedanceSlave.Verdict},
      {l.BalanceMaster.Present == 1 && s.BalanceMin.Present == 1, l.BalanceMaster.Verdict},
      {l.BalanceSlave.Present == 1 && s.BalanceMin.Present == 1, l.BalanceSlave.Verdict},
  };
  const auto& c = cells[column - 1];
  return c.shown ? GetLangText(c.verdict == 1 ? kPass : kFail) : nullptr;
}

uint32_t LineGraphCode(int column, int line) {
  static constexpr uint32_t kKinds[] = {1, 11, 8, 9, 10};
  if (column < 2 || column > 6) return 0;
  return kKinds[column - 2] << 24 | (line == 1 ? 1u << 31 : 0u);
}

// The result points at the caller's own layouts, so these must outlive it. Any page outside 1 to 5
// gives null.
const ResultPageLayout* PairPageLayout(int page, const ResultPageLayout (&lines)[2], const ResultPageLayout& dc,
                                       const ResultPageLayout& crosstalk) {
  switch (page) {
    case 1: return &lines[0];
    case 3: return &lines[1];
    case 2:
    case 4: return &dc;
    case kPairCrosstalkPage: return &crosstalk;
    default: return nullptr;
  }
}

PairGraphChoice PairPageGraph(uint32_t page, int column) {
  constexpr int kFextRequest = 10;
  if (PairLinePage(page)) {
    const int line = PairPageLine(page);
    // Page 3, column 4 gives code 0x88000000 and request 4 - 2 + 5 = 7. Outside columns 2 to 6 the
    // request number means nothing, so callers test Code first.
    return {LineGraphCode(column, line), column - 2 + 5 * line};
  }
  if (page == kPairCrosstalkPage && (column == 2 || column == 3)) {
    return {(column == 2 ? kFextGraphKind : kNextGraphKind) << 24, kFextRequest + column - 2};
  }
  return {0, 0};
}

void SetBandGraphAxis(GraphRequest& r, float* axis, char (*axisTexts)[9], int first, int count, int line) {
  r.Subtitle = line < 0 ? "" : GetLangText(line == 1 ? kLine2 : kLine1);
  r.PlotMode = 0;
  r.FreqAxisTitle = GetLangText(kKhz);
  r.XValues = axis + first;
  // Texts lie 9 bytes apart, so the text of point i starts 9 * i bytes after this one.
  r.XTexts = axisTexts[first];
  r.XTextWidth = sizeof axisTexts[0];
  r.PointCount = static_cast<uint16_t>(count);
}

void SetDslGraphAxis(GraphRequest& r, DslSystem& sys, int line) {
  // The axis starts at BandStart, and curves and limits must be offset by the same amount, or
  // values would appear at the wrong frequencies.
  SetBandGraphAxis(r, sys.FreqAxis, sys.FreqAxisTexts, sys.BandStart, sys.BandCount, line);
}

void SetGraphTitles(GraphRequest& r, const MultiLangText& title, const MultiLangText& unit, float yMin, float yMax) {
  r.Title = GetLangText(title);
  r.YAxisTitle = GetLangText(unit);
  r.YMin = yMin;
  r.YMax = yMax;
}

// The axis is written before the curves are checked, so after false the request is half filled and
// not to be drawn. The limit flags are set here but not cleared, so they must arrive unset.
bool FillDslLineGraph(GraphRequest& r, DslSystem& sys, const DslLine& l, int line, uint32_t kind) {
  const int s = sys.BandStart;
  SetDslGraphAxis(r, sys, line);
  if (!FillLineGraphCurves(r, l, s, kind)) return false;
  // The limits of the system, where it sets them.
  auto lower = [&r, s](const LimitColumn& column, const float* curve) {
    if (column.Present != 1) return;
    r.LowerTolerPresent = 1;
    r.LowerTolerValues = curve + s;
  };
  auto upper = [&r, s](const LimitColumn& column, const float* curve) {
    if (column.Present != 1) return;
    r.UpperTolerPresent = 1;
    r.UpperTolerValues = curve + s;
  };
  // Loss is limited from above, return loss and balance from below. Noise, kind 11, ends in the
  // default branch and gets no limit.
  switch (kind) {
    case 1: upper(sys.LossMax, sys.LossLimit); break;
    case 8: lower(sys.ReturnLossMin, sys.ReturnLossLimit); break;
    case 9:
      // Each bound is tested separately, so the graph can carry both limits, one or none.
      upper(sys.ImpedanceMax, sys.ImpedanceMaxCurve);
      lower(sys.ImpedanceMin, sys.ImpedanceMinCurve);
      break;
    case 10: lower(sys.BalanceMin, sys.BalanceLimit); break;
    default: break;
  }
  return true;
}

}  // namespace transfer
