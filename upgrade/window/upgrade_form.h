// The one window of vkt_upgrade: the image's version, the port choice, the
// "Software upgrade" command, the status line and the progress. It is the
// host of the upgrade logic: frames go through the link driver's channel,
// boxes are the desktop's message boxes.
#pragma once

#include "gui/form.h"
#include "gui/menus.h"
#include "gui/std_controls.h"
#include "gui/timer.h"
#include "upgrade/upgrade_host.h"
#include "upgrade/window/progress_bar.h"

namespace upgrade {

class TUpgradeForm : public gui::Form, public UpgradeHost {
 public:
  TUpgradeForm();
  ~TUpgradeForm() override;

  gui::MainMenu MainMenu{this};
  gui::MenuItem FileMenu{MainMenu.Items()};
  gui::MenuItem ExitItem{&FileMenu};
  gui::MenuItem LanguageMenu{MainMenu.Items()};
  gui::MenuItem EnglishItem{&LanguageMenu};
  gui::MenuItem GermanItem{&LanguageMenu};
  gui::MenuItem HelpMenu{MainMenu.Items()};
  gui::MenuItem HowToUseItem{&HelpMenu};
  gui::MenuItem AboutItem{&HelpMenu};

  gui::Label VersionLabel{this};
  gui::GroupBox PortGroup{this};
  // The port choice lies inside its group, so the group frames it.
  gui::RadioButton Com1Radio{&PortGroup};
  gui::RadioButton Com2Radio{&PortGroup};
  gui::Button UpgradeButton{this};
  gui::Label StatusLabel{this};
  UpgradeProgressBar Progress{this};
  gui::Label PercentLabel{this};

  // Counts the reply time-out.
  gui::Timer ReplyTimer{500};
  // Serves the link driver's serial channels.
  gui::Timer LinkTimer{100};

  // The port radios' command: closes the open port and opens COM1 or COM2.
  void PortCommand(int port);
  void UpgradeCommand();
  void LanguageCommand(int language);
  void UpdateUpgradeControls();

  void Dispatch(const gui::Message& message) override;

  int32_t SendFrame(const uint8_t* data, int32_t length) override;
  int32_t ReceiveFrame(uint8_t* buffer) override;
  void UpdateControls() override { UpdateUpgradeControls(); }
  void SetTitle(const char* title) override { SetCaption(title); }
  void SetVersionText(const char* text) override { VersionLabel.SetCaption(text); }
  void ShowProgress(uint32_t position, uint32_t total, const char* percent) override;
  bool ShowBox(const UpgradeBox& box) override;

 private:
  void SetTexts();
  void PlaceControls();
  bool choosingPort_ = false;
};

}  // namespace upgrade
