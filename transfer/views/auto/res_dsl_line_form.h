// What the DSL one-pair, voice and two-pair windows share on the frame: the
// line pages' header run (the line, then frequency, loss, and noise, return
// loss, impedance and balance at the master and the slave), the line's
// graph cells and verdict cells, the summary group of a line (capacities,
// levels and S/N at both ends), the group of a line's DC values, the button
// grid, and the graphs of a line. The free-test window shares the runs,
// the DC group, the graph cells and the curves of the graphs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "common/lang_text.h"
#include "gui/gui.h"
#include "transfer/decode/dsl1_result.h"
#include "transfer/record/graph_request.h"
#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

namespace dsl_texts {
inline const common::MultiLangText kLine1{"Line 1", "Paar 1", "Лини 1"};
inline const common::MultiLangText kLine2{"Line 2", "Paar 2", "Лини 2"};
inline const common::MultiLangText kMaster{"Master", " ", "Ведущий"};
inline const common::MultiLangText kSlave{"Slave", " ", "Ведомый"};
inline const common::MultiLangText kFreq{"Freq.", " ", "Частота"};
inline const common::MultiLangText kKhz{"kHz", " ", "кГц"};
inline const common::MultiLangText kDb{"dB", " ", "дБ"};
inline const common::MultiLangText kPass{"PASS", "Eingeh.", "СООТВ"};
inline const common::MultiLangText kFail{"FAIL", "Überschr.", "НЕ СООТВ"};
inline const common::MultiLangText kLoss{"Loss", "Dämpf.", "Затух."};
inline const common::MultiLangText kNoise{"Noise", "Geräusch", "Шум"};
inline const common::MultiLangText kReturnLoss{"Return loss", "Refl.", "Зат. несогл."};
inline const common::MultiLangText kImpedance{"Impedance", "Impedanz", "Импеданс"};
inline const common::MultiLangText kBalance{"Balance", "Unsymm.", "Асимм."};
inline const common::MultiLangText kDbm{"dBm", " ", "дБм"};
inline const common::MultiLangText kOhm{"Ohm", " ", "Ом"};
inline const common::MultiLangText kCableLoss{"Cable loss", "Leitungsdämpfung", "Затухание"};
inline const common::MultiLangText kRxMaster{"Rx Master", " ", "Rx Ведущий"};
inline const common::MultiLangText kRxSlave{"Rx Slave", " ", "Rx Ведомый"};
inline const common::MultiLangText kNextTitle{"Next L1 -> L2"};
inline const common::MultiLangText kFextTitle{"Fext L1 -> L2"};
}  // namespace dsl_texts

// The header cells of a line page: rows of 10, 6, 6 and 9 cells.
inline constexpr int kDslLineRunCells = 31;
inline constexpr int kDslGraphCell = 11;  // "Loss" .. "Balance" of row 2 in a run
// Writes the run of line 0 or 1 from run on; the frequency column is
// freqWidth wide, every other 60.
void MakeDslLineRun(HeaderCell* run, int line, uint16_t freqWidth);
// The crosstalk page's rows of 4, 3 and 5 cells from run on: the ends
// (FEXT received at the master and the slave, NEXT at the master and the
// slave), frequency with the FEXT and NEXT graph cells, the units.
inline constexpr int kCrosstalkRunCells = 12;
inline constexpr int kCrosstalkGraphCell = 5;  // "Fext (dB)", then "Next (dB)"
void MakeCrosstalkRun(HeaderCell* run);

// The pages of the two-line windows (two-pair and free test): 1 and 3 show
// line 1 and line 2, 2 and 4 their DC values, 5 the crosstalk.
inline constexpr uint32_t kPairCrosstalkPage = 5;
inline bool PairLinePage(uint32_t page) { return page == 1 || page == 3; }
inline bool PairDcPage(uint32_t page) { return page == 2 || page == 4; }
inline int PairPageLine(uint32_t page) { return page >= 3 ? 1 : 0; }
// The layout of a page of a two-line window from those of its kinds of page.
const ResultPageLayout* PairPageLayout(int page, const ResultPageLayout (&lines)[2], const ResultPageLayout& dc,
                                       const ResultPageLayout& crosstalk);

