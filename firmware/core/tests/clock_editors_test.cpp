/*
 * Runs the blocking date and time editors, the digit entry, the drawing of the clock fields and
 * the key poll on a host with virtual time. Key clicks are queued first and the editor is called
 * afterwards, so it meets them as that time passes. Results are read back from RtcCounter, which
 * the fixture sets to 9 January 2014, 10:20:30 before a test. The read-back goes through the same
 * ClockFields global that holds the date to set.
 */
#include "firmware/core/clock_editors.h"

#include <initializer_list>

#include "firmware/core/draw_helpers.h"
#include "firmware/core/key_pending.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/shell_state.h"
#include "firmware/core/text_engine.h"
#include "firmware/core/tests/core_test_fixture.h"

namespace firmware::testing {
namespace {

constexpr PanelKeyIndex kPanelEnter = 23;
constexpr PanelKeyIndex kPanelEsc = 25;

// Digits 1 to 9 sit at panel indices 10 to 18 and 0 at 19, so Digit(3) is 12.
PanelKeyIndex Digit(int d) { return d == 0 ? 19 : 9 + d; }

class ClockEditorsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    InitTextEngine();
    InitDrawHelpers();
    InstallKeyPending();
    ClockDatePosition = {160, 58};
    ClockTimePosition = {160, 46};
    ClockFields = {2014, 1, 9, 10, 20, 30};
    SetClock();
  }
  // Keys 300 ms apart; an int below 10 is a digit, else a panel key index.
  void Keys(std::initializer_list<int> keys) {
    // Clicks are queued here, not run; the first falls 300 ms from now. A panel index below 10
    // can't be passed, because it would be taken as a digit.
    std::uint64_t at = host.NowMs();
    for (int key : keys) host.ClickKey(at += 300, key < 10 ? Digit(key) : key);
  }
  // Const towards the fixture, yet it overwrites the globals ClockSeconds and ClockFields.
  ClockFieldValues Rtc() const {
    ClockSeconds = RtcCounter;
    SecondsToDate();
    return ClockFields;
  }
};

TEST_F(ClockEditorsTest, OutOfRangeValuesRepeatTheirStep) {
  // Year 2105 and month 13 are refused, February 2003 has no 29th.
  Keys({2, 1, 0, 5, 2, 0, 0, 3, 1, 3, 0, 2, 2, 9, 2, 8});
  // No Enter is queued: the second digit of the accepted day ends the editor.
  EditDate();
  const ClockFieldValues now = Rtc();
  EXPECT_EQ(now.year, 2003u);
  EXPECT_EQ(now.month, 2u);
  EXPECT_EQ(now.day, 28u);
  EXPECT_EQ(now.hour, 10u);
}

TEST_F(ClockEditorsTest, EnterKeepsEachFieldAndDropsTheSeconds) {
  Keys({kPanelEnter, 1, kPanelEnter, kPanelEnter});  // a single digit then Enter keeps the month too
  EditDate();
  const ClockFieldValues now = Rtc();
  EXPECT_EQ(now.year, 2014u);
  EXPECT_EQ(now.month, 1u);
  EXPECT_EQ(now.day, 9u);
  // The clock started at second 30, so a value below 2 shows the reset and leaves slack for time
  // that runs on.
  EXPECT_LT(now.second, 2u) << "set with seconds 0 a moment ago";
}

TEST_F(ClockEditorsTest, AKeptDayBecomesTheLastDayOfAShorterMonth) {
  struct Case {
    ClockFieldValues from;
    int month;  // typed as two digits, or 0 for Enter
    std::uint32_t month_after, day_after;
  };
  // 31 January 2001 with month 02 typed becomes the 28th, 31 March 2004 the 29th because 2004 is a
  // leap year, and 31 May with 04 the 30th.
  for (const Case& c : {Case{{2001, 1, 31, 8, 0, 0}, 2, 2, 28}, Case{{2004, 3, 31, 8, 0, 0}, 2, 2, 29},
                        Case{{2004, 2, 29, 8, 0, 0}, 0, 2, 29}, Case{{2001, 5, 31, 8, 0, 0}, 4, 4, 30}}) {
    ClockFields = c.from;
    // The previous case left its own date in the counter.
    SetClock();
    if (c.month)
      Keys({kPanelEnter, c.month / 10, c.month % 10, kPanelEnter});
    else
      Keys({kPanelEnter, kPanelEnter, kPanelEnter});
    EditDate();
    const ClockFieldValues now = Rtc();
    EXPECT_EQ(now.year, c.from.year);
    EXPECT_EQ(now.month, c.month_after) << c.from.day << "-" << c.from.month << "-" << c.from.year;
    EXPECT_EQ(now.day, c.day_after) << c.from.day << "-" << c.from.month << "-" << c.from.year;
  }
}

