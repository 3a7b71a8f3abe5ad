/*
 * Tests the pages that show the system parameters and cable limits of an automatic test record.
 * Each test writes raw words into the shared AutoEntryImage, AutoParamsImage and AutoLimitsImage,
 * queues key presses and probe callbacks at host times, and only then calls the screen, which runs
 * until the queued keys leave it. The probes note what the display and the text log hold at that
 * moment, and the expectations are checked once the screen has returned. Keys and probes therefore
 * have to be queued before the call.
 */
#include <cstdint>
#include <string>

#include "common/byte_order.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/auto_parameter_pages.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/measurement_engine.h"

namespace firmware::testing {
namespace {

class AutoParameterPagesTest : public FirmwareScreenTest {
 protected:
  // The base SetUp runs first; the values written after it are the baseline that the tests
  // override one by one.
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    AutoEntryImage[auto_entry::kKind] = 3;
    SetParam(0, 3);
    SetParam(8, 2048);
    SetParam(12, 1100);
    SetParam(14, -1400);
    SetParam(20, 2);
    // The default image: no frequencies, every column empty.
    for (std::size_t k = 0; k < 12; ++k) {
      // A frequency of 0 ends the list, and a column is twelve 16-bit words, hence the step of 24
      // bytes from one column to the next.
      SetLimit(cable_limits::kFrequencies + 2 * k, 0);
      for (std::size_t column = cable_limits::kLossMaximum; column < cable_limits::kLoopResistanceMaximum;
           column += 24)
        SetLimit(column + 2 * k, kNoValue);
    }
    // These two limits are single floats, not columns. kNoFloat stands for no limit, and 5.0e6 is
    // expected on the page as 5.0.
    common::WriteF32LE(AutoLimitsImage + cable_limits::kLoopResistanceMaximum, kNoFloat);
    common::WriteF32LE(AutoLimitsImage + cable_limits::kInsulationMinimum, 5.0e6f);
  }
  // Writes a little-endian 16-bit word at a byte offset. A negative value keeps its two's
  // complement bits, so -1400 is stored as 64136.
  static void SetParam(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoParamsImage + auto_params::kSystemParams + offset, static_cast<std::uint16_t>(value));
  }
  static void SetLimit(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoLimitsImage + offset, static_cast<std::uint16_t>(value));
  }
  // Whether anything was printed at that place.
  static bool PrintedAt(const headless::TextLog& log, std::int32_t x, std::int32_t y, std::string* text = nullptr) {
    // Takes the first entry at exactly this position. If none matches, text keeps its old content,
    // so a string that was never filled compares as empty.
    for (const auto& e : log.entries())
      if (e.x == x && e.y == y) {
        if (text) *text = e.bytes;
        return true;
      }
    return false;
  }
};

TEST_F(AutoParameterPagesTest, ParamShowsTheSystemPageThenTheCablePage) {
  SetLimit(cable_limits::kLossMaximum, 3000);
  SetLimit(cable_limits::kLossMaximum + 2, 2500);  // after the end of the (empty) frequency list
  SetLimit(cable_limits::kImpedanceMinimum, 100);
  SetLimit(cable_limits::kReturnLossMinimum, kListEndValue);
  headless::TextLog log;
  // Flags that are expected to end false start true, and the others the other way round, so the
  // test also fails if a probe never runs.
  bool systemPage = false, cablePage = false, backOnSystemPage = false;
  std::string level, loss, impedance;
  bool secondRow = true, listEnd = true, noFrequency = true;
  Keys(300, {kKeyF6});
  host.At(600, [&] {
    systemPage = ShowsText(kTextSystemParameters, 43, 17) && ShowsText(kTextSystemLevel, 110, 71, Align::kRight);
    PrintedAt(log, 122, 71, &level);
    // Without this clear, a system page text at one of the probed positions would count as a text
    // of the cable page.
    log.clear();
  });
  Keys(800, {kKeyF6});
  host.At(1100, [&] {
    cablePage = ShowsText(kTextCableParameters, 91, 5);
    PrintedAt(log, 40, 67, &loss);
    PrintedAt(log, 74, 67, &impedance);
    secondRow = PrintedAt(log, 40, 79);
    listEnd = PrintedAt(log, 142, 67);
    noFrequency = PrintedAt(log, 8, 73);
  });
  Keys(1300, {kKeyF5});
  host.At(1600, [&] { backOnSystemPage = ShowsText(kTextSystemParameters, 43, 17); });
  Keys(1800, {kKeyEsc});
  Keys(2200, {kKeyEsc});
  RunAutoTest(19);
  EXPECT_TRUE(systemPage);
  EXPECT_EQ(level, "-14.0");
  EXPECT_TRUE(cablePage);
  EXPECT_EQ(loss, " 30.0");
  EXPECT_EQ(impedance, " 100");
  EXPECT_FALSE(secondRow) << "without frequencies only value row 0 is printed";
  EXPECT_FALSE(listEnd) << "a list end word is blank";
  EXPECT_FALSE(noFrequency);
  EXPECT_TRUE(backOnSystemPage);
}

