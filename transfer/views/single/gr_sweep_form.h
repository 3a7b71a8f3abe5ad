// TGrSweepForm: the graph of a swept or spectrum result: the curve and,
// when the result has one, the reference curve over frequency, the
// parameter rows of the result, and the cursor with its readouts.
#pragma once

#include "transfer/record/single_result_slot.h"
#include "transfer/views/single/single_graph_frame.h"

namespace transfer {

class TGrSweepForm : public SingleGraphFrame {
 public:
  TGrSweepForm();

  // Set-up from the sweep block of the current slot, whose Window this is.
  void ShowSweepGraph();

  chart::LineSeries Result1{Chart};
  chart::LineSeries Result2{Chart};
  chart::BarSeries Cursor{Chart};

  gui::Panel Panel2{this};
  gui::StaticText StaticText10{&Panel2};
  gui::StaticText StaticText11{&Panel2};
  gui::StaticText StaticText12{&Panel2};
  gui::StaticText StaticText13{&Panel2};
  gui::StaticText StaticText14{&Panel2};
  gui::StaticText StaticText15{&Panel2};
  gui::StaticText StaticText16{&Panel2};
  gui::StaticText StaticText17{&Panel2};
  gui::StaticText StaticText18{&Panel2};
  gui::StaticText StaticText19{&Panel2};
  gui::StaticText StaticText20{&Panel2};
  gui::StaticText StaticText21{&Panel2};
  gui::StaticText StaticText23{&Panel2};

  gui::Panel Panel3{this};
  gui::StaticText StaticText4{&Panel3};
  gui::UpDown LeftRight{&Panel3};
  gui::StaticText StaticText5{&Panel3};
  gui::StaticText StaticText6{&Panel3};
  gui::StaticText StaticText7{&Panel3};

 private:
  int PointTotal() const override;
  double PointX(int i) const override;
  float RangeMin() const override;
  float RangeMax() const override;
  void ShowReadout(int i) override;
  void ForgetWindow() override;
  void ShowParameterRows();

  const SingleResultSlot* slot_ = nullptr;
  SweepGraphRequest* block_ = nullptr;
};

// How a result window creates its graph; a test can make creation fail by
// returning null.
extern TGrSweepForm* (*CreateSweepGraphForm)();

}  // namespace transfer