// The graph cells of a line run clickable where the line has the curves.
template <typename Line>
void UpdateLineClickFlags(HeaderCell* run, const Line& l) {
  const bool clickable[] = {l.Loss.Present == 1, l.NoiseMaster.Present == 1 && l.NoiseSlave.Present == 1,
                            l.ReturnLossMaster.Present == 1 && l.ReturnLossSlave.Present == 1,
                            l.ImpedanceMaster.Present == 1 && l.ImpedanceSlave.Present == 1,
                            l.BalanceMaster.Present == 1 && l.BalanceSlave.Present == 1};
  for (int i = 0; i < 5; ++i) run[kDslGraphCell + i].Clickable = clickable[i] ? 1 : 0;
}
// The FEXT and NEXT graph cells of a crosstalk run clickable where both
// ends of the crosstalk were measured.
template <typename Block>
void UpdateCrosstalkClickFlags(HeaderCell* run, const Block& fextMaster, const Block& fextSlave,
                               const Block& nextMaster, const Block& nextSlave) {
  run[kCrosstalkGraphCell].Clickable = fextMaster.Present == 1 && fextSlave.Present == 1 ? 1 : 0;
  run[kCrosstalkGraphCell + 1].Clickable = nextMaster.Present == 1 && nextSlave.Present == 1 ? 1 : 0;
}
// Those of the page a two-line area shows: its line's run or the crosstalk
// run.
template <typename Area>
void UpdatePairClickFlags(HeaderCell* cells, int lineRunCells, int crosstalkRun, const Area& a) {
  if (PairLinePage(a.Page)) {
    UpdateLineClickFlags(cells + PairPageLine(a.Page) * lineRunCells, a.Lines[PairPageLine(a.Page)]);
  } else if (a.Page == kPairCrosstalkPage) {
    UpdateCrosstalkClickFlags(cells + crosstalkRun, a.FextMaster, a.FextSlave, a.NextMaster, a.NextSlave);
  }
}
// Row 2's graph columns 2..6 of a line page: the graph code of the column
// for the line (0 or 1), 0 for other columns.
uint32_t LineGraphCode(int column, int line);

// The graph a click on row 2's column opens on a page of a two-line window
// (pages 1 and 3 the lines, 5 the crosstalk): the line pages' columns 2..6
// give the line graphs in requests 0..4 of line 1 and 5..9 of line 2, the
// crosstalk page's columns 2 and 3 the FEXT and NEXT graphs in requests 10
// and 11; code 0 for any other cell.
inline constexpr uint32_t kFextGraphKind = 12, kNextGraphKind = 13;
struct PairGraphChoice {
  uint32_t Code;
  int Request;
};
PairGraphChoice PairPageGraph(uint32_t page, int column);

// The DC values of a line: capacitance, three insulation resistances with
// their sides, loop resistance. No decoder fills them yet.
class DslDmmGroup : public gui::GroupBox {
 public:
  explicit DslDmmGroup(gui::Control* parent);
  // The title of the line's page, the row labels, the units of unitBlock
  // (the window takes line 1's on both pages), centred under header.
  void SetDmmLabels(int line, const DslDmmBlock& unitBlock, const gui::Control& header, int windowHeight);
  void ShowDmmValues(const DslDmmBlock& block);

  gui::StaticText StaticText100{this}, StaticText101{this}, StaticText102{this}, StaticText103{this};
  gui::StaticText StaticText104{this}, StaticText105{this}, StaticText106{this}, StaticText107{this};
  gui::StaticText StaticText108{this}, StaticText109{this}, StaticText110{this}, StaticText111{this};
  gui::Edit Edit100{this}, Edit101{this}, Edit102{this}, Edit103{this};
  gui::Edit Edit104{this}, Edit105{this}, Edit106{this}, Edit107{this};
};

class TResDslLineForm : public TAutoResultForm {
 public:
  gui::GroupBox GroupBox2{this};
  gui::StaticText StaticText10{&GroupBox2}, StaticText11{&GroupBox2}, StaticText12{&GroupBox2};
  gui::StaticText StaticText13{&GroupBox2}, StaticText14{&GroupBox2}, StaticText15{&GroupBox2};
  gui::StaticText StaticText16{&GroupBox2}, StaticText17{&GroupBox2}, StaticText18{&GroupBox2};
  gui::StaticText StaticText19{&GroupBox2}, StaticText20{&GroupBox2}, StaticText21{&GroupBox2};
  gui::StaticText StaticText22{&GroupBox2}, StaticText23{&GroupBox2}, StaticText24{&GroupBox2};
  gui::StaticText StaticText25{&GroupBox2}, StaticText26{&GroupBox2}, StaticText27{&GroupBox2};
  gui::StaticText StaticText28{&GroupBox2};
  gui::Edit Edit9{&GroupBox2}, Edit10{&GroupBox2}, Edit11{&GroupBox2}, Edit12{&GroupBox2};
  gui::Edit Edit13{&GroupBox2}, Edit14{&GroupBox2}, Edit15{&GroupBox2}, Edit16{&GroupBox2};

 protected:
  // A window of 770 x 490 with the summary group and the button grid.
  TResDslLineForm();

