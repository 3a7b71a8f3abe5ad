#include "transfer/views/auto/res_adsl2_form.h"

#include <algorithm>
#include <array>

#include "common/lang_text.h"
#include "transfer/decode/adsl2_texts.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/adsl2_views.h"
#include "transfer/views/auto/graph_request_writer.h"
#include "transfer/views/auto/tone_graph_fill.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;
using namespace tone_texts;

const MultiLangText kLoss{"Loss", "Dämpfung", "Затухание"};
const MultiLangText kNoise{"Noise", "Rauschen", "Шум"};
const MultiLangText kSnr{"S/N"};
const MultiLangText kWidebandNoise{"Wideband noise", "Breitbandrauschen", "Широкополосный шум"};

// Graph titles and legends.
const MultiLangText kCableLoss{"Cable loss", "Kabeldämpfung", "Затухание кабеля"};
const MultiLangText kNoiseRemote{"Noise at remote end", "Rauschen fern", "Шум на удал. конце"};
const MultiLangText kSnrRemote{"S/N at remote end", "S/N fern", "С/Ш на удал. конце"};
const MultiLangText kBitloadDown{"Bitload down", "Bitload Downstream", "Загрузка бит нисх."};
const MultiLangText kNoiseCentral{"Noise at central end", "Rauschen zentral", "Шум на центр. конце"};
const MultiLangText kSnrCentral{"S/N at central end", "S/N zentral", "С/Ш на центр. конце"};
const MultiLangText kBitloadUp{"Bitload up", "Bitload Upstream", "Загрузка бит восх."};

constexpr int kFirstGraphCell1 = kToneGraphCell;                  // Loss .. Bitload central on page 1
constexpr int kFirstGraphCell2 = kTonePageCells + kGridGraphCell;  // Return loss, impedance, balance

// Page 1, then page 2.
std::array<HeaderCell, kAdsl2Cells> BuildCells() {
  std::array<HeaderCell, kAdsl2Cells> cells{};
  const auto tones = TonePageCells(kLine1, kLoss, kNoise, kSnr);
  const auto grid = GridPageCells(kLine1);
  std::copy(grid.begin(), grid.end(), std::copy(tones.begin(), tones.end(), cells.begin()));
  return cells;
}

std::array<HeaderCell, kAdsl2Cells> kCells = BuildCells();

const ResultPageLayout kPages[kAdsl2Pages] = {TonePageLayout(0), GridPageLayout(kTonePageCells), {0, {}, {}, 0, {}}};

}  // namespace

