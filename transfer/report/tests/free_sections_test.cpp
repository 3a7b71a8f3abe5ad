// The free-test sections read from the real result window and test-
// parameter view, opened from records as the program opens them: the
// parameter page, the heading and the tables of every page the window has,
// alike in short and long reports, and the graphs of the line and
// crosstalk pages, after which the windows are as they were.
#include "transfer/report/free_sections.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "transfer/report/print_form.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/report/tests/section_report.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/free_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;
namespace dsl2 = testing_records::dsl2;
using D = ReportDispatcher;
using Lines = std::vector<std::string>;

class FreeReportTest : public SectionReportTest<FreeViewTest, RegisterFreeReport> {
 public:
  // DMM values of a line as a later instrument would send them.
  static void WithDmm(int line) {
    DslDmmBlock& d = ActiveFreeArea()->FreeDmm[line];
    d.LineHasDc = 1;
    std::strcpy(d.CapacitanceText, "47.0");
    std::strcpy(d.CapacitanceUnit, "nF");
    std::strcpy(d.InsulationTexts[2], "0.5");  // a-e, the "Fae" row
  }
  static std::string Row(const gui::ListItem& item) {
    std::string row = item.Caption();
    for (const std::string& s : item.SubItems()) row += ";" + s;
    return row;
  }
  static size_t Cells(const std::string& csvLine) { return std::count(csvLine.begin(), csvLine.end(), ';') + 1u; }
};

TEST_F(FreeReportTest, TestParameterPageHasItsThreeLines) {
  ASSERT_NE(Open(), nullptr);
  const Lines csv = Csv({D::SystemParams});
  const auto ed = [](int n) { return SysFreeForm->Edit(n)->Text(); };
  EXPECT_EQ(csv, (Lines{"Test parameters", "Freq. min;" + ed(1) + ";kHz", "Freq. max;" + ed(2) + ";kHz",
                        "Line impedance;" + ed(3) + ";Ohm", " "}));
  EXPECT_EQ(Csv({D::CableTable}), Lines{}) << "a free test has no cable table";
}

// Both lines and the crosstalk: the heading alone, each line's table, the
// crosstalk table; the same whatever the report length.
TEST_F(FreeReportTest, ShortAndLongReportsHoldEveryTable) {
  TResFreeForm* window = Open();
  ASSERT_NE(window, nullptr);
  window->NextButtonClick();
  const uint32_t shown = ActiveFreeArea()->Page;
  const Lines csv = Csv({D::Results});
  common::LongResultOption = 1;
  EXPECT_EQ(Csv({D::Results}), csv);
  EXPECT_EQ(ActiveFreeArea()->Page, shown);
  const size_t rows = 10, crosstalkRows = static_cast<size_t>(ActiveFreeArea()->FreePointCount);
  ASSERT_EQ(csv.size(), 1u + 2 * (3 + rows + 1) + (3 + crosstalkRows + 1) + 1);
  EXPECT_EQ(csv[0], "Result");
  EXPECT_EQ(csv[1], "Line 1;Master;Master;Slave;Master;Slave;Master;Slave;Master;Slave");
  EXPECT_EQ(csv[2], "Freq.;Loss;Noise;;Return loss;;Impedance;;Balance");
  EXPECT_EQ(csv[3], "kHz;dB;dBm;;dB;;Ohm;;dB");
  ActiveFreeArea()->Page = 1;
  window->ShowResultPage();
  EXPECT_EQ(csv[4], Row(*window->ListView.Item(0))) << "no mark cells";
  EXPECT_EQ(csv[3 + rows + 1], " ");
  EXPECT_EQ(csv[3 + rows + 2].rfind("Line 2;", 0), 0u);
  const size_t x = 1 + 2 * (3 + rows + 1);
  EXPECT_EQ(csv[x], ";Rx Master;;Rx Slave;;Master;;Slave");
  EXPECT_EQ(csv[x + 1], "Freq.;Fext (dB);;;;Next (dB)");
  EXPECT_EQ(csv[x + 2], "kHz;L1 -> L2;;L1 -> L2;;L1 -> L2;;L1 -> L2");
  EXPECT_EQ(Cells(csv[x + 3]), 5u);

  // Outside CSV line A has its ten cells too; the crosstalk's first cell is a blank.
  const Lines txt = report->Lines(kOutputTxt, {D::Results});
  ASSERT_EQ(txt.size(), csv.size());
  EXPECT_EQ(txt[1].rfind("    Line 1    Master", 0), 0u) << txt[1];
  EXPECT_EQ(txt[x].find("Rx Master"), 10u) << txt[x];
}

