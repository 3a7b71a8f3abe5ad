// Writes the seeds of the user-systems fuzz target: whole parameter
// memories of stored sets of the four list types, with the system
// parameters a user set of that type carries. Each memory, filled as the
// target fills it, must show a set in every list. One holds more ADSL sets
// than a page shows, its first bytes steering the lists through their
// pages.
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/xdsl/tests/user_systems_fuzz_input.h"
#include "firmware/xdsl/user_systems.h"
#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/instrument_peer/instrument_peer.h"

namespace {

// ADSL (the instrument's type 10, not the editor's 1), one pair, two pairs, voice.
constexpr std::uint8_t kTypes[] = {10, 2, 3, 6};

// A stored set of type: the instrument's pattern, with the system
// parameters of its form and the sum made right again.
std::vector<std::uint8_t> UserSet(std::uint8_t type, int number) {
  auto set = vkt_testing::InstrumentPeer::MakeParamSet(type, "USER " + std::to_string(number),
                                                       static_cast<std::uint8_t>(number));
  std::uint8_t* params = set.data() + firmware::param_set::kSystemParams;
  const auto word = [&](std::size_t at, int value) {
    common::WriteU16LE(params + at, static_cast<std::uint16_t>(value));
  };
  word(0, type);
  if (type == 10) {
    const int fields[][2] = {{8, 33},  {10, 6},   {12, 256}, {14, 32},  {16, -365}, {18, -165}, {20, 8000},
                             {22, 800}, {24, 600}, {26, 600}, {28, 15}, {30, 15},  {32, 300},  {34, 300}};
    for (const auto& f : fields) word(static_cast<std::size_t>(f[0]), f[1]);
  } else {
    const int voice = type == 6;
    const int fields[][2] = {{8, voice ? 2880 : 1024}, {10, voice ? 300 : 10}, {12, voice ? 3400 : 400},
                             {14, -1400},              {16, 300},              {18, 600}, {20, 2}};
    for (const auto& f : fields) word(static_cast<std::size_t>(f[0]), f[1]);
  }
  set[firmware::param_set::kChecksum] = 0;
  set[firmware::param_set::kChecksum] = firmware::ChecksumOf(set.data(), set.size());
  return set;
}

bool EveryListHasASet(const std::vector<std::uint8_t>& input) {
  firmware::InitFirmware();
  user_systems_fuzz::FillSlots(input.data(), input.size());
  for (const std::uint8_t type : kTypes)
    if (firmware::FindParamSetSlot(type, 0) < 0) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  // Every slot used, the types in turn; and one set of each, then free slots.
  std::vector<std::uint8_t> full, few;
  for (int slot = 0; slot < firmware::kParamSetSlotCount; ++slot) {
    const auto set = UserSet(kTypes[slot % 4], slot);
    full.insert(full.end(), set.begin(), set.end());
    if (slot < 4) few.insert(few.end(), set.begin(), set.end());
  }
  few.resize(user_systems_fuzz::kInputSize, 0);
  corpus.Add("full_memory.bin", full, full.size() == user_systems_fuzz::kInputSize && EveryListHasASet(full));
  corpus.Add("one_of_each.bin", few, EveryListHasASet(few));
  // 30 ADSL sets behind one of each other type; the first set's first
  // bytes (its command and slot words, which the lists do not read) steer
  // the ADSL list two pages on with F6 and one back with F5, the others
  // down a row.
  std::vector<std::uint8_t> paged;
  for (int slot = 0; slot < firmware::kParamSetSlotCount; ++slot) {
    auto set = UserSet(slot < 30 ? kTypes[0] : kTypes[1 + (slot - 30) % 3], slot);
    if (slot == 0) {
      set[0] = 0x60 | 3;
      set[1] = 1;
      set[2] = 0x41;
      // Bytes 0-35 also name the slots whose type the target overrides (bit
      // 7): the sum byte, one of them, must stay below 0x80, and so must
      // the byte that brings it there.
      for (set[3] = 0; set[3] < 0x80; ++set[3]) {
        set[firmware::param_set::kChecksum] = 0;
        set[firmware::param_set::kChecksum] = firmware::ChecksumOf(set.data(), set.size());
        if (set[firmware::param_set::kChecksum] < 0x80) break;
      }
    }
    paged.insert(paged.end(), set.begin(), set.end());
  }
  corpus.Add("paged_adsl.bin", paged, EveryListHasASet(paged) && [&] {
    int sets = 0;
    while (firmware::FindParamSetSlot(kTypes[0], static_cast<std::int8_t>(sets)) >= 0) ++sets;
    return sets == 30;
  }());
  return corpus.Finish();
}
