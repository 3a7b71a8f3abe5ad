// Fixture of the bridge screen tests: the whole firmware reset as at
// program start, the bridge side started as a power-on starts it, and the
// texts drawn logged.
#pragma once

#include <string>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"

namespace firmware::testing {

class BridgeTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    InitBridgeBoard();
    SelectDefaultXdslCable();
  }
  // Whether a text with exactly these bytes was drawn at (x, y).
  bool Drew(const std::string& bytes, int x, int y) const {
    for (const auto& e : log.Find(bytes))
      if (e.x == x && e.y == y) return true;
    return false;
  }
  bool Drew(const std::string& bytes) const { return !log.Find(bytes).empty(); }

  headless::TextLog log;
};

inline constexpr const char* kOhm = "\x82";

}  // namespace firmware::testing
