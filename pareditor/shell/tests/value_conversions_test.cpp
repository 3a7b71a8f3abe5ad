/*
 * Checks the conversions between big-endian record words and numbers, and the checks and parsing
 * of typed text. Bytes and Word let the expectations be written as record bytes. The fixture
 * routes Shell.ReportError into the shared list reported, so a test can see which error codes a
 * check raised, and in what order; the list is emptied before each test.
 */
#include "pareditor/shell/value_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"

namespace pareditor {
namespace {

// The record bytes a word stands for, and back.
std::vector<uint8_t> Bytes(uint16_t word) {
  uint8_t b[2];
  // Copying memory keeps the byte order of the record, so the expected bytes hold on any host.
  std::memcpy(b, &word, 2);
  return {b[0], b[1]};
}
uint16_t Word(uint8_t first, uint8_t second) {
  const uint8_t b[2] = {first, second};
  uint16_t w;
  std::memcpy(&w, b, 2);
  return w;
}

std::vector<ErrorCode> reported;

class ConversionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEditorShell();
    reported.clear();
    // Set after InitEditorShell, so nothing that call stores in Shell can replace the hook.
    Shell.ReportError = [](ErrorCode code) { reported.push_back(code); };
  }
};

TEST_F(ConversionsTest, WordsAndTones) {
  EXPECT_EQ(ToneFromBE(0x0219), 0x1902);
  EXPECT_EQ(ToneToBE(0x1902), 0x0219);
  // One tone is 4.3125 kHz wide: 256 * 4.3125 = 1104.
  EXPECT_FLOAT_EQ(ToneToKHz(256), 1104.0f);
  EXPECT_FLOAT_EQ(ToneToKHz(511), 2203.6875f);
  EXPECT_EQ(RateFromBE(Word(0xFF, 0xFE)), 65534);
  EXPECT_EQ(Bytes(RateToBE(0x12345)), (std::vector<uint8_t>{0x23, 0x45}));
  EXPECT_FLOAT_EQ(SignedFromBE(Word(0xFF, 0xFF)), -1.0f);
  EXPECT_FLOAT_EQ(UnsignedFromBE(Word(0xFF, 0xFF)), 65535.0f);
  EXPECT_FLOAT_EQ(FloatFromBE(FloatToBE(12.5f)), 12.5f);
}

TEST_F(ConversionsTest, CentiValuesTruncateTowardZero) {
  EXPECT_FLOAT_EQ(CentiFromBE(Word(0xB1, 0xE0)), -200.0f);
  // 0.29f lies just below 0.29, and its exact product with 100, about 28.9999992, would truncate
  // to 28. The expected 29 needs the product rounded to float before the truncation.
  EXPECT_EQ(Bytes(CentiToBE(0.29f)), (std::vector<uint8_t>{0x00, 0x1D}));
  // Every word read as dB and written back is the same word.
  for (uint32_t word = 0; word <= 0xFFFF; ++word) {
    // The counter has 32 bits because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // not end.
    const auto be = static_cast<uint16_t>(word);
    ASSERT_EQ(CentiToBE(CentiFromBE(be)), be) << word;
  }
  EXPECT_EQ(Bytes(CentiToBE(-0.5f)), (std::vector<uint8_t>{0xFF, 0xCE}));
  EXPECT_EQ(Bytes(CentiToBE(-1.239f)), Bytes(SignedToBE(-123.0f)));
  EXPECT_EQ(Bytes(SignedToBE(-7.9f)), (std::vector<uint8_t>{0xFF, 0xF9}));
  // Beyond 16 bits only the low word is kept.
  EXPECT_EQ(Bytes(UnsignedToBE(65537.0f)), (std::vector<uint8_t>{0x00, 0x01}));
}

TEST_F(ConversionsTest, FloatToWordIsDefinedForEveryValue) {
  const float inf = std::numeric_limits<float>::infinity();
  // C++ leaves the conversion of a float outside the integer's range undefined, so these values
  // must be caught before the cast; they give 0.
  for (float v : {std::nanf(""), inf, -inf, 1e30f, -1e30f}) {
    EXPECT_EQ(CentiToBE(v), 0) << v;
    EXPECT_EQ(SignedToBE(v), 0) << v;
    EXPECT_EQ(UnsignedToBE(v), 0) << v;
  }
  EXPECT_EQ(TruncatedLowWord(9.2e18), static_cast<uint16_t>(9200000000000000000LL));
}

TEST_F(ConversionsTest, ImpedanceAndFilterCodes) {
  EXPECT_EQ(ImpedanceFromCode(Word(0x00, 0x02)), 135);
  EXPECT_EQ(ImpedanceFromCode(Word(0x00, 0x87)), 0);
  EXPECT_EQ(Bytes(ImpedanceToCode(600)), (std::vector<uint8_t>{0x00, 0x04}));
  EXPECT_EQ(ImpedanceToCode(125), 0);
  EXPECT_EQ(FilterFromCode(Word(0x00, 0x64)), 10);
  // The value 10 is stored as code 100, so a stored 10 is an unknown code and gives 0, while 9
  // stands for itself.
  EXPECT_EQ(FilterFromCode(Word(0x00, 0x0A)), 0);
  EXPECT_EQ(FilterFromCode(Word(0x00, 0x09)), 9);
  EXPECT_EQ(Bytes(FilterToCode(10)), (std::vector<uint8_t>{0x00, 0x64}));
  EXPECT_EQ(FilterToCode(11), 0);
}

