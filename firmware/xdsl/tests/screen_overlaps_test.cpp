// Every screen the unit shows, reached from the main menu as a technician
// reaches it, in English and German: no text is drawn over another text that
// was not cleared first.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/core/shell_state.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_overlaps.h"

namespace firmware::testing {
namespace {

// A key of a walk, or a pause of the walk in virtual milliseconds.
struct Step {
  std::uint8_t key;
  std::uint32_t waitMs = 0;
};
constexpr std::uint8_t kWait = 0;
constexpr Step Wait(std::uint32_t ms) { return {kWait, ms}; }

constexpr std::uint8_t kEnter = kKeyEnter, kEsc = kKeyEsc, kStart = kKeyStartStop, kUp = kKeyUp, kDown = kKeyDown,
                       kRight = kKeyRight, kLeft = kKeyLeft;

std::vector<Step> Repeat(std::uint8_t key, int n) { return std::vector<Step>(static_cast<std::size_t>(n), Step{key}); }
std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// From the main menu: SINGLE TESTS, then the test on row `row`.
std::vector<Step> SingleTest(int row) { return Join({{{kEnter}}, Repeat(kDown, row), {{kEnter}, Wait(500)}}); }
// From a test's screen with a result: F1 saves it into the first free slot,
// back to the main menu, STORED RESULTS - SINGLE TESTS, and the first result.
const std::vector<Step> kSaveAndShowStored = {
    {kKeyF1}, Wait(500), {kEnter}, Wait(1500), {kEsc}, {kEsc}, {kUp}, {kUp}, {kUp}, {kUp},
    {kEnter}, {kDown}, {kEnter}, Wait(1000), {kEnter}, Wait(1500), {kRight}, {kKeyF2}, Wait(500), {kEsc}, Wait(500)};
// From the main menu: MASTER.
const std::vector<Step> kMasterMode = {{kDown}, {kDown}, {kDown}, {kEnter}, Wait(500)};
// From the main menu with the cursor on MASTER: STORED RESULTS, the
// automatic results and the first of them.
const std::vector<Step> kShowStoredAuto = {{kDown}, {kDown}, {kDown}, {kDown}, {kDown}, {kEnter}, Wait(500),
                                           {kEnter}, Wait(1000), {kEnter}, Wait(2000), {kEsc}, Wait(500), {kEsc}};
// From the main menu with the cursor on BRIDGE TESTS: STORED RESULTS, the
// bridge results and the first of them.
const std::vector<Step> kShowStoredBridge = {{kDown}, {kDown}, {kDown}, {kDown}, {kDown}, {kDown}, {kEnter},
                                             Wait(500), {kDown}, {kDown}, {kDown}, {kEnter}, Wait(1000), {kEnter},
                                             Wait(2000),
                                             {kEsc}, Wait(500), {kEsc}};
// A sweep: run over the whole range once, the cursor, the list.
const std::vector<Step> kSweep = {{kStart}, Wait(6000), {kStart}, {kRight}, {kRight}, {kLeft},
                                  {kKeyF2}, Wait(500), {kEsc}, Wait(500)};

struct Walk {
  const char* name;
  std::vector<Step> steps;
  std::int32_t configuration = 2;  // the unit's card: 2 bridge, 1 DMM
};

std::vector<Walk> Walks() {
  std::vector<Walk> walks = {
      {"the menus",
       Join({{{kEnter}}, Repeat(kDown, 13), {{kEsc}, {kDown}, {kEnter}}, Repeat(kDown, 8),
             {{kEsc}, {kDown}, {kEnter}}, Repeat(kDown, 10), {{kEsc}, {kDown}, {kEnter}}, Repeat(kDown, 16),
             {{kEsc}}})},
      {"transmitting and ten frequencies", Join({SingleTest(0), {{kStart}, Wait(1000), {kKeyF6}, Wait(1000), {kEsc}}})},
      {"load coil detection", Join({SingleTest(10), kSweep, kSaveAndShowStored})},
      {"spectrum analyser",
       Join({SingleTest(9), {{kStart}, Wait(3000), {kStart}, {kRight}, {kKeyF2}, Wait(500), {kEsc}}, kSaveAndShowStored})},
      {"micro interruptions", Join({SingleTest(11), {Wait(1000), {kKeyF6}, {kUp}, {kEnter}, {kEsc}}})},
      {"group delay receiver",
       Join({SingleTest(12), {{kKeyF5}, Wait(500), {kStart}, Wait(1500), {kStart}, {kRight}, {kKeyF2}, Wait(500),
                              {kEsc}, {kKeyF3}, Wait(500), {kEsc}, Wait(500)},
             kSaveAndShowStored})},
      {"group delay transmitter", Join({SingleTest(12), {{kKeyF2}, Wait(1500), {kEsc}}})},
      {"reflectometer", {{kDown}, {kEnter}, {kEnter}, Wait(3000), {kEsc}, {kDown}, {kEnter}, Wait(3000), {kEsc}}},
      {"help", {{kDown}, {kDown}, {kDown}, {kDown}, {kDown}, {kEnter}, Wait(500), {kDown}, {kEnter}, Wait(500),
                {kDown}, {kEsc}, {kEsc}}},
      {"battery manager", {{kUp}, {kUp}, {kUp}, {kEnter}, Wait(500), {kDown}, {kEnter}, Wait(2000), {kEsc}, {kEsc}}},
      {"settings", {{kUp}, {kUp}, {kEnter}, Wait(500), {kDown}, {kDown}, {kEnter}, Wait(500), {kEsc}, {kEsc}}},
      {"status and options", {{kUp}, {kEnter}, Wait(1000), {kEsc}}},
      {"TOVA", Join({kMasterMode, Repeat(kDown, 10),
                     {{kEnter}, Wait(500), {kStart}, Wait(3000), {kKeyF1}, Wait(500), {kEnter}, Wait(1500), {kEsc},
                      Wait(500), {kEsc}, {kEsc}},
                     kShowStoredAuto})},
      {"quick crosstalk", Join({kMasterMode, Repeat(kDown, 11),
                                {{kEnter}, Wait(500), {kKeyF2}, {kStart}, Wait(2500), {kKeyF1}, Wait(500), {kEnter},
                                 Wait(1500), {kEsc}, Wait(500), {kEsc}},
                                kShowStoredAuto})},
  };
  // The DMM tests on a unit with the DMM card, each measured, the result
  // saved and shown again.
  for (int row = 0; row <= 4; ++row)
    walks.push_back({"DMM test",
                     Join({{{kDown}, {kDown}, {kEnter}}, Repeat(kDown, row),
                           {{kEnter}, Wait(500), {kStart}, Wait(4000), {kEnter}, Wait(2000), {kKeyF1}, Wait(500),
                            {kEnter}, Wait(1500), {kEsc}, Wait(500), {kEsc}, Wait(500), {kEsc}, Wait(500)},
                           {{kDown}, {kDown}, {kDown}, {kDown}, {kDown}, {kEnter}, Wait(500), {kDown}, {kDown},
                            {kDown}, {kEnter}, Wait(1000), {kEnter}, Wait(2000), {kEsc}, Wait(500), {kEsc}}}),
                     1});
  // The bridge tests, each started, and the result saved and shown again.
  for (int row = 0; row <= 9; ++row)
    walks.push_back({"bridge test", Join({{{kDown}, {kDown}, {kEnter}}, Repeat(kDown, row),
                                          {{kEnter}, Wait(500), {kStart}, Wait(4000), {kEnter}, Wait(2000), {kKeyF1},
                                           Wait(500), {kEnter}, Wait(1500), {kEsc}, Wait(500), {kEsc}, Wait(500),
                                           {kEsc}, Wait(500)},
                                          kShowStoredBridge})});
  // The one-frequency tests, each measured, stored and shown again.
  for (int row = 1; row <= 8; ++row)
    walks.push_back({"one-frequency test", Join({SingleTest(row), {{kStart}, Wait(2500), {kStart}, {kRight}},
                                                 kSaveAndShowStored})});
  // Their swept twins (receiving: ten frequencies).
  for (int row = 1; row <= 6; ++row)
    walks.push_back({"swept test", Join({SingleTest(row), {{kKeyF6}, Wait(500)}, kSweep, kSaveAndShowStored})});
  // The wide range of swept loss and crosstalk, zoomed.
  for (int row = 2; row <= 3; ++row)
    walks.push_back({"wide-range sweep", Join({SingleTest(row), {{kKeyF6}, Wait(500), {kKeyF5}, {kDown}, {kDown}, {kEnter}},
                                               kSweep, {{kKeyF3}, {kRight}, {kKeyF3}}, kSaveAndShowStored})});
  return walks;
}

class ScreenOverlapsTest : public FirmwareScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenOverlapsTest, NoTextIsDrawnOverAnother) {
  host.SetTimeLimitMs(24ull * 3600 * 1000);
  for (const Walk& walk : Walks()) {
    InitFirmware();
    LanguageSetting = static_cast<std::uint8_t>(GetParam());
    ShellConfigIndex = walk.configuration;
    headless::TextOverlaps overlaps;
    std::uint64_t at = host.NowMs() + 6000;  // the main menu stands
    for (const Step& step : walk.steps) {
      if (step.key == kWait) {
        at += step.waitMs;
      } else {
        host.ClickKey(at, PanelKeyOf(step.key));
        at += 300;
      }
    }
    PowerOnUntil(at + 1000);
    for (const std::string& found : overlaps.found()) ADD_FAILURE() << walk.name << ": " << found;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenOverlapsTest, ::testing::Values(0, 2),
                         [](const auto& info) { return info.param == 0 ? "English" : "German"; });

}  // namespace
}  // namespace firmware::testing
