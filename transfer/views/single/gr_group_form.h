// TGrGroupForm: the loss curve or the group-delay curve of a group-delay
// result over frequency, with the cursor and its readout.
#pragma once

#include "transfer/record/single_result_slot.h"
#include "transfer/views/single/single_graph_frame.h"

namespace transfer {

class TGrGroupForm : public SingleGraphFrame {
 public:
  TGrGroupForm();

  // Set-up from block ActiveGroupGraph of the current slot.
  void ShowGroupGraph();

  chart::LineSeries Result{Chart};
  chart::BarSeries Cursor{Chart};

  gui::Panel Panel2{this};
  gui::StaticText StaticText4{&Panel2};
  gui::UpDown LeftRight{&Panel2};
  gui::StaticText StaticText5{&Panel2};
  gui::StaticText StaticText6{&Panel2};

 private:
  int PointTotal() const override;
  double PointX(int i) const override;
  float RangeMin() const override;
  float RangeMax() const override;
  void ShowReadout(int i) override;
  void ForgetWindow() override;

  GroupGraphRequest* block_ = nullptr;
};

extern TGrGroupForm* (*CreateGroupGraphForm)();

}  // namespace transfer
