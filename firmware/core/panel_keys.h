// The instrument's 28 front-panel keys and the queue that carries them to the
// firmware: panel buttons, the PC keyboard, the movie and the key-sequence
// file all queue panel key indexes here.
#pragma once

#include <array>
#include <cstdint>

namespace firmware {

// 0 power, 1-6 soft keys F1-F6, 7 contrast, 8 backlight, 9 help, 10-18 digits
// 1-9, 19 digit 0, 20 up, 21 minus / point, 22 left, 23 Enter, 24 right,
// 25 Esc, 26 down, 27 Start/Stop; 100 + index is the long press of an arrow.
using PanelKeyIndex = std::int32_t;
inline constexpr int kPanelKeyCount = 28;
inline constexpr PanelKeyIndex kPanelPower = 0;
inline constexpr PanelKeyIndex kPanelContrast = 7;
inline constexpr PanelKeyIndex kPanelBacklight = 8;
inline constexpr PanelKeyIndex kPanelUp = 20;
inline constexpr PanelKeyIndex kPanelLeft = 22;
inline constexpr PanelKeyIndex kPanelRight = 24;
inline constexpr PanelKeyIndex kPanelEsc = 25;
inline constexpr PanelKeyIndex kPanelDown = 26;
inline constexpr PanelKeyIndex kLongPressOffset = 100;

enum PanelRepeatMode : std::uint8_t {
  kRepeatNone = 0,        // one key per press
  kRepeatLongPress = 2,   // auto-repeat, long-press code from count 8 on
};

// Virtual-key codes of the PC keyboard as the panel table names them.
enum VirtualKey : std::uint16_t {
  kVkBackspace = 8, kVkReturn = 13, kVkEscape = 27,
  kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40,
  kVkF1 = 112, kVkF12 = 123,
};

struct PanelKey {
  std::int16_t x, y, width, height;   // in the main window's client area
  std::uint16_t upPicture, downPicture;
  std::uint8_t repeatMode;
  std::uint16_t virtualKeys[2];        // 0 = none
  std::uint8_t characters[2];          // 0 = none
};
extern const std::array<PanelKey, kPanelKeyCount> kPanelKeys;

// --- KeyRing ---

inline constexpr int kKeyRingSize = 1024;
struct KeyRingState {
  std::array<PanelKeyIndex, kKeyRingSize> entries{};
  int writeIndex = 0;
  int readIndex = 0;
};
extern KeyRingState KeyRing;
int KeyRingCount();

// First step of PushKey for every key; nothing in the demo.
void InitKeyRecordHook(PanelKeyIndex key);
// Queues one key: records it into a running movie; the contrast key while the
// firmware runs toggles the contrast instead; a full ring drops the key; the
// power key replaces the ring by fifteen Esc and the power key and marks the
// firmware as powering off.
void PushKey(PanelKeyIndex key);
// Blocks, pumping, while the ring is empty; then takes the next key.
PanelKeyIndex WaitKey();
// Pumps once, then tells whether the ring holds a key.
bool KeyAvailable();
void ClearKeyRing();

// --- Routing of the user's key presses ---

// count is the press count of a panel button (1 at the press, then growing
// while held) or the keyboard's repeat count. Each stops a paused key-sequence
// file first; while a movie plays they are ignored.
void RoutePanelButton(PanelKeyIndex key, int count);
// Return false when the code is on no key (the host handles it as usual).
bool RouteVirtualKey(std::uint16_t virtualKey, int count);
bool RouteCharacter(std::uint8_t character, int count);

// Press state of one panel button: 1 at the press, 2 after 500 ms, then one
// more every 100 ms, held at 255 (the count sent sticks at 256).
class PanelButton {
 public:
  // Returns the count to route (1); the timer is to fire after firstDelayMs.
  int Press();
  // The button's timer fired; returns the count to route. nextDelayMs()
  // gives the interval until the next firing.
  int TimerFired();
  void Release();
  bool pressed() const { return state_ != 0; }
  int nextDelayMs() const { return state_ <= 1 ? kFirstDelayMs : kRepeatDelayMs; }

  static constexpr int kFirstDelayMs = 500;
  static constexpr int kRepeatDelayMs = 100;

 private:
  int state_ = 0;
};

}  // namespace firmware
