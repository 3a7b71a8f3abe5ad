/*
 * Builds the demo's front panel window and carries events between it and the firmware. Menu
 * choices, key strokes, panel buttons and two timers go in through the firmware's Route, Shell and
 * Run functions; display repaints, LED colours and the Continue item come back through public
 * methods that the host calls. A held panel button repeats by its own timer, with the count and
 * the delay taken from its key state. The window does not close itself: it asks the firmware to
 * quit and stays up until its owner destroys it.
 */
#include "demo/main_window.h"

#include <algorithm>

#include "demo/panel_pictures.h"
#include "firmware/core/host.h"
#include "firmware/core/lcd_model.h"
#include "gui/bitmap.h"
#include "gui/dialogs.h"
#include "gui/system.h"

namespace demo {

namespace {

constexpr int kDisplayLeft = 80;
constexpr int kDisplayTop = 38;

// Packs red into the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x563412.
gui::Color GuiColour(firmware::LcdColour c) {
  return gui::Color{c.red} | (gui::Color{c.green} << 8) | (gui::Color{c.blue} << 16);
}

}  // namespace

MagnifiedDisplay::MagnifiedDisplay() {
  SetCaption("Demo  Display");
  SetBorderStyle(gui::BorderStyle::Single);
  SetBorderIcons(true, false, false);
  Display.SetAlign(gui::Align::Client);
  SetClientSize(firmware::kLcdWidth * kMagnifiedScale, firmware::kLcdHeight * kMagnifiedScale);
}

MainWindow::MainWindow(bool displayMode) : displayMode_(displayMode), display_(this, displayMode) {
  SetCaption("VKT2+  demo");
  SetBorderStyle(gui::BorderStyle::Single);
  SetBorderIcons(true, true, false);
  BuildMenu(firmware::ShellMenuBar(displayMode_));
  SetClientSize(kPanelWidth, kPanelHeight);
  CenterOnScreen();
  // Centring a window larger than the screen can give negative coordinates; the clamp keeps its
  // top left corner, and with it the menu, within reach.
  SetBounds(std::max(Left(), 0), std::max(Top(), 0), Width(), Height());
  BuildPanel();

  secondTimer_.OnTimer = [](gui::Component*) { firmware::ShellSecondTimer(); };
  tickTimer_.OnTimer = [](gui::Component*) { firmware::ShellTickTimer(); };
  keyboard_.OnKeyStroke = [this](gui::Component*, const gui::KeyStroke& stroke, bool& handled) {
    KeyStroke(stroke, handled);
  };
  // Closing the window ends the program at the firmware's next pump, from
  // whatever wait it is in.
  OnClose = [](gui::Component*, gui::CloseAction& action) {
    firmware::RequestQuit();
    // None keeps the window alive, since the firmware is still running further up the call stack
    // and goes on using it until it quits.
    action = gui::CloseAction::None;
  };
  Show();
}

// Menu items go from the last to the first. AddMenuItems appends a parent before its children, so
// this order destroys children while their parent still exists.
MainWindow::~MainWindow() {
  magnified_.reset();
  while (!menuItems_.empty()) menuItems_.pop_back();
}

void MainWindow::BuildPanel() {
  background_.SetBounds(0, 0, kPanelWidth, kPanelHeight);
  background_.SetPicture(FrontPanelPicture());
  // In display mode a one-pixel border surrounds the same 320 x 240 picture.
  if (displayMode_)
    display_.SetBounds(kDisplayLeft - 1, kDisplayTop - 1, firmware::kLcdWidth + 2, firmware::kLcdHeight + 2);
  else
    display_.SetBounds(kDisplayLeft, kDisplayTop, firmware::kLcdWidth, firmware::kLcdHeight);

  for (int i = 0; i < firmware::kPanelKeyCount; ++i) {
    const firmware::PanelKey& key = firmware::kPanelKeys[static_cast<std::size_t>(i)];
    // Keys are appended in index order, because the handlers below find their key again as
    // keys_[i].
    auto& k = *keys_.emplace_back(std::make_unique<PanelKeyButton>(this));
    k.button.SetBounds(key.x, key.y, key.width, key.height);
    k.button.SetPictures(KeyPicture(i, false), KeyPicture(i, true));
    k.button.SetAccessibleName(kPanelKeyNames[i]);
    k.button.OnPress = [this, i](gui::Component*) { KeyPressed(i); };
    k.button.OnRelease = [this, i](gui::Component*) { KeyReleased(i); };
    k.repeat.OnTimer = [this, i](gui::Component*) { KeyRepeated(i); };
  }

  for (std::size_t i = 0; i < leds_.size(); ++i) {
    const firmware::LedEntry& entry = firmware::kLedEntries[i];
    leds_[i] = std::make_unique<gui::StaticText>(this);
    leds_[i]->SetAutoSize(false);
    leds_[i]->SetBorderStyle(gui::StaticBorder::Single);
    leds_[i]->SetBounds(entry.x, entry.y, entry.width, entry.height);
    // Takes the state the firmware already holds, as LedChanged reports only later changes.
    ShowLed(static_cast<int>(i), firmware::Lcd.leds[i]);
  }
}

void MainWindow::BuildMenu(const std::vector<firmware::ShellMenuItem>& bar) {
  std::vector<firmware::ShellMenuItem> items = bar;
  // "Con&tinue" keeps its place on the bar and shows only while a
  // key-sequence file is paused.
  const auto at = items.begin() + std::min<std::ptrdiff_t>(firmware::kContinueBarPosition,
                                                           static_cast<std::ptrdiff_t>(items.size()));
  // The position is capped at the size, so a bar shorter than kContinueBarPosition gets the item
  // at its end.
  items.insert(at, firmware::ContinueMenuItem());
  AddMenuItems(menu_.Items(), items);
  // Used without a null check, here and in ShowContinue: the inserted item must carry the command
  // kMenuContinue.
  CommandItem(firmware::kMenuContinue)->SetVisible(false);
  UpdateMovieChecks();
}

// Adds each item and then, recursively, its submenu. Command 0 means the item runs nothing, so it
// gets no handler and CommandItem cannot find it.
void MainWindow::AddMenuItems(gui::MenuItem* parent, const std::vector<firmware::ShellMenuItem>& items) {
  for (const firmware::ShellMenuItem& item : items) {
    gui::MenuItem* added = menuItems_.emplace_back(std::make_unique<gui::MenuItem>(parent, item.caption)).get();
    if (item.command != 0) {
      const int command = item.command;
      added->OnClick = [this, command](gui::Component*) { RunCommand(command); };
      commandItems_.emplace_back(command, added);
    }
    AddMenuItems(added, item.items);
  }
}

gui::MenuItem* MainWindow::CommandItem(int command) const {
  for (const auto& [c, item] : commandItems_)
    if (c == command) return item;
  return nullptr;
}

void MainWindow::UpdateMovieChecks() {
  // The lookup gives null when the bar for the current mode lacks the item, and the mark is then
  // skipped.
  if (gui::MenuItem* play = CommandItem(firmware::kMenuMoviePlay)) play->SetChecked(firmware::MoviePlayChecked());
  if (gui::MenuItem* record = CommandItem(firmware::kMenuMovieRecord))
    record->SetChecked(firmware::MovieRecordChecked());
}

// Three commands concern the window itself and are handled here; the rest go to the firmware. The
// check marks are refreshed after any of them, since a command may start or stop a movie.
void MainWindow::RunCommand(int command) {
  switch (command) {
    case firmware::kMenuCopy: CopyScreenToClipboard(); break;
    case firmware::kMenuDisplay: ToggleMagnifiedDisplay(); break;
    case firmware::kMenuAbout: ShowAbout(); break;
    default: firmware::RunShellCommand(command); break;
  }
  UpdateMovieChecks();
}

void MainWindow::ShowAbout() {
  gui::MessageBox(firmware::kAboutText, firmware::kAboutTitle, gui::MB_OK | gui::MB_ICONINFORMATION);
}

void MainWindow::CopyScreenToClipboard() {
  // The picture the display window paints, border included, rather than a
  // grab of the screen, which would catch whatever covers the window.
  gui::Bitmap image(display_.Width(), display_.Height());
  display_.PaintTo(image.GetCanvas());
  gui::CopyImageToClipboard(image);
}

// A magnified window that exists but is hidden counts as absent: repaints skip it, and the next
// toggle replaces it with a new one instead of removing it.
MagnifiedDisplay* MainWindow::Magnified() const {
  return magnified_ && magnified_->Visible() ? magnified_.get() : nullptr;
}

void MainWindow::ToggleMagnifiedDisplay() {
  if (Magnified()) {
    magnified_.reset();
    return;
  }
  SetBounds(220, 180, Width(), Height());
  magnified_ = std::make_unique<MagnifiedDisplay>();
  magnified_->Show();
  // Placed once shown, so the desktop's first placement does not move it.
  magnified_->SetBounds(0, 0, magnified_->Width(), magnified_->Height());
}

void MainWindow::RepaintDisplay() {
  display_.Invalidate();
  if (MagnifiedDisplay* magnified = Magnified()) magnified->Display.Invalidate();
}

// Numbers outside the panel's LEDs are ignored, which keeps both array accesses below in range.
void MainWindow::ShowLed(int led, bool on) {
  if (led < 0 || led >= static_cast<int>(leds_.size())) return;
  const firmware::LedEntry& entry = firmware::kLedEntries[led];
  leds_[static_cast<std::size_t>(led)]->SetColor(GuiColour(on ? entry.onColour : entry.offColour));
}

void MainWindow::ShowContinue(bool shown) { CommandItem(firmware::kMenuContinue)->SetVisible(shown); }

void MainWindow::KeyPressed(firmware::PanelKeyIndex key) {
  PanelKeyButton& k = *keys_[static_cast<std::size_t>(key)];
  const int count = k.state.Press();
  // The delay is read after Press, which advances the key state. The timer is armed before the key
  // is routed, so the delay runs from the press and not from the end of the firmware's work on it.
  k.repeat.SetInterval(static_cast<unsigned>(k.state.nextDelayMs()));
  k.repeat.SetEnabled(true);
  firmware::RoutePanelButton(key, count);
}

void MainWindow::KeyRepeated(firmware::PanelKeyIndex key) {
  PanelKeyButton& k = *keys_[static_cast<std::size_t>(key)];
  // A timer event that arrives after the release must not count as another press.
  if (!k.state.pressed()) return;
  const int count = k.state.TimerFired();
  // The interval is set anew at each repeat, so the key state can vary the pace while the key is
  // held.
  k.repeat.SetInterval(static_cast<unsigned>(k.state.nextDelayMs()));
  firmware::RoutePanelButton(key, count);
}

void MainWindow::KeyReleased(firmware::PanelKeyIndex key) {
  PanelKeyButton& k = *keys_[static_cast<std::size_t>(key)];
  // A release without a press before it has nothing to stop.
  if (!k.state.pressed()) return;
  k.state.Release();
  k.repeat.SetEnabled(false);
}

void MainWindow::KeyStroke(const gui::KeyStroke& stroke, bool& handled) {
  // As the desktop sends both a key-down and a character message, a key
  // may match by its virtual key, by its character, or neither.
  handled = firmware::RouteVirtualKey(stroke.VirtualKey, stroke.RepeatCount);
  // The character is tried even if the virtual key matched, so one stroke can reach both routes. A
  // failed match here leaves handled as the first route set it.
  if (stroke.Character != 0 && firmware::RouteCharacter(stroke.Character, stroke.RepeatCount)) handled = true;
}

}  // namespace demo
