/*
 * Runs the power-on sequence on the headless host and checks what it leaves behind: screens at
 * chosen moments, values derived from the card numbers, stored demonstration results and repaired
 * settings. PowerCycle blocks until the firmware's main function returns, so snapshots and extra
 * keys are scheduled before it. Expected screens are drawn on the overlay and compared with
 * captures of the normal plane. Other tests change globals and call PowerOnScreen or LoadIdentity
 * directly, and one decodes the packed pictures without any firmware run.
 */
#include "firmware/core/power_on.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/core/card_config.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/menu_tables.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_loop.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/shell_state.h"
#include "firmware/core/startup_pictures.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/text_engine.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/test_sequence.h"

namespace firmware {
namespace {

// One bitmap of the display as it stood at a moment.
struct Snapshot {
  // One entry per pixel, row after row: (5, 2) is entry 2 * 320 + 5 = 645. It is a copy, so later
  // drawing does not alter it, and it is all off until a capture fills it.
  std::vector<bool> pixels = std::vector<bool>(kLcdWidth * kLcdHeight);
  bool at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kLcdWidth + x]; }
};

Snapshot Capture(int bitmap) {
  Snapshot s;
  for (int y = 0; y < kLcdHeight; ++y)
    for (int x = 0; x < kLcdWidth; ++x) s.pixels[static_cast<std::size_t>(y) * kLcdWidth + x] = LcdPixel(bitmap, x, y);
  return s;
}

// What `draw` puts on a cleared plane 0 of the overlay set, in font 1.
Snapshot Rendered(const std::function<void()>& draw) {
  // Drawing goes to the overlay so that the normal screen stays intact; the wrong-card test still
  // captures plane 0 after a call of this. The clearing must come first, or an earlier rendering
  // would show through.
  LayerSetBase = 3;
  DrawPlane = kPlane0;
  LcdFillRect(0, 0, kLcdWidth, kLcdHeight, false, 3);
  SelectLcdFont(kFontNormal);
  draw();
  Snapshot s = Capture(3);
  // Only LayerSetBase is reset. The plane, the font and the text position stay as the drawing left
  // them.
  LayerSetBase = 0;
  return s;
}

// The rows y0..y1 over columns x0..x1 are the same in both.
bool SameArea(const Snapshot& a, const Snapshot& b, int x0, int y0, int x1, int y1) {
  // Both ends are included. Two blank areas are equal too, so some tests add a LitIn count to
  // prove that something was drawn.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

int LitIn(const Snapshot& s, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += s.at(x, y);
  return n;
}

int UsedAutoSlots() {
  int used = 0;
  // A slot counts as used when its kind byte is not zero.
  for (const auto& entry : AutoDirectory) used += entry[auto_entry::kKind] != 0;
  return used;
}

class PowerOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFirmware();
    host.SetTimeLimitMs(120000);
  }
  // Power on `onInMs` from now and off `offInMs` from now, through the
  // shell's power cycle; returns when FirmwareMain has returned.
  void PowerCycle(std::uint64_t onInMs, std::uint64_t offInMs) {
    // The clock is read once, and times are relative so that a test can run several cycles: with
    // the clock at 5000, (100, 4500) gives 5100 and 9500. The same key switches on and off, so
    // onInMs must be the smaller.
    const std::uint64_t now = host.NowMs();
    host.ClickKey(now + onInMs, kPanelPower);
    host.ClickKey(now + offInMs, kPanelPower);
    ShellPowerCycle(FirmwareMain, false);
  }
  void SnapshotAt(std::uint64_t inMs, Snapshot& into, int bitmap = 0) {
    // The snapshot is captured by reference and written when the moment comes, so it must outlive
    // the following cycle. Call this before the cycle, as its delay also counts from the present
    // time.
    host.At(host.NowMs() + inMs, [&into, bitmap] { into = Capture(bitmap); });
  }
  headless::HeadlessHost host;
};

