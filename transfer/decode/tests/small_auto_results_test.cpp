// Decoding of the calibration, quick-test and modem-test records: values,
// texts, the calibration list rows, the report splitter and the set-up
// texts of the modem view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/common_init.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/cal_result.h"
#include "transfer/decode/modem_result.h"
#include "transfer/decode/quick_result.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;

// Fixture for decoders that take no argument and work on the active automatic-test slot. A test
// fills the record through the builder that Slot returns, calls the matching Prepare function and
// reads the decoded area through AreaOf. Slots are global, so they are cleared on both sides of a
// test.
class SmallAutoResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::InitCommon();
    ClearSlots();
    InitResultRecord();
  }
  void TearDown() override { ClearSlots(); }

  // A record of the type in a fresh current slot, as the dispatcher hands it over.
  static RecordBuilder Slot(AutoTestType type) {
    ClearSlots();
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a builder.
    EXPECT_TRUE(AllocAutoSlot());
    // The decoders and AreaOf go through ActiveAuto, so the new slot has to be made the active one
    // before its record is touched.
    ActiveAutoSlot = NewAutoSlot;
    ResultRecord& r = ActiveAuto()->Record;
    r.fill(0);
    r[rec::kKind] = static_cast<uint8_t>(type);
    return RecordBuilder(r.data(), r.size());
  }
  template <typename Area>
  static const Area& AreaOf() {
    // The area belongs to the slot, so the reference must not be used after the slot is cleared,
    // which the next call of Slot does. The cast yields null for a different area type or before a
    // successful Prepare call; call this only after one.
    return *dynamic_cast<const Area*>(ActiveAuto()->TypeArea.get());
  }
};

// Three transmitter gains and ten receiver gains, two frequency rows.
RecordBuilder CalRecord(RecordBuilder b, uint16_t mode) {
  // The cal offsets count from the start of the calibration block, not of the record, so each one
  // needs this base.
  const size_t block = cal::kBlock;
  b.Word(block + cal::kMode, mode).Chars(block + cal::kType, "ANNEX B").SignedWord(block + cal::kNumber, 17);
  // The time is a 32-bit count of seconds, high word first: 0x00015180 is 86400. The expected date
  // 02.01.2000 at 00:00:00 puts its zero at the start of 2000.
  b.Word(block + cal::kDateTime, 0x0001).Word(block + cal::kDateTime + 2, 0x5180);  // one day after the epoch
  b.SignedWord(block + cal::kTxLevel, -125).SignedWord(block + cal::kRxLevel, 250);
  // Four words are marked absent and three then overwritten, so the fourth ends the transmitter
  // gains at a count of 3. The marking has to come first.
  b.Words(block + cal::kTxGains, 4, NoValue);
  for (int i = 0; i < 3; ++i) b.SignedWord(block + cal::kTxGains + 2 * i, static_cast<int16_t>(10 * (i + 1)));
  for (int i = 0; i < 10; ++i) b.SignedWord(block + cal::kRxGains + 2 * i, static_cast<int16_t>(-5 * (i + 1)));
  // Absent words behind the two frequencies end the rows at 2. Frequencies are in tenths of a kHz:
  // 11040 reads 1104 and 259 reads 25.9.
  b.Words(block + cal::kFrequencies, 80, NoValue);
  b.SignedWord(block + cal::kFrequencies, 11040).SignedWord(block + cal::kFrequencies + 2, 259);
  b.Word(block + cal::kImpedances, 0).Word(block + cal::kImpedances + 2, 1);
  b.SignedWord(block + cal::kTxDifferences, 3).SignedWord(block + cal::kTxDifferences + 2, -7);
  b.SignedWord(block + cal::kRxDifferences, 12).SignedWord(block + cal::kRxDifferences + 2, NoValue);
  return b;
}

