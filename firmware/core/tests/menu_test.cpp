#include "firmware/core/menu_interpreter.h"

#include <cstring>
#include <string>
#include <vector>

#include "firmware/bridge/bridge_entries.h"
#include "firmware/core/card_config.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/menu_tables.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/shell_state.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/tests/screen_test_fixture.h"

// gcc 12 at -O3 warns falsely of reads out of bounds inside the standard
// library's vector code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif

namespace firmware::testing {
namespace {

std::vector<char> Entered;
template <char Name>
std::uint8_t Record() {
  Entered.push_back(Name);
  return 0;
}

// The codes the tests accept: name and digits.
std::vector<std::pair<std::string, std::string>> AcceptedCodes;
bool AcceptListed(const char* name, const char* digits) {
  for (const auto& [n, d] : AcceptedCodes)
    if (n == name && d == digits) return true;
  return false;
}

class MenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    InitMenuInterpreter();
    InitCardConfig();
    InitBridgeEntries();
    InitTestMode();
    InitDeviceIdentity();
    InitResultStorage();
    BatteryStatus = 0x06;
    BatteryLevel = 96;
    BatteryFull = 100;
    Entered.clear();
    AcceptedCodes.clear();
    SetServiceCodeChecker(AcceptListed);
  }
  void TearDown() override { SetServiceCodeChecker(nullptr); }
  // A snapshot of planes 0 and 1.
  static std::vector<std::uint8_t> Planes() {
    std::vector<std::uint8_t> all(Lcd.bitmaps[0].begin(), Lcd.bitmaps[0].end());
    all.insert(all.end(), Lcd.bitmaps[1].begin(), Lcd.bitmaps[1].end());
    return all;
  }
  // The menu text id drawn at (x, y) in the current language, by comparing
  // against a fresh drawing of it.
  static bool TextShownAt(TextId id, std::int32_t x, std::int32_t y) {
    std::vector<std::uint8_t> before(Lcd.bitmaps[0].begin(), Lcd.bitmaps[0].end());
    TextX = x;
    TextY = static_cast<std::uint8_t>(y);
    DrawTextId(id);
    const bool same = std::equal(before.begin(), before.end(), Lcd.bitmaps[0].begin());
    std::copy(before.begin(), before.end(), Lcd.bitmaps[0].begin());
    return same && LitPixels(0, x, y, x + 40, y + 9) > 0;
  }
};

const MenuItem kAbc[] = {
    {{{50, 40}, {50, 40}, {50, 40}}, kTextTdrL1, MenuKindItem, Record<'A'>, 0},
    {{{50, 255}, {50, 255}, {50, 255}}, 161, MenuKindConditional, Record<'B'>, 0},  // never visible
    {{{50, 255}, {50, 255}, {50, 255}}, kTextTdrL2, MenuKindItem, Record<'C'>, 0},
    {{{0, 0}, {0, 0}, {0, 0}}, 0, nullptr, nullptr, 0},
};

TEST_F(MenuTest, CursorSkipsHiddenItemsAndWrapsBothWays) {
  KeySequence(100, 100, {kKeyDown, kKeyEnter, kKeyDown, kKeyEnter, kKeyUp, kKeyEnter, kKeyEsc, kKeyPower});
  EXPECT_EQ(RunMenu(kAbc), 0);
  EXPECT_EQ(Entered, (std::vector<char>{'C', 'A', 'C'}));
  EXPECT_EQ(MenuStack.depth, 0);
  // the hidden item takes no line: C sits on the line under A
  EXPECT_EQ(MenuItemY(kAbc, 2), 52);
}

TEST_F(MenuTest, MainMenuShowsBridgeItemsUnderSingleTests) {
  Keys({{100, kKeyPower}});
  RunMainMenu();
  EXPECT_TRUE(TextShownAt(kTextSingleTests, 160, 46));
  EXPECT_TRUE(TextShownAt(kTextBridgeTests, 160, 58));
  EXPECT_FALSE(TextShownAt(kTextDmmTests, 160, 70)) << "no DMM card, no DMM TESTS";
  EXPECT_EQ(LitPixels(0, 160, 70, 319, 79), 0) << "nothing on the line under BRIDGE TESTS";
  EXPECT_TRUE(TextShownAt(kTextMaster, 160, 90));
  EXPECT_TRUE(TextShownAt(kTextStatusOptions, 160, 194));
  EXPECT_EQ(LitPixels(0, 294, 5, 313, 5), 19);  // battery gauge
  EXPECT_EQ(LitPixels(1, 0, 223, 319, 223), 320);  // status line
}