TEST_F(ClockEditorsTest, EscEndsWithoutAChange) {
  const std::uint32_t before = RtcCounter;
  Keys({2, 0, 1, 5, kPanelEsc});
  EditDate();
  // The counter may run on while keys are awaited, so equality would be too strict.
  EXPECT_GE(RtcCounter, before);
  EXPECT_EQ(Rtc().year, 2014u);
  EXPECT_EQ(Rtc().month, 1u);
}

TEST_F(ClockEditorsTest, TimeTakesHourAndMinute) {
  // 25 is refused as an hour and 60 as a minute, so 23 and 59 are the second attempts.
  Keys({2, 5, 2, 3, 6, 0, 5, 9});
  EditTime();
  const ClockFieldValues now = Rtc();
  EXPECT_EQ(now.hour, 23u);
  EXPECT_EQ(now.minute, 59u);
  EXPECT_EQ(now.day, 9u);
}

TEST_F(ClockEditorsTest, EditDigitsEndsWithTheKeyThatEndedIt) {
  std::uint32_t value = 99;
  Keys({4, 2});
  // Two digits fill this field, so the last digit itself is returned. In the four-digit field
  // below, Enter ends the entry after one digit.
  EXPECT_EQ(EditDigits(value, 100, 100, 2), '2');
  EXPECT_EQ(value, 42u);
  Keys({7, kPanelEnter});
  EXPECT_EQ(EditDigits(value, 100, 100, 4), kKeyEnter);
  EXPECT_EQ(value, 7u);
  for (int x = 99; x < 130; ++x) ASSERT_FALSE(LcdPixel(1, x, 100)) << "plane 1 cleared at " << x;
}

TEST_F(ClockEditorsTest, FieldsAreDrawnAtTheirPositions) {
  DrawClockFields(1);
  EXPECT_EQ(ClockFields.second, 0u);
  bool dateDrawn = false, timeDrawn = false;
  // The windows cover rows 46 to 55 and 58 to 67; they don't overlap, so one text can't pass for
  // the other.
  for (int x = 160; x < 230; ++x) {
    for (int y = 0; y < 10; ++y) {
      dateDrawn = dateDrawn || LcdPixel(0, x, 58 + y);
      timeDrawn = timeDrawn || LcdPixel(0, x, 46 + y);
    }
  }
  EXPECT_TRUE(dateDrawn);
  EXPECT_TRUE(timeDrawn);
}

using KeyPendingTest = ClockEditorsTest;

TEST_F(KeyPendingTest, DrawsTheSpinnerAndTheGaugeWithoutAKey) {
  BatteryStatus = 0x06;
  BatteryLevel = 96;
  BatteryFull = 100;
  SpinnerX = 125;
  SpinnerY = 60;
  EXPECT_FALSE(KeyPending());
  EXPECT_EQ(GaugePercent, 96);
  bool spinner = false;
  for (int x = 125; x < 135; ++x)
    for (int y = 60; y < 70; ++y) spinner = spinner || LcdPixel(0, x, y);
  EXPECT_TRUE(spinner);
  // Index 10 is digit 1. KeyPending leaves the key in place, so GetKey still returns it.
  host.ClickKey(host.NowMs() + 10, 10);
  host.RunFor(20);
  EXPECT_TRUE(KeyPending());
  EXPECT_EQ(GetKey(), '1');
}

}  // namespace
}  // namespace firmware::testing