TEST_F(SmallAutoResultTest, CalibrationRowsFollowTheCountsAndTheMode) {
  CalRecord(Slot(AutoTestType::Calibration), 0);
  ASSERT_TRUE(PrepareCalResult());
  const auto& a = AreaOf<CalResultArea>();
  EXPECT_EQ(a.TxGainCount, 3);
  EXPECT_EQ(a.RxGainCount, 10);
  EXPECT_EQ(a.FrequencyRowCount, 2);
  // One level row, ten gain rows and two frequency rows. The longer gain column sets the number,
  // so the three transmitter gains add no rows of their own.
  EXPECT_EQ(a.ListRowCount, 13);
  EXPECT_STREQ(a.FrequencyTexts[0], "1104");
  EXPECT_STREQ(a.FrequencyTexts[1], "25.9");
  EXPECT_STREQ(a.RxDifferenceTexts[1], " ");
  EXPECT_STREQ(a.TxLevelText, "-1.25");

  const std::vector<CalListRow> rows = CalResultRows(a);
  // Mode 0 appends three rows for type, number and date to the 13 counted above.
  ASSERT_EQ(rows.size(), 1u + 10 + 2 + 3);
  EXPECT_EQ(rows[0].Caption, "Absolute level");
  EXPECT_EQ(rows[0].Rx, "2.50");
  EXPECT_EQ(rows[1].Caption, "Gain  6 dB");
  EXPECT_EQ(rows[3].Tx, "0.30");  // gain 3: both columns
  EXPECT_EQ(rows[3].Rx, "-0.15");
  // The gain in a caption is 6 dB times its position, so the fourth is 24 dB and the tenth 60 dB.
  EXPECT_EQ(rows[4].Caption, "Gain 24 dB");
  EXPECT_EQ(rows[4].Tx, " ");  // gains 4..10: the receiver only
  EXPECT_EQ(rows[10].Caption, "Gain 60 dB");
  EXPECT_EQ(rows[10].Rx, "-0.50");
  EXPECT_EQ(rows[11].Caption, "Freq. resp. 1104 kHz (100)");
  EXPECT_EQ(rows[12].Caption, "Freq. resp. 25.9 kHz (120)");
  EXPECT_EQ(rows[12].Tx, "-0.07");
  EXPECT_EQ(rows[12].Rx, " ");
  EXPECT_EQ(rows[13].Caption, "Cal. type");
  EXPECT_EQ(rows[13].Tx, "ANNEX B");
  EXPECT_EQ(rows[13].Rx, "Normal");
  EXPECT_EQ(rows[14].Tx, "17");
  EXPECT_EQ(rows[15].Caption, "Cal. date, time");
  EXPECT_EQ(rows[15].Tx, "02.01.2000");
  EXPECT_EQ(rows[15].Rx, "00:00:00");

  CalRecord(Slot(AutoTestType::Calibration), 1);
  ASSERT_TRUE(PrepareCalResult());
  const std::vector<CalListRow> check = CalResultRows(AreaOf<CalResultArea>());
  // Mode 1 lists the same measurements but leaves out the three closing rows.
  ASSERT_EQ(check.size(), 13u);
  // Searching backwards from position 0 can match only at the start, so this tests that no caption
  // begins with "Cal.".
  for (const CalListRow& row : check) EXPECT_EQ(row.Caption.rfind("Cal.", 0), std::string::npos) << row.Caption;
}

TEST_F(SmallAutoResultTest, CalibrationWithAnUnknownModeIsNotDecoded) {
  CalRecord(Slot(AutoTestType::Calibration), 2);
  EXPECT_FALSE(PrepareCalResult());
  // The mode is refused without leaving an area behind, so a null TypeArea tells later code that
  // nothing was decoded.
  EXPECT_EQ(ActiveAuto()->TypeArea, nullptr);
}

