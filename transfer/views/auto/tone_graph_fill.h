// Filling a graph request from the tone and grid areas of the ADSL types:
// the X data of the tone axis or the grid from an element on, the curves
// with their texts and legends, and the title, unit and Y range. The areas
// share the field names of their axes.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/lang_text.h"
#include "transfer/decode/curve_block.h"
#include "transfer/record/graph_request.h"

namespace transfer {

// The X data of the tone axis (or the grid) from element s.
template <typename Area>
void SetToneAxis(GraphRequest& r, Area& a, int s) {
  r.ToneIndexes = a.ToneAxis + s;
  r.XValues = a.ToneKHz + s;
  r.ToneTexts = a.ToneAxisTexts[s];
  r.ToneTextWidth = sizeof a.ToneAxisTexts[0];
  r.XTexts = a.ToneKHzTexts[s];
  r.XTextWidth = sizeof a.ToneKHzTexts[0];
}
template <typename Area>
void SetGridAxis(GraphRequest& r, Area& a, int s) {
  r.ToneIndexes = a.GridAxis + s;
  r.XValues = a.GridKHz + s;
  r.ToneTexts = a.GridAxisTexts[s];
  r.ToneTextWidth = sizeof a.GridAxisTexts[0];
  r.XTexts = a.GridKHzTexts[s];
  r.XTextWidth = sizeof a.GridKHzTexts[0];
}

template <int N, int W>
void SetCurve1(GraphRequest& r, CurveBlock<N, W>& c, int s, const common::MultiLangText& legend) {
  r.Result1Present = 1;
  r.Result1Values = c.Values + s;
  r.Result1Texts = c.Texts[s];
  r.Result1TextWidth = W;
  r.Result1Legend = common::GetLangText(legend);
}
template <int N, int W>
void SetCurve2(GraphRequest& r, CurveBlock<N, W>& c, int s, const common::MultiLangText& legend) {
  r.Result2Present = 1;
  r.Result2Values = c.Values + s;
  r.Result2Texts = c.Texts[s];
  r.Result2TextWidth = W;
  r.Result2Legend = common::GetLangText(legend);
}
template <int N, int W>
void SetGridCurves(GraphRequest& r, CheckedCurveBlock<N, W>& remote, CheckedCurveBlock<N, W>& central, int s,
                   const common::MultiLangText& remoteLegend, const common::MultiLangText& centralLegend) {
  r.Result1Present = r.Result2Present = 1;
  r.Result1Values = remote.Values + s;
  r.Result1Texts = remote.Texts[s];
  r.Result1TextWidth = W;
  r.Result1Legend = common::GetLangText(remoteLegend);
  r.Result2Values = central.Values + s;
  r.Result2Texts = central.Texts[s];
  r.Result2TextWidth = W;
  r.Result2Legend = common::GetLangText(centralLegend);
}

inline void SetRange(GraphRequest& r, const common::MultiLangText& title, const common::MultiLangText& unit, float yMin, float yMax) {
  r.Title = common::GetLangText(title);
  r.YAxisTitle = common::GetLangText(unit);
  r.YMin = yMin;
  r.YMax = yMax;
}

// A limit curve from element s, when its limit column is on (present 1).
inline void SetLowerLimit(GraphRequest& r, const float* limit, uint32_t present, int s) {
  if (present != 1) return;
  r.LowerTolerPresent = 1;
  r.LowerTolerValues = limit + s;
}
inline void SetUpperLimit(GraphRequest& r, const float* limit, uint32_t present, int s) {
  if (present != 1) return;
  r.UpperTolerPresent = 1;
  r.UpperTolerValues = limit + s;
}

// The points of a band of count points from first, never past the axis.
inline uint16_t GraphPointCount(int first, int count, int points) {
  return static_cast<uint16_t>(std::clamp(count, 0, points - first));
}

}  // namespace transfer
