/*
 * Runs one window after another until one closes without a language change. Each pass builds the
 * form, registers it as host, starts the driver, runs the message loop and takes all this down
 * again. UpgradeLanguage carries the choice from one pass to the next.
 */
#include "upgrade/window/upgrade_win_main.h"

#include "common/system_locale.h"
#include "gui/application.h"
#include "gui/messages.h"
#include "gui/toolkit_language.h"
#include "link/com_dlc.h"
#include "upgrade/upgrade_state.h"
#include "upgrade/window/upgrade_form.h"

namespace upgrade {

bool LanguageChanged = false;

namespace {

// The driver's events become WM_USER messages of the window.
class PostToWindow : public vkt_link::ComDlcNotifier {
 public:
  void Post(vkt_link::ComDlcOwner owner, uint32_t message, int32_t channel, vkt_link::ComDlcEvents events) override {
    gui::PostMessage(static_cast<gui::Form*>(owner), message, static_cast<uintptr_t>(channel), events);
  }
};

PostToWindow notifier;

}  // namespace

int UpgradeLanguageFromLocale() {
  return common::PrimaryLocaleLanguage() == common::LocaleLanguage::German ? 1 : 0;
}

std::unique_ptr<TUpgradeForm> OpenUpgradeWindow() {
  // Without this reset, an ordinary close after one language change would build the window again.
  LanguageChanged = false;
  gui::SetToolkitLanguage(UpgradeLanguage == 1 ? "de" : "en");
  auto form = std::make_unique<TUpgradeForm>();
  SetUpgradeHost(form.get());
  SetUpgradeTitle();
  form->Show();
  vkt_link::ComDlcInit(&notifier);
  LoadUpgradeImage();
  // Opening the port needs the driver initialised above.
  form->PortCommand(1);
  return form;
}

bool CloseUpgradeWindow() {
  // The driver stops while the form still exists, as its notifier posts to that form.
  vkt_link::ComDlcExit();
  UpgradePortId = -1;
  SetUpgradeHost(nullptr);
  return LanguageChanged;
}

int UpgradeWinMain(gui::Application& app) {
  InitUpgrade();
  UpgradeLanguage = UpgradeLanguageFromLocale();
  for (;;) {
    std::unique_ptr<TUpgradeForm> form = OpenUpgradeWindow();
    app.SetMainForm(form.get());
    int code = app.Run();
    app.SetMainForm(nullptr);
    if (!CloseUpgradeWindow()) return code;
    app.ResetTermination();
  }
}

}  // namespace upgrade
