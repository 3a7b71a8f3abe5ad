/*
 * Checks the tables of predefined line systems with their limits, and the menus that load a table
 * row into the parameter, limit and entry images. Table tests compare constants directly. Menu
 * tests script a run: key presses and snapshot callbacks are queued for given times in
 * milliseconds, then RunMaster or RunMainMenu blocks until the queued power key ends it. Later
 * keys change the images and the screen, so the callbacks keep what they see in booleans that are
 * asserted after the run.
 */
#include "firmware/xdsl/system_catalogue.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/menu_tables.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/xdsl/band_plan_pictures.h"
#include "firmware/xdsl/catalogue_menus.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

// Offsets count bytes, so neighbouring words are two apart. A field one byte wide has to be read
// from the image directly, because this would take in the byte after it as well.
std::int32_t Param(std::size_t offset) { return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + offset); }
// A column is the byte offset of its first row; rows are signed 16-bit words, so row 4 lies 8
// bytes further on.
std::int32_t Limit(std::size_t column, int row) {
  return common::ReadS16LE(AutoLimitsImage + column + 2 * static_cast<std::size_t>(row));
}
std::vector<std::int16_t> Column(const std::int16_t (&values)[kLimitRows], int rows) {
  return std::vector<std::int16_t>(values, values + rows);
}

class SystemCatalogueTest : public FirmwareScreenTest {
 protected:
  // The keys that bring the MAIN MENU's cursor from SINGLE TESTS to MASTER.
  static int DownsToMaster() {
    // The first Down is needed in each case; an optional menu item adds one when the instrument
    // shows it. With the three visible that makes 4 presses.
    int downs = 1;
    for (TextId id : {kTextTdrTests, kTextBridgeTests, kTextDmmTests}) downs += MenuItemVisible(id) ? 1 : 0;
    return downs;
  }
  void OpenMaster(std::uint64_t at) {
    for (int i = 0; i < DownsToMaster(); ++i) Keys(at + 100 * static_cast<std::uint64_t>(i), {kKeyDown});
    Keys(at + 100 * static_cast<std::uint64_t>(DownsToMaster()), {kKeyEnter});
  }
  // Runs the MASTER MODE MENU with Enter on its item-th item at 100 ms, so
  // that Esc and the switches of the catalogue menus work as from the MAIN
  // MENU; the power key at powerAt ends the run.
  void RunMaster(int item, std::uint64_t powerAt) {
    // Items count from 0, so item 0 needs no Down. At 5 ms apart up to 16 presses fit before the
    // Enter at 100 ms. The calling test has queued its own keys already, and these must lie after
    // that Enter.
    for (int i = 0; i < item; ++i) Keys(20 + 5 * static_cast<std::uint64_t>(i), {kKeyDown}, 1);
    Keys(100, {kKeyEnter});
    Keys(powerAt, {kKeyPower});
    RunMenu(kMasterModeMenu);
  }
  static bool ShowsRate(std::int32_t x, double mbps) {
    return Shows([=] {
      TextX = x;
      TextY = 212;
      LcdPrintf("%3.1f\x02MBPS", mbps);
    });
  }
  static bool ShowsKbps(std::int32_t x, int kbps) {
    return Shows([=] {
      TextX = x;
      TextY = 212;
      LcdPrintf("%3d\x02KBPS", kbps);
    });
  }
  static bool ShowsPicture(int number) {
    return Shows([=] { DrawPackedBitmap(BandPlanPicture(number), 23, 80, kPlane0); });
  }
  // The numbers are passed as text because their leading blanks matter: a blank shifts the digits
  // drawn after it.
  static bool ShowsBandLine(std::int32_t y, TextId label, const char* low, const char* high) {
    return Shows([=] {
      TextY = static_cast<std::uint8_t>(y);
      TextX = 200;
      DrawTextId(label);
      TextX = 211;
      LcdPrintf("%s", low);
      TextX = 239;
      LcdPrintf("%s", high);
    });
  }
  // Tests that no pixel is lit in the slot's box, slots counting from 1: slot 4 covers x 162 to
  // 212.
  static bool SoftKeyBlank(int slot) { return Lit(0, 53 * slot - 50, 227, 53 * slot, 237) == 0; }
};

