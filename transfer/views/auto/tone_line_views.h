// What the ADSL and the ADSL2+ windows do alike with one line of their
// area: the graph cells a click can open, the verdict cells, the graph
// kind of a clicked column, and the graph request of a kind. The areas
// share the field names of their parameters, axes and limit curves; a
// line's curves come as a ToneLine.
#pragma once

#include <array>
#include <cstdint>

#include "common/lang_text.h"
#include "transfer/decode/adsl2_texts.h"
#include "transfer/decode/curve_block.h"
#include "transfer/record/graph_request.h"
#include "transfer/views/auto/auto_result_form.h"
#include "transfer/views/auto/tone_graph_fill.h"
#include "transfer/views/auto/tone_result_form.h"

namespace transfer {

template <int Tones, int Grid>
struct ToneLine {
  CurveBlock<Tones, 6>& Loss;
  CurveBlock<Tones, 7>& NoiseRemote;
  CurveBlock<Tones, 6>& SnrDown;
  CurveBlock<Tones, 3>& BitsDown;
  CurveBlock<Tones, 7>& NoiseCentral;
  CurveBlock<Tones, 6>& SnrUp;
  CurveBlock<Tones, 3>& BitsUp;
  CheckedCurveBlock<Grid, 6>& ReturnLossRemote;
  CheckedCurveBlock<Grid, 6>& ReturnLossCentral;
  CheckedCurveBlock<Grid, 6>& ImpedanceRemote;
  CheckedCurveBlock<Grid, 6>& ImpedanceCentral;
  CheckedCurveBlock<Grid, 6>& BalanceRemote;
  CheckedCurveBlock<Grid, 6>& BalanceCentral;
  uint32_t LossVerdict;
};

inline constexpr int kToneLineGraphs = 10;  // kinds 1 to 7 on the tone page, 8 to 10 on the grid page
inline constexpr int kToneGraphKinds = 7;

// Whether the line has the curves of graph kind k + 1: its own curve for a
// tone graph, both ends for a grid graph.
template <int Tones, int Grid>
std::array<bool, kToneLineGraphs> ToneLineGraphs(const ToneLine<Tones, Grid>& l) {
  return {l.Loss.Present == 1,
          l.NoiseRemote.Present == 1,
          l.SnrDown.Present == 1,
          l.BitsDown.Present == 1,
          l.NoiseCentral.Present == 1,
          l.SnrUp.Present == 1,
          l.BitsUp.Present == 1,
          l.ReturnLossRemote.Present == 1 && l.ReturnLossCentral.Present == 1,
          l.ImpedanceRemote.Present == 1 && l.ImpedanceCentral.Present == 1,
          l.BalanceRemote.Present == 1 && l.BalanceCentral.Present == 1};
}

// The graph cells of a line's tone page and grid page are clickable where
// the line has the graph's curves.
template <int Tones, int Grid>
void UpdateToneClickFlags(HeaderCell* tonePage, const ToneLine<Tones, Grid>& l) {
  const auto graphs = ToneLineGraphs(l);
  for (int k = 0; k < kToneGraphKinds; ++k) tonePage[kToneGraphCell + k].Clickable = graphs[k];
}
template <int Tones, int Grid>
void UpdateGridClickFlags(HeaderCell* gridPage, const ToneLine<Tones, Grid>& l) {
  const auto graphs = ToneLineGraphs(l);
  for (int k = kToneGraphKinds; k < kToneLineGraphs; ++k) {
    gridPage[kGridGraphCell + k - kToneGraphKinds].Clickable = graphs[k];
  }
}

// The verdict of the loss (tone page, row 5, column 1) and of the six grid
// curves (grid page, row 4, columns 1 to 6), where the curve is there and
// its limit is on; null for any other cell.
template <typename Area, int Tones, int Grid>
const char* ToneLineVerdictCell(const Area& a, const ToneLine<Tones, Grid>& l, bool tonePage, bool gridPage, int row,
                                int column) {
  if (tonePage && row == 5 && column == 1) {
    return l.Loss.Present == 1 && a.LossMax.Present == 1 ? TToneResultForm::Verdict(l.LossVerdict) : nullptr;
  }
  if (!gridPage || row != 4 || column < 1 || column > 6) return nullptr;
  const bool impedanceLimit = a.ImpedanceMin.Present == 1 || a.ImpedanceMax.Present == 1;
  const struct {
    const CheckedCurveBlock<Grid, 6>& curve;
    bool limitOn;
  } cells[] = {
      {l.ReturnLossRemote, a.ReturnLossMin.Present == 1}, {l.ReturnLossCentral, a.ReturnLossMin.Present == 1},
      {l.ImpedanceRemote, impedanceLimit},                {l.ImpedanceCentral, impedanceLimit},
      {l.BalanceRemote, a.BalanceMin.Present == 1},       {l.BalanceCentral, a.BalanceMin.Present == 1},
  };
  const auto& c = cells[column - 1];
  return c.curve.Present == 1 && c.limitOn ? TToneResultForm::Verdict(c.curve.Verdict) : nullptr;
}

// The graph kind of a clicked column: 1 to 7 for columns 2 to 8 of a tone
// page, 8 to 10 for columns 2 to 4 of a grid page; 0 for none.
inline int ToneGraphKind(bool tonePage, bool gridPage, int column) {
  if (tonePage && column >= 2 && column <= 8) return column - 1;
  if (gridPage && column >= 2 && column <= 4) return column + 6;
  return 0;
}

// The window's own texts of its graphs.
struct ToneGraphTexts {
  const common::MultiLangText& Loss;
  const common::MultiLangText& CableLoss;
  const common::MultiLangText& NoiseRemote;
  const common::MultiLangText& SnrRemote;
  const common::MultiLangText& BitloadDown;
  const common::MultiLangText& NoiseCentral;
  const common::MultiLangText& SnrCentral;
  const common::MultiLangText& BitloadUp;
};

// Fills a graph request of kind 1 to 10 of the line named `line`: the loss
// over lossSpan with its upper limit; noise, S/N and bit loading at the
// remote end over the downstream band and at the central end over the
// upstream band; return loss, impedance and balance at both ends over the
// grid with their limits. False when a curve the kind needs is absent.
template <typename Area, int Tones, int Grid>
bool FillToneLineGraph(GraphRequest& r, Area& a, const ToneLine<Tones, Grid>& l, const common::MultiLangText& line,
                       int kind, ToneSpan lossSpan, const ToneGraphTexts& t) {
  using namespace tone_texts;
  r.Subtitle = common::GetLangText(line);
  r.PlotMode = 0;
  r.ToneAxisTitle = common::GetLangText(kN);
  r.FreqAxisTitle = common::GetLangText(kKhz);
  const int ds = a.DsFirstIndex, us = a.UsFirstIndex, grid = a.GridFirst;
  switch (kind) {
    case 1:
      if (l.Loss.Present != 1) return false;
      SetToneAxis(r, a, lossSpan.First);
      r.PointCount = static_cast<uint16_t>(lossSpan.Count);
      SetRange(r, t.Loss, kDb, 0, 82);
      SetCurve1(r, l.Loss, lossSpan.First, t.CableLoss);
      SetUpperLimit(r, a.LossLimit, a.LossMax.Present, lossSpan.First);
      return true;
    case 2: case 3: case 4: {
      const uint32_t present = kind == 2 ? l.NoiseRemote.Present : kind == 3 ? l.SnrDown.Present : l.BitsDown.Present;
      if (present != 1) return false;
      SetToneAxis(r, a, ds);
      r.PointCount = GraphPointCount(ds, a.DsToneCount, Tones);
      if (kind == 2) {
        SetRange(r, t.NoiseRemote, kDbm, -102, 0);
        SetCurve1(r, l.NoiseRemote, ds, kRemote);
      } else if (kind == 3) {
        SetRange(r, t.SnrRemote, kDb, 0, 62);
        SetCurve1(r, l.SnrDown, ds, kRemote);
      } else {
        SetRange(r, t.BitloadDown, kBpsHz, 0, 16);
        SetCurve1(r, l.BitsDown, ds, kRemote);
        r.PlotMode = 1;
      }
      return true;
    }
    case 5: case 6: case 7: {
      const uint32_t present = kind == 5 ? l.NoiseCentral.Present : kind == 6 ? l.SnrUp.Present : l.BitsUp.Present;
      if (present != 1) return false;
      SetToneAxis(r, a, us);
      r.PointCount = GraphPointCount(us, a.UsToneCount, Tones);
      if (kind == 5) {
        SetRange(r, t.NoiseCentral, kDbm, -102, 0);
        SetCurve2(r, l.NoiseCentral, us, kCentral);
      } else if (kind == 6) {
        SetRange(r, t.SnrCentral, kDb, 0, 62);
        SetCurve2(r, l.SnrUp, us, kCentral);
      } else {
        SetRange(r, t.BitloadUp, kBpsHz, 0, 16);
        SetCurve2(r, l.BitsUp, us, kCentral);
        r.PlotMode = 1;
      }
      return true;
    }
    case 8: case 9: case 10: {
      auto& remote = kind == 8 ? l.ReturnLossRemote : kind == 9 ? l.ImpedanceRemote : l.BalanceRemote;
      auto& central = kind == 8 ? l.ReturnLossCentral : kind == 9 ? l.ImpedanceCentral : l.BalanceCentral;
      if (remote.Present != 1 || central.Present != 1) return false;
      SetGridAxis(r, a, grid);
      r.PointCount = GraphPointCount(grid, a.GridCount, Grid);
      SetGridCurves(r, remote, central, grid, kRemote, kCentral);
      if (kind == 8) {
        SetRange(r, kReturnLoss, kDb, 0, 42);
        SetLowerLimit(r, a.ReturnLossLimit, a.ReturnLossMin.Present, grid);
      } else if (kind == 9) {
        SetRange(r, kImpedance, kOhm, 0, 500);
        SetUpperLimit(r, a.ImpedanceMaxCurve, a.ImpedanceMax.Present, grid);
        SetLowerLimit(r, a.ImpedanceMinCurve, a.ImpedanceMin.Present, grid);
      } else {
        SetRange(r, kBalance, kDb, 0, 52);
        SetLowerLimit(r, a.BalanceLimit, a.BalanceMin.Present, grid);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace transfer
