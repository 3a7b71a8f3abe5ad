#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "common/byte_order.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/bridge_result.h"
#include "transfer/decode/eng_value_text.h"

namespace transfer {
namespace {

// A bridge or DMM record built field by field, decoded into a fresh slot.
class BridgeRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LangIndex = 0;
    slot_ = std::make_unique<BridgeResultSlot>();
    slot_->Record[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Bridge);
  }
  // One test switches the language, so both the index and the prefix table are put back for the
  // tests that follow.
  void TearDown() override {
    common::LangIndex = 0;
    InitEngPrefixTable();
  }

  // Looked up at each call because several tests replace slot_, which would leave a stored pointer
  // dangling.
  uint8_t* Body() { return &slot_->Record[rec::kBody]; }
  void Kind(uint8_t kind, uint8_t subCode) {
    Body()[bridge_body::kResultKind] = kind;
    Body()[bridge_body::kSubCode] = subCode;
  }
  // The two-argument form writes float i of the record; the one-argument form below reads text row
  // k. The two indices are unrelated.
  void Value(int i, float v) { common::WriteF32BE(Body() + bridge_body::kValues + 4 * i, v); }
  void Temperature(float t) { common::WriteF32BE(Body() + bridge_body::kCableTemperature, t); }
  void LengthKm(float km) { common::WriteF32BE(Body() + bridge_body::kLengthKm, km); }
  void CablePerMetre(float r) {
    common::WriteF32BE(Body() + bridge_body::kCable + cable_record::kResistancePerMetre, r);
  }
  // Copies at most the field's size and no NUL, so a name that fills the field is stored
  // unterminated and the decoder has to bound its own read. A shorter name leaves the remaining
  // bytes as they were.
  void CableName(const char* name) {
    memcpy(Body() + bridge_body::kCable + cable_record::kName, name, strnlen(name, cable_record::kNameSize));
  }

  BridgeResultSlot& Decode() {
    DecodeBridgeResult(*slot_);
    return *slot_;
  }
  std::string Label(int k) const { return slot_->RowLabels[k]; }
  std::string Value(int k) const { return slot_->RowValues[k]; }
  // The note counts as well: a kind without rows must not leave a note from elsewhere in the slot.
  bool NoRows() const {
    for (const auto& l : slot_->RowLabels) {
      if (l[0]) return false;
    }
    for (const auto& v : slot_->RowValues) {
      if (v[0]) return false;
    }
    return slot_->NoteText[0] == '\0';
  }

  std::unique_ptr<BridgeResultSlot> slot_;
};

