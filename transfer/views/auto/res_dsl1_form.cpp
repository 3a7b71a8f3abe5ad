#include "transfer/views/auto/res_dsl1_form.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "common/lang_text.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/dsl1_views.h"
#include "transfer/views/auto/graph_request_writer.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kLineCapacity{"Line capacity", "Übertragungskapazität", "Емкость линии"};
const MultiLangText kSlaveToMaster{"Slave->Master", " ", "Ведомый->Ведущий"};
const MultiLangText kMasterToSlave{"Master->Slave", " ", "Ведущий->Ведомый"};
const MultiLangText kKbps{"kbps", " ", "кБит/с"};
const MultiLangText kMaster{"Master", " ", "Ведущий"};
const MultiLangText kSlave{"Slave", " ", "Ведомый"};
const MultiLangText kSignalLevel{"Signal level", "Signalpegel", "Ур. сигнала"};
const MultiLangText kWidebandNoise{"Wideband noise", " ", "Шир. шум"};
const MultiLangText kSnr{"S/N", " ", "С/Ш"};
const MultiLangText kDbm{"dBm", " ", "дБм"};
const MultiLangText kDb{"dB", " ", "дБ"};
const MultiLangText kLine1{"Line 1", "Paar 1", "Лини 1"};
const MultiLangText kLine2{"Line 2", "Paar 2", "Лини 2"};
const MultiLangText kFreq{"Freq.", " ", "Частота"};
const MultiLangText kLoss{"Loss", "Dämpf.", "Затух."};
const MultiLangText kNoise{"Noise", "Geräusch", "Шум"};
const MultiLangText kReturnLoss{"Return loss", "Refl.", "Зат. несогл."};
const MultiLangText kImpedance{"Impedance", "Impedanz", "Импеданс"};
const MultiLangText kBalance{"Balance", "Unsymm.", "Асимм."};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kOhm{"Ohm", " ", "Ом"};
const MultiLangText kPass{"PASS", "Eingeh.", "СООТВ"};
const MultiLangText kFail{"FAIL", "Überschr.", "НЕ СООТВ"};
const MultiLangText kCableLoss{"Cable loss", "Leitungsdämpfung", "Затухание"};
const MultiLangText kDmm{"DMM", " ", "Мультиметр"};
const MultiLangText kMutualCapacitance{"Mutual capacitance", " ", "Емкость"};
const MultiLangText kInsulation{"Insulation resistance", "Isolationswiderstand", "Сопротивление изоляции"};
const MultiLangText kLoopResistance{"Loop resistance", "Schleifenwiderstand", "Сопротивление шлейфа"};
const MultiLangText kFab{"Fab", "R(Iso)", " "};
const MultiLangText kFae{"Fae", "Rae", " "};
const MultiLangText kFbe{"Fbe", "Rbe", " "};

constexpr int kFirstGraphCell = 11;  // "Loss" .. "Balance" of row 2 in a run
constexpr int kVerdictColumns = 9;