TEST_F(SmallAutoResultTest, QuickTestTextsAndGroups) {
  struct Case {
    uint16_t frequency, scale;
    // Scale 0 means tenths of a kHz, so 11040 reads 1104. Scale 1 divides by 1000 and shows two
    // decimals padded to five characters, so 1104 reads " 1.10".
    const char* text;
  } cases[] = {{11040, 0, "1104"}, {1104, 1, " 1.10"}};
  for (const Case& c : cases) {
    RecordBuilder b = Slot(AutoTestType::Quick);
    b.Word(quick::kFrequency, c.frequency).Word(quick::kScale, c.scale).Word(quick::kImpedance, 2);
    // Both near-end values are absent, which clears the flag of that group. In the far-end group
    // one value is enough to set it, and the missing partner just gets an empty text.
    b.SignedWord(quick::kCrosstalk[kNextMaster], NoValue).SignedWord(quick::kCrosstalk[kNextSlave], NoValue);
    b.SignedWord(quick::kCrosstalk[kFextMaster], 6550).SignedWord(quick::kCrosstalk[kFextSlave], NoValue);
    ASSERT_TRUE(PrepareQuickResult());
    const auto& a = AreaOf<QuickResultArea>();
    EXPECT_STREQ(a.FrequencyText, c.text);
    EXPECT_STREQ(a.ImpedanceText, "135");
    EXPECT_EQ(a.NextPresent, 0u);
    EXPECT_EQ(a.FextPresent, 1u);
    EXPECT_STREQ(a.ValueTexts[kNextMaster], "");
    EXPECT_STREQ(a.ValueTexts[kNextSlave], "");
    EXPECT_STREQ(a.ValueTexts[kFextMaster], "65.5");
    EXPECT_STREQ(a.ValueTexts[kFextSlave], "");
  }
}

TEST_F(SmallAutoResultTest, ModemTonesBitsAndReport) {
  RecordBuilder b = Slot(AutoTestType::Modem);
  // Each tone has one byte per quantity. Hlog is 6 - 20 / 10 = 4.0, QLN is -23 - 100 / 2 = -73.0,
  // and the SNR starts at -32 and rises by half a dB per count, so 255 gives 95.5.
  b.Byte(modem::kHlog + 1, 20).Byte(modem::kQln + 1, 100).Byte(modem::kSnr + 1, 0).Byte(modem::kSnr + 511, 255);
  // Tone n has its bit count in byte n / 2, odd tones in the high nibble and even tones in the low
  // one.
  b.Byte(modem::kBits, 0xA3).Byte(modem::kBits + 1, 0x5C);
  std::string report(3000, 'x');
  b.Chars(modem::kReport, report.c_str());  // fills past the report's room: no NUL in it
  ASSERT_TRUE(PrepareModemResult());
  const auto& a = AreaOf<ModemResultArea>();
  EXPECT_STREQ(a.ModemToneText[1], "1");
  // Tones are 4.3125 kHz apart, so tone 2 lies at 8.625 kHz.
  EXPECT_STREQ(a.ModemFrequencyText[2], "8.625");
  EXPECT_STREQ(a.ModemHlogText[1], "4.0");
  EXPECT_STREQ(a.ModemQlnText[1], "-73.0");
  EXPECT_FLOAT_EQ(a.ModemSnr[1], -32.0f);
  EXPECT_STREQ(a.ModemSnrText[1], "32.0");
  EXPECT_STREQ(a.ModemSnrText[511], "95.5");
  EXPECT_EQ(a.ModemBits[1], 0xA);  // tone 1: high nibble of the first byte
  EXPECT_EQ(a.ModemBits[2], 0xC);  // tone 2: low nibble of the second
  EXPECT_EQ(a.ModemBits[3], 0x5);
  EXPECT_STREQ(a.ModemBitsText[1], "10");
  // The text is cut one short of 2048 so that a terminator fits even when the record supplies
  // none.
  EXPECT_EQ(std::string(a.ModemReport).size(), 2047u);
}

TEST_F(SmallAutoResultTest, ReportSplitsAtLineFeedsAndCommas) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a,b\nc", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a"}},
      {"a\r\nb\n", {"a\r", "b"}},
      {"", {}},
  };
  // The size passed includes the terminator, where splitting ends. An empty piece between two
  // separators is kept, but a separator at the very end adds no line, and a carriage return stays
  // in its line.
  for (const Case& c : cases) EXPECT_EQ(SplitModemReport(c.text.c_str(), c.text.size() + 1), c.lines) << c.text;
  const std::string longText(3000, 'y');
  // Here the size excludes the terminator, so the splitter has to stop by itself. It keeps the
  // first 2048 characters as one line and drops the rest.
  const std::vector<std::string> cut = SplitModemReport(longText.data(), longText.size());
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].size(), 2048u);
}

