// TGrBreakForm: the bar graph of one micro-interruption category over the
// time rows (kinds 0 to 4: counts; kind 5: the relative interrupted time),
// on a logarithmic value axis that the window labels itself.
#pragma once

#include <cstdint>

#include "transfer/record/single_result_slot.h"
#include "transfer/views/single/single_graph_frame.h"

namespace transfer {

class TGrBreakForm : public SingleGraphFrame {
 public:
  TGrBreakForm();

  // Set-up from block ActiveBreakGraph of the current slot.
  void ShowBreakGraph();
  // After Result has drawn its bars: the first and last row's times, the
  // dotted grid and the tick labels.
  void ResultAfterDrawValues(gui::Canvas& canvas);

  chart::BarSeries Result{Chart};
  chart::BarSeries Cursor{Chart};

  gui::Panel Panel2{this};
  gui::StaticText StaticText4{&Panel2};
  gui::UpDown LeftRight{&Panel2};
  gui::StaticText StaticText5{&Panel2};
  gui::StaticText StaticText6{&Panel2};
  gui::StaticText StaticText7{&Panel2};

  // The tick values of the last drawing and their pixel rows.
  float TickValues[7] = {};
  uint16_t TickCount = 0;
  int32_t TickRows[7] = {};

 private:
  int PointTotal() const override;
  double PointX(int i) const override;
  float RangeMin() const override;
  float RangeMax() const override;
  void ShowReadout(int i) override;
  void ForgetWindow() override;
  double BarHeight(int i) const;

  int kind_ = 0;
  BreakGraphRequest* block_ = nullptr;
};

extern TGrBreakForm* (*CreateBreakGraphForm)();

}  // namespace transfer
