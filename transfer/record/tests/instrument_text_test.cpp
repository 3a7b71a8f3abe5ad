/*
 * Checks that instrument text is converted in place within its buffer, and that a count of seconds
 * since the start of 2000 becomes date and time texts.
 */
#include "transfer/record/instrument_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace transfer {
namespace {

TEST(InstrumentText, SignsExpandAndControlBytesBecomeBlanks) {
  // The literal is split because b, c and d are hex digits and would otherwise be read into the
  // escape before them.
  char text[32] = "a\x84" "b\x92" "c\x01" "d";
  ConvertInstrumentText(text, sizeof text);
  EXPECT_STREQ(text, "ad=b|| c d");
}

TEST(InstrumentText, ExpansionIsCutAtTheBuffer) {
  char text[6];
  // Each sign expands to three characters, two bars and a blank; only five fit before the
  // terminator, so the second sign loses its blank.
  memset(text, '\x92', sizeof text - 1);
  text[5] = '\0';
  ConvertInstrumentText(text, sizeof text);
  EXPECT_STREQ(text, "|| ||");
}

TEST(InstrumentText, DateAndTimeOfTheTimeStamp) {
  char date[kDateTextSize], time[kTimeTextSize];
  FormatInstrumentDateTime(0, date, time);
  EXPECT_STREQ(date, "01.01.2000");
  EXPECT_STREQ(time, "00:00:00");
  FormatInstrumentDateTime(194883730, date, time);  // leap day of 2004 on the way
  EXPECT_STREQ(date, "05.03.2006");
  EXPECT_STREQ(time, "14:22:10");
  FormatInstrumentDateTime(0xFFFFFFFFu, date, time);
  EXPECT_STREQ(date, "07.02.2136");
  EXPECT_STREQ(time, "06:28:15");
}

}  // namespace
}  // namespace transfer