TEST_F(PowerOnTest, PictureThenSelftestPassedAndTheMainMenuUntilPower) {
  Snapshot picture, selftest, menu;
  // With power on at 100 ms, 1000 lies in the 1.5 s pause of the pictures, 2500 in the 2 s pause
  // after PASSED, and 4500 in the menu, before power goes off at 5000.
  SnapshotAt(1000, picture);
  SnapshotAt(2500, selftest);
  SnapshotAt(4500, menu);
  PowerCycle(100, 5000);
  EXPECT_GE(host.NowMs(), 5000u) << "FirmwareMain returned at the power key";

  // The start-up picture over the model picture of "VKT2+", no text yet.
  const Snapshot pictures = Rendered([] {
    DrawPackedBitmap(StartupPicture(), 0, 0, kPlane0);
    DrawPackedBitmap(ModelPictureImage(kModelPlus), 0, kModelPictureRow, kPlane0);
  });
  EXPECT_GT(LitIn(picture, 0, 0, 319, 222), 1000);
  // The comparison ends at row 222, above the status line at 223 and the soft key labels.
  EXPECT_TRUE(SameArea(picture, pictures, 0, 0, 319, 222));

  const Snapshot texts = Rendered([] {
    TextX = 160;
    TextY = 25;
    DrawTextIdCentered(kTextSelftest);
    PrintAt("######", 138, 60);
    TextX = 160;
    TextY = 90;
    DrawTextIdCentered(kTextPassed);
    TextX = 175;
    TextY = 185;
    // Captions end at x 175 and their values start at 190, so the column stays aligned whatever
    // the caption's length.
    DrawTextIdRight(kTextSoftwareVersion);
    PrintAt("5.58IE2", 190, 185);
    TextX = 175;
    TextY = 200;
    DrawTextIdRight(kTextHardwareVersion);
    PrintAt("DIRUZU/5dBm", 190, 200);
    // The battery check's line stays under PASSED.
    TextX = 140;
    TextY = 130;
    DrawTextId(kTextBatteryLevel);
    // DrawTextId leaves TextX behind the text, and the value continues from there. The demo
    // battery stands at 96 of 100, hence above 95%.
    PrintAt(" >95%", TextX, 130);
  });
  EXPECT_TRUE(SameArea(selftest, texts, 0, 0, 319, 50)) << "SELFTEST";
  EXPECT_TRUE(SameArea(selftest, texts, 138, 60, 319, 70)) << "six marks, one per group of checks";
  EXPECT_GT(LitIn(selftest, 138, 60, 170, 70), 0);
  EXPECT_TRUE(SameArea(selftest, texts, 0, 80, 319, 222)) << "PASSED and the version lines, the pictures gone";
  EXPECT_EQ(SpinnerX, 0u) << "the spinner stopped before PASSED";

  const Snapshot mainMenu = Rendered([] {
    DrawMenu(kMainMenu);
    DrawMenuArrow(kMainMenu[0].position[0].x - 8, MenuItemY(kMainMenu, 0));
  });
  EXPECT_TRUE(SameArea(menu, mainMenu, 0, 0, 319, 222)) << "the MAIN MENU";
  EXPECT_EQ(UsedAutoSlots(), 10);
}

TEST_F(PowerOnTest, EachPowerOnAddsTheDemonstrationResultsUpToTheMemory) {
  // The results survive from one cycle to the next because only SetUp resets them. With 28 slots
  // the third run finds 20 used and has room for 8.
  for (const int expected : {10, 20, 28}) {
    PowerCycle(100, 4500);
    EXPECT_EQ(UsedAutoSlots(), expected);
  }
  EXPECT_EQ(AutoDirectory[27][auto_entry::kObjectName], 'S') << "the third power-on stores eight of its ten";
}

