// Arbitrary parameter memories: the input fills the 36 slots (each stored
// with a good sum, so every byte reaches the lists), then each of the four
// user-system lists is opened, a set chosen and its test started and left.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/user_systems.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace {

constexpr firmware::PanelKeyIndex kPanelDown = 26, kPanelEnter = 23, kPanelEsc = 25;

void FillSlots(const std::uint8_t* data, std::size_t size) {
  for (std::uint8_t slot = 0; slot < firmware::kParamSetSlotCount; ++slot) {
    for (std::size_t i = 0; i < firmware::param_set::kSize; ++i) {
      const std::size_t at = slot * firmware::param_set::kSize + i;
      firmware::ParamSetImage[i] = at < size ? data[at] : 0;
    }
    // The set types the lists look for, now and then in slots the bytes left empty.
    if (size > slot && (data[slot] & 0x80) != 0)
      firmware::ParamSetImage[firmware::param_set::kSetType] = static_cast<std::uint8_t>(data[slot] & 0x0F);
    firmware::StoreParamSet(slot);
  }
}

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
    FillSlots(data, size);
    const int downs = size > 0 ? data[static_cast<std::size_t>(g) % size] % 16 : 0;
    std::uint64_t at = 100;
    for (int i = 0; i < downs; ++i) host.ClickKey(at += 20, kPanelDown);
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