// A set-up block laid out as the instrument writes it.
struct SetupBlock {
  uint8_t bytes[kModemSetupSize] = {};
  // The builder writes into this object's own bytes, so a copied SetupBlock would still write into
  // the original.
  RecordBuilder b{bytes, sizeof bytes};
};

TEST_F(SmallAutoResultTest, SetupRowsFollowConnectionTypeAndDhcp) {
  SetupBlock pppoe;
  // Test mode 9 has no text in the decoder's table and comes back as "?", without affecting the
  // other fields.
  pppoe.b.Word(modem::kModulation, 6).Word(modem::kTestMode, 9).Word(modem::kBitswap, 1).Word(modem::kVpi, 8);
  pppoe.b.Word(modem::kVci, 35).Byte(modem::kConnectionType, 1).Byte(modem::kWanEncapsulation, 0);
  pppoe.b.Chars(modem::kWanUserName, "abcdefghijklmnopqrstuvwxyz").Chars(modem::kWanPassword, "pw");
  pppoe.b.Byte(modem::kLanIp, 10).Byte(modem::kLanIp + 3, 1).Byte(modem::kLanDhcp, 0);
  ModemSetupTexts t = ReadModemSetup(pppoe.bytes);
  EXPECT_EQ(t.Modulation, "ADSL2+");
  EXPECT_EQ(t.TestMode, "?");
  EXPECT_EQ(t.Bitswap, "ENABLED");
  EXPECT_EQ(t.Vpi, "8");
  EXPECT_EQ(t.Vci, "35");
  EXPECT_EQ(t.ConnectionType, "PPPoE");
  EXPECT_TRUE(t.ShowWanLogin);
  EXPECT_FALSE(t.ShowWanDhcp);
  EXPECT_FALSE(t.ShowWanAddresses);
  EXPECT_EQ(t.WanUserName, "abcdefghijklmnopqrst");  // bound to 20 with no NUL
  // A password that is set is shown as eight stars whatever its length, here two characters; an
  // empty one gives an empty text, as the next block shows.
  EXPECT_EQ(t.WanPassword, "********");
  EXPECT_EQ(t.LanIp, "010.000.000.001");
  EXPECT_FALSE(t.ShowLanRange);

  SetupBlock mer;
  // With type 3 the DHCP row is shown, and DHCP being on hides the fixed WAN addresses. The LAN
  // switch works the other way for its range: on shows it, off hides it.
  mer.b.Byte(modem::kConnectionType, 3).Byte(modem::kWanDhcp, 1).Byte(modem::kLanDhcp, 1);
  mer.b.Byte(modem::kLanStartIp, 192).Byte(modem::kLanStartIp + 1, 168).Byte(modem::kLanStartIp + 3, 20);
  mer.b.Word(modem::kLeasedHours, 24);
  t = ReadModemSetup(mer.bytes);
  EXPECT_TRUE(t.ShowWanDhcp);
  EXPECT_EQ(t.WanDhcp, "ENABLED");
  EXPECT_FALSE(t.ShowWanAddresses);
  EXPECT_FALSE(t.ShowWanLogin);
  EXPECT_EQ(t.WanPassword, "");
  EXPECT_TRUE(t.ShowLanRange);
  EXPECT_EQ(t.LanStartIp, "192.168.000.020");
  EXPECT_EQ(t.LeasedHours, "24");

  SetupBlock ipoa;
  // Type 4 shows the WAN addresses but no DHCP row. Octets are padded to three digits, so a
  // gateway starting with 7 reads 007.000.000.000.
  ipoa.b.Byte(modem::kConnectionType, 4).Byte(modem::kWanGateway, 7);
  t = ReadModemSetup(ipoa.bytes);
  EXPECT_TRUE(t.ShowWanAddresses);
  EXPECT_FALSE(t.ShowWanDhcp);
  EXPECT_EQ(t.WanGateway, "007.000.000.000");
}

}  // namespace
}  // namespace transfer