TEST_F(SystemCatalogueTest, TellingEntriesAndLimitSetsHoldTheStandardsValues) {
  struct EntryCase {
    int index;
    // Bands are given as tone numbers. The first EC row lets both directions start at tone 33,
    // while the FDD row below it starts downstream at 65, one above upstream's last tone 64.
    std::int16_t downLow, upLow, downHigh, upHigh, bitsDown, bitsUp, margin, gain;
    std::uint8_t code;
  } const entries[] = {
      {kEntryAdsl2Plus, 33, 33, 511, 64, 15, 12, 600, 450, 153},     // over ISDN, EC
      {kEntryAdsl2Plus + 1, 65, 33, 511, 64, 15, 12, 600, 450, 153},  // FDD
      {kEntryAdsl2Plus + 2, 6, 6, 511, 32, 15, 12, 600, 450, 153},
      {kEntryAdsl2Plus + 3, 33, 6, 511, 32, 15, 12, 600, 450, 153},
      {kEntryAdsl2, 33, 33, 255, 64, 15, 12, 600, 450, 154},
      {kEntryAdslPots, 6, 6, 255, 32, 12, 10, 600, 450, 155},
      {kEntryAdslPots + 1, 33, 6, 255, 32, 12, 10, 600, 450, 155},
      {kEntryGLitePots, 6, 6, 128, 32, 8, 4, 600, 450, 152},
      {kEntryReadsl2Wide, 6, 6, 128, 24, 8, 6, 600, 450, 151},
      {kEntryReadsl2Narrow + 1, 33, 6, 128, 14, 8, 6, 600, 450, 150},
      {kEntryEtsiIsdn, 29, 29, 255, 63, 12, 10, 600, 0, 155},
      {kEntryEtsiIsdn + 1, 60, 29, 255, 63, 12, 10, 600, 0, 155},
  };
  for (const EntryCase& c : entries) {
    const SystemCatalogueEntry& e = SystemCatalogue[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(std::vector<int>({e.downLowestTone, e.upLowestTone, e.downHighestTone, e.upHighestTone, e.bitLoadDown,
                                e.bitLoadUp, e.margin, e.codingGain, e.lineStandard}),
              std::vector<int>({c.downLow, c.upLow, c.downHigh, c.upHigh, c.bitsDown, c.bitsUp, c.margin, c.gain,
                                c.code}))
        << c.index;
  }
  const ShdslCatalogueEntry& itu256 = ShdslItuCatalogue[0];
  EXPECT_EQ(std::vector<int>({itu256.bitrate, itu256.lowestFrequency, itu256.highestFrequency, itu256.level}),
            std::vector<int>({256, 0, 44, 1220}));
  const ShdslCatalogueEntry& itu4608 = ShdslItuCatalogue[15];
  EXPECT_EQ(std::vector<int>({itu4608.bitrate, itu4608.highestFrequency, itu4608.level, itu4608.addedNoise}),
            std::vector<int>({2304, 386, 1450, -5250}));
  // Rows come in pairs, one per wire count, at 2 * i and 2 * i + 1: i = 5 reads rows 10 and 11. A
  // pair shares its highest frequency and differs in the added noise.
  const int etsiHighest[8] = {87, 172, 343, 643, 97, 193, 481, 713};
  for (int i = 0; i < 8; ++i) {
    for (int wires = 0; wires < 2; ++wires) {
      const ShdslCatalogueEntry& e = ShdslEtsiCatalogue[static_cast<std::size_t>(2 * i + wires)];
      EXPECT_EQ(e.highestFrequency, etsiHighest[i]) << i;
      EXPECT_EQ(e.level, e.bitrate < 2048 ? 1350 : 1450) << i;
      EXPECT_EQ(e.bitsPerSymbol, i < 4 ? 6 : 8) << i;
      EXPECT_EQ(e.addedNoise, wires == 0 ? -5350 : -5250) << i;
    }
  }

  // ADSL over ISDN, EC 6 MBPS is the sixth row of its group.
  const CatalogueLimitSet& adsl = AdslRowLimits[kMenuAdslItu][0][5];
  // The sixth frequency is the last; the 0 in the seventh row ends the list, and the loss of that
  // row has to be kNoValue.
  EXPECT_EQ(Column(adsl.frequency, 7), (std::vector<std::int16_t>{1, 48, 102, 150, 204, 255, 0}));
  EXPECT_EQ(Column(adsl.lossMaximum, 7), (std::vector<std::int16_t>{2520, 3900, 4920, 5700, 6480, 7170, kNoValue}));
  EXPECT_EQ(Column(adsl.impedance->minimum, 6), (std::vector<std::int16_t>{98, 64, 60, 60, 60, 60}));
  EXPECT_EQ(Column(adsl.impedance->maximum, 6), (std::vector<std::int16_t>{450, 450, 250, 162, 162, 162}));
  const CatalogueLimitSet& plus = Adsl2PlusLimits[0][0][0];
  EXPECT_EQ(Column(plus.frequency, 6), (std::vector<std::int16_t>{1, 96, 204, 300, 408, 511}));
  EXPECT_EQ(Column(plus.lossMaximum, 6), (std::vector<std::int16_t>{2280, 4350, 5860, 7000, 8150, 9170}));
  // ETSI over ISDN, EC 2 MBPS: the fourth row.
  const CatalogueLimitSet& etsi = AdslRowLimits[kMenuAdslEtsi][0][3];
  EXPECT_EQ(Column(etsi.frequency, 8), (std::vector<std::int16_t>{24, 72, 102, 138, 174, 210, 255, 0}));
  EXPECT_EQ(etsi.impedance->maximum[0], kListEndValue);
  const CatalogueLimitSet& shdsl = ShdslItuLimits[0];
  EXPECT_EQ(Column(shdsl.frequency, 6), (std::vector<std::int16_t>{1, 10, 20, 30, 44, 0}));
  EXPECT_EQ(Column(shdsl.lossMaximum, 5), (std::vector<std::int16_t>{2720, 3500, 4370, 4930, 5490}));
  EXPECT_EQ(Column(shdsl.impedance->minimum, 5), (std::vector<std::int16_t>{130, 126, 120, 115, 112}));
  EXPECT_EQ(Column(shdsl.impedance->maximum, 5), (std::vector<std::int16_t>{kListEndValue, 1730, 500, 350, 320}));
  // Both ends of the loss curve are compared because the gauges cross: index 3 starts higher, 2630
  // against 2480, but ends lower, 5140 against 5360.
  for (int gauge : {0, 3}) {
    const CatalogueLimitSet& set = ShdslEtsiLimits[gauge][0];
    EXPECT_EQ(Column(set.frequency, 5), (std::vector<std::int16_t>{2, 20, 40, 60, 88}));
    EXPECT_EQ(set.lossMaximum[0], gauge == 0 ? 2480 : 2630);
    EXPECT_EQ(set.lossMaximum[4], gauge == 0 ? 5360 : 5140);
  }
  // Every generated set rises with frequency and ends its rows with 0.
  const auto rising = [](const CatalogueLimitSet& s) {
    // Counts rows up to the first frequency that is not positive; the bound covers a set that
    // fills its last row and so has no closing 0.
    int rows = 0;
    while (rows < kLimitRows && s.frequency[rows] > 0) ++rows;
    for (int i = 1; i < rows; ++i)
      if (s.frequency[i] <= s.frequency[i - 1] || s.lossMaximum[i] <= s.lossMaximum[i - 1]) return false;
    for (int i = rows; i < kLimitRows; ++i)
      if (s.lossMaximum[i] != kNoValue) return false;
    // Without a minimum an empty set would pass if its losses were kNoValue. The first ITU-T SHDSL
    // set, with frequencies 1 to 44 and then 0, has exactly 5 rows.
    return rows >= 5;
  };
  for (const auto& menu : AdslRowLimits)
    for (const auto& group : menu)
      for (const CatalogueLimitSet& s : group) EXPECT_TRUE(rising(s));
  for (const auto* table : {&Adsl2Limits, &Adsl2PlusLimits})
    for (const auto& row : *table)
      for (const auto& step : row)
        for (const CatalogueLimitSet& s : step) EXPECT_TRUE(rising(s));
  for (const CatalogueLimitSet& s : ShdslItuLimits) EXPECT_TRUE(rising(s));
  for (const auto& gauge : ShdslEtsiLimits)
    for (const CatalogueLimitSet& s : gauge) EXPECT_TRUE(rising(s));
}

TEST_F(SystemCatalogueTest, BalanceMinimumFollowsTheGivenFrequencies) {
  for (int rows : {6, 8}) {
    // Works on a copy of a set with six frequencies. In the eight-row case rows 6 and 7 get a
    // frequency while their loss stays kNoValue, which shows that the balance minimum goes by the
    // frequency and not by the loss.
    CatalogueLimitSet set = AdslRowLimits[kMenuAdslItu][0][5];
    for (int i = rows; i < kLimitRows; ++i) set.frequency[i] = 0;
    for (int i = 0; i < 6; ++i) set.frequency[i] = static_cast<std::int16_t>(10 + i);
    set.frequency[6] = rows == 8 ? 20 : 0;
    set.frequency[7] = rows == 8 ? 30 : 0;
    // The fill pattern makes untouched bytes visible: a balance word the load skipped would read
    // 0x5555, or 21845, instead of 4000.
    std::memset(AutoLimitsImage, 0x55, sizeof AutoLimitsImage);
    LoadCatalogueLimits(set);
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(Limit(cable_limits::kBalanceMinimum, i), i < rows ? 4000 : kNoValue) << rows << " " << i;
    EXPECT_EQ(AutoLimitsImage[cable_limits::kRuleCode], 224);
    EXPECT_EQ(common::ReadF32LE(AutoLimitsImage + cable_limits::kInsulationMinimum), kNoFloat);
    EXPECT_EQ(AutoLimitsImage[237], 0x55) << "bytes from +237 stay";
  }
}

// MASTER -> ADSL2+ -> the first row, loaded on landing; Enter, SHORT, Start,
// SAVE; then STORED RESULTS -> AUTOMATIC TESTS lists the saved result.
TEST_F(SystemCatalogueTest, Adsl2PlusRowLoadsOnLandingAndItsTestIsSavedWithItsName) {
  bool loaded = false, info = false;
  OpenMaster(100);
  Keys(600, {kKeyDown, kKeyDown, kKeyEnter});
  // Falls before the Enter at 1500 ms, so the values come from landing on the row. The duplex
  // choice is FDD here, which gives the entry with downstream tones 65 to 511 and upstream tones
  // 33 to 64.
  host.At(1200, [&] {
    loaded = AutoEntryImage[0] == 10 && Param(0) == 10 && Param(20) == 8192 && Param(22) == 1024 &&
             Param(8) == 65 && Param(12) == 511 && Param(10) == 33 && Param(14) == 64 && Param(6) == kTextFdd &&
             Param(16) == -365 && Param(26) == 600 && Param(34) == 450 &&
             Limit(cable_limits::kFrequencies, 1) == Adsl2PlusLimits[0][0][1].frequency[1];
    // Band edges are shown in kHz, with tones 4.3125 kHz apart: upstream tones 33 and 64 give 142
    // and 276.
    info = ShowsPicture(6) && ShowsKbps(52, 8192) && ShowsText(kTextFdd, 290, 212, Align::kCentred) &&
           ShowsBandLine(135, kTextUpBandLine, "142", " 276");
  });
  Keys(1500, {kKeyEnter});
  // F2 picks SHORT, and the gap until F1 at 6500 ms is the time the test has to finish.
  Keys(2000, {kKeyF2, kKeyStartStop});
  Keys(6500, {kKeyF1});
  Keys(7500, {kKeyEnter});
  Keys(9200, {kKeyEsc});
  Keys(10000, {kKeyEsc, kKeyEsc, kKeyEsc});
  // From MASTER down past SLAVE, HELP, PC CONTROL and CABLE LIBRARY to STORED
  // RESULTS; AUTOMATIC TESTS is its first item.
  const int downs = MenuItemVisible(kTextCableLibrary) ? 5 : 4;
  for (int i = 0; i < downs; ++i) Keys(11000 + 100 * static_cast<std::uint64_t>(i), {kKeyDown});
  Keys(11600, {kKeyEnter, kKeyEnter});
  bool listed = false;
  host.At(12500, [&] {
    listed = ShowsString("ADSL2+ >ISDN FDD", 78, 26) && ShowsString("STANDARD SHORT   ", 78, 38);
  });
  Keys(13000, {kKeyEsc, kKeyEsc, kKeyPower});
  RunMainMenu();
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(info);
  EXPECT_TRUE(listed);
  ASSERT_EQ(AutoDirectory[0][auto_entry::kKind], 10);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(AutoDirectory[0] + auto_entry::kSystemName)),
            "ADSL2+ >ISDN FDD");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(AutoDirectory[0] + auto_entry::kProgramName)),
            "STANDARD SHORT   ");
  // The bytes of a stored entry add up to zero; a field changed after the sum was made would show
  // here.
  EXPECT_EQ(ByteSum(AutoDirectory[0], auto_entry::kSize), 0);
}

