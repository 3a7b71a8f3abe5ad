/*
 * Checks how bridge values are printed and typed in, and how the connection picture is labelled.
 * Printed values are compared with the drawing log, which is cleared first so that old text cannot
 * satisfy a check. Typed values come from keys queued before EditFloat() is called, and the number
 * it returns tells whether the entry was accepted.
 */
#include "firmware/bridge/value_entry.h"

#include <string>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/tests/bridge_fixture.h"

namespace firmware::testing {
namespace {

using ValueEntryTest = BridgeTest;

constexpr std::uint8_t kEnter = kKeyEnter, kEsc = kKeyEsc, kPoint = kKeyMinus, kLeft = kKeyLeft;

TEST_F(ValueEntryTest, ScaledValuesTakeThePrefixAndDecimalsOfTheirMagnitude) {
  const std::string ohm = kOhm;
  const struct {
    double value;
    int unit;
    std::uint8_t resolution;
    std::string shown;
  } cases[] = {
      {1500.0, unit_char::kOhm, 1, "=1.500k" + ohm},   {999.96, unit_char::kOhm, 1, "=1.000k" + ohm},
      {4.7e-8, unit_char::kFarad, 1, "=47.00nF"},       {0.5, unit_char::kMetre, 1, "=0.500m"},
      {1500.0, unit_char::kKilometre, 1, "=1.500km"},   {5e-15, unit_char::kOhm, 1, "<0.01p" + ohm},
      {3e10, unit_char::kOhm, 1, ">20G" + ohm},         {3e10, unit_char::kOhm, 0, "=30.00G" + ohm},
      {2e12, unit_char::kVolt, 1, ">999GV"},            {-12.5, unit_char::kVolt, 1, "=12.50V"},
      {123.456, unit_char::kNone, 1, "= 123.5"},        {1e-13, unit_char::kAmpere, 1, "=0.100pA"},
  };
  for (const auto& c : cases) {
    log.clear();
    BridgeResolution = c.resolution;
    DrawScaledValue(c.value, 10, 20, 6, 1, UnitChars[c.unit]);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].bytes, c.shown) << c.value;
  }
}

TEST_F(ValueEntryTest, EditFloatReturnsTheTypedValueWithinItsLimitsOnly) {
  const struct {
    std::initializer_list<std::uint8_t> keys;
    float min, max, result;
  } cases[] = {
      {{kPoint, '5', kPoint, '5', kEnter}, -20, 60, -5.5f},  // sign, digit, point, digit
      {{'7', '5', kEnter}, -20, 60, 12.0f},                  // outside: the old value
      {{'5', '9', kPoint, '9', kEnter}, -20, 60, 59.9f},
      {{kPoint, '5', kEnter}, 0, 60, 0.5f},                  // unsigned: a zero before the point
      {{'4', '4', kLeft, kLeft, '3', kEnter}, -20, 60, 3.0f},
      {{kPoint, kEnter}, -20, 60, 12.0f},                    // nothing but a sign
      {{'5', kEsc}, -20, 60, 12.0f},
      {{kEnter}, -20, 60, 12.0f},
      {{'1', '5', kEnter}, -30, -10, -15.0f},                // a field below 0 starts with its sign
  };
  for (const auto& c : cases) {
    // Every case starts from 12.0, so a result of 12.0 means that the typed text was refused or
    // abandoned.
    std::uint64_t at = host.NowMs() + 50;
    for (std::uint8_t key : c.keys) host.ClickKey(at += 50, PanelKeyOf(key));
    const float result = EditFloat(12.0f, 2, 1, 100, 100, c.min, c.max);
    EXPECT_FLOAT_EQ(result, c.result) << c.result;
  }
}

TEST_F(ValueEntryTest, EscAsTheFirstKeyReturnsTheOldValueWithoutRedrawing) {
  Keys(host.NowMs() + 100, {kEsc});
  log.clear();
  EXPECT_FLOAT_EQ(EditFloat(12.0f, 2, 1, 100, 100, -20, 60), 12.0f);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(Lit(1, 99, 98, 130, 110), 0) << "the field's box is gone";
  // Esc after typing draws the old value again.
  Keys(host.NowMs() + 100, {'5', kEsc});
  EditFloat(12.0f, 2, 1, 100, 100, -20, 60);
  EXPECT_TRUE(Drew("12.0", 106, 100));
}

// The blank band ends somewhere between 0.000005 and 0.0001 on either side of zero.
TEST_F(ValueEntryTest, SignCharacterLeavesValuesNearZeroBlank) {
  EXPECT_EQ(SignCharacter(0.000005f), ' ');
  EXPECT_EQ(SignCharacter(-0.000005f), ' ');
  EXPECT_EQ(SignCharacter(0.0001f), '+');
  EXPECT_EQ(SignCharacter(-0.0001f), '-');
}

TEST_F(ValueEntryTest, TheConnectionPictureLabelsTheTerminalsByStyle) {
  SetWireLabelStyle(1);
  EXPECT_EQ(WireMarkers[0], 8);
  DrawBridgeConnection(60, 85, 0x86, ' ');
  EXPECT_TRUE(Drew("L1", 44, 140));
  EXPECT_TRUE(Drew("L2", 44, 104));
  // Clearing the log matters because style 1 has already drawn an L2, though at y 104; in style 2
  // it has to appear at y 140, where L1 stood.
  log.clear();
  SetWireLabelStyle(2);
  EXPECT_EQ(WireMarkers[1], 8);
  DrawBridgeConnection(60, 85, 0x86, ' ');
  EXPECT_TRUE(Drew("L2", 44, 140));
  // Mask 0x86 has bit 7 set; its bar is looked for in column 30, from y 138 to 152.
  EXPECT_GT(Lit(0, 30, 85 + 53, 30, 85 + 67), 10) << "the bar of mask bit 7";
}

}  // namespace
}  // namespace firmware::testing
