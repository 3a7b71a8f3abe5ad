// The demo's one window: the instrument's front panel with the display, the
// 28 key buttons and the two LEDs, the menu bar, the shell's two timers and
// the PC keyboard. The double-size "Demo  Display" window hangs off it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "demo/lcd_window.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/shell_menu.h"
#include "gui/form.h"
#include "gui/key_strokes.h"
#include "gui/menus.h"
#include "gui/picture_button.h"
#include "gui/std_controls.h"
#include "gui/timer.h"

namespace demo {

inline constexpr int kMagnifiedScale = 2;

// The magnified view: the same composition at twice the size.
class MagnifiedDisplay : public gui::Form {
 public:
  MagnifiedDisplay();
  LcdWindow Display{this, false};
};

class MainWindow : public gui::Form {
 public:
  // In display mode the display has a border, "&Copy" replaces "&Movie".
  explicit MainWindow(bool displayMode);
  ~MainWindow() override;

  // What the host asks of the window.
  void RepaintDisplay();
  void ShowLed(int led, bool on);
  void ShowContinue(bool shown);

  // The menu commands by their ShellMenuCommand number.
  void RunCommand(int command);
  // Puts the composed display, as the display window shows it, on the clipboard.
  void CopyScreenToClipboard();
  void ToggleMagnifiedDisplay();

  gui::PictureButton& KeyButton(firmware::PanelKeyIndex key) { return keys_[static_cast<std::size_t>(key)]->button; }
  gui::StaticText& Led(int led) { return *leds_[static_cast<std::size_t>(led)]; }
  LcdWindow& Display() { return display_; }
  // Null while the magnified view is closed.
  MagnifiedDisplay* Magnified() const;
  gui::MainMenu& MenuBar() { return menu_; }
  // The menu item of a command, or null when the bar has none.
  gui::MenuItem* CommandItem(int command) const;
  gui::KeyStrokes& Keyboard() { return keyboard_; }

 private:
  // One front-panel key: its button, its press count and the timer that
  // repeats it while held.
  struct PanelKeyButton {
    explicit PanelKeyButton(gui::Control* parent) : button(parent) {}
    gui::PictureButton button;
    firmware::PanelButton state;
    gui::Timer repeat{firmware::PanelButton::kFirstDelayMs, false};
  };

  void BuildPanel();
  void BuildMenu(const std::vector<firmware::ShellMenuItem>& bar);
  void AddMenuItems(gui::MenuItem* parent, const std::vector<firmware::ShellMenuItem>& items);
  void UpdateMovieChecks();
  void KeyPressed(firmware::PanelKeyIndex key);
  void KeyRepeated(firmware::PanelKeyIndex key);
  void KeyReleased(firmware::PanelKeyIndex key);
  void KeyStroke(const gui::KeyStroke& stroke, bool& handled);
  void ShowAbout();

  bool displayMode_;
  gui::Image background_{this};
  LcdWindow display_;
  std::vector<std::unique_ptr<PanelKeyButton>> keys_;
  std::array<std::unique_ptr<gui::StaticText>, 2> leds_;
  gui::MainMenu menu_{this};
  // Parents before their items; destroyed the other way round.
  std::vector<std::unique_ptr<gui::MenuItem>> menuItems_;
  std::vector<std::pair<int, gui::MenuItem*>> commandItems_;
  gui::Timer secondTimer_{1000};
  gui::Timer tickTimer_{50};
  gui::KeyStrokes keyboard_{*this};
  std::unique_ptr<MagnifiedDisplay> magnified_;
};

}  // namespace demo