const ResultPageLayout kLinePage[2] = {
    {0, {10, 6, 6, 9, 0}, {0, 0, 0, 45, 0}, 10, {45, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
    {kDsl1RunCells, {10, 6, 6, 9, 0}, {0, 0, 0, 45, 0}, 10, {45, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
};
const ResultPageLayout kDmmPage{0, {}, {}, 0, {}};

// The table of one class: the run of page 1, then that of page 3, the same
// but for the line in cell 0.
std::array<HeaderCell, kDsl1Cells> MakeCells() {
  std::array<HeaderCell, kDsl1Cells> cells{};
  for (int run = 0; run < 2; ++run) {
    const HeaderCell one[kDsl1RunCells] = {
        {45, run == 0 ? &kLine1 : &kLine2, 0}, {60, &kMaster, 0}, {60, &kMaster, 0}, {60, &kSlave, 0},
        {60, &kMaster, 0}, {60, &kSlave, 0}, {60, &kMaster, 0}, {60, &kSlave, 0}, {60, &kMaster, 0},
        {60, &kSlave, 0},
        {45, &kFreq, 0}, {60, &kLoss, 1}, {120, &kNoise, 1}, {120, &kReturnLoss, 1}, {120, &kImpedance, 1},
        {120, &kBalance, 1},
        {45, &kKhz, 0}, {60, &kDb, 0}, {120, &kDbm, 0}, {120, &kDb, 0}, {120, &kOhm, 0}, {120, &kDb, 0},
        {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0},
        {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0},
    };
    std::copy(std::begin(one), std::end(one), cells.begin() + run * kDsl1RunCells);
  }
  return cells;
}

std::array<HeaderCell, kDsl1Cells> Dsl1Cells = MakeCells();
std::array<HeaderCell, kDsl1Cells> VoiceCells = MakeCells();

void Label(gui::StaticText& label, const MultiLangText& text) { label.SetCaption(GetLangText(text)); }

bool Both(uint32_t a, uint32_t b) { return a == 1 && b == 1; }

// Curve 1 or 2 of the request from a curve of the line, from point s.
template <typename Block>
void SetCurve(GraphRequest& r, int curve, const Block& c, int s, const MultiLangText& name) {
  constexpr uint16_t kWidth = sizeof c.Texts[0];
  if (curve == 1) {
    r.Result1Present = 1;
    r.Result1Values = c.Values + s;
    r.Result1Texts = c.Texts[s];
    r.Result1TextWidth = kWidth;
    r.Result1Legend = GetLangText(name);
  } else {
    r.Result2Present = 1;
    r.Result2Values = c.Values + s;
    r.Result2Texts = c.Texts[s];
    r.Result2TextWidth = kWidth;
    r.Result2Legend = GetLangText(name);
  }
}

}  // namespace

bool FillDsl1Graph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  auto* a = dynamic_cast<Dsl1ResultArea*>(slot.TypeArea.get());
  if (!a) return false;
  const int line = (code >> 31) != 0 ? 1 : 0;
  DslSystem& sys = a->System;
  const DslLine& l = a->Lines[line];
  const int s = sys.BandStart;
  r.Subtitle = GetLangText(line == 1 ? kLine2 : kLine1);
  r.PlotMode = 0;
  r.FreqAxisTitle = GetLangText(kKhz);
  r.XValues = sys.FreqAxis + s;
  r.XTexts = sys.FreqAxisTexts[s];
  r.XTextWidth = sizeof sys.FreqAxisTexts[0];
  r.PointCount = sys.BandCount;
  auto range = [&r](const MultiLangText& title, const MultiLangText& unit, float yMin, float yMax) {
    r.Title = GetLangText(title);
    r.YAxisTitle = GetLangText(unit);
    r.YMin = yMin;
    r.YMax = yMax;
  };
  switch (code >> 24 & 0xF) {
    case 1:
      if (l.Loss.Present != 1) return false;
      range(kLoss, kDb, 0, 82);
      SetCurve(r, 1, l.Loss, s, kCableLoss);
      if (sys.LossMax.Present == 1) {
        r.UpperTolerPresent = 1;
        r.UpperTolerValues = sys.LossLimit + s;
      }
      return true;
    case 11:
      if (!Both(l.NoiseMaster.Present, l.NoiseSlave.Present)) return false;
      range(kNoise, kDbm, -102, 0);
      SetCurve(r, 1, l.NoiseMaster, s, kMaster);
      SetCurve(r, 2, l.NoiseSlave, s, kSlave);
      return true;
    case 8:
      if (!Both(l.ReturnLossMaster.Present, l.ReturnLossSlave.Present)) return false;
      range(kReturnLoss, kDb, 0, 42);
      SetCurve(r, 1, l.ReturnLossMaster, s, kMaster);
      SetCurve(r, 2, l.ReturnLossSlave, s, kSlave);
      if (sys.ReturnLossMin.Present == 1) {
        r.LowerTolerPresent = 1;
        r.LowerTolerValues = sys.ReturnLossLimit + s;
      }
      return true;
    case 9:
      if (!Both(l.ImpedanceMaster.Present, l.ImpedanceSlave.Present)) return false;
      range(kImpedance, kOhm, 0, 1000);
      SetCurve(r, 1, l.ImpedanceMaster, s, kMaster);
      SetCurve(r, 2, l.ImpedanceSlave, s, kSlave);
      if (sys.ImpedanceMax.Present == 1) {
        r.UpperTolerPresent = 1;
        r.UpperTolerValues = sys.ImpedanceMaxCurve + s;
      }
      if (sys.ImpedanceMin.Present == 1) {
        r.LowerTolerPresent = 1;
        r.LowerTolerValues = sys.ImpedanceMinCurve + s;
      }
      return true;
    case 10:
      if (!Both(l.BalanceMaster.Present, l.BalanceSlave.Present)) return false;
      range(kBalance, kDb, 0, 52);
      SetCurve(r, 1, l.BalanceMaster, s, kMaster);
      SetCurve(r, 2, l.BalanceSlave, s, kSlave);
      if (sys.BalanceMin.Present == 1) {
        r.LowerTolerPresent = 1;
        r.LowerTolerValues = sys.BalanceLimit + s;
      }
      return true;
    default:
      return false;
  }
}

TResDslOnePairForm::TResDslOnePairForm(HeaderCell* cells, bool voice) : cells_(cells), voice_(voice) {
  SetBounds(0, 0, 770, 490);
  GroupBox2.SetBounds(611, 0, 170, 280);
  const struct {
    gui::StaticText* label;
    gui::Edit* edit;
    gui::StaticText* unit;
    int top;
  } rows[] = {
      {&StaticText10, nullptr, nullptr, 10},         {&StaticText11, &Edit9, &StaticText12, 30},
      {&StaticText13, &Edit10, &StaticText14, 53},   {&StaticText15, nullptr, nullptr, 85},
      {&StaticText16, &Edit11, &StaticText17, 105},  {&StaticText18, &Edit12, &StaticText19, 128},
      {&StaticText20, &Edit13, &StaticText21, 151},  {&StaticText22, nullptr, nullptr, 183},
      {&StaticText23, &Edit14, &StaticText24, 203},  {&StaticText25, &Edit15, &StaticText26, 226},
      {&StaticText27, &Edit16, &StaticText28, 249},
  };
  for (const auto& row : rows) {
    row.label->SetBounds(5, row.top + 3, row.edit ? 83 : 160, 13);
    if (!row.edit) continue;
    row.edit->SetBounds(90, row.top, 40, 21);
    row.edit->SetReadOnly(true);
    row.unit->SetBounds(135, row.top + 3, 33, 13);
  }

  GroupBox3.SetBounds(0, 0, 340, 180);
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
  for (const auto& p : paths) {
    p.name->SetBounds(180, p.top + 3, 28, 13);
    p.value->SetBounds(210, p.top, 50, 21);
    p.unit->SetBounds(265, p.top + 3, 35, 13);
    p.side->SetBounds(305, p.top, 30, 21);
  }
  StaticText110.SetBounds(5, 156, 170, 13);
  Edit104.SetBounds(210, 153, 50, 21);
  StaticText111.SetBounds(265, 156, 35, 13);
  for (gui::Edit* e : {&Edit100, &Edit101, &Edit102, &Edit103, &Edit104, &Edit105, &Edit106, &Edit107}) {
    e->SetReadOnly(true);
  }
  GroupBox3.Hide();

  // Five buttons in a grid of two columns, Close centred below.
  ButtonPanel.SetBounds(0, 0, 170, 125);
  SysparButton.SetBounds(5, 5, 75, 25);
  CableButton.SetBounds(90, 5, 75, 25);
  PrevButton.SetBounds(5, 50, 75, 25);
  NextButton.SetBounds(90, 50, 75, 25);
  CloseButton.SetBounds(47, 95, 75, 25);
}

TResDsl1Form::TResDsl1Form() : TResDslOnePairForm(Dsl1Cells.data(), false) {}
TResVoiceForm::TResVoiceForm() : TResDslOnePairForm(VoiceCells.data(), true) {}

Dsl1ResultArea* TResDslOnePairForm::OwnDsl1() const { return dynamic_cast<Dsl1ResultArea*>(OwnArea()); }

int TResDslOnePairForm::PageLine() const {
  const Dsl1ResultArea* a = OwnDsl1();
  return a && a->Page >= 3 ? 1 : 0;
}

void TResDslOnePairForm::ShowResultPage() {
  TAutoResultForm::ShowResultPage();
  const Dsl1ResultArea* a = OwnDsl1();
  if (!a) return;
  // The button grid stands under the summary on the line pages and in the
  // lower right corner on the DMM pages.
  if (a->Page == 1 || a->Page == 3) {
    ButtonPanel.SetBounds(GroupBox2.Left(), Height() - ButtonPanel.Height() - 55, 170, 125);
  } else {
    ButtonPanel.SetBounds(Width() - ButtonPanel.Width() - 20, Height() - ButtonPanel.Height() - 120, 170, 125);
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
  if (!a || (a->Page != 1 && a->Page != 3)) return;
  const DslLine& l = a->Lines[PageLine()];
  const bool clickable[] = {l.Loss.Present == 1, Both(l.NoiseMaster.Present, l.NoiseSlave.Present),
                            Both(l.ReturnLossMaster.Present, l.ReturnLossSlave.Present),
                            Both(l.ImpedanceMaster.Present, l.ImpedanceSlave.Present),
                            Both(l.BalanceMaster.Present, l.BalanceSlave.Present)};
  const int run = PageLine() * kDsl1RunCells + kFirstGraphCell;
  for (int i = 0; i < 5; ++i) cells_[run + i].Clickable = clickable[i] ? 1 : 0;
}

const char* TResDslOnePairForm::VerdictCell(int row, int column) {
  const Dsl1ResultArea* a = OwnDsl1();
  if (!a || row != 4 || column < 1 || column > kVerdictColumns) return nullptr;
  const DslSystem& s = a->System;
  const DslLine& l = a->Lines[PageLine()];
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

void TResDslOnePairForm::HidePageControls() {
  const Dsl1ResultArea* a = OwnDsl1();
  const bool dmm = a && (a->Page == 2 || a->Page == 4);
  GroupBox2.SetVisible(!dmm);
  GroupBox3.SetVisible(dmm);
}

void TResDslOnePairForm::SetTypeLabels() {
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
  } edits[] = {{Edit9, StaticText10, StaticText11},  {Edit10, StaticText10, StaticText13},
               {Edit11, StaticText15, StaticText16}, {Edit12, StaticText15, StaticText18},
               {Edit13, StaticText15, StaticText20}, {Edit14, StaticText22, StaticText23},
               {Edit15, StaticText22, StaticText25}, {Edit16, StaticText22, StaticText27}};
  for (const auto& e : edits) e.edit.SetHint(e.group.Caption() + " " + e.row.Caption());
  if (const Dsl1ResultArea* a = OwnDsl1(); a && (a->Page == 2 || a->Page == 4)) SetDmmLabels();
}

void TResDslOnePairForm::SetDmmLabels() {
  StaticText100.SetCaption(std::string(GetLangText(PageLine() == 1 ? kLine2 : kLine1)) + " ---- " +
                           GetLangText(kDmm));
  Label(StaticText101, kMutualCapacitance);
  Label(StaticText103, kInsulation);
  Label(StaticText104, kFab);
  Label(StaticText106, kFae);
  Label(StaticText108, kFbe);
  Label(StaticText110, kLoopResistance);
  // The units always come from line 1's block.
  const DslDmmBlock* unitBlock = OwnDsl1() ? &OwnDsl1()->Lines[0].Dmm : nullptr;
  if (unitBlock) {
    StaticText102.SetCaption(unitBlock->CapacitanceUnit);
    StaticText105.SetCaption(unitBlock->InsulationUnits[0]);
    StaticText107.SetCaption(unitBlock->InsulationUnits[1]);
    StaticText109.SetCaption(unitBlock->InsulationUnits[2]);
    StaticText111.SetCaption(unitBlock->LoopUnit);
  }
  const int b = GroupBox1.Top() + GroupBox1.Height();
  GroupBox3.SetTop(b + (Height() - b - GroupBox3.Height()) / 2);
  GroupBox3.SetLeft(GroupBox1.Left());
}

void TResDslOnePairForm::FillResultList() {
  const Dsl1ResultArea* a = OwnDsl1();
  if (!a) return;
  FillDsl1ResultList(*this, *a, PageLine());
  ShowDsl1Verdict(*this, *a);
  FillDsl1Summary(*this, *a);
  GroupBox2.SetBounds(ListView.Left() + ListView.Width() + 5, 0, 170, 280);
}

void TResDslOnePairForm::ShowTypeValues() {
  if (const Dsl1ResultArea* a = OwnDsl1(); a && (a->Page == 2 || a->Page == 4)) ShowDmmValues(*a);
}

void TResDslOnePairForm::ShowDmmValues(const Dsl1ResultArea& a) {
  const DslDmmBlock& d = a.Lines[PageLine()].Dmm;
  Edit100.SetText(std::string(d.CapacitanceText, strnlen(d.CapacitanceText, sizeof d.CapacitanceText)));
  // The block's paths are a-b, b-e, a-e; the rows show a-b, a-e, b-e.
  const struct {
    gui::Edit& value;
    gui::Edit* side;
    int path;
  } rows[] = {{Edit101, &Edit105, 0}, {Edit102, &Edit106, 2}, {Edit103, &Edit107, 1}};
  for (const auto& r : rows) {
    r.value.SetFontColor(d.InsulationLow[r.path] == 1 ? gui::clRed : gui::clBlack);
    r.value.SetText(std::string(d.InsulationTexts[r.path], strnlen(d.InsulationTexts[r.path], 8)));
    r.side->SetText(std::string(d.InsulationSideTexts[r.path], strnlen(d.InsulationSideTexts[r.path], 4)));
  }
  Edit104.SetFontColor(d.LoopHigh == 1 ? gui::clRed : gui::clBlack);
  Edit104.SetText(std::string(d.LoopText, strnlen(d.LoopText, sizeof d.LoopText)));
}

void TResDslOnePairForm::SectionClicked(int /*row*/, int column) {
  static constexpr uint32_t kKinds[] = {1, 11, 8, 9, 10};
  const Dsl1ResultArea* a = OwnDsl1();
  if (!a || column < 2 || column > 6 || (a->Page != 1 && a->Page != 3)) return;
  const int line = PageLine();
  FindAutoSlotByWindow(this);
  ActiveGraphRequest = column - 2 + 5 * line;
  SetGraph(kKinds[column - 2] << 24 | (line == 1 ? 1u << 31 : 0u));
}

void TResDslOnePairForm::SetGraph(uint32_t code) { WriteGraphRequest(code, FillDsl1Graph); }

void TResDslOnePairForm::SysparButtonClick() {
  FindAutoSlotByWindow(this);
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
