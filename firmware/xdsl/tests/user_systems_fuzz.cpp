// Arbitrary parameter memories, filled into the 36 slots; then each of the four
// user-system lists is opened, a set chosen and its test started and left.
// Byte g steers list g: bits 0-3 the Down presses, bits 4-5 the pages
// turned on with F6, bit 6 one turned back with F5.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/user_systems.h"
#include "firmware/xdsl/tests/user_systems_fuzz_input.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace {

constexpr firmware::PanelKeyIndex kPanelDown = 26, kPanelEnter = 23, kPanelEsc = 25, kPanelF5 = 5, kPanelF6 = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  void (*const runners[4])() = {firmware::RunUserSystemAdsl, firmware::RunUserSystemOnePair,
                                firmware::RunUserSystemTwoPair, firmware::RunUserSystemVoice};
  // Each list on a fresh instrument, so that keys one list left unread never
  // reach the next.
  for (int g = 0; g < 4; ++g) {
    firmware::headless::HeadlessHost host;
    firmware::InitFirmware();
    host.SetTimeLimitMs(600000);
    user_systems_fuzz::FillSlots(data, size);
    const std::uint8_t steer = size > 0 ? data[static_cast<std::size_t>(g) % size] : 0;
    std::uint64_t at = 100;
    for (int i = 0; i < steer % 16; ++i) host.ClickKey(at += 150, kPanelDown);
    for (int i = 0; i < (steer >> 4 & 3); ++i) host.ClickKey(at += 150, kPanelF6);
    if (steer & 0x40) host.ClickKey(at += 150, kPanelF5);
    host.ClickKey(at += 100, kPanelEnter);
    // Leaves the test's screen (or, with an empty list, the list), then the
    // list; the last Esc is for the list opened below.
    for (int i = 0; i < 3; ++i) host.ClickKey(at += 1500, kPanelEsc);
    runners[g]();
    host.ClickKey(at + 100, kPanelEsc);
    const std::uint8_t start = size > 4 ? data[4] : 0;
    if (firmware::ChooseUserSystem(g + 1, start) != firmware::kNoUserSystem) __builtin_trap();
  }
  return 0;
}