TEST_F(PowerOnTest, DemoIdentityAndCapacities) {
  LanguageSetting = 1;
  PowerCycle(100, 4500);
  EXPECT_EQ(LanguageSetting, 0) << "a Russian locale starts English";
  EXPECT_EQ(FirmwareLanguage, 0);
  // These values follow from the identity that InitFirmware sets up; the first row of the Cards
  // table below uses the same card numbers and name.
  EXPECT_STREQ(DeviceIdentity.deviceType, "VKT2+");
  EXPECT_STREQ(DeviceIdentity.tdrCardNumber, "6451/B5");
  EXPECT_STREQ(DeviceIdentity.cpuCardNumber, "6439/I1");
  EXPECT_STREQ(DeviceIdentity.bridgeCardNumber, "6428/B");
  EXPECT_STREQ(DeviceName, "DIRUZU");
  EXPECT_EQ(AutoSlotCount, 28);
  EXPECT_EQ(TdrSlotCount, 30);
  EXPECT_EQ(XdslVariant, 2);
  EXPECT_EQ(Bandwidth, 2200);
  EXPECT_EQ(TxLevelLimit, 500);
  EXPECT_EQ(CpuVariantFlag, 1);
  EXPECT_STREQ(VersionSuffix, "/5dBm");
  EXPECT_EQ(CardConfig, kCardBridge);
  EXPECT_EQ(DmmCardFitted, 0);
  EXPECT_EQ(BatteryLevel, 96);
  EXPECT_EQ(BatteryFull, 100);
  EXPECT_EQ(BacklightState, 2);
  // The mask 0x48 picks bits 6 and 3. A slave unit shows the reverse, 0x08.
  EXPECT_EQ(LedPortImage & 0x48, 0x40) << "a normal unit: bit 6, REMOTE LED off";
}

TEST_F(PowerOnTest, GermanStaysGerman) {
  LanguageSetting = 2;
  Snapshot selftest;
  SnapshotAt(2500, selftest);
  PowerCycle(100, 4500);
  EXPECT_EQ(FirmwareLanguage, 2);
  // Rendered after the cycle, when FirmwareLanguage is already 2, so the expected text comes out
  // in German as well.
  const Snapshot german = Rendered([] {
    TextX = 160;
    TextY = 25;
    DrawTextIdCentered(kTextSelftest);
  });
  EXPECT_TRUE(SameArea(selftest, german, 0, 20, 319, 40));
}

TEST_F(PowerOnTest, KeyInTheStartupPauseEndsItAndReachesTheMenu) {
  // Enter opens the first item of the main menu, which then stands on the
  // menu stack under the open menu.
  int depth = -1;
  const MenuItem* under = nullptr;
  // Without the key the two pauses would last until at least 100 + 1500 + 2000 = 3600 ms. If a
  // pause had swallowed the key, the main menu would stand alone and the depth would be 0.
  host.At(600, [&] {
    depth = MenuStack.depth;
    under = MenuStack.entries[0].table;
  });
  host.ClickKey(400, 23);  // Enter
  PowerCycle(100, 3000);
  EXPECT_EQ(depth, 1) << "the main menu runs long before the 1.5 s and 2 s pauses would end";
  EXPECT_EQ(under, kMainMenu) << "the Enter key was left for the menu";
}

// A picture packed for the display decodes to exactly its rows, with no
// byte left over and none missing.
void ExpectPackedWhole(PackedImage image, int rows) {
  // An ASSERT, since the header bytes are read next. It leaves this function only; the calling
  // test goes on with the next picture.
  ASSERT_GE(image.size(), kPackedImageHeader);
  EXPECT_EQ(image[0] | image[1] << 8, kLcdWidth);
  EXPECT_EQ(image[2], rows);
  const std::uint8_t mask = image[4], marker = image[5];
  std::size_t pos = kPackedImageHeader;
  long bytes = 0;
  while (pos < image.size()) {
    const std::uint8_t b = image[pos++];
    // A byte whose masked bits equal the marker starts a run: its other bits hold the length less
    // one, and the next byte is the value. With mask and marker both 0xC0, 0xC5 would stand for 6
    // bytes. A single byte that looks like a marker therefore has to be packed as a run of one.
    if ((b & mask) == marker) {
      ASSERT_LT(pos, image.size());
      ++pos;
      bytes += (b & ~mask & 0xFF) + 1;
    } else {
      ++bytes;
    }
  }
  // Eight pixels to a byte make 40 bytes a row.
  EXPECT_EQ(bytes, static_cast<long>(kLcdWidth / 8) * rows);
}

