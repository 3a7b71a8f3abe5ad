/*
 * Shows one ADSL result, of one or two lines, page by page on the shared tone frame, and turns
 * clicks on the table head into graph requests. The methods look up the window's result area
 * afresh on each call through OwnAdsl and have to cope with a null answer. The windows share a
 * single header cell table, whose click flags are rewritten for the page in view. A click runs
 * from SectionClicked, which picks the request and builds a graph code, through SetGraph to
 * FillAdslGraph, which decodes it and fills the request from the slot.
 */
#include "transfer/views/auto/res_adsl_form.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/lang_text.h"
#include "transfer/decode/adsl_texts.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/adsl_views.h"
#include "transfer/views/auto/graph_request_writer.h"
#include "transfer/views/auto/tone_line_views.h"
#include "transfer/views/slot_text.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;
using namespace tone_texts;

const MultiLangText* const kLineNames[kAdslLines] = {&kLine1, &kLine2};
const MultiLangText kLoss{"Loss", "Dämpf.", "Затух."};
const MultiLangText kNoise{"Noise", "Geräusch", "Шум"};
const MultiLangText kSnr{"S/N", " ", "С/Ш"};
const MultiLangText kWidebandNoise{"Wideband noise", "Breitbandgeräusch", "Широкополосный шум"};

// Graph titles and the loss legend.
const MultiLangText kNoiseRemote{"Noise at remote end", "Geräusch am remote ende", "Шум на дальнем."};
const MultiLangText kSnrRemote{"S/N at remote end", "S/N am remote ende", "С/Ш на дальнем."};
const MultiLangText kBitloadDown{"Bitload down", " ", "Скор вниз."};
const MultiLangText kNoiseCentral{"Noise at central end", "Geräusch am central ende", "Шум на центр."};
const MultiLangText kSnrCentral{"S/N at central end", "S/N am central ende", "С/Ш на центр."};
const MultiLangText kBitloadUp{"Bitload up", " ", "Скор верх."};
const MultiLangText kCableLoss{"Cable loss", "Leitungsdämpfung", "Затухание"};

// The runs of pages 1, 4, 2 and 5 in the table.
constexpr int kRunOfPage[kAdslPages] = {0, 2 * kTonePageCells, -1, kTonePageCells,
                                        2 * kTonePageCells + kGridPageCells, -1};

// Pages 1, 4, 2 and 5 in this order; line 2's pages name their line.
std::array<HeaderCell, kAdslCells> BuildCells() {
  // The copy order must agree with kRunOfPage: tone runs at 0 and kTonePageCells, then grid runs
  // from 2 * kTonePageCells on. Changing one without the other would put labels and click flags on
  // the wrong page's cells.
  std::array<HeaderCell, kAdslCells> cells{};
  auto at = cells.begin();
  for (const MultiLangText* line : kLineNames) {
    const auto page = TonePageCells(*line, kLoss, kNoise, kSnr);
    at = std::copy(page.begin(), page.end(), at);
  }
  for (const MultiLangText* line : kLineNames) {
    const auto page = GridPageCells(*line);
    at = std::copy(page.begin(), page.end(), at);
  }
  return cells;
}

// Writable, because UpdateCellClickFlags changes the flags in place. It has to stay below the
// texts and kLineNames, which BuildCells reads: objects of one source file are initialised in the
// order of their definitions.
std::array<HeaderCell, kAdslCells> kCells = BuildCells();

// Indexed by page number minus 1. Pages 3 and 6 have neither header cells nor list columns, so
// their run start is a plain 0 and not the -1 of kRunOfPage.
const ResultPageLayout kPages[kAdslPages] = {
    TonePageLayout(kRunOfPage[0]), GridPageLayout(kRunOfPage[1]), {0, {}, {}, 0, {}},
    TonePageLayout(kRunOfPage[3]), GridPageLayout(kRunOfPage[4]), {0, {}, {}, 0, {}},
};

bool TonePageOf(uint32_t page) { return page == 1 || page == 4; }
bool GridPageOf(uint32_t page) { return page == 2 || page == 5; }

const ToneGraphTexts kGraphTexts{kLoss,       kCableLoss,    kNoiseRemote, kSnrRemote,
                                 kBitloadDown, kNoiseCentral, kSnrCentral,  kBitloadUp};

}  // namespace

// The index l is 0 or 1 and is not checked here. The braces fill ToneLine by position, so their
// order has to follow its members.
ToneLine<kAdslTones, kAdslGridPoints> AdslLine(AdslResultArea& a, int l) {
  return {a.Loss[l],          a.NoiseRemote[l],     a.SnrDown[l],          a.BitsDown[l],
          a.NoiseCentral[l],  a.SnrUp[l],           a.BitsUp[l],           a.ReturnLossRemote[l],
          a.ReturnLossCentral[l], a.ImpedanceRemote[l], a.ImpedanceCentral[l], a.BalanceRemote[l],
          a.BalanceCentral[l], a.LossVerdict[l]};
}

// A slot with no area, or with one of another type, fails the cast and gives false. Code
// 0x83000000 has bit 31 set and 3 in bits 24 to 27, so it asks for kind 3 of the second line,
// index 1.
bool FillAdslGraph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  auto* a = dynamic_cast<AdslResultArea*>(slot.TypeArea.get());
  if (!a) return false;
  const int l = (code & kLine2GraphBit) != 0 ? 1 : 0;
  return FillToneLineGraph(r, *a, AdslLine(*a, l), *kLineNames[l], static_cast<int>(code >> 24 & 0xF),
                           AdslLossSpan(*a, FullToneRangeSwitch == 1), kGraphTexts);
}

