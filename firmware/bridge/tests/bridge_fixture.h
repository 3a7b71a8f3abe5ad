// Fixture of the bridge screen tests: the whole firmware reset as at
// program start, the bridge side started as a power-on starts it, and the
// texts drawn logged.
#pragma once

#include <string>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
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
  // Everything reset again for the next case of a table.
  void Restart() {
    InitFirmware();
    InitBridgeBoard();
    SelectDefaultXdslCable();
    log.clear();
  }
  // Whether a text with exactly these bytes was drawn at (x, y).
  bool Drew(const std::string& bytes, int x, int y) const {
    for (const auto& e : log.Find(bytes))
      if (e.x == x && e.y == y) return true;
    return false;
  }
  bool Drew(const std::string& bytes) const { return !log.Find(bytes).empty(); }

  // STORED RESULTS -> BRIDGE RESULTS: the first entry shown until Esc, with
  // the log holding only what the stored view drew.
  void ShowFirstStoredBridgeResult() {
    log.clear();
    Keys(host.NowMs() + 300, {kKeyEnter});
    Keys(host.NowMs() + 4000, {kKeyEsc, kKeyEsc});
    StoredBridgeResults();
  }
  static const std::uint8_t* StoredBody(int slot) {
    const FlashPlace place = BridgeBodyPlace(static_cast<std::uint8_t>(slot));
    return FlashMemory + place.bank * kFlashBankSize + place.offset;
  }

  headless::TextLog log;
};

inline constexpr const char* kOhm = "\x82";

}  // namespace firmware::testing