TEST(StartupPictures, PackedWholeAndDistinct) {
  ExpectPackedWhole(StartupPicture(), kStartupPictureRows);
  for (int m = 0; m < kModelPictureCount; ++m) ExpectPackedWhole(ModelPictureImage(ModelPicture(m)), kModelPictureRows);
  for (int a = 0; a < kModelPictureCount; ++a)
    for (int b = a + 1; b < kModelPictureCount; ++b) {
      const PackedImage pa = ModelPictureImage(ModelPicture(a)), pb = ModelPictureImage(ModelPicture(b));
      // Sizes are compared first, so memcmp does not read past the end of a shorter picture.
      EXPECT_FALSE(pa.size() == pb.size() && std::memcmp(pa.data(), pb.data(), pa.size()) == 0) << a << " " << b;
    }
}

TEST_F(PowerOnTest, ModelPictureFollowsTheDeviceType) {
  struct Case {
    const char* deviceName;
    const char* tdrCard;
    ModelPicture model;
  } const cases[] = {
      {"VKT2+", "6451/B5", kModelPlus},
      {"", "A6472/D3", kModelDtA6472},
      {"", "6472/D1", kModelDt},
      {"", "6451/B5", kModelOther},
  };
  for (const Case& c : cases) {
    // SetUp runs once per test, so each case resets the firmware itself. The identity must be
    // written after that reset and before the cycle that reads it.
    InitFirmware();
    common::CopyText(IdentitySet.deviceName, c.deviceName);
    common::CopyText(IdentitySet.tdrCardNumber, c.tdrCard);
    Snapshot shown;
    SnapshotAt(1000, shown);
    PowerCycle(100, 4500);
    const Snapshot expected =
        Rendered([&] { DrawPackedBitmap(ModelPictureImage(c.model), 0, kModelPictureRow, kPlane0); });
    EXPECT_TRUE(SameArea(shown, expected, 0, kModelPictureRow, 319, 222)) << c.tdrCard << " " << c.deviceName;
  }
}

// The first four fields are the input, the others what LoadIdentity must derive. The table fills
// them by position, and two swapped numbers would still compile.
struct IdentityCase {
  const char* tdrCard;
  const char* cpuCard;
  const char* serial;
  const char* deviceName;
  const char* deviceType;
  int xdslVariant, bandwidth, autoSlots, tdrSlots, impedanceMax, userImpedance, txLimit, maxLevel, cpuVariant, slave;
  const char* versionSuffix;
  const char* softwareSuffix;
};

class LoadIdentityTest : public PowerOnTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(LoadIdentityTest, DerivedValuesFollowTheCards) {
  const IdentityCase& c = GetParam();
  common::CopyText(IdentitySet.tdrCardNumber, c.tdrCard);
  common::CopyText(IdentitySet.cpuCardNumber, c.cpuCard);
  common::CopyText(IdentitySet.deviceName, c.deviceName);
  common::CopyText(DeviceIdentity.serialNumber, c.serial);
  // Leftovers of an earlier identity must not survive.
  AutoSlotCount = 7;
  // No row expects 7 slots or the suffix "old", so a value that LoadIdentity fails to set shows up
  // in the checks.
  common::CopyText(VersionSuffix, "old");
  LoadIdentity();
  EXPECT_STREQ(DeviceIdentity.deviceType, c.deviceType);
  EXPECT_EQ(XdslVariant, c.xdslVariant);
  EXPECT_EQ(Bandwidth, c.bandwidth);
  EXPECT_EQ(BoardBandwidth, c.bandwidth);
  EXPECT_EQ(AutoSlotCount, c.autoSlots);
  EXPECT_EQ(TdrSlotCount, c.tdrSlots);
  EXPECT_EQ(ImpedanceChoiceMax, c.impedanceMax);
  EXPECT_EQ(UserImpedance, c.userImpedance);
  EXPECT_EQ(TxLevelLimit, c.txLimit);
  EXPECT_EQ(MaxLevel, c.maxLevel);
  EXPECT_EQ(CpuVariantFlag, c.cpuVariant);
  EXPECT_EQ(SlaveUnitMode, c.slave);
  EXPECT_STREQ(VersionSuffix, c.versionSuffix);
  EXPECT_STREQ(SoftwareVersionSuffix, c.softwareSuffix);
  EXPECT_STREQ(DeviceIdentity.subversion, "");
}

