// Fixture of the screen tests: the layer, the text engine, the widgets and
// the menus reset on a fresh headless host, keys scripted by the codes the
// firmware reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "firmware/core/draw_helpers.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/text_engine.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware::testing {

// The panel key that gives a FirmwareKeyCode.
inline PanelKeyIndex PanelKeyOf(std::uint8_t code) {
  if (code >= '1' && code <= '9') return code - '1' + 10;
  if (code >= 'A' && code <= 'F') return code - 'A' + 1;
  switch (code) {
    case '0': return 19;
    case kKeyPower: return 0;
    case kKeyHelp: return 9;
    case kKeyUp: return 20;
    case kKeyMinus: return 21;
    case kKeyLeft: return 22;
    case kKeyEnter: return 23;
    case kKeyRight: return 24;
    case kKeyEsc: return 25;
    case kKeyDown: return 26;
    case kKeyStartStop: return 27;
    default: ADD_FAILURE() << "no panel key gives " << int(code); return 7;
  }
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitHardwareLayer();
    InitTextEngine();
    InitDrawHelpers();
    InitEntryWidgets();
    InitSingleTestRunner();
  }
  // Clicks each key at its time in virtual milliseconds.
  void Keys(std::initializer_list<std::pair<std::uint64_t, std::uint8_t>> script) {
    for (const auto& [at, code] : script) host.ClickKey(at, PanelKeyOf(code));
  }
  // Clicks the keys one after the other, every `gapMs` from `startMs`.
  void KeySequence(std::uint64_t startMs, std::uint64_t gapMs, std::initializer_list<std::uint8_t> codes) {
    std::uint64_t at = startMs;
    for (const std::uint8_t code : codes) {
      host.ClickKey(at, PanelKeyOf(code));
      at += gapMs;
    }
  }
  static int LitPixels(int bitmap, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += LcdPixel(bitmap, x, y);
    return n;
  }
  headless::HeadlessHost host;
};

}  // namespace firmware::testing