TEST_F(SystemCatalogueTest, Adsl2PlusSoftKeysStepRateDuplexAndUpstreamMask) {
  bool potsM = false, maskKeptBlocks = false, slot4Blank = false;
  // Holds the first 48 parameter bytes as they are at 290 ms, just before F4. The callback filling
  // it is queued after the one that compares it, but the times decide the order.
  std::vector<std::uint8_t> before;
  Keys(300, {kKeyF4});  // on row B the mask has no say
  host.At(450, [&] {
    // The mask index moves on to 1 although the loaded parameters stay as they were.
    maskKeptBlocks = UpstreamMaskIndex == 1 && std::vector<std::uint8_t>(AutoParamsImage, AutoParamsImage + 48) == before;
    slot4Blank = SoftKeyBlank(4);
  });
  host.At(290, [&] { before.assign(AutoParamsImage, AutoParamsImage + 48); });
  // A rate step is worth 8192: two F2 lead from 8192 over 16384 to 24576.
  Keys(600, {kKeyF6, kKeyF2, kKeyF2});  // EC, rate step 3
  // Seven more presses after the one at 300 ms bring the index to 8.
  Keys(1000, {kKeyF4, kKeyF4, kKeyF4, kKeyF4, kKeyF4, kKeyF4, kKeyF4});  // mask row 8
  Keys(2200, {kKeyDown, kKeyDown});  // ADSL2+ OVER POTS (M)
  host.At(2700, [&] {
    // Mask 8 carries upstream up to tone 64, while the rows checked above with upstream from tone
    // 6 end at 32 or lower. The lower edge shown is 6 x 4.3125 = 25.9, rounded to 26.
    potsM = Param(20) == 24576 && Param(22) == 2816 && Param(14) == 64 && Param(6) == kTextEc && Param(8) == 6 &&
            ShowsPicture(5) && ShowsRate(52, 24.576) && ShowsKbps(156, 2816) &&
            ShowsBandLine(135, kTextUpBandLine, " 26", " 276") && ShowsText(kTextEc, 290, 212, Align::kCentred) &&
            !SoftKeyBlank(4);
  });
  RunMaster(2, 3000);
  EXPECT_TRUE(maskKeptBlocks);
  EXPECT_TRUE(slot4Blank);
  EXPECT_TRUE(potsM);
  // The steps wrap: nine F4 and three F2 come back.
  const std::int16_t mask = UpstreamMaskIndex, rate = AdslRateChoice;
  // The index stands at 8, the last step, so the first call already wraps and the other eight lead
  // back up to it.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(CycleUpstreamMask(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CycleAdslRateChoice(), 2);
  EXPECT_EQ(UpstreamMaskIndex, mask);
  EXPECT_EQ(AdslRateChoice, rate);
}