bool FillAdsl2Graph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  auto* a = dynamic_cast<Adsl2ResultArea*>(slot.TypeArea.get());
  if (!a) return false;
  r.Subtitle = GetLangText(kLine1);
  r.PlotMode = 0;
  r.ToneAxisTitle = GetLangText(kN);
  r.FreqAxisTitle = GetLangText(kKhz);
  const int kind = static_cast<int>(code >> 24 & 0xF);
  const int ds = a->DsFirstIndex, us = a->UsFirstIndex, grid = a->GridFirst;
  switch (kind) {
    case 1: {
      if (a->Loss.Present != 1) return false;
      const ToneSpan span = Adsl2LossSpan(*a, FullToneRangeSwitch == 1);
      SetToneAxis(r, *a, span.First);
      r.PointCount = static_cast<uint16_t>(span.Count);
      SetRange(r, kLoss, kDb, 0, 82);
      SetCurve1(r, a->Loss, span.First, kCableLoss);
      if (a->LossMax.Present == 1) {
        r.UpperTolerPresent = 1;
        r.UpperTolerValues = a->LossLimit + span.First;
      }
      return true;
    }
    case 2: case 3: case 4: {
      const uint32_t present = kind == 2 ? a->NoiseRemote.Present : kind == 3 ? a->SnrDown.Present : a->BitsDown.Present;
      if (present != 1) return false;
      SetToneAxis(r, *a, ds);
      r.PointCount = GraphPointCount(ds, a->DsToneCount, kAdsl2Tones);
      if (kind == 2) {
        SetRange(r, kNoiseRemote, kDbm, -102, 0);
        SetCurve1(r, a->NoiseRemote, ds, kRemote);
      } else if (kind == 3) {
        SetRange(r, kSnrRemote, kDb, 0, 62);
        SetCurve1(r, a->SnrDown, ds, kRemote);
      } else {
        SetRange(r, kBitloadDown, kBpsHz, 0, 16);
        SetCurve1(r, a->BitsDown, ds, kRemote);
        r.PlotMode = 1;
      }
      return true;
    }
    case 5: case 6: case 7: {
      const uint32_t present = kind == 5 ? a->NoiseCentral.Present : kind == 6 ? a->SnrUp.Present : a->BitsUp.Present;
      if (present != 1) return false;
      SetToneAxis(r, *a, us);
      r.PointCount = GraphPointCount(us, a->UsToneCount, kAdsl2Tones);
      if (kind == 5) {
        SetRange(r, kNoiseCentral, kDbm, -102, 0);
        SetCurve2(r, a->NoiseCentral, us, kCentral);
      } else if (kind == 6) {
        SetRange(r, kSnrCentral, kDb, 0, 62);
        SetCurve2(r, a->SnrUp, us, kCentral);
      } else {
        SetRange(r, kBitloadUp, kBpsHz, 0, 16);
        SetCurve2(r, a->BitsUp, us, kCentral);
        r.PlotMode = 1;
      }
      return true;
    }
    case 8:
      if (a->ReturnLossRemote.Present != 1 || a->ReturnLossCentral.Present != 1) return false;
      SetGridAxis(r, *a, grid);
      r.PointCount = GraphPointCount(grid, a->GridCount, kAdsl2GridPoints);
      SetRange(r, kReturnLoss, kDb, 0, 42);
      SetGridCurves(r, a->ReturnLossRemote, a->ReturnLossCentral, grid, kRemote, kCentral);
      if (a->ReturnLossMin.Present == 1) {
        r.LowerTolerPresent = 1;
        r.LowerTolerValues = a->ReturnLossLimit + grid;
      }
      return true;
    case 9:
      if (a->ImpedanceRemote.Present != 1 || a->ImpedanceCentral.Present != 1) return false;
      SetGridAxis(r, *a, grid);
      r.PointCount = GraphPointCount(grid, a->GridCount, kAdsl2GridPoints);
      SetRange(r, kImpedance, kOhm, 0, 500);
      SetGridCurves(r, a->ImpedanceRemote, a->ImpedanceCentral, grid, kRemote, kCentral);
      if (a->ImpedanceMax.Present == 1) {
        r.UpperTolerPresent = 1;
        r.UpperTolerValues = a->ImpedanceMaxCurve + grid;
      }
      if (a->ImpedanceMin.Present == 1) {
        r.LowerTolerPresent = 1;
        r.LowerTolerValues = a->ImpedanceMinCurve + grid;
      }
      return true;
    case 10:
      if (a->BalanceRemote.Present != 1 || a->BalanceCentral.Present != 1) return false;
      SetGridAxis(r, *a, grid);
      r.PointCount = GraphPointCount(grid, a->GridCount, kAdsl2GridPoints);
      SetRange(r, kBalance, kDb, 0, 52);
      SetGridCurves(r, a->BalanceRemote, a->BalanceCentral, grid, kRemote, kCentral);
      if (a->BalanceMin.Present == 1) {
        r.LowerTolerPresent = 1;
        r.LowerTolerValues = a->BalanceLimit + grid;
      }
      return true;
    default:
      return false;
  }
}

TResAdsl2Form::TResAdsl2Form() {
  GroupBox2.SetBounds(590, 115, 160, 190);
  const struct {
    gui::StaticText* label;
    int left, top, width;
  } labels[] = {
      {&StaticText10, 8, 14, 144}, {&StaticText11, 8, 34, 70},  {&StaticText12, 126, 34, 30},
      {&StaticText13, 8, 58, 70},  {&StaticText14, 126, 58, 30}, {&StaticText15, 8, 98, 144},
      {&StaticText16, 8, 118, 70}, {&StaticText17, 126, 118, 30}, {&StaticText18, 8, 142, 70},
      {&StaticText19, 126, 142, 30},
  };
  for (const auto& l : labels) l.label->SetBounds(l.left, l.top, l.width, 13);
  const struct {
    gui::Edit* edit;
    int top;
  } edits[] = {{&Edit9, 31}, {&Edit10, 55}, {&Edit11, 115}, {&Edit12, 139}};
  for (const auto& e : edits) e.edit->SetBounds(72, e.top, 52, 21);

  GroupBox3.SetBounds(40, 150, 500, 190);
  StaticText100.SetBounds(10, 14, 480, 13);
  StaticText101.SetBounds(10, 40, 160, 13);
  Edit100.SetBounds(180, 37, 80, 21);
  StaticText102.SetBounds(265, 40, 60, 13);
  StaticText103.SetBounds(10, 70, 160, 13);
  const struct {
    gui::StaticText* name;
    gui::Edit* value;
    gui::StaticText* unit;
    gui::Edit* second;
    int top;
  } paths[] = {{&StaticText104, &Edit101, &StaticText105, &Edit105, 90},
               {&StaticText106, &Edit102, &StaticText107, &Edit106, 114},
               {&StaticText108, &Edit103, &StaticText109, &Edit107, 138}};
  for (const auto& p : paths) {
    p.name->SetBounds(120, p.top + 3, 50, 13);
    p.value->SetBounds(180, p.top, 80, 21);
    p.unit->SetBounds(265, p.top + 3, 60, 13);
    p.second->SetBounds(330, p.top, 60, 21);
  }
  StaticText110.SetBounds(10, 165, 160, 13);
  Edit104.SetBounds(180, 162, 80, 21);
  StaticText111.SetBounds(265, 165, 60, 13);
}