// Some rows differ in one point to isolate a rule: an A before the card number raises the
// bandwidth from 2000 to 2200 for 6417 and from 2100 to 2200 for 6472/D1, with all else equal. The
// 6472 cards have 50 auto slots and no TDR slots.
INSTANTIATE_TEST_SUITE_P(
    Cards, LoadIdentityTest,
    ::testing::Values(
        IdentityCase{"6451/B5", "6439/I1", "", "VKT2+", "VKT2+", 2, 2200, 28, 30, 4, 1, 500, 600, 1, 0, "/5dBm", ""},
        IdentityCase{"6417/A", "6439/A", "", "", "VKT2", 0, 2000, 28, 30, 4, 1, 0, 0, 1, 0, "", ""},
        IdentityCase{"A6417", "6439/A", "", "", "VKT2", 0, 2200, 28, 30, 4, 1, 0, 0, 1, 0, "", ""},
        IdentityCase{"6472/D1", "6439/A", "", "", "VKT2DT", 1, 2100, 50, 0, 5, 965, 500, 600, 0, 0, "", "REN "},
        IdentityCase{"A6472/D3", "6439/A", "", "", "VKT2DT", 1, 2200, 50, 0, 4, 1, 500, 600, 0, 0, "/5dBm", ""},
        IdentityCase{"A6472/D1", "6439/A", "", "", "VKT2DT", 1, 2200, 50, 0, 5, 965, 500, 600, 0, 0, "", "REN "},
        IdentityCase{"6451/B4", "6439/F2", "", "", "VKT2", 2, 2200, 42, 15, 5, 1200, 0, 600, 1, 0, "", "UK  "},
        IdentityCase{"6451/B3", "6439/A", "73M2811", "", "VKT2+", 2, 2200, 28, 30, 5, 965, 500, 600, 0, 0, "", "REN "},
        // A slave-only unit runs the full band whatever its card.
        IdentityCase{"6472", "6439/A", "", "VKT2S", "VKT2S", 1, 2200, 50, 0, 4, 1, 0, 600, 0, 1, "", ""}));

TEST_F(PowerOnTest, WrongCardIdBeepsTenRoundsOrUntilAKey) {
  common::CopyText(IdentitySet.tdrCardNumber, "9999/X");
  Snapshot message;
  // LoadIdentity waits by itself while it beeps, so the capture at 100 ms falls into the first
  // round.
  SnapshotAt(100, message);
  const std::uint64_t start = host.NowMs();
  LoadIdentity();
  EXPECT_GE(host.NowMs() - start, 7000u) << "ten rounds of 200 + 500 ms";
  EXPECT_EQ(BuzzerByte, 3);
  const Snapshot expected = Rendered([] {
    TextX = 80;
    TextY = 100;
    DrawTextId(kTextWrongCardId);
  });
  EXPECT_GT(LitIn(message, 0, 100, 319, 110), 0);
  EXPECT_TRUE(SameArea(message, expected, 0, 0, 319, 239));
  EXPECT_EQ(LitIn(Capture(0), 0, 0, 319, 239), 0) << "the planes are cleared afterwards";
  EXPECT_STREQ(DeviceIdentity.deviceType, "VKT2+") << "power-on carries on with the defaults";
  EXPECT_EQ(AutoSlotCount, 28);

  // Down ends the message at 1000 ms; returning before 1500 shows that the remaining rounds are
  // dropped.
  host.ClickKey(host.NowMs() + 1000, kPanelDown);
  const std::uint64_t again = host.NowMs();
  LoadIdentity();
  EXPECT_LT(host.NowMs() - again, 1500u);
  EXPECT_EQ(KeyRingCount(), 0) << "the key that ended the message is taken";
}

