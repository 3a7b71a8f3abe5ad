/*
 * Runs the shell on a test host: command line, power cycles, repaints, quitting, the display dump,
 * the LED port and the menu. The power and quit tests first schedule keys or a quit at host times,
 * then enter the blocking shell call, which meets them as time passes. The checks read the outcome
 * from the host, Lcd and the shell's globals.
 */
#include <gtest/gtest.h>

#include <string>

#include "firmware/core/host.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/power_loop.h"
#include "firmware/core/shell_command_line.h"
#include "firmware/core/shell_menu.h"
#include "firmware/core/shell_state.h"
#include "firmware_test_support.h"

namespace {

using namespace firmware;
using ShellTest = firmware::testing::FirmwareTest;

TEST_F(ShellTest, CommandLineCases) {
  const std::string longName(300, 'n');
  // Options must stand apart and in lower case, so -2-d and -D change nothing. A missing or blank
  // name keeps the default, though -d still turns display mode on, and a 300-character name is cut
  // to 259.
  const struct {
    std::string text;
    bool displayMode;
    std::string initName, movieName;
  } cases[] = {
      {"", false, "vktinit.dat", "vktmovie.dat"},
      {"-2 -dk.dat", true, "k.dat", "vktmovie.dat"},
      {"-d", true, "vktinit.dat", "vktmovie.dat"},
      {"-d k.dat", true, "vktinit.dat", "vktmovie.dat"},
      {"-2-d", false, "vktinit.dat", "vktmovie.dat"},
      {"-2 -mfilm.dat", false, "vktinit.dat", "film.dat"},
      {"-m", false, "vktinit.dat", "vktmovie.dat"},
      {"-m film.dat", false, "vktinit.dat", "film.dat"},
      {"-m  ", false, "vktinit.dat", "vktmovie.dat"},
      {"-D", false, "vktinit.dat", "vktmovie.dat"},
      {"-d" + longName, true, longName.substr(0, 259), "vktmovie.dat"},
      {"-m" + longName, false, "vktinit.dat", longName.substr(0, 259)},
  };
  for (const auto& c : cases) {
    // Undoes the previous case, whose names would otherwise show through where this one gives
    // none.
    ResetShellState();
    ShellCommandLine(c.text.c_str());
    EXPECT_EQ(DisplayMode, c.displayMode) << c.text;
    EXPECT_EQ(InitKeyFileName, c.initName) << c.text;
    EXPECT_EQ(MovieFileName, c.movieName) << c.text;
  }
  SelectConfiguration();
  EXPECT_EQ(ShellConfigIndex, 2);
}

int powerOns = 0;
int keysBeforePower = 0;

// Serves as the firmware's entry. The power key ends the loop uncounted, and both counters add up
// over cycles and tests, so a test that uses them zeroes them first.
void ReadUntilPower() {
  ++powerOns;
  while (GetKey() != kKeyPower) ++keysBeforePower;
}

TEST_F(ShellTest, PowerCycleWaitsForPowerKeyAndUnwindsOnIt) {
  powerOns = keysBeforePower = 0;
  host->ClickKey(100, 5);  // discarded while off
  host->ClickKey(200, kPanelPower);
  host->ClickKey(500, 5);
  host->ClickKey(700, kPanelPower);
  ShellPowerCycle(ReadUntilPower, true);
  EXPECT_EQ(powerOns, 1);
  EXPECT_EQ(keysBeforePower, 16);  // F5, then fifteen Esc
  EXPECT_EQ(FirmwareState, kFirmwarePoweringOff);
  EXPECT_GE(host->NowMs(), 700u);
}

TEST_F(ShellTest, DisplayModeStartsAtOnceOnlyTheFirstTime) {
  powerOns = keysBeforePower = 0;
  DisplayMode = true;
  host->ClickKey(100, kPanelPower);
  ShellPowerCycle(ReadUntilPower, true);
  EXPECT_EQ(powerOns, 1);
  EXPECT_EQ(FirmwareState, kFirmwarePoweringOff);
  // The second cycle no longer starts by itself, so it takes two clicks: one to power on, one to
  // power off. Both are set from the clock's present time, as the first cycle has moved it on.
  host->ClickKey(host->NowMs() + 100, kPanelPower);
  host->ClickKey(host->NowMs() + 300, kPanelPower);
  ShellPowerCycle(ReadUntilPower, false);
  EXPECT_EQ(powerOns, 2);
  EXPECT_GE(host->NowMs(), 300u);
}

TEST_F(ShellTest, NoRepaintWhilePoweringOff) {
  LcdPutPixel(0, 0, true, 0);
  PumpMessages();
  EXPECT_EQ(host->repaints(), 1);
  PumpMessages();
  EXPECT_EQ(host->repaints(), 1);  // nothing changed
  // The display does change below, so the state alone must hold the repaint back.
  FirmwareState = kFirmwarePoweringOff;
  LcdPutPixel(1, 0, true, 0);
  PumpMessages();
  EXPECT_EQ(host->repaints(), 1);
}

// Goes round three kinds of wait and does not return by itself, so only the quit can end the
// program.
void NestedWaits() {
  for (;;) {
    DelayMs(1000);
    SleepMs(200);
    GetKey();
  }
}

TEST_F(ShellTest, ExitEndsTheProgramFromInsideNestedWaits) {
  EXPECT_EXIT(
      {
        DisplayMode = true;
        host->At(5000, RequestQuit);
        ShellPowerLoop(NestedWaits);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ShellTest, DisplayDumpsAsPbm) {
  LcdPutPixel(0, 0, true, 0);
  LcdPutPixel(9, 1, true, 2);
  const std::string pbm = host->DisplayPbm();
  const std::string header = "P4\n320 240\n";
  ASSERT_EQ(pbm.size(), header.size() + 40 * 240);
  EXPECT_EQ(pbm.substr(0, header.size()), header);
  EXPECT_EQ(static_cast<unsigned char>(pbm[header.size()]), 0x80);
  // Rows are 320 / 8 = 40 bytes. Pixel (9, 1) lies in byte 40 + 9 / 8 = 41, bit 9 % 8 = 1 from the
  // left, thus 0x40.
  EXPECT_EQ(static_cast<unsigned char>(pbm[header.size() + 40 + 1]), 0x40);
  ASSERT_TRUE(host->WriteDisplayPbm(Path("screen.pbm").c_str()));
  EXPECT_EQ(ReadBytes(Path("screen.pbm")).size(), pbm.size());
}

TEST_F(ShellTest, LedPortDrivesBothLeds) {
  WritePort(kLedPort, 4);
  WritePort(0xFF58, 8);  // no effect
  EXPECT_TRUE(Lcd.leds[0]);
  EXPECT_FALSE(Lcd.leds[1]);
  // Each write sets both LEDs: 8 lights the second and puts out the first.
  WritePort(kLedPort, 8);
  EXPECT_FALSE(Lcd.leds[0]);
  EXPECT_TRUE(Lcd.leds[1]);
  ASSERT_EQ(host->ledEvents().size(), 4u);
  EXPECT_TRUE(host->ledEvents()[3].on);
}

}  // namespace

namespace {

std::vector<std::string> Captions(const std::vector<firmware::ShellMenuItem>& items) {
  std::vector<std::string> captions;
  for (const auto& item : items) captions.push_back(item.caption);
  return captions;
}

TEST_F(ShellTest, MenuBarFollowsDisplayMode) {
  const auto normal = ShellMenuBar(false);
  EXPECT_EQ(Captions(normal), (std::vector<std::string>{"&File", "&Help"}));
  EXPECT_EQ(Captions(normal[0].items), (std::vector<std::string>{"&Display", "&Movie", "E&xit"}));
  EXPECT_EQ(Captions(normal[0].items[1].items), (std::vector<std::string>{"&Play", "&Record", "&Delete"}));
  EXPECT_TRUE(normal[1].rightJustified);
  const auto display = ShellMenuBar(true);
  EXPECT_EQ(Captions(display), (std::vector<std::string>{"&File", "&Copy", "&Help"}));
  EXPECT_EQ(Captions(display[0].items), (std::vector<std::string>{"&Display", "E&xit"}));
  EXPECT_FALSE(RunShellCommand(kMenuCopy));
  EXPECT_FALSE(QuitRequested);
  EXPECT_TRUE(RunShellCommand(kMenuExit));
  EXPECT_TRUE(QuitRequested);
}

}  // namespace
