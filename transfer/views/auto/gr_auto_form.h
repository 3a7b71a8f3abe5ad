// TGrAutoForm: the graph window of one graph request of an automatic
// result: one or two curves over tone number or frequency, the limit curves
// with the forbidden zones hatched (plot mode 0) or the limit points with a
// hatched bracket (plot mode 2), or one curve as a filled area (plot mode
// 1); a cursor with its readout, the Tova marker line, Print and Close.
//
// The window reads only its own request (the one whose Window it is) and
// the slot that holds it; the request points into that slot.
#pragma once

#include <cstdint>

#include "chart/chart.h"
#include "gui/gui.h"
#include "transfer/record/auto_result_slot.h"
#include "transfer/record/graph_request.h"
#include "transfer/record/result_window.h"

namespace transfer {

inline constexpr int kAutoGraphPoints = 512;
inline constexpr int kUkLimitPoints = 25;

// The number of hundreds that cover n points, rounded up: the step between
// hatch lines, so that at most 100 are drawn; 0 without points.
int HatchStep(int n);

class TGrAutoForm : public gui::Form, public ResultWindow {
 public:
  TGrAutoForm();

  // Sets the window up from request ActiveGraphRequest of slot
  // ActiveAutoSlot, which names this window.
  void ShowAutoGraph();

  void LeftRightClick();
  void FormKeyDown(uint16_t& key);
  void ChartMouseWheel(bool& handled);
  void ChartMouseDown(gui::MouseButton button, int x, int y);
  void Result1AfterDrawValues(gui::Canvas& canvas);
  // Without the window's own Print button as sender the image goes into
  // the running report.
  void PrintButtonClick(gui::Component* sender);
  void FormClose(gui::CloseAction& action);
  void CloseButtonClick();
  void FormActivate();
  void FormCanResize(int& newWidth, int& newHeight, bool& resize);

  // The slot store closes the window through its handle.
  void Close() override { gui::Form::Close(); }

  chart::Chart Chart{this};
  chart::LineSeries LowerToler{Chart};
  chart::LineSeries UpperToler{Chart};
  chart::PointSeries LowerUkToler{Chart};
  chart::PointSeries UpperUkToler{Chart};
  chart::LineSeries Result1{Chart};
  chart::LineSeries Result2{Chart};
  chart::AreaSeries SraffResult{Chart};
  chart::BarSeries Cursor{Chart};
  chart::BarSeries Marker{Chart};
  gui::StaticText StaticText1{this};
  gui::StaticText StaticText2{this};
  gui::StaticText StaticText3{this};

  gui::Panel Panel1{this};
  gui::Button PrintButton{&Panel1};
  gui::Button CloseButton{&Panel1};

  gui::Panel Panel2{this};
  gui::StaticText StaticText4{&Panel2};
  gui::UpDown LeftRight{&Panel2};
  gui::StaticText StaticText5{&Panel2};
  gui::StaticText StaticText6{&Panel2};
  gui::StaticText StaticText7{&Panel2};
  gui::StaticText StaticText8{&Panel2};
  gui::StaticText StaticText9{&Panel2};

  // Screen pixels of the last drawing of Result1.
  int32_t PointPixelX[kAutoGraphPoints] = {};
  int32_t LowerTolerPixelY[kAutoGraphPoints] = {};
  int32_t UpperTolerPixelY[kAutoGraphPoints] = {};
  int32_t UkLowerPixelX[kUkLimitPoints] = {}, UkLowerPixelY[kUkLimitPoints] = {};
  int32_t UkUpperPixelX[kUkLimitPoints] = {}, UkUpperPixelY[kUkLimitPoints] = {};
  int32_t UkLowerCount = 0, UkUpperCount = 0;

  // The request this window shows and the slot holding it; null once gone.
  const GraphRequest* OwnRequest(const AutoResultSlot** slot = nullptr) const;
  // X value of point i: its tone number, or its frequency in kHz.
  double XValue(const GraphRequest& r, int i) const;

 private:
  int Points(const GraphRequest& r) const;
  bool ToneIndexed(const GraphRequest& r) const;
  bool BothCurves(const GraphRequest& r) const;
  void BuildAutoGraph(const GraphRequest& r, const AutoResultSlot& slot);
  void SetupGraphSeries(const GraphRequest& r, const AutoResultSlot& slot);
  void SetLegendTitles(const GraphRequest& r);
  void ArrangeGraphControls(int width, int height);
  void FillResultSeries(const GraphRequest& r);
  void FillTolerSeries(const GraphRequest& r);
  void UpdateCursorReadout();
  void DrawCursorBars(const GraphRequest& r, const AutoResultSlot& slot);
  void DrawUkTolerMark(gui::Canvas& canvas, int x, int y, int edge);
  // The flagged limit points of plot mode 2 as drawn, each with its mark.
  void HatchUkPoints(gui::Canvas& canvas, bool lower, int32_t* xs, int32_t* ys, int32_t& count);
};

// How the write protocol creates a graph window; a test can make creation
// fail by returning null.
extern TGrAutoForm* (*CreateAutoGraphForm)();

}  // namespace transfer