// Line 1 without a table: the summary turns to page 3 first; DMM values
// print with or without their line's table, and no crosstalk prints
// nothing.
TEST_F(FreeReportTest, PagesThatExistPrintOnTheirOwn) {
  TResFreeForm* window = Open([](auto& b) {
    for (size_t curve : {kNoiseMaster, kNoiseSlave, kReturnLossMaster, kReturnLossSlave, kImpedanceMaster, kImpedanceSlave,
                         kBalanceMaster, kBalanceSlave}) {
      b.SignedWord(CurveAt(curve, 0, 0), kNoValue);
    }
    b.SignedWord(LossAt(0, 0), kNoValue);
    for (size_t curve : {dsl2::kNextMaster, dsl2::kNextSlave, dsl2::kFextMaster, dsl2::kFextSlave}) b.SignedWord(curve, kNoValue);
  });
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(ActiveFreeArea()->FreeLinePresent[0], 0u);
  ASSERT_EQ(ActiveFreeArea()->FreeCrosstalkPresent, 0u);
  WithDmm(0);
  const uint32_t shown = window->OwnFree()->Page;
  const Lines csv = report->Lines(kOutputCsv, ReportFreeResultSummary);
  EXPECT_EQ(window->OwnFree()->Page, shown);
  ASSERT_EQ(csv.size(), 1u + 6 + (3 + 10 + 1));
  EXPECT_EQ(csv[1], "Mutual capacitance;;47.0;nF");
  EXPECT_EQ(csv[3].rfind(";Fae;0.5;", 0), 0u) << "an empty first cell in CSV: " << csv[3];
  EXPECT_EQ(csv[4].rfind(";Fbe;", 0), 0u);
  EXPECT_EQ(csv[6], " ");
  EXPECT_EQ(csv[7].rfind("Line 2;", 0), 0u);
  const Lines txt = report->Lines(kOutputTxt, ReportFreeResultSummary);
  ASSERT_GE(txt.size(), 4u);
  EXPECT_EQ(txt[3].rfind("     ", 0), 0u) << "a one-blank first cell: " << txt[3];
}

// Loss on its one curve, every other graph on both of its curves, the
// crosstalk's only when measured; afterwards the user's graphs (Line 1's
// impedance, the NEXT) are open again and the window shows its page.
TEST_F(FreeReportTest, GraphsWithDataAndTheUsersWindowsAsBefore) {
  struct Case {
    const char* name;
    bool crosstalk;
    std::vector<int> printed;
  };
  for (const Case& c : {Case{"with crosstalk", true, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
                        Case{"without crosstalk", false, {0, 1, 2, 3, 4, 5, 7, 8, 9}}}) {
    SCOPED_TRACE(c.name);
    const bool crosstalk = c.crosstalk;
    TResFreeForm* window = Open([crosstalk](auto& b) {
      b.SignedWord(CurveAt(kNoiseSlave, 1, 0), kNoValue);
      if (!crosstalk) {
        for (size_t curve : {dsl2::kNextMaster, dsl2::kNextSlave, dsl2::kFextMaster, dsl2::kFextSlave}) b.SignedWord(curve, kNoValue);
      }
    });
    ASSERT_NE(window, nullptr);
    FreeResultArea& a = *ActiveFreeArea();
    ClickGraphCell(*window, 5);
    ASSERT_NE(ActiveAuto()->GraphRequests[3].Window, nullptr);
    if (crosstalk) {
      a.Page = 5;
      window->ShowResultPage();
      ClickGraphCell(*window, 3);
      ASSERT_NE(ActiveAuto()->GraphRequests[11].Window, nullptr);
    }
    a.Page = 3;
    window->ShowResultPage();
    PrintedGraphs().clear();
    report->Lines(kOutputRtf, {D::Graphs});
    EXPECT_EQ(PrintedGraphs(), c.printed);
    EXPECT_EQ(a.Page, 3u);
    for (int g = 0; g < kGraphRequestsPerSlot; ++g) {
      EXPECT_EQ(ActiveAuto()->GraphRequests[g].Window != nullptr, g == 3 || (g == 11 && crosstalk)) << g;
    }
    EXPECT_TRUE(autoCalls.errors.empty());
    CloseAutoGraphWindows(ActiveAutoSlot);
    window->Close();
    DeliverMessages();
    ClearSlots();
  }
}

}  // namespace
}  // namespace transfer