TEST_F(SystemCatalogueTest, SubversionWithNHoldsAdsl2PlusAtRateStepTwoFdd) {
  std::strcpy(DeviceIdentity.subversion, "RN");
  bool held = false, adsl2Free = false;
  Keys(300, {kKeyF2, kKeyF6, kKeyDown});
  // F2 and F6 had no effect: the rate is still 2 x 8192 and the duplex FDD. Downstream from tone
  // 33, not 65, shows that Down did move to the second row.
  host.At(900, [&] { held = Param(20) == 16384 && Param(22) == 1168 && Param(6) == kTextFdd && Param(8) == 33; });
  Keys(1000, {kKeyEsc, kKeyUp, kKeyEnter});  // ADSL2
  Keys(1600, {kKeyF2, kKeyF6});
  host.At(2000, [&] { adsl2Free = Param(20) == 8192 && Param(6) == kTextEc; });
  RunMaster(2, 2200);
  EXPECT_TRUE(held);
  EXPECT_TRUE(adsl2Free) << "the ADSL2 rows follow F2 and F6";
}

TEST_F(SystemCatalogueTest, AdslStandardSwitchOpensShdslAsItuT) {
  bool etsiAdsl = false, ituShdsl = false;
  Keys(300, {kKeyF5});
  host.At(600, [&] { etsiAdsl = ShowsText(kTextAdslEtsiTitle, 45, 11) && Param(2) == kTextEtsiAdslIsdn; });
  // SHDSL SYSTEMS is the seventh item; its second row is 512 kbps.
  Keys(700, {kKeyEsc, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyDown});
  host.At(2200, [&] {
    // One press of F5 in the ADSL menu turns both over: ADSL to ETSI and SHDSL to ITU-T, whereas
    // the next test finds the ETSI rows without it. Rate texts are numbered in sequence, so 512
    // kbps is kTextRate256 + 1.
    ituShdsl = ShowsText(kTextShdslItu2WTitle, 25, 12) && AutoEntryImage[0] == 2 && Param(2) == kTextShdsl &&
               Param(4) == kTextRate256 + 1 && Param(6) == kText16Tcpam2W && Param(8) == 512;
  });
  RunMaster(0, 2400);
  EXPECT_TRUE(etsiAdsl);
  EXPECT_TRUE(ituShdsl);
  EXPECT_EQ(StandardSwitch, 1);
}

