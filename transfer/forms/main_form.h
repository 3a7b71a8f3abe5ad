// TMainForm: the MDI frame of vkt_transfer with its menus, tool bar, status
// bar and timers. Every command runs through SetBusyState and ends with the
// idle state, which enables the commands again from the program state
// (command_rules.h).
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "transfer/shell/command_rules.h"

namespace transfer {

class TMainForm : public gui::Form {
 public:
  TMainForm();

  // Status panel 3 and the cursor show the busy state; 0 is idle.
  void SetBusyState(int code);
  // The same without processing the pending messages.
  void ShowBusyState(int code);
  void DisableCommands();
  void UpdateCommands();
  // Captions, menus and hints in the language of LangIndex.
  void ApplyLanguageCaptions();
  void UpdateLanguageMenu();
  void UpdateEconomyMenu();
  // The port panel: red (error != 0) or the status bar's own colour.
  void SetPortPanelColor(int error);
  gui::Color PortPanelColor() const { return FPortPanelColor; }
  const char* StatusText() const { return FStatusText; }
  // Opens the file named in CommandLineFile (command line or drop).
  void OpenPendingFile();
  void Dispatch(const gui::Message& message) override;

  // One second: the countdowns and the clock of the status bar.
  void DateTimeTimerTimer();
  // 100 ms: the link's tick and its events, the received reply, then one
  // step of the running transfer.
  void NullProcTimerTimer();

  gui::MainMenu MainMenu{this};
  gui::MenuItem File{MainMenu.Items()};
  gui::MenuItem Printersetup{&File};
  gui::MenuItem N1{&File, "-"};
  gui::MenuItem Exit{&File};
  gui::MenuItem Setupcommunication{MainMenu.Items()};
  gui::MenuItem Setupothers{MainMenu.Items()};
  gui::MenuItem Setupcolors{&Setupothers};
  gui::MenuItem PrinterEconomyMode{&Setupothers};
  gui::MenuItem Operation{MainMenu.Items()};
  gui::MenuItem Getresultfrominstrument{&Operation};
  gui::MenuItem Putresulttoinstrument{&Operation};
  gui::MenuItem N2{&Operation, "-"};
  gui::MenuItem Loadresultfromdisc{&Operation};
  gui::MenuItem Saveresulttodisc{&Operation};
  gui::MenuItem N3{&Operation, "-"};
  gui::MenuItem Printresult{&Operation};
  gui::MenuItem ExportCsv{&Operation};
  gui::MenuItem ExportRtf{&Operation};
  gui::MenuItem ExportPdf{&Operation};
  gui::MenuItem ExportTxt{&Operation};
  gui::MenuItem N4{&Operation, "-"};
  gui::MenuItem Comment{&Operation};
  gui::MenuItem N5{&Operation, "-"};
  gui::MenuItem Copy{&Operation};
  gui::MenuItem Language{MainMenu.Items()};
  gui::MenuItem English{&Language};
  gui::MenuItem German{&Language};
  gui::MenuItem Russian{&Language};
  gui::MenuItem About{MainMenu.Items()};
  gui::MenuItem Debug{MainMenu.Items()};
  gui::MenuItem Info{&Debug};
  gui::MenuItem Other{&Debug};

  gui::ImageList ImageList{28, 24};
  gui::ToolBar ToolBar{this};
  gui::ToolButton ToolButton1{&ToolBar, gui::ToolButtonStyle::Separator};
  gui::ToolButton GetToolButton{&ToolBar};
  gui::ToolButton PutToolButton{&ToolBar};
  gui::ToolButton ToolButton2{&ToolBar, gui::ToolButtonStyle::Separator};
  gui::ToolButton LoadToolButton{&ToolBar};
  gui::ToolButton SaveToolButton{&ToolBar};
  gui::ToolButton ToolButton3{&ToolBar, gui::ToolButtonStyle::Separator};
  gui::ToolButton PrintToolButton{&ToolBar};
  gui::ToolButton ExcelToolButton{&ToolBar};
  gui::ToolButton WordToolButton{&ToolBar};
  gui::ToolButton PdfToolButton{&ToolBar};
  gui::ToolButton TextToolButton{&ToolBar};
  gui::ToolButton ToolButton4{&ToolBar, gui::ToolButtonStyle::Separator};
  gui::ToolButton CommentToolButton{&ToolBar};
  gui::ToolButton ToolButton5{&ToolBar, gui::ToolButtonStyle::Separator};
  gui::StatusBar StatusBar{this};

  gui::Timer DateTimeTimer{1000, true};
  // The 100-ms tick of the link and of the reply pump.
  gui::Timer NullProcTimer{100, false};
  gui::OpenDialog OpenDialog;
  gui::SaveDialog SaveDialog;
  gui::PrinterSetupDialog PrinterSetupDialog;

  // The menu item and tool button of each command.
  gui::MenuItem& ItemOf(Command command);
  gui::ToolButton& ToolButtonOf(ToolButtonId button);

 private:
  void BindHandlers();
  void ApplyCommandEnables(const CommandEnables& enables, bool commentEmpty);
  void StatusBarDrawPanel(gui::StatusBar* bar, int panel, const gui::Rect& rect);
  void LoadDroppedFile();
  void LanguageClick(uint8_t langIndex);
  void ModalCommand(void (*action)());
  void OutputCommand(int busyCode, uint16_t outputMode);
  void FormShow();

  char FStatusText[200] = "";
  gui::Color FPortPanelColor = gui::clBtnFace;
  bool pumpRunning_ = false;
};

}  // namespace transfer
