/*
 * Fits the shared tone result frame to ADSL2+ by supplying page layouts, header cells, texts and
 * values. The overrides that need the result fetch it again through OwnAdsl2() and must cope with
 * null. The measured curves reach the shared tone functions as the one ToneLine that Adsl2Line
 * builds. A click on a graph column becomes a graph kind, then a request index and a graph code,
 * and WriteGraphRequest calls back FillAdsl2Graph for the data.
 */
#include "transfer/views/auto/res_adsl2_form.h"

#include <algorithm>
#include <array>

#include "common/lang_text.h"
#include "transfer/decode/adsl2_texts.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/adsl2_views.h"
#include "transfer/views/auto/graph_request_writer.h"
#include "transfer/views/auto/tone_line_views.h"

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

// Page 1, then page 2.
std::array<HeaderCell, kAdsl2Cells> BuildCells() {
  std::array<HeaderCell, kAdsl2Cells> cells{};
  const auto tones = TonePageCells(kLine1, kLoss, kNoise, kSnr);
  const auto grid = GridPageCells(kLine1);
  // The inner copy returns the position after the tone cells, where the grid cells then begin.
  // Page 2 relies on this offset, kTonePageCells, in its layout and its click flags.
  std::copy(grid.begin(), grid.end(), std::copy(tones.begin(), tones.end(), cells.begin()));
  return cells;
}

// Not const, because the click flags are written into it. All windows of this type share the
// table, so it holds the flags of the window that updated it last.
std::array<HeaderCell, kAdsl2Cells> kCells = BuildCells();

// Indexed by page - 1. Page 3 has an empty layout because it shows the DMM group box instead of a
// table.
const ResultPageLayout kPages[kAdsl2Pages] = {TonePageLayout(0), GridPageLayout(kTonePageCells), {0, {}, {}, 0, {}}};

const ToneGraphTexts kGraphTexts{kLoss,       kCableLoss,    kNoiseRemote, kSnrRemote,
                                 kBitloadDown, kNoiseCentral, kSnrCentral,  kBitloadUp};

}  // namespace

ToneLine<kAdsl2Tones, kAdsl2GridPoints> Adsl2Line(Adsl2ResultArea& a) {
  // The values are matched by position only, so their order must follow the members of ToneLine.
  return {a.Loss,  a.NoiseRemote, a.SnrDown,          a.BitsDown,          a.NoiseCentral,
          a.SnrUp, a.BitsUp,      a.ReturnLossRemote, a.ReturnLossCentral, a.ImpedanceRemote,
          a.ImpedanceCentral,     a.BalanceRemote,    a.BalanceCentral,    a.LossVerdict};
}

bool FillAdsl2Graph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  // The cast gives null both for a slot without an area and for a result of another type.
  auto* a = dynamic_cast<Adsl2ResultArea*>(slot.TypeArea.get());
  if (!a) return false;
  // The kind sits in bits 24 to 27: code 0x03000000 gives 3.
  return FillToneLineGraph(r, *a, Adsl2Line(*a), kLine1, static_cast<int>(code >> 24 & 0xF),
                           Adsl2LossSpan(*a, FullToneRangeSwitch == 1), kGraphTexts);
}

TResAdsl2Form::TResAdsl2Form() {
  GroupBox3.SetBounds(40, 150, 500, 190);
  StaticText100.SetBounds(10, 14, 480, 13);
  StaticText101.SetBounds(10, 40, 160, 13);
  Edit100.SetBounds(180, 37, 80, 21);
  StaticText102.SetBounds(265, 40, 60, 13);
  StaticText103.SetBounds(10, 70, 160, 13);
  // The three DMM rows share one layout, 24 pixels apart; the labels sit 3 pixels lower than the
  // edits beside them.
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
  Adsl2ResultArea* a = OwnAdsl2();
  if (!a) return;
  // Flags of both table pages are set at once, whichever page is showing.
  UpdateToneClickFlags(kCells.data(), Adsl2Line(*a));
  UpdateGridClickFlags(kCells.data() + kTonePageCells, Adsl2Line(*a));
}

const char* TResAdsl2Form::VerdictCell(int row, int column) {
  Adsl2ResultArea* a = OwnAdsl2();
  if (!a) return nullptr;
  return ToneLineVerdictCell(*a, Adsl2Line(*a), a->Page == 1, a->Page == 2, row, column);
}

// The two group boxes are never visible together. Without an area the window falls back to
// GroupBox2.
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
  const int kind = ToneGraphKind(a->Page == 1, a->Page == 2, column);
  if (kind == 0) return;
  // WriteGraphRequest works on the current slot, so this window's slot is looked up before the
  // request index is set.
  FindAutoSlotByWindow(this);
  // Each kind has its own request: kind 3 uses request 2 and code 0x03000000. A new click
  // therefore replaces only the graph of the same kind, and the others stay open.
  ActiveGraphRequest = kind - 1;
  SetGraph(static_cast<uint32_t>(kind) << 24);
}

void TResAdsl2Form::SetGraph(uint32_t code) { WriteGraphRequest(code, FillAdsl2Graph); }

void TResAdsl2Form::SysparButtonClick() {
  // As with a graph click, the slot is looked up by window before the dialog opens, since another
  // result window may have been current.
  FindAutoSlotByWindow(this);
  ShowSysAdsl2Form();
}

void TResAdsl2Form::CableButtonClick() {
  FindAutoSlotByWindow(this);
  ShowCabAdsl2Form();
}

}  // namespace transfer
