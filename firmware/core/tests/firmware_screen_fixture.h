// Fixture of the tests that drive whole firmware screens: every module reset
// as at program start on a fresh headless host, the charger readings under
// the test's control, keys scripted by the codes the firmware reads, and
// checks of what the display shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_loop.h"
#include "firmware/core/power_on.h"
#include "firmware/core/tests/screen_test_fixture.h"
#include "firmware/core/text_engine.h"
#include "firmware/headless/charger_control.h"
#include "firmware/headless/headless_host.h"

namespace firmware::testing {

class FirmwareScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFirmware();
    host.SetTimeLimitMs(600000);
  }

  // Clicks the keys one after the other, every gapMs from atMs (virtual ms).
  void Keys(std::uint64_t atMs, std::initializer_list<std::uint8_t> codes, std::uint64_t gapMs = 150) {
    for (const std::uint8_t code : codes) {
      host.ClickKey(atMs, PanelKeyOf(code));
      atMs += gapMs;
    }
  }

  // Powers on 100 ms from now and off at offAtMs; returns when FirmwareMain
  // has returned. The MAIN MENU stands from about 4.5 s after power-on.
  void PowerOnUntil(std::uint64_t offAtMs) {
    host.ClickKey(host.NowMs() + 100, kPanelPower);
    host.ClickKey(offAtMs, kPanelPower);
    ShellPowerCycle(FirmwareMain, false);
  }

  // True when `draw` on plane 0 of the normal screen, in font 1, changes no
  // pixel: what it draws stands there already. The display is left as it was.
  static bool Shows(const std::function<void()>& draw, int bitmap = 0) {
    const LcdBitmap before = Lcd.bitmaps[bitmap];
    const std::int32_t plane = DrawPlane, x = TextX;
    const std::uint8_t base = LayerSetBase, y = TextY, font = CurrentFontNumber;
    LayerSetBase = 0;
    DrawPlane = bitmap == 1 ? kPlane1 : bitmap == 2 ? kPlane2 : kPlane0;
    SelectLcdFont(kFontNormal);
    draw();
    const bool same = Lcd.bitmaps[bitmap] == before;
    Lcd.bitmaps[bitmap] = before;
    LayerSetBase = base;
    DrawPlane = plane;
    TextX = x;
    TextY = y;
    SelectLcdFont(font);
    return same;
  }
  enum class Align { kLeft, kCentred, kRight };
  static bool ShowsText(TextId id, std::int32_t x, std::int32_t y, Align align = Align::kLeft) {
    return Shows([=] {
      TextX = x;
      TextY = static_cast<std::uint8_t>(y);
      if (align == Align::kCentred)
        DrawTextIdCentered(id);
      else if (align == Align::kRight)
        DrawTextIdRight(id);
      else
        DrawTextId(id);
    });
  }
  static bool ShowsString(const char* text, std::int32_t x, std::int32_t y, Align align = Align::kLeft) {
    return Shows([=] {
      TextX = x;
      TextY = static_cast<std::uint8_t>(y);
      if (align == Align::kCentred)
        DrawStringCentered(text);
      else if (align == Align::kRight)
        DrawStringRight(text);
      else
        LcdPrintf("%s", text);
    });
  }
  // FNV-1a over the bytes, from hash: pins a picture or a table in one number.
  static std::uint32_t Hash(const void* data, std::size_t size, std::uint32_t hash = 2166136261u) {
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const std::uint8_t*>(data)[i]) * 16777619u;
    return hash;
  }

  static int Lit(int bitmap, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += LcdPixel(bitmap, x, y);
    return n;
  }

  headless::HeadlessHost host;
  headless::ChargerControl charger;
};

}  // namespace firmware::testing
