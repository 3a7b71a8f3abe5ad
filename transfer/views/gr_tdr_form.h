// TGrTdrForm: the MDI window of one TDR result, its only window. It draws
// the measured trace (two for the LT modes) and the stored comparison
// traces over distance, with a cursor and a marker and their distance
// readouts, zooms around the marker in five levels, shows the measuring
// settings, prints its own image and opens the comparison dialog.
//
// The window draws from the graph block of its slot; the view it shows is
// the block's FirstIndex and PointCount, which the zoom changes. Positions
// of the cursor (LeftRight) and of the marker (MarkerPos) are 1-based:
// position p stands on trace point p - 1.
#pragma once

#include <cstdint>

#include "chart/chart.h"
#include "gui/gui.h"
#include "transfer/record/result_window.h"
#include "transfer/record/tdr_result_slot.h"

namespace transfer {

class TGrTdrForm : public gui::Form, public ResultWindow {
 public:
  TGrTdrForm();

  // Sets the window up from the current TDR slot, the whole shown view as
  // zoom level 1, and draws it.
  void ShowTdrGraph();

  void FormActivate();
  void FormClose(gui::CloseAction& action);
  void FormCanResize(int& newWidth, int& newHeight, bool& resize);
  void FormKeyDown(uint16_t& key);
  void ChartMouseDown(gui::MouseButton button, int x, int y);
  void ChartMouseWheel(bool& handled);
  void LeftRightClick();
  void UpDownClick();
  void CursorPosButtonClick();
  void CloseButtonClick();
  // Without the window's own Print button as sender the image goes into
  // the running report.
  void PrintButtonClick(gui::Component* sender);
  void SpecButtonClick();

  // The slot store closes the window through its handle.
  void Close() override { gui::Form::Close(); }

  int32_t MarkerPos = 0;
  uint16_t SavedFirstIndex = 0;
  uint16_t SavedPointCount = 0;

  chart::Chart Chart{this};
  chart::LineSeries Result1{Chart};
  chart::LineSeries Result2{Chart};
  chart::LineSeries ResultM2{Chart};
  chart::LineSeries ResultM3{Chart};
  chart::LineSeries ResultM4{Chart};
  chart::LineSeries ResultM5{Chart};
  chart::BarSeries Cursor{Chart};
  chart::BarSeries Marker{Chart};

  gui::StaticText StaticText1{this};
  gui::StaticText StaticText2{this};
  gui::StaticText StaticText3{this};

  gui::Panel Panel1{this};
  gui::StaticText StaticText10{&Panel1};
  gui::StaticText StaticText11{&Panel1};
  gui::StaticText StaticText12{&Panel1};
  gui::StaticText StaticText13{&Panel1};
  gui::StaticText StaticText14{&Panel1};
  gui::StaticText StaticText15{&Panel1};
  gui::StaticText StaticText16{&Panel1};
  gui::StaticText StaticText17{&Panel1};
  gui::StaticText StaticText18{&Panel1};
  gui::StaticText StaticText19{&Panel1};
  gui::StaticText StaticText20{&Panel1};
  gui::StaticText StaticText21{&Panel1};
  gui::StaticText StaticText22{&Panel1};
  gui::StaticText StaticText23{&Panel1};
  gui::StaticText StaticText24{&Panel1};
  gui::StaticText StaticText25{&Panel1};
  gui::StaticText StaticText26{&Panel1};

  gui::Panel Panel2{this};
  gui::Button PrintButton{&Panel2};
  gui::Button CloseButton{&Panel2};

  gui::Panel Panel3{this};
  gui::StaticText StaticText30{&Panel3};
  gui::StaticText StaticText31{&Panel3};
  gui::StaticText StaticText32{&Panel3};
  gui::Button CursorPosButton{&Panel3};

  gui::Panel Panel4{this};
  gui::StaticText StaticText40{&Panel4};
  gui::UpDown LeftRight{&Panel4};
  gui::StaticText StaticText41{&Panel4};

  gui::Panel Panel5{this};
  gui::StaticText StaticText50{&Panel5};
  gui::UpDown UpDown{&Panel5};

  gui::Button SpecButton{this};

 private:
  // The slot whose window this is, or null once it was freed.
  TdrResultSlot* OwnSlot() const;
  void RedrawTdrGraph();
  void SetupTdrAxesAndSeries(const TdrGraphBlock& g);
  // The chart and the panel column for a window of this size.
  void LayoutTdrWindow(int width, int height);
  void DrawTdrTraces(const TdrResultSlot& slot);
  void UpdateTdrCursorText();
  void DrawTdrCursor();
  void DrawTdrMarker();
  void UpdateTdrReadouts();
  void ZoomTdrTrace();
  // A vertical line at point pos - 1 of the shown view.
  void DrawLineAt(chart::BarSeries& line, int pos, const TdrGraphBlock& g);
};

}  // namespace transfer