TEST_F(ConversionsTest, NumberTextChecks) {
  // Mode 0 takes digits only; mode 1 adds a sign and one decimal point but no exponent, and does
  // not ask for a digit, so "+" and "-." pass. Mode 7 lets even letters through.
  struct Case {
    uint8_t mode;
    const char* text;
    bool ok;
  } cases[] = {
      {0, "12", true},    {0, "1.2", false},   {0, "-1", false},  {1, "-12.5", true}, {1, "1.2.3", false},
      {1, "1e5", false},  {1, "+", true},      {1, ".", true},    {1, "-.", true},    {7, "abc", true},
  };
  for (const Case& c : cases) {
    reported.clear();
    EXPECT_EQ(CheckNumberText(c.mode, c.text), c.ok) << c.text;
    EXPECT_EQ(reported, c.ok ? std::vector<ErrorCode>{} : std::vector<ErrorCode>{177}) << c.text;
    EXPECT_EQ(ScanNumberText(c.mode, c.text), c.ok) << c.text;
  }
  reported.clear();
  EXPECT_FALSE(CheckNumberText(0, ""));
  // Empty text is refused with code 0, not with the 177 of a wrong character.
  EXPECT_EQ(reported, std::vector<ErrorCode>{0});
}

TEST_F(ConversionsTest, RangeChecksCompareUnsignedAndReport178) {
  EXPECT_FALSE(CheckRange16(0xFFFF, 0, 100));
  EXPECT_FALSE(CheckRange32(0xFFFFFFFF, 0, 100));
  EXPECT_TRUE(CheckRangeFloat(1.5f, 1.5f, 3.0f));
  EXPECT_TRUE(CheckRangeFloat(3.0f, 1.5f, 3.0f));
  // Comparisons with NaN are false, so the check must refuse whatever is not proven inside; both
  // bounds belong to the range.
  EXPECT_FALSE(CheckRangeFloat(std::nanf(""), 0, 1));
  EXPECT_EQ(reported, (std::vector<ErrorCode>{178, 178, 178}));
  EXPECT_FALSE(InRange16(0xFFFF, 0, 100));
  EXPECT_EQ(reported.size(), 3u);
}

TEST_F(ConversionsTest, TextsToNumbers) {
  EXPECT_EQ(TextToInt("12abc"), 12);
  EXPECT_EQ(TextToInt("  -7"), -7);
  EXPECT_EQ(TextToInt("abc"), 0);
  EXPECT_EQ(TextToInt("99999999999999999999"), INT32_MAX);
  EXPECT_EQ(TextToInt("-99999999999"), INT32_MIN);
  EXPECT_EQ(TextToUInt("4294967295"), 4294967295u);
  EXPECT_EQ(TextToUInt("99999999999"), UINT32_MAX);
  // A minus sign wraps around in unsigned arithmetic, while a number that is too large stops at
  // the maximum.
  EXPECT_EQ(TextToUInt("-1"), 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(TextToFloat("-1.25dB"), -1.25f);
  EXPECT_EQ(TextToFloat("x"), 0.0f);
  EXPECT_EQ(TextToFloat(""), 0.0f);
}

// A hundredth below zero shows as the zero it reads back as.
TEST_F(ConversionsTest, ValuesShowWithoutTheSignOfAZero) {
  const struct {
    const char* format;
    double value;
    const char* text;
  } cases[] = {{"%.1f", -0.01, "0.0"},  {"%.1f", -0.04, "0.0"},   {"%.0f", -0.4, "0"},
               {"%.2f", -0.001, "0.00"}, {"%.1f", -0.06, "-0.1"}, {"%.2f", -1.25, "-1.25"},
               {"%.1f", 6.5, "6.5"},     {"%.0f", 0.0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(ValueText(c.format, c.value), c.text) << c.value;
}

TEST_F(ConversionsTest, RowsSortByTheirFirstValue) {
  struct Row {
    float freq;
    float rest[6];
  } rows[3] = {{500, {1}}, {0, {2}}, {138, {3}}};
  // The comparison reads the float at the start of each row, so the frequency must stay the first
  // member; qsort moves the rest of the row with it.
  std::qsort(rows, 3, sizeof(Row), CompareDsl1Freq);
  EXPECT_EQ(rows[0].freq, 0);
  EXPECT_EQ(rows[1].freq, 138);
  EXPECT_EQ(rows[2].freq, 500);
  EXPECT_EQ(rows[2].rest[0], 1);
  const float nan = std::nanf("");
  const float one = 1;
  EXPECT_EQ(CompareUkFreq(&nan, &one), 0);
}

}  // namespace
}  // namespace pareditor
