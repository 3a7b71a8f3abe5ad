// Start-up and the window loop of vkt_upgrade. A language change closes the
// window; the loop then builds it again in the new language.
#pragma once

#include <memory>

namespace gui {
class Application;
}

namespace upgrade {

class TUpgradeForm;

// Set by a language change; makes the loop build the window again.
extern bool LanguageChanged;

// 1 (German) when the user's locale is German, else 0 (English).
int UpgradeLanguageFromLocale();

// One build of the window: created in the current language, shown with its
// title, the link driver initialised, the image loaded and COM1 opened.
std::unique_ptr<TUpgradeForm> OpenUpgradeWindow();
// After the window closed: shuts the link driver down; true when the
// window is to be built again.
bool CloseUpgradeWindow();

// The program: returns the exit code of the last message loop.
int UpgradeWinMain(gui::Application& app);

}  // namespace upgrade
