/*
 * Checks the conversion between calendar fields and a 32-bit count of seconds from 1 January 2000,
 * and the way to and from the real-time counter. The conversions take no arguments: they hand
 * values over through the globals ClockFields and ClockSeconds.
 */
#include "firmware/core/tests/core_test_fixture.h"
#include "firmware/core/shell_state.h"

namespace firmware::testing {
namespace {

using ClockTest = CoreTest;

struct DateCase {
  ClockFieldValues fields;
  std::uint32_t seconds;
};

TEST_F(ClockTest, ConversionsBothWays) {
  // 2000 is a leap year, so 1 March is day 31 + 29 = 60. The last case holds 25 leap days, from
  // 2000 to 2096; its 3155759999 seconds exceed a signed 32-bit value, hence the unsigned factors.
  const DateCase cases[] = {
      {{2000, 1, 1, 0, 0, 0}, 0},
      {{2000, 3, 1, 0, 0, 0}, 60u * 86400},
      {{2001, 1, 1, 0, 0, 0}, 366u * 86400},
      {{2001, 12, 1, 0, 0, 0}, 700u * 86400},
      {{2004, 2, 29, 12, 30, 15}, (4 * 365 + 1 + 31 + 28) * 86400u + 12 * 3600 + 30 * 60 + 15},
      {{2003, 12, 31, 23, 59, 59}, (4 * 365 + 1) * 86400u - 1},
      {{2099, 12, 31, 23, 59, 59}, (100 * 365 + 25) * 86400u - 1},
  };
  for (const DateCase& c : cases) {
    ClockFields = c.fields;
    DateToSeconds();
    EXPECT_EQ(ClockSeconds, c.seconds) << c.fields.year << "-" << c.fields.month << "-" << c.fields.day;
    // Cleared so that the input fields can't pass for the result of SecondsToDate.
    ClockFields = {};
    SecondsToDate();
    EXPECT_EQ(ClockFields.year, c.fields.year);
    EXPECT_EQ(ClockFields.month, c.fields.month);
    EXPECT_EQ(ClockFields.day, c.fields.day);
    EXPECT_EQ(ClockFields.hour, c.fields.hour);
    EXPECT_EQ(ClockFields.minute, c.fields.minute);
    EXPECT_EQ(ClockFields.second, c.fields.second);
  }
}

TEST_F(ClockTest, ReadingPast2099ClampsTheFieldsButNotTheSeconds) {
  // Five seconds into 2100, the first year the fields can't show.
  const std::uint32_t past = (100 * 365 + 25) * 86400u + 5;
  RtcCounter = past;
  ReadClock();
  EXPECT_EQ(ClockSeconds, past);
  EXPECT_EQ(ClockFields.year, 2099u);
  EXPECT_EQ(ClockFields.month, 12u);
  EXPECT_EQ(ClockFields.day, 31u);
  EXPECT_EQ(ClockFields.hour, 23u);
  EXPECT_EQ(ClockFields.second, 59u);
}

TEST_F(ClockTest, SetClockWritesTheRealTimeCounter) {
  ClockFields = {2001, 1, 1, 0, 0, 0};
  SetClock();
  EXPECT_EQ(RtcCounter, 366u * 86400);
}

TEST_F(ClockTest, MonthLengths) {
  EXPECT_EQ(MonthLength(2, 2003), 28u);
  EXPECT_EQ(MonthLength(2, 2004), 29u);
  EXPECT_EQ(MonthLength(2, 2000), 29u);
  EXPECT_EQ(MonthLength(4, 2003), 30u);
  EXPECT_EQ(MonthLength(12, 2003), 31u);
}

}  // namespace
}  // namespace firmware::testing