TEST_F(SystemCatalogueTest, EtsiShdslFourWireRowAtTheThickestGauge) {
  bool loaded = false;
  Keys(300, {kKeyF4});                  // four wires
  // In this menu F5 steps the wire gauge instead of the standard; three presses reach index 3.
  Keys(600, {kKeyF5, kKeyF5, kKeyF5});  // 0.9 mm
  host.At(1200, [&] {
    // Kind 3 is the two-pair kind, where the two-wire row of the test before gave 2. The limits
    // must come from gauge index 3 and row 1, the four-wire row of the first pair. Offset 26 is
    // checked as a single byte.
    loaded = AutoEntryImage[0] == 3 && Param(0) == 3 && Param(8) == 512 && Param(12) == 87 && Param(2) == 284 &&
             Param(4) == 339 && Param(6) == 1 && Param(20) == 2 && Param(24) == -5250 &&
             AutoParamsImage[auto_params::kSystemParams + 26] == 6 &&
             Limit(cable_limits::kLossMaximum, 4) == ShdslEtsiLimits[3][1].lossMaximum[4] && Shows([] {
               TextX = 222;
               TextY = 212;
               LcdPrintf("0.9\x02mm");
             });
  });
  RunMaster(6, 1400);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(ShdslWires, 0);
}

