// The firmware's host in the window program: pumps, sleeps on the shell's
// timers, questions as message boxes, and the clean end of the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "demo/tests/demo_fixture.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/movie.h"
#include "gui/clock.h"
#include "gui/dialogs.h"
#include "gui/timer.h"

namespace demo::testing {
namespace {

using DemoHostTest = DemoTest;

TEST_F(DemoHostTest, SleepRunsTheShellTimersForItsLength) {
  Open(false);
  const auto start = gui::Clock::NowMs();
  firmware::SleepMs(1000);
  EXPECT_EQ(gui::Clock::NowMs() - start, 1000);
  EXPECT_EQ(firmware::TickCounter, 20u) << "one firmware tick every 50 ms";
  EXPECT_EQ(firmware::RtcCounter, 1u) << "the real-time counter once a second";
  firmware::SleepMs(30);
  firmware::SleepMs(30);
  EXPECT_EQ(gui::Clock::NowMs() - start, 1060);
  EXPECT_EQ(firmware::TickCounter, 21u);
}

TEST_F(DemoHostTest, KeysPressedDuringASleepReachTheRing) {
  Open(false);
  // A button held through a wait: its repeats are served by the pumps.
  window->KeyButton(firmware::kPanelDown).Press();
  firmware::SleepMs(650);
  window->KeyButton(firmware::kPanelDown).Release();
  EXPECT_EQ(QueuedKeys(), std::vector<firmware::PanelKeyIndex>(3, firmware::kPanelDown));
}

// On the real clock the key wait sleeps in the window's event loop: the
// firmware's tick and a press served there end it with the key.
TEST_F(DemoHostTest, OnTheRealClockTheKeyWaitEndsWithTheKeyPressedMeanwhile) {
  Open(false);
  gui::Clock::UseReal();
  gui::Timer press(120);
  press.OnTimer = [&](gui::Component*) {
    press.SetEnabled(false);
    window->KeyButton(firmware::kPanelEsc).Press();
    window->KeyButton(firmware::kPanelEsc).Release();
  };
  const std::uint32_t ticks = firmware::TickCounter;
  EXPECT_EQ(firmware::GetKey(), firmware::kKeyEsc);
  EXPECT_GT(firmware::TickCounter, ticks) << "the 50-ms tick ran during the wait";
}

TEST_F(DemoHostTest, QuestionsAndMessagesAreMessageBoxes) {
  Open(false);
  WriteFile("movie.dat", {12, 0, 0, 0, 0});
  const std::filesystem::path movie = firmware::MovieFileName;

  gui::test::AnswerMessageBox(gui::IDNO);
  firmware::MovieDelete();
  EXPECT_TRUE(std::filesystem::exists(movie));
  gui::test::AnswerMessageBox(gui::IDYES);
  firmware::MovieDelete();
  EXPECT_FALSE(std::filesystem::exists(movie));

  const auto& log = gui::test::Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, "Delete existing movie?");
  EXPECT_EQ(log[0].caption, "Warning");
  EXPECT_EQ(log[0].flags, gui::MB_YESNO | gui::MB_ICONWARNING);

  host->ShowMessage("Movie not found.", "Warning", firmware::MessageIcon::Error);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].flags, gui::MB_OK | gui::MB_ICONERROR);
}

// The quit from deep inside the firmware's waits: the window goes first,
// then the process ends with code 0.
TEST(DemoHostExitTest, QuitEndsTheProgramCleanlyFromAPump) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        gui::test::Begin();
        firmware::InitHardwareLayer();
        auto* window = new MainWindow(false);
        DemoHost host(*window, [&] {
          delete window;
          std::fputs("windows closed\n", stderr);
        });
        window->CommandItem(firmware::kMenuExit)->Choose();
        firmware::SleepMs(5000);
        std::fputs("still running\n", stderr);
        std::abort();
      },
      ::testing::ExitedWithCode(0), "windows closed");
}

}  // namespace
}  // namespace demo::testing