Adsl2ResultArea* TResAdsl2Form::OwnAdsl2() const { return dynamic_cast<Adsl2ResultArea*>(OwnArea()); }

const ResultPageLayout* TResAdsl2Form::Page(int page) const {
  return page >= 1 && page <= kAdsl2Pages ? &kPages[page - 1] : nullptr;
}

HeaderCell* TResAdsl2Form::Cells() { return kCells.data(); }

void TResAdsl2Form::UpdateCellClickFlags() {
  const Adsl2ResultArea* a = OwnAdsl2();
  if (!a) return;
  const uint32_t tones[] = {a->Loss.Present,    a->NoiseRemote.Present,  a->SnrDown.Present, a->BitsDown.Present,
                            a->NoiseCentral.Present, a->SnrUp.Present, a->BitsUp.Present};
  for (int i = 0; i < 7; ++i) kCells[kFirstGraphCell1 + i].Clickable = tones[i] == 1;
  kCells[kFirstGraphCell2].Clickable = a->ReturnLossRemote.Present == 1 && a->ReturnLossCentral.Present == 1;
  kCells[kFirstGraphCell2 + 1].Clickable = a->ImpedanceRemote.Present == 1 && a->ImpedanceCentral.Present == 1;
  kCells[kFirstGraphCell2 + 2].Clickable = a->BalanceRemote.Present == 1 && a->BalanceCentral.Present == 1;
}

const char* TResAdsl2Form::VerdictCell(int row, int column) {
  const Adsl2ResultArea* a = OwnAdsl2();
  if (!a) return nullptr;
  if (a->Page == 1 && row == 5 && column == 1) {
    return a->Loss.Present == 1 && a->LossMax.Present == 1 ? Verdict(a->LossVerdict) : nullptr;
  }
  if (a->Page != 2 || row != 4) return nullptr;
  const bool impedanceLimit = a->ImpedanceMin.Present == 1 || a->ImpedanceMax.Present == 1;
  const struct {
    uint32_t present;
    bool limitOn;
    uint32_t verdict;
  } cells[] = {
      {a->ReturnLossRemote.Present, a->ReturnLossMin.Present == 1, a->ReturnLossRemote.Verdict},
      {a->ReturnLossCentral.Present, a->ReturnLossMin.Present == 1, a->ReturnLossCentral.Verdict},
      {a->ImpedanceRemote.Present, impedanceLimit, a->ImpedanceRemote.Verdict},
      {a->ImpedanceCentral.Present, impedanceLimit, a->ImpedanceCentral.Verdict},
      {a->BalanceRemote.Present, a->BalanceMin.Present == 1, a->BalanceRemote.Verdict},
      {a->BalanceCentral.Present, a->BalanceMin.Present == 1, a->BalanceCentral.Verdict},
  };
  if (column < 1 || column > 6) return nullptr;
  const auto& c = cells[column - 1];
  return c.present == 1 && c.limitOn ? Verdict(c.verdict) : nullptr;
}

void TResAdsl2Form::HidePageControls() {
  const Adsl2ResultArea* a = OwnAdsl2();
  const bool dmm = a && a->Page == 3;
  GroupBox2.SetVisible(!dmm);
  GroupBox3.SetVisible(dmm);
}

void TResAdsl2Form::SetTypeLabels() {
  SetSummaryLabels(kWidebandNoise);
  if (const Adsl2ResultArea* a = OwnAdsl2(); a && a->Page == 3) SetDmmLabels(kLine1);
}

void TResAdsl2Form::FillResultList() {
  const Adsl2ResultArea* a = OwnAdsl2();
  if (!a) return;
  FillAdsl2ResultList(*this, *a);
  ShowAdsl2Verdict(*this, *a);
  FillAdsl2Summary(*this, *a);
}

void TResAdsl2Form::ShowTypeValues() {
  if (const Adsl2ResultArea* a = OwnAdsl2(); a && a->Page == 3) ShowDmmValues(a->Dc);
}

void TResAdsl2Form::SectionClicked(int /*row*/, int column) {
  const Adsl2ResultArea* a = OwnAdsl2();
  if (!a) return;
  int request = -1;
  if (a->Page == 1 && column >= 2 && column <= 8) request = column - 2;
  if (a->Page == 2 && column >= 2 && column <= 4) request = column + 5;
  if (request < 0) return;
  FindAutoSlotByWindow(this);
  ActiveGraphRequest = request;
  SetGraph(static_cast<uint32_t>(request + 1) << 24);
}

void TResAdsl2Form::SetGraph(uint32_t code) { WriteGraphRequest(code, FillAdsl2Graph); }

void TResAdsl2Form::SysparButtonClick() {
  FindAutoSlotByWindow(this);
  ShowSysAdsl2Form();
}

void TResAdsl2Form::CableButtonClick() {
  FindAutoSlotByWindow(this);
  ShowCabAdsl2Form();
}

}  // namespace transfer
