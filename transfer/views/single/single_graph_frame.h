// The conduct the three single-test graph windows share: the chart with
// its cursor line, the readout of the cursor point, the cursor keys, a
// click on the plot, the swallowed wheel, the resize rule, Print, and what
// happens when a window becomes active and when it closes. Each graph
// window derives from it, owns its series and cursor panel, hands them over
// with Wire and supplies its points and readout.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "gui/gui.h"
#include "transfer/record/result_window.h"
#include "transfer/shell/shell_state.h"

namespace transfer {

class SingleGraphFrame : public gui::Form, public ResultWindow {
 public:
  explicit SingleGraphFrame(GraphWindowKind kind);

  // Readout and cursor line for the position of LeftRight.
  void LeftRightClick();
  void FormKeyDown(uint16_t& key);
  void ChartMouseDown(gui::MouseButton button, int x, int y);
  void ChartMouseWheel(bool& handled);
  void FormCanResize(int& newWidth, int& newHeight, bool& resize);
  // Without the window's own Print button as sender the image goes into
  // the running report.
  void PrintButtonClick(gui::Component* sender);
  void FormActivate();
  void FormClose(gui::CloseAction& action);
  void CloseButtonClick();

  // The slot store closes the window through its handle.
  void Close() override { gui::Form::Close(); }

  chart::Chart Chart{this};
  gui::StaticText StaticText1{this};
  gui::StaticText StaticText2{this};
  gui::StaticText StaticText3{this};
  gui::Panel Panel1{this};
  gui::Button PrintButton{&Panel1};
  gui::Button CloseButton{&Panel1};

 protected:
  // The series whose mapping places the points, the cursor bars, the
  // up-down of the cursor and the panels other than Panel1 (whitened for
  // printing, placed beside the chart).
  void Wire(chart::Series& curve, chart::BarSeries& cursor, gui::UpDown& leftRight, std::vector<gui::Panel*> panels);

  // The number of points, the X value of point i (from 0) and the Y range.
  virtual int PointTotal() const = 0;
  virtual double PointX(int i) const = 0;
  virtual float RangeMin() const = 0;
  virtual float RangeMax() const = 0;
  // The readout texts of point i (from 0).
  virtual void ShowReadout(int i) = 0;
  // The window's block forgets it and its graph index becomes -1.
  virtual void ForgetWindow() = 0;

  // Shared set-up steps: Print and Close captions, the series and the
  // cursor range, the layout, and the readout for position 1.
  void SetUpButtons();
  void StartCursor(chart::BarSeries& cursor);
  void ArrangeGraphControls(int width, int height);
  void ShowCursorPoint();
  // Width beside Panel1, height 460, both up to a multiple of 4; centred
  // in the main window, 20 pixels lower.
  void PlaceGraphWindow();
  // Values outside the Y range stand at its limits.
  double Clipped(double y) const;

  bool FocusChartOnActivate = false;

 private:
  void DrawCursor();

  GraphWindowKind kind_;
  chart::Series* curve_ = nullptr;
  chart::BarSeries* cursor_ = nullptr;
  gui::UpDown* leftRight_ = nullptr;
  std::vector<gui::Panel*> panels_;
};

}  // namespace transfer
