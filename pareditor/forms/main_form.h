// The editor's main window: menu, tool bar, three big command buttons,
// status bar with the port panel, date and time, and the 100-ms pump. It is
// the owner of the link driver's event messages and the window every
// dialog centres itself over.
#pragma once

#include "common/port_panel_text.h"
#include "common/settings_values.h"
#include "gui/gui.h"

namespace pareditor {

// The command line tail, later a dropped file's name: a parameter file to
// open.
extern char CommandLineFile[common::kPathSize];

// The port panel's text for a PortChoice, in the current language.
using common::PortPanelText;

class TMainForm : public gui::Form {
 public:
  TMainForm();

  void EnableMainCommands();
  // "Get data", "Load from disc" and "Parameter editor".
  void ShowMainButtons();
  void DisableMainCommands();
  void UpdateCommands();
  void ApplyLanguageCaptions();
  void UpdateLanguageMenu();
  void SetPortPanelColor(int error);
  void ShowClock();
  // 1 when the pending file was read.
  int OpenPendingFile();
  void SaveSetToDisc();
  void ExitProgram();
  void ParametereditorClick(gui::Component* sender);
  void Dispatch(const gui::Message& message) override;

  gui::MainMenu MainMenu{this};
  gui::MenuItem File{MainMenu.Items()};
  gui::MenuItem Exit{&File};
  gui::MenuItem SetupCommunications{MainMenu.Items()};
  gui::MenuItem Language{MainMenu.Items()};
  gui::MenuItem English{&Language};
  gui::MenuItem German{&Language};
  gui::MenuItem Russian{&Language};
  gui::MenuItem Operation{MainMenu.Items()};
  gui::MenuItem Getdatafrominstrument{&Operation};
  gui::MenuItem N2{&Operation, "-"};
  gui::MenuItem Load{&Operation};
  gui::MenuItem N3{&Operation, "-"};
  gui::MenuItem Parametereditor{&Operation};
  gui::MenuItem About{MainMenu.Items()};

  gui::ImageList ImageList{28, 24};
  gui::ToolBar ToolBar1{this};
  gui::ToolBar ToolBar2{this};
  gui::ToolBar ToolBar3{this};
  gui::ToolButton ToolButton2{&ToolBar2, gui::ToolButtonStyle::Separator};
  gui::ToolButton ILoadToolButton{&ToolBar2};
  gui::ToolButton ToolButton3{&ToolBar2, gui::ToolButtonStyle::Separator};
  gui::ToolButton LoadToolButton{&ToolBar2};
  gui::ToolButton ToolButton4{&ToolBar2, gui::ToolButtonStyle::Separator};

  gui::Button GetDataButton{this};
  gui::Button LoadDiscButton{this};
  gui::Button ParEditButton{this};
  gui::StatusBar StatusBar{this};

  gui::OpenDialog OpenDialog;
  gui::SaveDialog SaveDialog;
  gui::Timer NullProcTimer{100, true};

  gui::Color PortPanelColor() const { return FPortPanelColor; }

 private:
  void FormShow();
  void LanguageClick(int langIndex);
  void GetdatafrominstrumentClick();
  void LoadClick();
  void StatusBarDrawPanel(gui::StatusBar* bar, int panel, const gui::Rect& rect);
  void LoadDroppedFile();
  void SetToolButton(gui::ToolButton& button, bool clickable, int image);

  gui::Color FPortPanelColor;
  bool exiting_ = false;
};

}  // namespace pareditor