TResAdslForm::TResAdslForm() {
  GroupBox3.SetBounds(40, 150, 340, 180);
  StaticText100.SetBounds(5, 10, 330, 13);
  StaticText101.SetBounds(5, 33, 170, 13);
  Edit100.SetBounds(210, 30, 50, 21);
  StaticText102.SetBounds(265, 33, 38, 13);
  StaticText103.SetBounds(5, 68, 170, 13);
  const struct {
    gui::StaticText* name;
    gui::Edit* value;
    gui::StaticText* unit;
    gui::Edit* side;
    int top;
  } paths[] = {{&StaticText104, &Edit101, &StaticText105, &Edit105, 68},
               {&StaticText106, &Edit102, &StaticText107, &Edit106, 93},
               {&StaticText108, &Edit103, &StaticText109, &Edit107, 118}};
  // Fields are 21 high and labels 13, so a field starts 3 higher to stand about level with its
  // label: the first row has its labels at 68 and its fields at 65.
  for (const auto& p : paths) {
    p.name->SetBounds(180, p.top, 28, 13);
    p.value->SetBounds(210, p.top - 3, 50, 21);
    p.unit->SetBounds(265, p.top, 38, 13);
    p.side->SetBounds(305, p.top - 3, 30, 21);
  }
  StaticText110.SetBounds(5, 153, 170, 13);
  Edit104.SetBounds(210, 150, 50, 21);
  StaticText111.SetBounds(265, 153, 38, 13);
}

AdslResultArea* TResAdslForm::OwnAdsl() const { return dynamic_cast<AdslResultArea*>(OwnArea()); }

// Null for a number outside 1 to kAdslPages keeps the index in range; page 4 reads kPages[3].
const ResultPageLayout* TResAdslForm::Page(int page) const {
  return page >= 1 && page <= kAdslPages ? &kPages[page - 1] : nullptr;
}

HeaderCell* TResAdslForm::Cells() { return kCells.data(); }

void TResAdslForm::UpdateCellClickFlags() {
  AdslResultArea* a = OwnAdsl();
  // The range has to be checked before Page indexes kRunOfPage. The -1 entries of pages 3 and 6
  // are never added to the table, as neither branch below takes those pages.
  if (!a || a->Page < 1 || a->Page > kAdslPages) return;
  const auto line = AdslLine(*a, AdslPageLine(a->Page));
  if (TonePageOf(a->Page)) UpdateToneClickFlags(kCells.data() + kRunOfPage[a->Page - 1], line);
  if (GridPageOf(a->Page)) UpdateGridClickFlags(kCells.data() + kRunOfPage[a->Page - 1], line);
}

const char* TResAdslForm::VerdictCell(int row, int column) {
  AdslResultArea* a = OwnAdsl();
  if (!a) return nullptr;
  return ToneLineVerdictCell(*a, AdslLine(*a, AdslPageLine(a->Page)), TonePageOf(a->Page), GridPageOf(a->Page), row,
                             column);
}

void TResAdslForm::HidePageControls() {
  const AdslResultArea* a = OwnAdsl();
  // Without an area this is false, so the summary group shows and the DMM group stays hidden.
  const bool dmm = a && (a->Page == 3 || a->Page == 6);
  GroupBox2.SetVisible(!dmm);
  GroupBox3.SetVisible(dmm);
}

void TResAdslForm::SetTypeLabels() {
  SetSummaryLabels(kWidebandNoise);
  if (const AdslResultArea* a = OwnAdsl(); a && (a->Page == 3 || a->Page == 6)) {
    SetDmmLabels(*kLineNames[AdslPageLine(a->Page)]);
  }
}

void TResAdslForm::FillResultList() {
  const AdslResultArea* a = OwnAdsl();
  if (!a) return;
  FillAdslResultList(*this, *a);
  ShowAdslVerdict(*this, *a);
  FillAdslSummary(*this, *a);
}

void TResAdslForm::ShowTypeValues() {
  if (const AdslResultArea* a = OwnAdsl(); a && (a->Page == 3 || a->Page == 6)) {
    ShowDmmValues(a->Dc[AdslPageLine(a->Page)]);
  }
}

void TResAdslForm::SectionClicked(int /*row*/, int column) {
  const AdslResultArea* a = OwnAdsl();
  if (!a) return;
  const int kind = ToneGraphKind(TonePageOf(a->Page), GridPageOf(a->Page), column);
  // Kind 0 means that the clicked column has no graph on this page.
  if (kind == 0) return;
  const int line = AdslPageLine(a->Page);
  // The window's own slot must be made current first, because SetGraph writes into the current
  // slot.
  FindAutoSlotByWindow(this);
  ActiveGraphRequest = kind - 1 + 10 * line;
  SetGraph(static_cast<uint32_t>(kind) << 24 | (line == 1 ? kLine2GraphBit : 0));
}

void TResAdslForm::SetGraph(uint32_t code) { WriteGraphRequest(code, FillAdslGraph); }

void TResAdslForm::SysparButtonClick() {
  // Selects this window's slot before opening the form, since the call below has no argument to
  // say which result is meant.
  FindAutoSlotByWindow(this);
  ShowSysAdslForm();
}

void TResAdslForm::CableButtonClick() {
  FindAutoSlotByWindow(this);
  ShowCabAdslForm();
}

}  // namespace transfer
