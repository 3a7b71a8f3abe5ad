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
      SetLimit(cable_limits::kFrequencies + 2 * k, 0);
      for (std::size_t column = cable_limits::kLossMaximum; column < cable_limits::kLoopResistanceMaximum;
           column += 24)
        SetLimit(column + 2 * k, kNoValue);
    }
    common::WriteF32LE(AutoLimitsImage + cable_limits::kLoopResistanceMaximum, kNoFloat);
    common::WriteF32LE(AutoLimitsImage + cable_limits::kInsulationMinimum, 5.0e6f);
  }
  static void SetParam(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoParamsImage + auto_params::kSystemParams + offset, static_cast<std::uint16_t>(value));
  }
  static void SetLimit(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoLimitsImage + offset, static_cast<std::uint16_t>(value));
  }
  // Whether anything was printed at that place.
  static bool PrintedAt(const headless::TextLog& log, std::int32_t x, std::int32_t y, std::string* text = nullptr) {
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
  bool systemPage = false, cablePage = false, backOnSystemPage = false;
  std::string level, loss, impedance;
  bool secondRow = true, listEnd = true, noFrequency = true;
  Keys(300, {kKeyF6});
  host.At(600, [&] {
    systemPage = ShowsText(kTextSystemParameters, 43, 17) && ShowsText(kTextSystemLevel, 110, 71, Align::kRight);
    PrintedAt(log, 122, 71, &level);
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
    SetLimit(cable_limits::kFrequencies + 2 * k, static_cast<std::int32_t>(100 * (k + 1)));
    SetLimit(cable_limits::kLossMaximum + 2 * k, static_cast<std::int32_t>(1000 + k));
  }
  headless::TextLog log;
  int valueRows = 0;
  bool twelfthFrequency = false;
  Keys(300, {kKeyF6});
  host.At(600, [&] {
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

}  // namespace
}  // namespace firmware::testing