  // Rows of a summary group: a label at left 5, a read-only edit of 40 at
  // left 90 and its unit at left 135; a row without an edit is a heading.
  struct ValueRow {
    gui::StaticText* label;
    gui::Edit* edit;
    gui::StaticText* unit;
    int top;
  };
  static void PlaceValueRows(std::initializer_list<ValueRow> rows);

  // The captions of the summary group and the names screen readers give
  // its edits.
  void SetSummaryLabels();
  // The summary group's width: as designed, or wider where a label pushed
  // the edits right or the button panel under it grew to its captions.
  static constexpr int kSummaryWidth = 170;
  int SummaryWidth() const { return std::max(summaryWidth_, ButtonPanel.Width()); }
  // The verdict caption of column 1..9 of a line page, or null.
  static const char* LineVerdictCell(const DslSystem& system, const DslLine& line, int column);
  const gui::Control* ListGroup() const override { return &GroupBox2; }
  int VerticalOffset() const override { return 0; }

 private:
  int summaryWidth_ = kSummaryWidth;
};

// The frequency axis of a graph over the count band points from first,
// subtitled with the line (0 or 1); the subtitle stays empty for a line of
// -1.
void SetBandGraphAxis(GraphRequest& request, float* axis, char (*axisTexts)[9], int first, int count,
                      int lineIndex);
void SetDslGraphAxis(GraphRequest& request, DslSystem& system, int lineIndex);

// Fills the request of a line graph kind (1, 8, 9, 10 or 11) of line 0 or 1
// from the system and the line; false when the line lacks a curve of it.
bool FillDslLineGraph(GraphRequest& request, DslSystem& system, const DslLine& line, int lineIndex, uint32_t kind);

// Curve 1 or 2 of a request from a curve, from point first on.
template <typename Block>
void SetGraphCurve(GraphRequest& r, int curve, const Block& c, int first, const common::MultiLangText& legend) {
  constexpr uint16_t kWidth = sizeof c.Texts[0];
  if (curve == 1) {
    r.Result1Present = 1;
    r.Result1Values = c.Values + first;
    r.Result1Texts = c.Texts[first];
    r.Result1TextWidth = kWidth;
    r.Result1Legend = common::GetLangText(legend);
  } else {
    r.Result2Present = 1;
    r.Result2Values = c.Values + first;
    r.Result2Texts = c.Texts[first];
    r.Result2TextWidth = kWidth;
    r.Result2Legend = common::GetLangText(legend);
  }
}

// The title, the Y axis title and the Y range of a request.
void SetGraphTitles(GraphRequest& r, const common::MultiLangText& title, const common::MultiLangText& unit,
                    float yMin, float yMax);

// The title, Y axis and curves of a line graph kind (1 loss, 11 noise, 8
// return loss, 9 impedance, 10 balance) from point first on; false when
// the line lacks a curve of it. No limit curves.
template <typename Line>
bool FillLineGraphCurves(GraphRequest& r, const Line& l, int first, uint32_t kind) {
  using namespace dsl_texts;
  auto pair = [&](const common::MultiLangText& title, const common::MultiLangText& unit, float yMin, float yMax,
                  const auto& master, const auto& slave) {
    if (master.Present != 1 || slave.Present != 1) return false;
    SetGraphTitles(r, title, unit, yMin, yMax);
    SetGraphCurve(r, 1, master, first, kMaster);
    SetGraphCurve(r, 2, slave, first, kSlave);
    return true;
  };
  switch (kind) {
    case 1:
      if (l.Loss.Present != 1) return false;
      SetGraphTitles(r, kLoss, kDb, 0, 82);
      SetGraphCurve(r, 1, l.Loss, first, kCableLoss);
      return true;
    case 11: return pair(kNoise, kDbm, -102, 0, l.NoiseMaster, l.NoiseSlave);
    case 8: return pair(kReturnLoss, kDb, 0, 42, l.ReturnLossMaster, l.ReturnLossSlave);
    case 9: return pair(kImpedance, kOhm, 0, 1000, l.ImpedanceMaster, l.ImpedanceSlave);
    case 10: return pair(kBalance, kDb, 0, 52, l.BalanceMaster, l.BalanceSlave);
    default: return false;
  }
}

// The title, Y axis and curves of the FEXT (12) or NEXT (13) graph from
// point first on; false unless both ends were measured. No limit curves.
template <typename Block>
bool FillCrosstalkCurves(GraphRequest& r, const Block& master, const Block& slave, int first, bool fext) {
  using namespace dsl_texts;
  if (master.Present != 1 || slave.Present != 1) return false;
  SetGraphTitles(r, fext ? kFextTitle : kNextTitle, kDb, 0, 102);
  SetGraphCurve(r, 1, master, first, fext ? kRxMaster : kMaster);
  SetGraphCurve(r, 2, slave, first, fext ? kRxSlave : kSlave);
  return true;
}

}  // namespace transfer
