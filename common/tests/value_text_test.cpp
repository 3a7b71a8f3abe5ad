#include "common/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace common {
namespace {

std::string Fixed(double value, int decimals, size_t size = 64) {
  char text[400];
  const size_t n = FormatFixed(text, size, value, decimals);
  EXPECT_EQ(n, std::string(text).size());
  return text;
}

// printf's own text of the same value: the reference every case meets.
std::string Printed(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

// Every form the decoders use, at its rounding edges: halves of the last
// digit round to even on the exact binary value, a float's nearest double
// of x.x5 lies above or below it, the sign of zero and of values that
// round to zero stays, values past the integer path and non-numbers.
const FixedCase kFixedCases[] = {
    {0.0, 1, "0.0"},
    {-0.0, 1, "-0.0"},
    {-0.04, 1, "-0.0"},
    {0.05, 1, "0.1"},  // 0.05000000000000000277
    {0.25, 1, "0.2"},
    {0.35, 1, "0.3"},  // 0.34999999999999997780
    {0.15, 1, "0.1"},                      // 0.14999999999999999445
    {static_cast<float>(0.15), 1, "0.2"},  // 0.15000000596046447754
    {-12.75, 1, "-12.8"},
    {-112.0, 1, "-112.0"},
    {99.95, 1, "100.0"},
    {static_cast<float>(-140.25), 1, "-140.2"},
    {0.5, 0, "0"},
    {1.5, 0, "2"},
    {2.5, 0, "2"},
    {-0.5, 0, "-0"},
    {15.0, 0, "15"},
    {1234.5678, 3, "1234.568"},
    {static_cast<float>(0.0005), 3, "0.001"},
    {0.0625, 3, "0.062"},
    {static_cast<float>(2.208), 3, "2.208"},
    {0.125, 2, "0.12"},
    {static_cast<float>(-3.14159), 2, "-3.14"},
    {3.0e15, 1, "3000000000000000.0"},
    {static_cast<float>(1.0e20), 1, "100000002004087734272.0"},
    {std::numeric_limits<float>::max(), 0, "340282346638528859811704183484516925440"},
    {std::numeric_limits<float>::denorm_min(), 3, "0.000"},
    {0.1, 20, "0.10000000000000000555"},
    {std::numeric_limits<double>::infinity(), 1, "inf"},
    {-std::numeric_limits<double>::infinity(), 1, "-inf"},
    {std::numeric_limits<double>::quiet_NaN(), 1, "nan"},
    {-std::numeric_limits<double>::quiet_NaN(), 1, "-nan"},
};

TEST(ValueText, FixedFormsMatchPrintfAtTheRoundingEdges) {
  for (const FixedCase& c : kFixedCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Fixed(c.value, c.decimals), c.text);
    EXPECT_EQ(Fixed(c.value, c.decimals), Printed(c.value, c.decimals));
  }
}

TEST(ValueText, EveryTenthOfTheRecordsWordsMatchesPrintf) {
  // The decoders divide signed 16-bit words by 10, 100 or 1000 in float.
  for (int word = -32768; word <= 32767; ++word) {
    for (const auto& [divisor, decimals] : {std::pair{10.0f, 1}, {100.0f, 2}, {1000.0f, 3}, {10.0f, 0}}) {
      const double value = static_cast<float>(word) / divisor;
      ASSERT_EQ(Fixed(value, decimals), Printed(value, decimals)) << word << " / " << divisor;
    }
  }
}

TEST(ValueText, LongTextsAreCutAsFormatTextCutsThem) {
  EXPECT_EQ(Fixed(-12345.6, 1, 6), "-1234");
  EXPECT_EQ(Fixed(-12345.6, 1, 1), "");
  char untouched[2] = {'x', 'y'};
  EXPECT_EQ(FormatFixed(untouched, 0, 1.0, 1), 0u);
  EXPECT_EQ(untouched[0], 'x');

  char text[4];
  EXPECT_EQ(FormatUnsigned(text, sizeof text, 2208), 3u);
  EXPECT_STREQ(text, "220");
  EXPECT_EQ(FormatSigned(text, sizeof text, -5), 2u);
  EXPECT_STREQ(text, "-5");
}

TEST(ValueText, IntegersMatchPrintf) {
  char text[32];
  char printed[32];
  for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{-32768}, int64_t{65535}, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max()}) {
    FormatSigned(text, sizeof text, v);
    std::snprintf(printed, sizeof printed, "%lld", static_cast<long long>(v));
    EXPECT_STREQ(text, printed);
  }
  FormatUnsigned(text, sizeof text, std::numeric_limits<uint64_t>::max());
  EXPECT_STREQ(text, "18446744073709551615");
}

}  // namespace
}  // namespace common