TEST_F(MenuTest, EscIsIgnoredAtTheTopAndLeavesASubMenu) {
  // Esc at depth 0, then SINGLE TESTS, Esc back: the main menu is drawn again
  Keys({{100, kKeyEsc}, {200, kKeyEnter}, {300, kKeyEsc}, {400, kKeyPower}});
  host.At(250, [&] { EXPECT_TRUE(TextShownAt(kTextTransmitting, 100, 46)); });
  RunMainMenu();
  EXPECT_TRUE(TextShownAt(kTextMainMenu, 120, 16));
  EXPECT_FALSE(TextShownAt(kTextTransmitting, 100, 46));
}

const MenuItem kThird[] = {
    {{{50, 40}, {50, 40}, {50, 40}}, kTextTdrL1, MenuKindItem, Record<'3'>, 0},
    {{{0, 0}, {0, 0}, {0, 0}}, 0, nullptr, nullptr, 0},
};
std::uint8_t OpenThird() { return RunMenu(kThird); }
const MenuItem kSecond[] = {
    {{{50, 40}, {50, 40}, {50, 40}}, kTextTdrL2, MenuKindItem, OpenThird, 0},
    {{{0, 0}, {0, 0}, {0, 0}}, 0, nullptr, nullptr, 0},
};
std::uint8_t OpenSecond() { return RunMenu(kSecond); }
const MenuItem kFirst[] = {
    {{{50, 40}, {50, 40}, {50, 40}}, kTextTdrL1Lt, MenuKindItem, OpenSecond, 0},
    {{{0, 0}, {0, 0}, {0, 0}}, 0, nullptr, nullptr, 0},
};

TEST_F(MenuTest, PowerReturnsThroughThreeMenusWithoutARepaint) {
  FirmwareState = kFirmwareRunning;
  Keys({{100, kKeyEnter}, {200, kKeyEnter}});
  int repaintsBeforePower = -1;
  host.At(900, [&] { repaintsBeforePower = host.repaints(); });
  Keys({{1000, kKeyPower}});
  EXPECT_EQ(RunMenu(kFirst), 0);
  EXPECT_EQ(CurrentKey, kKeyPower);
  EXPECT_EQ(MenuStack.depth, 0);
  host.RunFor(100);
  EXPECT_EQ(host.repaints(), repaintsBeforePower);
}

TEST_F(MenuTest, SeventeenthNestedMenuIsRefused) {
  MenuStack.depth = kMenuStackSize;
  LcdFillRect(0, 0, 320, 240, true, 0);
  EXPECT_EQ(RunMenu(kAbc), 0);
  EXPECT_EQ(LitPixels(0, 0, 0, 319, 239), 320 * 240);  // not drawn
  EXPECT_EQ(MenuStack.depth, kMenuStackSize);
}

TEST_F(MenuTest, ResetKeyOfAnotherDeviceOnlyRedraws) {
  // MASTER is the fifth record of the main menu, after two hidden ones
  Keys({{100, kKeyDown}, {150, kKeyDown}, {200, kKeyEnter}, {300, kKeyF4}, {500, kKeyPower}});
  std::vector<std::uint8_t> before, after;
  int softKey = 0, result = -1;
  host.At(250, [&] { before = Planes(); });
  host.At(400, [&] {
    after = Planes();
    softKey = MenuStack.softKeyIndex;
    result = MenuStack.lastResult;
  });
  RunMainMenu();
  EXPECT_EQ(softKey, 19);  // the RESET record on D was found
  EXPECT_EQ(result, 0);
  EXPECT_EQ(after, before);  // drawn again, the same: no RESET label
  EXPECT_EQ(LitPixels(0, 162, 227, 212, 236), 0);
}

TEST_F(MenuTest, DebugCodeShowsTheDebugKeys) {
  AcceptedCodes = {{"DEBUG_KEYS", "31609"}};
  // CAL, the hidden F6, 31609, Enter: back in CALIBRATION, then Esc to MAIN MENU
  Keys({{100, kKeyF6}, {200, kKeyF6}});
  KeySequence(300, 100, {'3', '1', '6', '0', '9', kKeyEnter, kKeyEsc, kKeyPower});
  RunMainMenu();
  EXPECT_EQ(DebugFlag, 1);
  EXPECT_TRUE(TextShownAt(kTextMainMenu, 120, 16));
  EXPECT_GT(LitPixels(0, 3, 227, 53, 236), 0);    // HiRes on F1
  EXPECT_GT(LitPixels(0, 109, 227, 159, 236), 0);  // TestMnu on F3
}

