/*
 * Turns panel key presses into firmware key codes and keeps the tick counter, delays and backlight
 * state. GetKey blocks until a key with a code arrives, waiting on KeyPending, which asks an
 * installed callback or else KeyAvailable. DelayMs uses the same test, so a pending key ends a
 * delay early.
 */
#include <algorithm>

#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/panel_keys.h"

namespace firmware {

std::uint32_t TickCounter = 0;
std::uint8_t CurrentKey = 0;
std::uint8_t BacklightState = 0;

namespace {

KeyPendingFunction keyPending = nullptr;

// Codes of panel keys 0-27; 0 for the contrast and backlight keys.
constexpr std::uint8_t kKeyCodes[kPanelKeyCount] = {
    kKeyPower, kKeyF1, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF6, kKeyNone, kKeyNone, kKeyHelp,
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
    kKeyUp, kKeyMinus, kKeyLeft, kKeyEnter, kKeyRight, kKeyEsc, kKeyDown, kKeyStartStop};

}  // namespace

void TimerTick() { ++TickCounter; }

std::uint32_t GetTicks() {
  KeyAvailable();
  return TickCounter;
}

void ResetKeyState() {
  TickCounter = 0;
  CurrentKey = 0;
}

// Long presses arrive as the panel index plus kLongPressOffset; the four cursor keys have long
// codes, and other indexes outside the table give kKeyNone.
std::uint8_t FirmwareKeyOf(std::int32_t panelKeyIndex) {
  if (panelKeyIndex >= 0 && panelKeyIndex < kPanelKeyCount) return kKeyCodes[panelKeyIndex];
  switch (panelKeyIndex) {
    case kLongPressOffset + kPanelUp: return kKeyUpLong;
    case kLongPressOffset + kPanelDown: return kKeyDownLong;
    case kLongPressOffset + kPanelLeft: return kKeyLeftLong;
    case kLongPressOffset + kPanelRight: return kKeyRightLong;
    default: return kKeyNone;
  }
}

void SetKeyPendingFunction(KeyPendingFunction function) { keyPending = function; }

bool KeyPending() { return keyPending ? keyPending() : KeyAvailable(); }

// The backlight key is handled here and not returned, and keys without a code are dropped, so
// callers get a non-zero code.
std::uint8_t GetKey() {
  for (;;) {
    WaitUntil(KeyPending);
    const PanelKeyIndex key = WaitKey();
    if (key == kPanelBacklight) {
      ToggleBacklight();
      continue;
    }
    if (const std::uint8_t code = FirmwareKeyOf(key)) return code;
  }
}

void DelayMs(std::uint32_t ms) {
  if (ms == 0) return;
  // A slice of at least 1 ms, so a delay under 10 ms still ends.
  const std::uint32_t slice = std::max<std::uint32_t>(ms / 10, 1);
  // For 25 ms the slice is 2: twelve sleeps of 2 ms, then one of 1 ms.
  for (std::uint32_t slept = 0; slept < ms; slept += slice) {
    if (KeyPending()) return;
    // The last slice is cut, so the whole wait lasts ms and not a slice more.
    SleepMs(std::min(slice, ms - slept));
  }
}

std::uint8_t PollExternalKey() { return 0; }

void ToggleBacklight() {
  if (BacklightState) {
    LcdBacklight(0);
    BacklightState = 0;
  } else {
    LcdBacklight(1);
    BacklightState = 2;
  }
}

// Drives the light from the stored state without toggling it; a non-zero state becomes 2.
void ApplyBacklight() {
  if (BacklightState) {
    LcdBacklight(1);
    BacklightState = 2;
  } else {
    LcdBacklight(0);
  }
}

}  // namespace firmware