TEST_F(AutoParameterPagesTest, CablePageStopsAtTheColumnsTwelveRows) {
  for (std::size_t k = 0; k < 12; ++k) {
    // Frequencies run from 100 to 1200, so no zero ends the list before the twelfth row.
    SetLimit(cable_limits::kFrequencies + 2 * k, static_cast<std::int32_t>(100 * (k + 1)));
    SetLimit(cable_limits::kLossMaximum + 2 * k, static_cast<std::int32_t>(1000 + k));
  }
  headless::TextLog log;
  int valueRows = 0;
  bool twelfthFrequency = false;
  Keys(300, {kKeyF6});
  host.At(600, [&] {
    // Fourteen rows are probed although twelve are expected, so a page that ran on past its column
    // would count 13 or 14.
    for (int r = 0; r < 14; ++r) valueRows += PrintedAt(log, 40, 67 + 12 * r) ? 1 : 0;
    twelfthFrequency = PrintedAt(log, 8, 73 + 12 * 11);
  });
  Keys(800, {kKeyEsc});
  ShowAutoParameterPages();
  EXPECT_EQ(valueRows, 12);
  EXPECT_TRUE(twelfthFrequency);
}

TEST_F(AutoParameterPagesTest, LoopResistanceAndInsulationPageOnTheDmmLayout) {
  DmmLayout = 1;
  headless::TextLog log;
  std::string insulation;
  bool loopBlank = false;
  // Two F6 presses go past the system and cable pages to the DMM page. Three F5 presses step back
  // out, and the last one is still in CurrentKey when the function returns.
  Keys(300, {kKeyF6, kKeyF6});
  host.At(900, [&] {
    PrintedAt(log, 130, 103, &insulation);
    loopBlank = !PrintedAt(log, 130, 115);
  });
  Keys(1000, {kKeyF5, kKeyF5, kKeyF5});
  ShowAutoParameterPages();
  EXPECT_EQ(insulation, "   5.0");
  EXPECT_TRUE(loopBlank) << "no loop-resistance limit";
  EXPECT_EQ(CurrentKey, kKeyF5);
}