TEST_F(MenuTest, WrongCodeLeavesCalibrationUnchanged) {
  AcceptedCodes = {{"DEBUG_KEYS", "31609"}};
  Keys({{100, kKeyF6}});
  std::vector<std::uint8_t> calibration, after;
  host.At(150, [&] { calibration = Planes(); });
  Keys({{200, kKeyF6}});
  KeySequence(300, 100, {'3', '1', '6', '0', '8', kKeyEnter});
  host.At(1000, [&] { after = Planes(); });
  Keys({{1100, kKeyPower}});
  RunMainMenu();
  EXPECT_EQ(DebugFlag, 0);
  EXPECT_EQ(after, calibration);
  EXPECT_EQ(InputBuffer[0], 0);  // the digits are not kept
}

TEST_F(MenuTest, DemoResultsCodeStoresTenMore) {
  AcceptedCodes = {{"DEMO_RESULTS", "5926"}};
  Keys({{100, kKeyF6}, {200, kKeyF6}});
  KeySequence(300, 100, {'5', '9', '2', '6', kKeyEnter, kKeyPower});
  RunMainMenu();
  int stored = 0;
  for (int slot = 0; slot < AutoCapacity(); ++slot) stored += AutoDirectory[slot][0] != 0;
  EXPECT_EQ(stored, 10);
}

TEST_F(MenuTest, MenuTextBrowserStepsThroughTheTablesInEitherLanguage) {
  SelectLcdFont(kFontSmall);
  bool germanMain = false, germanSingle = false, englishSingle = false, firstAgain = false;
  std::vector<std::uint8_t> atTheEnd;
  Keys({{100, kKeyRight}, {200, kKeyDown}, {300, kKeyLeft}, {400, kKeyUp}, {500, kKeyUp}});
  host.At(150, [&] { germanMain = TextShownAt(kTextMainMenu, 115, 16); });
  host.At(250, [&] { germanSingle = TextShownAt(kTextTransmitting, 100, 46); });
  host.At(350, [&] { englishSingle = TextShownAt(kTextTransmitting, 100, 46); });
  host.At(550, [&] { firstAgain = TextShownAt(kTextMainMenu, 120, 16); });
  // Down past the last table stays on it; Esc after switching to German.
  for (int i = 0; i < kMenuListCount + 2; ++i) Keys({{600 + 100 * static_cast<std::uint64_t>(i), kKeyDown}});
  const std::uint64_t end = 600 + 100 * (kMenuListCount + 2);
  host.At(end, [&] { atTheEnd = Planes(); });
  Keys({{end + 100, kKeyRight}, {end + 200, kKeyEsc}});
  EXPECT_EQ(MenuTextBrowser(), 0);
  EXPECT_TRUE(germanMain);
  EXPECT_TRUE(germanSingle);
  EXPECT_TRUE(englishSingle);
  EXPECT_TRUE(firstAgain) << "up at the first table stays on it";
  EXPECT_EQ(FirmwareLanguage, 0);
  EXPECT_EQ(CurrentFontNumber, kFontSmall);
  SelectLcdFont(kFontNormal);
  DrawMenu(MenuList[kMenuListCount - 1]);
  EXPECT_EQ(atTheEnd, Planes());
}

TEST_F(MenuTest, IdentificationAcceptsOnlyItsCode) {
  // no code for IDENTIFICATION: nothing is editable
  Keys({{100, '1'}, {200, '2'}, {300, kKeyEnter}, {400, kKeyEsc}});
  const std::string before = DeviceIdentity.serialNumber;
  IdentificationPage();
  EXPECT_EQ(LastChargerCommand, 67);
  EXPECT_EQ(DeviceIdentity.serialNumber, before);
  EXPECT_EQ(GetKey(), kKeyEsc);  // the key that ended the wait stays queued

  // with its code the serial number takes 16 characters, the rest is kept
  AcceptedCodes = {{"IDENTIFICATION", "12"}};
  const std::string cpu = DeviceIdentity.cpuCardNumber;
  Keys({{1000, '1'}, {1100, '2'}, {1200, kKeyEnter}, {1300, kKeyEnter}, {1400, kKeyEnter}});
  KeySequence(1500, 1200, {'1', '2', '3', '4', '5', '6', '7', '8', '9', '1', '2', '3', '4', '5', '6', '7', '8'});
  Keys({{23000, kKeyEnter}, {23100, kKeyEsc}, {23200, kKeyEsc}});
  IdentificationPage();
  EXPECT_STREQ(DeviceIdentity.serialNumber, "1234567891234567");
  EXPECT_EQ(DeviceIdentity.cpuCardNumber, cpu);
}

}  // namespace
}  // namespace firmware::testing
