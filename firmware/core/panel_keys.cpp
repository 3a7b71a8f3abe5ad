/*
 * Turns presses of drawn panel buttons and of PC keys into panel key indexes and queues them in a
 * ring for the firmware. The Route functions look the key up or check its range, then hand it to
 * RouteKey, which applies the key's repeat rule and calls PushKey; WaitKey and KeyAvailable work
 * at the reading end. Both ends share KeyRing, and the power key also changes FirmwareState.
 * PanelButton supplies the growing count for a button that is held.
 */
#include "firmware/core/panel_keys.h"

#include "firmware/core/host.h"
#include "firmware/core/init_keys.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/movie.h"
#include "firmware/core/shell_state.h"

namespace firmware {

namespace {

constexpr PanelKey Key(int x, int y, int picture, std::uint8_t repeat, std::uint16_t vk1 = 0,
                       std::uint16_t vk2 = 0, std::uint8_t ch1 = 0, std::uint8_t ch2 = 0) {
  return PanelKey{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 36, 36,
                  static_cast<std::uint16_t>(picture), static_cast<std::uint16_t>(picture + 100),
                  repeat, {vk1, vk2}, {ch1, ch2}};
}

// Digit 5 gives i = 4, which is column 1 and row 1: position (475, 110), picture 114 and character
// '5'.
constexpr PanelKey Digit(int digit) {
  const int i = digit - 1;  // digits 1-9 in three rows of three
  return Key(430 + 45 * (i % 3), 65 + 45 * (i / 3), 110 + i, kRepeatNone, 0, 0,
             static_cast<std::uint8_t>('0' + digit));
}

}  // namespace

// The position in this table is the PanelKeyIndex, so the order must stay as it is. Contrast (7)
// and backlight (8) have no keyboard code, so the two keyboard routes never find them.
const std::array<PanelKey, kPanelKeyCount> kPanelKeys = {
    Key(20, 290, 100, kRepeatNone, kVkF12),
    Key(90, 290, 101, kRepeatNone, kVkF1),
    Key(143, 290, 102, kRepeatNone, kVkF1 + 1),
    Key(196, 290, 103, kRepeatNone, kVkF1 + 2),
    Key(250, 290, 104, kRepeatNone, kVkF1 + 3),
    Key(303, 290, 105, kRepeatNone, kVkF1 + 4),
    Key(355, 290, 106, kRepeatNone, kVkF1 + 5),
    Key(430, 20, 107, kRepeatNone),
    Key(475, 20, 108, kRepeatNone),
    Key(520, 20, 109, kRepeatNone, 0, 0, '?'),
    Digit(1), Digit(2), Digit(3), Digit(4), Digit(5), Digit(6), Digit(7), Digit(8), Digit(9),
    Key(430, 200, 119, kRepeatNone, 0, 0, '0'),
    Key(475, 200, 120, kRepeatLongPress, kVkUp),
    Key(520, 200, 121, kRepeatNone, 0, 0, '-', '.'),
    Key(430, 245, 122, kRepeatLongPress, kVkLeft, kVkBackspace),
    Key(475, 245, 123, kRepeatNone, kVkReturn),
    Key(520, 245, 124, kRepeatLongPress, kVkRight),
    Key(430, 290, 125, kRepeatNone, kVkEscape),
    Key(475, 290, 126, kRepeatLongPress, kVkDown),
    Key(520, 290, 127, kRepeatNone, 0, 0, 'S', 's'),
};

KeyRingState KeyRing;

// Adding the ring size keeps the difference from going negative after a wrap: write 2 and read
// 1020 give 6.
int KeyRingCount() { return (KeyRing.writeIndex - KeyRing.readIndex + kKeyRingSize) % kKeyRingSize; }

void ClearKeyRing() { KeyRing = KeyRingState{}; }

void InitKeyRecordHook(PanelKeyIndex) {}

void PushKey(PanelKeyIndex key) {
  InitKeyRecordHook(key);
  MovieRecordKey(key);
  if (FirmwareState == kFirmwareRunning && key == kPanelContrast) {
    LcdContrast(2);
    return;
  }
  // Both indexes name the slot last used and advance before the access. Equal indexes mean empty,
  // so one slot stays free and the ring holds at most 1023 keys.
  const int next = (KeyRing.writeIndex + 1) % kKeyRingSize;
  if (next == KeyRing.readIndex) return;
  KeyRing.writeIndex = next;
  KeyRing.entries[static_cast<std::size_t>(next)] = key;
  if (key == kPanelPower) {
    // Fifteen Esc keys unwind whatever screen is open before the firmware
    // reads the power key; keys queued before are dropped.
    KeyRing.readIndex = 0;
    // Filling starts at slot 1 because WaitKey advances readIndex from 0 before it reads.
    for (std::size_t i = 1; i <= 15; ++i) KeyRing.entries[i] = kPanelEsc;
    KeyRing.entries[16] = kPanelPower;
    KeyRing.writeIndex = 16;
    FirmwareState = kFirmwarePoweringOff;
  }
}

PanelKeyIndex WaitKey() {
  WaitUntil([] {
    if (KeyRing.readIndex != KeyRing.writeIndex) return true;
    PumpMessages();
    return KeyRing.readIndex != KeyRing.writeIndex;
  });
  KeyRing.readIndex = (KeyRing.readIndex + 1) % kKeyRingSize;
  return KeyRing.entries[static_cast<std::size_t>(KeyRing.readIndex)];
}

bool KeyAvailable() {
  PumpMessages();
  return KeyRing.readIndex != KeyRing.writeIndex;
}

namespace {

void RouteKey(PanelKeyIndex key, int count) {
  if (MovieMode == kMoviePlaying) return;
  // A held Up key queues 20 for counts up to 7 and 120 from count 8 on; a key without repeat
  // reacts to count 1 alone.
  if (kPanelKeys[static_cast<std::size_t>(key)].repeatMode == kRepeatLongPress)
    PushKey(count < 8 ? key : key + kLongPressOffset);
  else if (count == 1)
    PushKey(key);
}

}  // namespace

void RoutePanelButton(PanelKeyIndex key, int count) {
  StopInitKeys();
  if (key < 0 || key >= kPanelKeyCount) return;
  RouteKey(key, count);
}

bool RouteVirtualKey(std::uint16_t virtualKey, int count) {
  StopInitKeys();
  for (int i = 0; i < kPanelKeyCount; ++i) {
    const PanelKey& k = kPanelKeys[static_cast<std::size_t>(i)];
    // Unused table slots hold 0, so a code of 0 must not match. A match returns true even when
    // RouteKey queues nothing.
    if (virtualKey != 0 && (k.virtualKeys[0] == virtualKey || k.virtualKeys[1] == virtualKey)) {
      RouteKey(i, count);
      return true;
    }
  }
  return false;
}

bool RouteCharacter(std::uint8_t character, int count) {
  StopInitKeys();
  for (int i = 0; i < kPanelKeyCount; ++i) {
    const PanelKey& k = kPanelKeys[static_cast<std::size_t>(i)];
    if (character != 0 && (k.characters[0] == character || k.characters[1] == character)) {
      RouteKey(i, count);
      return true;
    }
  }
  return false;
}

int PanelButton::Press() {
  state_ = 1;
  return 1;
}

int PanelButton::TimerFired() {
  const int n = state_;
  // At 255 the state stays put while the result is 256. Count 8, the first long press, comes 500 +
  // 6 * 100 = 1100 ms after the press.
  if (n < 255) state_ = n + 1;
  return n + 1;
}

void PanelButton::Release() { state_ = 0; }

}  // namespace firmware