// The ADSL system page of an ADSL record (with its per-tone level row) and of
// an ADSL2 record, with and without the TOVA margin: each value in its
// direction's column and row, in its format, and the TOVA line. The frames
// of the tables and boxes are the drawing helpers' own, so each whole page
// is also pinned by a hash of plane 0.
TEST_F(AutoParameterPagesTest, AdslSystemPageShowsEachValueInItsColumn) {
  // Pairs of parameter offset and value. The downstream and upstream values of a row differ, so a
  // value in the wrong column is noticed. Tone numbers also appear as frequencies at 4.3125 kHz a
  // tone: 6 gives 25.9 and 255 gives 1099.7.
  const std::int32_t fields[][2] = {{8, 6},     {10, 7},    {12, 255},  {14, 31},  {16, -365}, {18, -380},
                                    {20, 8000}, {22, 800},  {24, 600},  {26, 650}, {28, 15},   {30, 14},
                                    {32, 300},  {34, 250},  {36, 2}};
  for (const auto& f : fields) SetParam(static_cast<std::size_t>(f[0]), f[1]);
  SetLimit(cable_limits::kTovaReferenceLevel, -1400);
  SetLimit(cable_limits::kAdluTone, 31);
  const struct {
    std::int32_t y;
    const char *down, *up;
  } values[] = {
      {70, "6 ", "7 "},           {82, "25.9  ", "30.2  "}, {94, "255", "31"}, {106, "1099.7", "133.7 "},
      {130, "8000", "800 "},      {147, "6.0 ", "6.5 "},    {159, "15  ", "14  "}, {171, "3.0 ", "2.5 "},
  };
  const struct {
    std::uint8_t kind, standard, margin;
    const char* tova;  // what follows "TOVA:", nullptr: no TOVA line
    bool mus;
    std::uint32_t hash;
  } cases[] = {{1, 0, 0, nullptr, false, 3820867979u},
               {10, 0, 0, nullptr, false, 1159547227u},
               {1, 141, 0, " ", false, 3092335599u},
               {1, 141, 6, "   6", true, 1835601250u}};
  std::uint32_t hashes[std::size(cases)] = {};
  std::string shown[std::size(cases)][std::size(values)][2];
  bool levels[std::size(cases)] = {}, tova[std::size(cases)] = {}, mus[std::size(cases)] = {};
  std::string tovaValue[std::size(cases)], musValue[std::size(cases)];
  headless::TextLog log;
  // Each case has a slot of 1000 ms: record at 0, F6 at 100, probe at 500, F5 at 800. A single
  // screen run walks through all four.
  std::uint64_t at = 300;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The record changes before F6 so that the page opens on this case. The index is captured by
    // value because the callbacks run after the loop has ended.
    host.At(at, [&, i] {
      AutoEntryImage[auto_entry::kKind] = cases[i].kind;
      AutoParamsImage[auto_params::kSystemParams + 42] = cases[i].standard;
      AutoParamsImage[auto_params::kSystemParams + 43] = cases[i].margin;
      log.clear();
    });
    // F6 opens the page from the record, F5 leaves it.
    Keys(at + 100, {kKeyF6});
    Keys(at + 800, {kKeyF5});
    host.At(at + 500, [&, i] {
      hashes[i] = Hash(Lcd.bitmaps[0].data(), Lcd.bitmaps[0].size());
      for (std::size_t v = 0; v < std::size(values); ++v) {
        PrintedAt(log, 132, values[v].y, &shown[i][v][0]);
        PrintedAt(log, 177, values[v].y, &shown[i][v][1]);
      }
      levels[i] = PrintedAt(log, 132, 118) && ShowsText(kTextDbmPerTone, 92, 118, Align::kCentred);
      tova[i] = ShowsText(kTextTovaLabel, 50, 195, Align::kRight);
      PrintedAt(log, 52, 195, &tovaValue[i]);
      mus[i] = ShowsText(kTextMusLabel, 150, 195);
      // This value is looked up by its text and not by its place, so it stays empty unless -1400
      // was printed since the clear.
      for (const auto& e : log.Find("-1400")) musValue[i] = e.bytes;
    });
    at += 1000;
  }
  Keys(at, {kKeyEsc});
  RunAutoTest(19);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    for (std::size_t v = 0; v < std::size(values); ++v) {
      EXPECT_EQ(shown[i][v][0], values[v].down) << "case " << i << " row y " << values[v].y;
      EXPECT_EQ(shown[i][v][1], values[v].up) << "case " << i << " row y " << values[v].y;
    }
    EXPECT_EQ(levels[i], cases[i].kind == 1) << "the dBm/tone row belongs to an ADSL record, case " << i;
    EXPECT_EQ(tova[i], cases[i].tova != nullptr) << i;
    if (cases[i].tova) {
      EXPECT_EQ(tovaValue[i], cases[i].tova) << i;
    }
    EXPECT_EQ(mus[i], cases[i].mus) << i;
    EXPECT_EQ(musValue[i], cases[i].mus ? "-1400" : "") << i;
    EXPECT_EQ(hashes[i], cases[i].hash) << i;
  }
}

}  // namespace
}  // namespace firmware::testing