// The PAGE and RATE labels stand at their numbers, and the MODE names that
// stood there before have numbers of their own.
TEST_F(SystemCatalogueTest, PageAndRateLabelsAndTheModeNamesEachKeepTheirText) {
  struct Case {
    // The page and rate labels are given as plain numbers, so that a shift in the text numbering
    // fails here.
    TextId id;
    const char* english;
    const char* german;
  } const cases[] = {
      {731, "PAGE\x04\x19", "\x19"},  {732, "PAGE\x04\x18", "\x18"},
      {734, "RATE\x04\x19", "\x19"},  {735, "RATE\x04\x18", "\x18"},
      {kTextModeBreak, "BREAK", "BREAK"}, {kTextModeBreakLeak, "BR+LEAK", "BR+LEAK"},
      {kTextModeYearlyResistance, "YRES", "YRES"}, {kTextModeYearlyCapacitance, "YCAP", "YCAP"},
  };
  for (const Case& c : cases) {
    char text[kTextBufferSize];
    FirmwareLanguage = 0;
    GetTextById(c.id, text, sizeof text);
    EXPECT_STREQ(text, c.english) << c.id;
    FirmwareLanguage = 1;
    GetTextById(c.id, text, sizeof text);
    EXPECT_STREQ(text, c.german) << c.id;
  }
  // FirmwareLanguage is global; German must not carry over into whatever runs next.
  FirmwareLanguage = 0;
}

TEST_F(SystemCatalogueTest, CatalogueMenusJoinTheMenuList) {
  for (const MenuItem* table : {kAdslItuMenu, kAdsl2PlusMenu, kShdslEtsi4WireMenu, kVoiceMenu}) {
    bool found = false;
    // Compares addresses, so a copy of a menu table in the list would not count.
    for (const MenuItem* listed : MenuList) found = found || listed == table;
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace firmware::testing