TEST_F(BridgeRowsTest, TitlesByKind) {
  const struct {
    uint8_t Kind;
    const char* Title;
  } cases[] = {
      {40, "Voltage"},
      {48, "Fault location - Hector-K\xFCpfm\xFCller method"},
      {59, "Yearly calibration - Calibrate comm. DC voltage"},
      {61, "Insulation resistance"},
      {62, "Loop resistance"},
      {75, "Calibrate 500nF"},
      {76, "Resistance 2 Wire & Gnd"},
      {77, "Capacitive unbalance"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(BridgeTitleText(c.Kind), nullptr) << int(c.Kind);
    EXPECT_STREQ(BridgeTitleText(c.Kind), c.Title);
  }
  // The numbers just outside the kinds, and gaps between them, have no title and give nullptr, so
  // a caller has to test before using the text.
  for (uint8_t kind : {39, 47, 51, 78, 255}) EXPECT_EQ(BridgeTitleText(kind), nullptr) << int(kind);
}

TEST_F(BridgeRowsTest, KindsWithoutRowsOpenWithTheHeaderOnly) {
  Kind(47, 100);
  Value(0, 12);
  // An unknown kind has neither title nor rows. A known kind with a foreign sub code, below, keeps
  // its title but shows no rows, although a value is present.
  EXPECT_EQ(Decode().BridgeTitle, nullptr);
  EXPECT_TRUE(NoRows());

  Kind(41, 101);  // a sub code insulation does not have
  Value(2, 5e6f);
  EXPECT_STREQ(Decode().BridgeTitle, "Insulation resistance");
  EXPECT_TRUE(NoRows());
}

TEST_F(BridgeRowsTest, VoltageVariantHasNoParts) {
  Kind(40, 101);
  for (int i = 0; i < 5; ++i) Value(i, 10.0f + i);
  Decode();
  EXPECT_EQ(Label(17), "DC VOLTAGES");
  EXPECT_EQ(Value(0), "+11.00 V");
  EXPECT_EQ(Value(3), "10.00 V");
  for (int k : {1, 2, 4, 5, 6}) EXPECT_EQ(Value(k), "????") << k;
  EXPECT_EQ(Label(4), "Va0");
  EXPECT_EQ(Value(7), "14.00 V");

  Kind(40, 100);
  // The other values stay from the first half: 10, 11, 12 and 13. A reading this far negative
  // counts as absent, so row 7 keeps its label with an empty value.
  Value(4, -2e6f);  // no maximum common-mode voltage
  Decode();
  EXPECT_EQ(Value(1), "+18.50 V");  // 13 + 11 / 2
  // The counterpart of the row above: 13 - 11 / 2 = 7.5.
  EXPECT_EQ(Value(2), "+7.500 V");
  EXPECT_EQ(Value(6), "12.00 V");
  EXPECT_EQ(Label(7), "Max. Vcom");
  EXPECT_EQ(Value(7), "");
}

TEST_F(BridgeRowsTest, InsulationLabelsMarksAndNote) {
  Kind(41, 102);
  Value(2, 50000);
  // A missing reading gives a single space both in its own row and in the per-kilometre row
  // derived from it.
  Value(0, NoValue);
  Value(1, 1.5e6f);
  LengthKm(2);
  Body()[bridge_body::kLabelStyle] = 1;
  Body()[bridge_body::kMarkBits] = 0x01 | 0x08;  // filter; over-range on the first row
  Decode();
  EXPECT_EQ(Label(9), "Rins");
  EXPECT_EQ(Label(10), "RAE");
  EXPECT_EQ(Label(11), "RBE");
  EXPECT_EQ(Value(9), "50 kOhm");
  EXPECT_EQ(Value(10), " ");
  EXPECT_EQ(Value(11), "1.5 MOhm");
  EXPECT_EQ(Value(12), "2.000 km");
  // Insulation falls with length, so the per-kilometre value is the reading times the length: 50
  // kOhm * 2 km, and 1.5 MOhm * 2 km two rows on.
  EXPECT_EQ(Value(13), "100 kOhm/km");
  EXPECT_EQ(Value(14), " ");
  EXPECT_EQ(Value(15), "3.0 MOhm/km");
  // Marks sit eight rows below their readings, so row 17 belongs to row 9. Bit 0x08 marks the
  // first reading; bit 0x02, used further down, marks the third in row 19.
  EXPECT_EQ(Value(17), "    E");
  EXPECT_EQ(Value(18), "");
  EXPECT_STREQ(slot_->NoteText, "(WITH FILTER KNR62)");

  Body()[bridge_body::kLabelStyle] = 0;
  Body()[bridge_body::kMarkBits] = 0x02;
  Decode();
  EXPECT_EQ(Label(9), "Fab");
  EXPECT_EQ(Label(10), "Fa0");
  EXPECT_EQ(Label(11), "Fb0");
  EXPECT_EQ(Value(19), "    E");
  EXPECT_STREQ(slot_->NoteText, "(WITHOUT FILTER KNR62)");
}

// A ratio above 1 means the fault is on wire b and is shown as 2 - ratio, so 1.25 becomes 0.750.
// Exactly 1 still belongs to wire a.
TEST_F(BridgeRowsTest, MurrayFoldsTheRatioOntoTheFaultyWire) {
  const struct {
    float Ratio;
    const char* Wire;
    const char* Shown;
  } cases[] = {{1.25f, "b", "0.750 "}, {1.0f, "a", "1.000 "}, {0.4f, "a", "0.400 "}};
  for (const auto& c : cases) {
    Kind(46, 102);
    Value(4, c.Ratio);
    LengthKm(2);
    Decode();
    EXPECT_EQ(Label(3), "FAULTY WIRE");
    EXPECT_EQ(Value(3), c.Wire) << c.Ratio;
    EXPECT_EQ(Value(9), c.Shown) << c.Ratio;
  }
  // The slot still holds the last case of the loop, with ratio 0.4.
  EXPECT_EQ(Value(10), "800.0 m");  // 2 km x 0.4
  EXPECT_EQ(Value(11), "2.000 km");
}

TEST_F(BridgeRowsTest, MurrayOnALibraryCableShowsItsDistancesAndCable) {
  Kind(46, 100);
  Value(0, 100);  // loop
  Value(1, 50);   // far end
  Value(2, 30);   // to the fault
  Value(4, 1.25f);
  Temperature(20);
  CablePerMetre(0.1f);
  CableName("CABLE-NAME");  // one character too long for its field
  Decode();
  EXPECT_EQ(Value(10), "700.0 m");  // wire b: (100 - 30) / 0.1
  // The far end needs no folding: 50 / 0.1 = 500 m.
  EXPECT_EQ(Value(11), "500.0 m");
  EXPECT_EQ(Value(12), "+20.0 C");
  EXPECT_EQ(Label(13), "CABLE");
  EXPECT_EQ(Value(13), "CABLE-NA");
  EXPECT_EQ(Value(15), "0.1000 Ohm/m");
  EXPECT_EQ(Value(16), "10.000 m/Ohm");

  Body()[bridge_body::kCable + cable_record::kGroup] = 'd';
  // An index past the cable's sections must not be followed; both distances stay empty instead.
  Body()[bridge_body::kCable + cable_record::kLastSection] = 200;  // outside the cable
  Decode();
  EXPECT_EQ(Value(13), "MULTI-SECTION");
  EXPECT_EQ(Label(14), "");
  EXPECT_EQ(Value(10), "");
  EXPECT_EQ(Value(11), "");
}

// One row of a kind from a few values; the cable is a library cable of
// 0.1 ohm per metre at 20 C, the entered length 1 km and 50 nF per km.
TEST_F(BridgeRowsTest, RowsOfTheBridgeKinds) {
  struct ValueAt {
    int Index;
    float Value;
  };
  // Worked examples for the rows: kind 43 splits a loop of 20 and a difference of 2 into (20 + 2)
  // / 2 = 11 and 9. Kind 44 turns 20 nF at 50 nF/km into 400 m. Kind 42 gets 200 ohm / (2 * 1000
  // m) = 0.1 ohm per metre. Kind 48 shows twice the stored 50 as the loop, and 20 / 0.1 = 200 m to
  // the fault. Kind 49 folds 1.3 to 0.7 of 1 km.
  const struct {
    uint8_t Kind, SubCode;
    std::initializer_list<ValueAt> Values;
    int Row;
    const char* Label;
    const char* Shown;
  } cases[] = {
      {43, 100, {{0, 20}, {1, 2}}, 0, "Ra", "11.00 Ohm"},
      {43, 100, {{0, 20}, {1, 2}}, 1, "Rb", "9.000 Ohm"},
      {43, 100, {{0, 20}, {1, 2}}, 3, "Ra-Rb", "+2.000 Ohm"},
      {43, 101, {{0, 20}, {6, -2}}, 1, "Ra-Rb", "-2.000 Ohm"},
      {43, 101, {{0, 20}, {4, 0.4f}}, 2, "Lx/L", "0.400"},
      {43, 101, {{0, 20}, {6, -2}}, 3, "2*(Ra-Rb)/(Ra+Rb)", "20.0 %"},
      {44, 103, {{0, 10e-9f}, {3, 20e-9f}, {6, 20e-9f}}, 0, "Cm", "20.00 nF"},
      {44, 103, {{2, 0.0123f}}, 2, "tan delta", "0.0123 "},
      {44, 103, {}, 7, "Cm", "50.00 nF/km"},
      {44, 103, {{0, 10e-9f}, {3, 20e-9f}, {6, 20e-9f}}, 8, "LENGTH", "400.0 m"},
      {44, 102, {{0, 10e-9f}, {3, 20e-9f}, {6, 20e-9f}}, 8, "Cm", "20.00 nF/km"},
      {45, 100, {{0, 1077}}, 0, "TEMP", "+20.0 C"},
      {42, 102, {{0, 200}}, 12, "f", "0.47 mm"},
      {42, 102, {{0, 200}}, 13, "r", "0.1000 Ohm/m"},
      {48, 100, {{0, 50}}, 0, "RL", "100.0 Ohm"},
      {48, 100, {{0, 50}, {1, 20}}, 10, "DTF", "200.0 m"},
      {48, 100, {{0, 50}, {1, 20}}, 11, "DTS", "500.0 m"},
      {48, 100, {{4, 1.25f}}, 9, "Lx/L", "1.250 "},  // not folded
      {49, 102, {{0, 1.3f}}, 9, "BROKEN W.", "b"},
      {49, 102, {{0, 1.3f}}, 14, "DTF", "700.0 m"},
      {50, 102, {{1, 2e6f}}, 13, "Fa0", "2.000 MOhm"},
      {50, 102, {{0, 0.3f}}, 16, "DTF", "300.0 m"},
      {50, 102, {}, 15, "LENGTH", "1.000 km"},
      {53, 100, {{0, 4.7e-8f}}, 0, "CAPACITANCE", "47.000 nF"},
      {53, 100, {{2, 0.0012f}}, 1, "tan delta", "0.0012"},
      {54, 100, {{0, 230}}, 0, "Vab = Vdiff", "230.0 VAC"},
      {54, 100, {{1, -5}}, 1, "", "-5.000 VDC"},
      {54, 100, {{3, 5}}, 3, "", "+5.000 VDC"},
      {54, 101, {{2, 3}}, 2, "Vcommon", "????"},
      {54, 101, {{3, 5}}, 3, "", ""},
      {76, 100, {{0, 10}}, 7, "La", "100.0 m"},
      {76, 100, {{1, 12}}, 8, "Lb", "120.0 m"},
  };
  for (const auto& c : cases) {
    // A new slot per row, so values a case does not list are zero and not left over from the case
    // before.
    slot_ = std::make_unique<BridgeResultSlot>();
    Kind(c.Kind, c.SubCode);
    for (const ValueAt& v : c.Values) Value(v.Index, v.Value);
    Temperature(20);
    CablePerMetre(0.1f);
    LengthKm(1);
    common::WriteF32BE(Body() + bridge_body::kCapacitancePerKm, 50);
    Decode();
    EXPECT_EQ(Label(c.Row), c.Label) << int(c.Kind) << " row " << c.Row;
    EXPECT_EQ(Value(c.Row), c.Shown) << int(c.Kind) << " row " << c.Row;
  }
}

TEST_F(BridgeRowsTest, CalibrationAndMeasureTexts) {
  Kind(59, 104);
  Value(0, 1.5f);
  Value(1, 1.5f);
  Value(2, 150);
  Decode();
  EXPECT_EQ(Label(0), "MEASURED");
  EXPECT_EQ(Value(0), "  1.500 V");
  // Deviations above 100 percent are shown as a bound, not as the number.
  EXPECT_EQ(Value(2), "> 100 %");

  Kind(67, 100);
  Value(0, 0.2f);
  Value(2, 1.25f);
  Decode();
  EXPECT_EQ(Value(0), "200.00 mV");
  // 1.25 is exact in binary, so one decimal is a tie that printf-style formatting rounds to the
  // even digit: 1.2, not 1.3. The 3.25 in the unbalance test becomes 3.2 the same way.
  EXPECT_EQ(Value(2), "  1.2 %");

  Kind(74, 100);  // 100nF calibrations come only as records
  Decode();
  EXPECT_TRUE(NoRows());

  Kind(56, 104);
  Value(0, 4.7e-8f);
  // This byte selects which quantity the kind shows: 1 fills row 0, 2 fills row 2 and leaves row 0
  // empty. The 1.25 percent seen there is value 2, still in the body from kind 67.
  Body()[bridge_body::kAuxBytes + 1] = 1;
  Decode();
  EXPECT_EQ(Value(0), "47.000 nF");
  Body()[bridge_body::kAuxBytes + 1] = 2;
  Decode();
  EXPECT_EQ(Value(0), "");
  EXPECT_EQ(Value(2), " 1.25 %");

  Kind(52, 100);
  Value(0, 1234.5f);
  Decode();
  // This kind stays in plain ohms; 1234.5 is not turned into kOhm.
  EXPECT_EQ(Value(0), "1234.50 Ohm");
}

// Differences from -0.5 to 0.5, both ends included, count as balanced. Row 0 drops the sign of the
// stored unbalance, since the comparison row carries the direction.
TEST_F(BridgeRowsTest, CapacitiveUnbalanceSide) {
  const struct {
    float Side;
    const char* Shown;
  } cases[] = {{-0.6f, "Ca0 < Cb0"}, {-0.5f, "Ca0 ~ Cb0"}, {0.5f, "Ca0 ~ Cb0"}, {0.6f, "Ca0 > Cb0"}};
  for (const auto& c : cases) {
    Kind(77, 100);
    Value(0, -0.25f);
    Value(3, 3.25f);
    Value(4, c.Side);
    Decode();
    EXPECT_EQ(Value(2), c.Shown) << c.Side;
  }
  EXPECT_EQ(Value(0), "0.250");
  EXPECT_EQ(Value(1), " 3.2 %");
}

TEST_F(BridgeRowsTest, DmmVoltagesWithTheirLimits) {
  Kind(60, 100);
  // The record stores b-earth before a-earth, but the rows show a-earth first, so values 1 and 2
  // swap places.
  Value(0, 12.5f);  // a-b
  Value(1, 0.05f);  // b-earth
  Value(2, 300);    // a-earth
  Decode();
  EXPECT_STREQ(slot_->BridgeTitle, "DC Voltage");
  EXPECT_EQ(Label(0), "Vab");
  EXPECT_EQ(Value(0), "+12.50 V");
  EXPECT_EQ(Label(1), "Vae");
  EXPECT_EQ(Value(1), "> 220.0 V");
  EXPECT_EQ(Label(2), "Vbe");
  EXPECT_EQ(Value(2), "<   0.1 V");

  // A wire pair without a reading loses its label too, unlike bridge rows that keep the label and
  // blank the value.
  Value(1, 1e6f);  // not measured
  Decode();
  EXPECT_EQ(Label(2), "");
  EXPECT_EQ(Value(2), "");
}

TEST_F(BridgeRowsTest, DmmInsulationRangesMarksAndMeasuringTime) {
  Kind(61, 100);
  Value(0, 5e6f);  // a-b
  // Values 4 to 6 are the range numbers of readings 0 to 2 and appear in brackets in rows 17 to
  // 19, in display order. Range 4 is shown as [*] and 255 as [11].
  Value(4, 7);
  Value(2, 2e9f);  // a-earth
  Value(6, 4);
  Value(1, 50000);  // b-earth
  Value(5, 255);
  Body()[bridge_body::kMarkBits] = 0x04;
  const uint8_t digits[] = {0, 3, 5, 7};  // 30000
  memcpy(Body() + bridge_body::kMeasuringTimeDigits, digits, 4);
  Decode();
  EXPECT_EQ(Label(0), "Fab");
  EXPECT_EQ(Value(0), "5.0 MOhm");
  EXPECT_EQ(Value(17), "[07]    E");
  EXPECT_EQ(Label(1), "Fae");
  EXPECT_EQ(Value(1), "> 1.1 GOhm");
  EXPECT_EQ(Value(18), "[*] ");
  EXPECT_EQ(Label(2), "Fbe");
  EXPECT_EQ(Value(2), "< 100.0 kOhm");
  EXPECT_EQ(Value(19), "[11]");
  // The digits stand for 30000 and the text says 60 seconds; 60000 further down gives 120, so the
  // shown time is twice the stored number taken in thousandths.
  EXPECT_STREQ(slot_->NoteText, "Measuring time setting: 60 sec");

  // In kOhm with one decimal this would round to 1000.0, so the prefix has to be chosen with the
  // rounding in mind: 1.0 MOhm.
  Value(0, 999960);
  Value(1, -2e12f);                         // no value: no row, no mark
  const uint8_t longer[] = {0, 6, 10, 14};  // 60000
  memcpy(Body() + bridge_body::kMeasuringTimeDigits, longer, 4);
  Decode();
  EXPECT_EQ(Value(0), "1.0 MOhm");
  EXPECT_EQ(Label(2), "");
  EXPECT_EQ(Value(19), "");
  EXPECT_STREQ(slot_->NoteText, "Measuring time setting: 120 sec");
}

TEST_F(BridgeRowsTest, DmmLoopResistanceWithItsCable) {
  Kind(62, 5);
  Value(0, 0.5f);
  Value(2, 30);    // temperature
  Value(3, 1234);  // length
  Value(4, 0.4f);  // diameter
  Value(5, 0.1f);  // r at 20 C
  Decode();
  EXPECT_EQ(Value(9), "< 1.0 Ohm");
  EXPECT_EQ(Value(10), "30.0 C");
  EXPECT_EQ(Value(11), "1234 m");
  EXPECT_EQ(Value(12), "0.40 mm");
  // Resistance is carried from 20 C to the stored 30 C at about 0.393 percent per degree: 0.1 *
  // 1.0393 = 0.10393. The next row inverts the unrounded value, giving 9.622 and not the 9.625 of
  // 1 / 0.1039.
  EXPECT_EQ(Value(13), "0.1039 Ohm/m");
  EXPECT_EQ(Value(14), "9.622 m/Ohm");

  Kind(62, 0);  // no cable chosen
  Value(0, 2500);
  Decode();
  EXPECT_EQ(Value(9), "> 2.1 kOhm");
  // Sub code 0 drops the cable rows even though temperature, length and diameter are still in the
  // body.
  EXPECT_EQ(Label(10), "");

  Kind(63, 100);
  Value(0, -0.0025f);
  Decode();
  EXPECT_EQ(Value(0), "-2.500 mA");
  Value(0, 0.2f);
  Decode();
  EXPECT_EQ(Value(0), "> 160.0 mA");

  Kind(73, 100);
  Value(0, -4.7e-8f);
  Decode();
  // Capacitance is shown without its sign.
  EXPECT_EQ(Value(0), "47.0 nF");
}

// A zero in the record where a row divides by it: those rows show "????",
// never the text of an infinite or undefined number, and the other rows
// keep their values.
TEST_F(BridgeRowsTest, ZeroDivisorsFromTheRecordShowAsMissing) {
  const struct {
    uint8_t Kind, SubCode;
    int ZeroValue;  // the value set to 0, -1 for none
    float Length;   // LengthKm
    float PerMetre;  // cable r
    std::initializer_list<int> Missing;
    int Kept;  // a row that still shows a number
  } cases[] = {
      {42, 100, -1, 1, 0, {10, 15}, 9},         // DTS and 1/r by the cable's r
      {42, 102, -1, 0, 0.1f, {12, 13, 14}, 9},  // the wire from the loop over no length
      {43, 101, 0, 1, 0.1f, {3}, 1},            // 2 (Ra-Rb) / (Ra+Rb) with Ra+Rb 0
      {44, 102, -1, 0, 0.1f, {8}, 0},           // Cm per km over no length
      {76, 100, -1, 1, 0, {6, 7, 8}, 0},        // 1/r and the wire lengths
      {62, 5, 5, 1, 0.1f, {14}, 13},            // DMM 1/r with r20 0
      {46, 100, -1, 1, 0, {10, 11}, 0},         // distances by the cable's r
  };
  for (const auto& c : cases) {
    // Called again for each case to get an empty slot; otherwise earlier lengths and values would
    // hide a zero.
    SetUp();
    Kind(c.Kind, c.SubCode);
    for (int i = 0; i < 9; ++i) Value(i, 100 + 10 * i);
    Value(4, 0.4f);  // a ratio and a diameter
    // Has to come after the fill and the ratio, which would overwrite the zero.
    if (c.ZeroValue >= 0) Value(c.ZeroValue, 0);
    Temperature(20);
    LengthKm(c.Length);
    CablePerMetre(c.PerMetre);
    Decode();
    for (int row : c.Missing) EXPECT_EQ(Value(row), "????") << int{c.Kind} << " row " << row;
    EXPECT_NE(Value(c.Kept), "????") << int{c.Kind};
    // Checked against both forms of a missing value, so a decoder that blanked every row would
    // fail here.
    EXPECT_NE(Value(c.Kept), "") << int{c.Kind};
  }
}

TEST_F(BridgeRowsTest, TextsKeepTheLanguageOfTheirDecoding) {
  common::LangIndex = 1;
  Kind(42, 100);
  Value(0, 1500);
  CablePerMetre(0.1f);
  Temperature(20);
  Decode();
  EXPECT_EQ(Value(9), "1.500 \xEAOhm");
  // The texts were written into the slot while decoding, so a later language change does not reach
  // them; they change only with a new decode.
  common::LangIndex = 0;
  EXPECT_EQ(Value(9), "1.500 \xEAOhm");
  EXPECT_EQ(Value(10), "7.500 \xEAm");  // 0.5 x 1500 / 0.1
}

TEST_F(BridgeRowsTest, CalibrationAndDmmKindsCarryNoCable) {
  Kind(64, 100);
  CableName("UNUSED");
  Decode();
  // The name is in the record, but this kind has no cable, so the slot's cable must stay empty
  // rather than pick up those bytes.
  EXPECT_STREQ(slot_->Cable.Name, "");
  Kind(76, 7);
  Decode();
  EXPECT_STREQ(slot_->Cable.Name, "UNUSED");
  EXPECT_EQ(Label(19), "CABLE  UNUSED");
}

}  // namespace
}  // namespace transfer