TEST_F(PowerOnTest, SequenceSettingsAreRepaired) {
  struct Case {
    std::int32_t band, impedance, wantBand, wantImpedance;
  } const cases[] = {
      {9, 2, 6, 1}, {-1, 3, 6, 1}, {0, 2, 0, 4}, {3, 4, 3, 1}, {3, 7, 3, 1}, {5, 2, 5, 2}, {6, 0, 6, 0},
  };
  // A band out of range becomes 6 with impedance 1. An impedance that does not suit a valid band
  // is replaced according to the band: 2 becomes 4 on band 0, while 4 and 7 become 1 on band 3.
  // The last two cases are valid pairs and must stay.
  for (const Case& c : cases) {
    SequenceBand = c.band;
    SequenceImpedance = c.impedance;
    PowerOnScreen();
    EXPECT_EQ(SequenceBand, c.wantBand) << c.band << "/" << c.impedance;
    EXPECT_EQ(SequenceImpedance, c.wantImpedance) << c.band << "/" << c.impedance;
  }
}

TEST_F(PowerOnTest, CardFromTheShellConfigurationAndStartupSwitches) {
  struct Case {
    std::int32_t config;
    std::uint8_t card, dmm;
  } const cases[] = {{0, kCardNone, 0}, {1, kCardDmm, 1}, {2, kCardBridge, 0}};
  for (const Case& c : cases) {
    ShellConfigIndex = c.config;
    // Set before each case, so configurations 0 and 2 prove that the flag is cleared and not just
    // left alone.
    DmmCardFitted = 1;
    PowerOnScreen();
    EXPECT_EQ(CardConfig, c.card) << c.config;
    EXPECT_EQ(DmmCardFitted, c.dmm) << c.config;
  }
  DebugFlag = 1;
  KeySoundSetting = 5;
  PowerOnScreen();
  EXPECT_EQ(HiRes, 1);
  EXPECT_EQ(BridgeResolution, 0) << "high resolution with the debug flag";
  EXPECT_EQ(KeySoundSetting, 1);
  DebugFlag = 0;
  PowerOnScreen();
  EXPECT_EQ(BridgeResolution, 1);
}

TEST_F(PowerOnTest, NamesOutsideTheNameSetAreEmptied) {
  common::CopyText(OperatorName, "MAYER");
  // With no zero inside the field, the check has to stop at the field's size. The name is emptied
  // as a whole, not cut back to its valid start.
  std::memset(OperatorName + 5, 'X', kOperatorNameSize - 5);  // no terminator left
  PowerOnScreen();
  EXPECT_EQ(OperatorName[0], '\0');
}

TEST_F(PowerOnTest, SlaveUnitSkipsTheChecksAndTurnsKeySoundOn) {
  SlaveUnitMode = 1;
  // Band 9 would be repaired to 6 on a normal unit; finding it unchanged shows that the settings
  // check was skipped.
  SequenceBand = 9;
  KeySoundSetting = 0;
  // SelfTestLine is called here outside the power-on screen, so the test selects the plane itself.
  DrawPlane = kPlane0;
  SelfTestLine();
  EXPECT_EQ(SpinnerX, 0u) << "no spinner on a slave unit";
  const std::uint64_t start = host.NowMs();
  PowerOnScreen();
  EXPECT_LT(host.NowMs() - start, 2000u) << "no PASSED pause";
  EXPECT_EQ(SequenceBand, 9);
  EXPECT_EQ(KeySoundSetting, 1);
  EXPECT_EQ(LitIn(Capture(0), 0, 60, 319, 100), 0) << "no marks and no PASSED";
}

TEST_F(PowerOnTest, SlaveIdentityLightsTheRemoteLedAndIsRememberedAtTheNextStart) {
  common::CopyText(IdentitySet.deviceName, "VKT2S");
  PowerCycle(100, 4500);
  EXPECT_EQ(SlaveUnitMode, 1);
  EXPECT_EQ(LedPortImage & 0x48, 0x08);
  // The moment PowerCycle will press the power key, computed the same way from the same clock
  // reading.
  const std::uint64_t on = host.NowMs() + 100;
  PowerCycle(100, 4500);
  bool earlyRemote = false;
  // Events of the first cycle lie before `on` and do not count. The window of 1500 ms is the
  // length of the pictures' pause, so an LED lit after that pause would not pass.
  for (const auto& event : host.ledEvents())
    earlyRemote |= event.led == 1 && event.on && event.atMs >= on && event.atMs < on + 1500;
  EXPECT_TRUE(earlyRemote) << "the name kept from the last power cycle lights it before the pictures' pause";
}

}  // namespace
}  // namespace firmware
