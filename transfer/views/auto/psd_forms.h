// The downstream transmit PSD of an ADSL2+ result of line standard 141: a
// table of tone, frequency and PSD in four column groups (TPsdForm), and a
// graph of the PSD over the tone number with a cursor and its readout
// (TGrPsdForm). Both are modal dialogs made once at start; each showing
// reads the current automatic slot. Only tones 1 to 512 are shown: a first
// tone of 0 starts at tone 1, and a band past tone 512 stops there.
#pragma once

#include <cstdint>

#include "chart/chart.h"
#include "gui/gui.h"

namespace transfer {

inline constexpr int kPsdSections = 12;

class TPsdForm : public gui::Form {
 public:
  TPsdForm();

  // Builds the table for the current slot.
  void SetFormA();
  void GraphButtonClick();

  gui::HeaderControl HeaderControl{this};
  gui::ListView ListView{this};
  gui::Panel ButtonPanel{this};
  gui::Button GraphButton{&ButtonPanel};
  gui::Button CloseButton{&ButtonPanel};
  gui::HeaderSection* Sections[kPsdSections] = {};

 private:
  void BuildPsdHeader();
  void BuildPsdList();
  void FillPsdRows();
  void PlacePsdButtons();
};

class TGrPsdForm : public gui::Form {
 public:
  TGrPsdForm();

  // Sets the graph up for the current slot.
  void ShowPsdGraph();

  void LeftRightClick();
  void FormKeyDown(uint16_t& key);
  void ChartMouseWheel(bool& handled);
  void ChartMouseDown(gui::MouseButton button, int x, int y);
  void PrintButtonClick(gui::Component* sender);
  void FormCanResize(int& newWidth, int& newHeight, bool& resize);

  chart::Chart Chart{this};
  chart::LineSeries Result{Chart};
  chart::BarSeries Cursor{Chart};
  gui::Panel Panel1{this};
  gui::Button PrintButton{&Panel1};
  gui::Button CloseButton{&Panel1};
  gui::Panel Panel2{this};
  gui::UpDown LeftRight{&Panel2};
  gui::StaticText StaticText4{&Panel2};
  gui::StaticText StaticText5{&Panel2};
  gui::StaticText StaticText6{&Panel2};
  gui::StaticText StaticText7{&Panel2};

 private:
  void BuildPsdGraph();
  void SetupPsdGraph();
  void ArrangePsdControls();
  void FillPsdSeries();
  void UpdatePsdReadout();
  void DrawPsdCursor();
};

// The dialogs, made by CreateParamViews; null before.
extern TPsdForm* PsdForm;
extern TGrPsdForm* GrPsdForm;

// The downstream tones the PSD views show: First (a tone number, at least
// 1) and Count tones, never past tone 512.
struct PsdTones {
  int First;
  int Count;
};
PsdTones CurrentPsdTones();

}  // namespace transfer
