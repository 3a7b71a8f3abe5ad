// The UK sections read from the real result window and parameter views,
// opened from records as the program opens them: the system page with its
// coil lines by system code, the cable table over both cable pages, the
// summary with the block lines and the long tables with their marks, and
// the graphs of both lines, after which the windows are as they were.
#include "transfer/report/uk_sections.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "transfer/report/print_form.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/report/tests/section_report.h"
#include "transfer/views/auto/cab_uk_form.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/uk_view_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;
using namespace testing_records::uk;
using D = ReportDispatcher;
using Lines = std::vector<std::string>;

class UkReportTest : public SectionReportTest<UkViewTest, RegisterUkReport> {
 public:
  // Frequency rows 1 to n at 10 kHz steps, each with a loss limit.
  void WithRows(int n) {
    RecordBuilder b = Change();
    b.Words(kFrequencies, kRows, kListEnd);
    for (int k = 0; k < n; ++k) b.SignedWord(kFrequencies + 2 * k, static_cast<int16_t>(100 * (k + 1)));
    b.Words(kLossMax, kRows, 300);
  }
  // Both lines with loss and impedance at both ends, return loss, balance,
  // the conductor resistance over its maximum (the corrected value red)
  // and the noise of Line 1 (the master's over its maximum, system code
  // 0xFF90 judging it); limits on the three rows, Line 1's balance at the
  // second row below its minimum.
  void WithBothLines() {
    RecordBuilder b = Change();
    b.Byte(kLines, 2).Word(kSystemCode, kCoilCode).SignedWord(kNoiseSwitch, 1);
    b.Words(kLossMax, 3, 300).Words(kImpMin, 3, 50).Words(kImpMax, 3, 2000);
    b.Words(kReturnLossMin, 3, 1000).Words(kBalanceMin, 3, 4000);
    b.Words(kLoss + kLossStep, kRows, 150);
    for (size_t line : {size_t{0}, kLineStep}) {
      b.Words(kImpMaster + line, kRows, 1300).Words(kImpSlave + line, kRows, 1200);
      b.Words(kReturnLossMaster + line, kRows, 2000).Words(kReturnLossSlave + line, kRows, 2100);
      b.Words(kBalanceMaster + line, kRows, 5000).Words(kBalanceSlave + line, kRows, 5100);
    }
    b.SignedWord(kBalanceMaster + 2, 3000);
    b.Float(kResistance, 120.0f).Float(kResistanceCorrected, 90.0f).Word(kResistanceMax, 1000);
    b.SignedWord(kNoiseMaster, -5000).SignedWord(kNoiseSlave, -7000);
  }

  static std::string Row(const gui::ListItem& item, const std::vector<const char*>& marks) {
    std::string row = item.Caption();
    for (size_t i = 0; i < item.SubItems().size(); ++i) row += std::string(";") + marks[i] + ";" + item.SubItems()[i];
    return row;
  }
  static size_t Find(const Lines& lines, const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  }
};

TEST_F(UkReportTest, SystemPageHasTheCoilLinesForTheCoilCodeOnly) {
  for (const uint16_t code : {kCoilCode, kNoiseShownCode}) {
    SCOPED_TRACE(code);
    record = ResultRecord{};
    BaseLine(record.data(), record.size()).Word(kSystemCode, code).Word(kCoilCount, 12);
    TResUkForm* window = OpenRecord();
    ASSERT_NE(window, nullptr);
    const Lines csv = Csv({D::SystemParams});
    const auto ed = [](int n) { return SysUkForm->Edit(n)->Text(); };
    Lines expected = {"System parameters", "R Wire max;" + ed(7) + ";Ohm/km"};
    if (code == kCoilCode) {
      expected.push_back("Number of coils;12");
      expected.push_back("R Loading coil;" + ed(2) + ";Ohm");
    }
    for (const std::string& line : {std::string("Cable length;1.50;km"), "Ground temperature;" + ed(4) + ";C",
                                    "Line impedance;" + ed(5) + ";Ohm", "Filter;" + ed(6), std::string(" ")}) {
      expected.push_back(line);
    }
    EXPECT_EQ(csv, expected);
    const Lines txt = Txt({D::SystemParams});
    ASSERT_GE(txt.size(), 2u);
    EXPECT_EQ(txt[1].find(ed(7)), 24u) << "no leading blank: the value at the first stop";
    window->Close();
    ClearSlots();
  }
}

// Page 1 of the cable view holds rows 1 to 12, page 2 rows 13 to 23; a
// row after a blank frequency is never printed.
TEST_F(UkReportTest, CableTableWalksBothPagesUpToTheFirstBlankFrequency) {
  struct Case {
    int rows, printed;
  };
  for (const Case& c : {Case{3, 3}, Case{12, 12}, Case{13, 13}, Case{25, 23}, Case{0, 0}}) {
    SCOPED_TRACE(c.rows);
    record = ResultRecord{};
    BaseLine(record.data(), record.size());
    WithRows(c.rows);
    TResUkForm* window = OpenRecord();
    ASSERT_NE(window, nullptr);
    CabUkForm->CablePage = 2;
    const Lines csv = Csv({D::CableTable});
    ASSERT_EQ(csv.size(), 4u + c.printed + 4) << "title, headings, rows, empty line, two limit lines, empty line";
    EXPECT_EQ(csv[0], "Cable parameters");
    EXPECT_EQ(csv[1], "Frequency;Loss;Impedance;;Return loss;Balance");
    EXPECT_EQ(csv[2], "kHz;dB/km;Ohm;;dB;dB");
    EXPECT_EQ(csv[3], ";max;min;max;min;min");
    for (int r = 0; r < c.printed; ++r) {
      char frequency[16];
      std::snprintf(frequency, sizeof frequency, "%d.0;", 10 * (r + 1));
      EXPECT_EQ(csv[4 + r].rfind(frequency, 0), 0u) << r << ": " << csv[4 + r];
    }
    if (c.printed > 0) {
      EXPECT_EQ(csv[4], "10.0;3.00; ; ; ; ");
    }
    EXPECT_EQ(csv[4 + c.printed], " ");
    EXPECT_EQ(csv[5 + c.printed], "Conductor res.;Ohm;max; ");
    EXPECT_EQ(csv[6 + c.printed], "Noise level;dB;max;-60.0");
    EXPECT_EQ(CabUkForm->CablePage, 1) << "the view is left on page 1";
    EXPECT_EQ(CabUkForm->Edit(20)->Text(), c.rows > 0 ? "10.0" : " ");

    // Outside CSV the headings 2 and 3 begin with a blank cell and the rows
    // with an empty one; with no row the limit lines keep heading 3's stops.
    const Lines txt = Txt({D::CableTable});
    EXPECT_EQ(txt[2].find("kHz"), 7u) << txt[2];
    EXPECT_EQ(txt[3].find("max"), 21u);
    if (c.printed > 0) {
      EXPECT_EQ(txt[4].find("10.0"), 7u);
    }
    EXPECT_EQ(txt[5 + c.printed].find("Ohm"), c.printed > 0 ? 20u : 21u);
    window->Close();
    ClearSlots();
  }
}

TEST_F(UkReportTest, CableNoiseLineOnlyWhileTheViewShowsItsNoiseGroup) {
  Change().Word(kSystemCode, kCoilCode);
  ASSERT_NE(OpenRecord(), nullptr);
  const Lines csv = Csv({D::CableTable});
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv[csv.size() - 2], "Conductor res.;Ohm;max; ");
  EXPECT_FALSE(CabUkForm->GroupBox3.Visible());
}

TEST_F(UkReportTest, ShortReportIsTheSummaryAndOneBlockLinePerLine) {
  WithBothLines();
  TResUkForm* window = OpenRecord();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(A().Lines[0].UkLineVerdict, 0u);
  A().Page = 2;
  window->ShowResultPage();
  EXPECT_EQ(Csv({D::Results}), (Lines{"Result;Qualification (Summary);FAIL", "Line 1;Qualification;FAIL",
                                      "Line 2;Qualification;PASS", " "}));
  // Outside CSV an empty cell stands before the verdict: the block's
  // verdict under the summary's.
  const Lines txt = Txt({D::Results});
  ASSERT_EQ(txt.size(), 4u);
  EXPECT_EQ(txt[0].find("FAIL"), 48u);
  EXPECT_EQ(txt[1].find("FAIL"), 48u);
  EXPECT_EQ(txt[2].find("PASS"), 48u);
  EXPECT_EQ(A().Page, 2u);

  common::LangIndex = 2;
  window->ShowResultPage();
  const Lines german = Csv({D::Results});
  ASSERT_FALSE(german.empty());
  EXPECT_EQ(german[0], "Ergebnis;" + window->StaticText8.Caption() + " (Alle Teilmessungen);Nicht eingehalten");
}

TEST_F(UkReportTest, LongReportPutsEachLinesTablesAfterItsBlockLine) {
  WithBothLines();
  common::LongResultOption = 1;
  TResUkForm* window = OpenRecord();
  ASSERT_NE(window, nullptr);
  const Lines csv = Csv({D::Results});
  // Summary, then per line: block, four headings, three rows, an empty
  // line, the groups, an empty line; Line 2 has no groups.
  ASSERT_EQ(csv.size(), 1u + (1 + 4 + 3 + 1 + 6 + 1) + (1 + 4 + 3 + 1 + 1) + 1);
  EXPECT_EQ(csv[1], "Line 1;Qualification;FAIL");
  EXPECT_EQ(csv[2], ";Master;;Master;;Slave;;Master;;Slave;;Master;;Slave");
  EXPECT_EQ(csv[3], "Freq.;Loss;;Loss;;Impedance;;;;Return loss;;;;Balance");
  EXPECT_EQ(csv[4], "kHz;dB/km;;dB;;Ohm;;;;dB;;;;dB");
  EXPECT_EQ(csv[5], ";PASS;;;;;;PASS;;PASS;;PASS;;PASS;;FAIL;;PASS");
  A().Page = 1;
  window->ShowResultPage();
  const gui::ListView& list = window->ListView;
  ASSERT_EQ(list.ItemCount(), 3);
  const std::vector<const char*> pass(8, " ");
  std::vector<const char*> balanceFails = pass;
  balanceFails[6] = "X";
  EXPECT_EQ(csv[6], Row(*list.Item(0), pass));
  EXPECT_EQ(csv[7], Row(*list.Item(1), balanceFails));
  EXPECT_EQ(csv[8], Row(*list.Item(2), pass));
  EXPECT_EQ(csv[9], " ");
  EXPECT_EQ(Lines(csv.begin() + 10, csv.begin() + 17),
            (Lines{"Conductor resistance L1 (R Loop/2)", "Measured;;120.0;Ohm", "Temp. corrected;X;90.0;Ohm",
                   "Noise level    LINE:L1", "Master;X;-50.0;dBm", "Slave; ;-70.0;dBm", " "}));
  EXPECT_EQ(csv[17], "Line 2;Qualification;PASS");
  EXPECT_EQ(csv[18], ";Master;;Master;;Slave;;Master;;Slave;;Master;;Slave");
  EXPECT_EQ(csv[26], " ");

  const Lines txt = Txt({D::Results});
  ASSERT_EQ(txt.size(), csv.size());
  EXPECT_EQ(txt[17].find("PASS"), 48u) << "the Line 2 block on the summary's stops: " << txt[17];
  EXPECT_EQ(txt[5].find("PASS"), 13u) << "after the verdict row's blank cell: " << txt[5];
  EXPECT_EQ(A().Page, 1u);
}

TEST_F(UkReportTest, OnlyLine2MeasuredReportsLine2Alone) {
  common::LongResultOption = 1;
  Change().Byte(kLines, 1).Words(kLoss + kLossStep, kRows, 150).Words(kFextMaster, kRows, 5000);
  Change().Words(kFextSlave, kRows, 5100).Words(kLossMax, 3, 300);
  TResUkForm* window = OpenRecord();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(A().Lines[0].LinePresent, 0u);
  ASSERT_EQ(A().Lines[1].UkLoss.Present, 1u) << "Line 2 decoded";
  A().Page = 3;
  window->ShowResultPage();
  static std::vector<uint32_t> pages;
  pages.clear();
  const Lines csv = report->Lines(kOutputCsv, [window](TPrintForm& f) {
    ReportUkResultBlock(f, 0);
    ReportUkResultTable(f, 0);
    pages.push_back(window->OwnUk()->Page);
    ReportUkResultSummary(f);
  });
  EXPECT_EQ(pages, (std::vector<uint32_t>{3})) << "Line 1 turns no page";
  ASSERT_EQ(csv.size(), 1u + 1 + 4 + 3 + 1 + 1);
  EXPECT_EQ(csv[1], "Line 2;Qualification;PASS");
  for (const std::string& line : csv) {
    EXPECT_EQ(line.find("Fext"), std::string::npos) << line;
    EXPECT_EQ(line.find("Line 1"), std::string::npos) << line;
  }
  EXPECT_EQ(A().Page, 3u);
}

// The list leaves out the frequencies without a limit: a row's marks are
// those of the frequency it shows, and a row past the list has none.
TEST_F(UkReportTest, MarksFollowTheFrequenciesTheRowsShow) {
  common::LongResultOption = 1;
  Change().SignedWord(kLossMax, 300).SignedWord(kLossMax + 4, 300).SignedWord(kLoss + 4, 400);
  TResUkForm* window = OpenRecord();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->ListView.ItemCount(), 2);
  const Lines csv = Csv({D::Results});
  ASSERT_GE(csv.size(), 8u);
  EXPECT_EQ(csv[6].substr(0, 13), "100.0; ;2.00;");
  EXPECT_EQ(csv[7].substr(0, 13), "300.0;X;4.00;");
  A().Page = 1;
  BuildRowMarks(report->Form().Engine, 2);
  EXPECT_EQ(report->Form().Engine.RowMarks[0], -1);
}

// Every graph with data of both lines, each loss graph right after its own
// click, Line 2 after the curtain was raised again; afterwards the graphs
// the user had open are open again with the graphs they showed (the dB
// loss graph, Line 2's impedance, the crosstalk's Fext), and the window
// shows its page.
TEST_F(UkReportTest, GraphsOfBothLinesAndTheUsersWindowsAsBefore) {
  WithBothLines();
  Change().Words(kFextMaster, kRows, 5000).Words(kFextSlave, kRows, 5100);
  TResUkForm* window = OpenRecord();
  ASSERT_NE(window, nullptr);
  ClickCell(*window, 2, 3);
  A().Page = 2;
  window->ShowResultPage();
  ClickCell(*window, 2, 4);
  A().Page = 3;
  window->ShowResultPage();
  ClickCell(*window, 2, 2);
  ASSERT_NE(Graph(0), nullptr);
  ASSERT_NE(Graph(5), nullptr);
  ASSERT_NE(Graph(10), nullptr);
  A().Page = 2;
  window->ShowResultPage();

  static std::vector<std::string> events;
  events.clear();
  ViewHooks.ShowCurtain = [](int) { events.push_back("up"); };
  Shell.HideCurtain = [] { events.push_back("down"); };
  ViewHooks.OutputWindowImage = [](gui::Form* graph) {
    for (int g = 0; g < kGraphRequestsPerSlot; ++g) {
      const GraphRequest& r = ActiveAuto()->GraphRequests[g];
      if (r.Window == dynamic_cast<ResultWindow*>(graph)) events.push_back(std::to_string(g) + " " + r.YAxisTitle);
    }
  };
  report->Lines(kOutputRtf, {D::Graphs});
  EXPECT_EQ(events, (Lines{"up", "down", "up", "down", "0 dB/km", "0 dB", "1 Ohm", "2 dB", "3 dB", "up", "down",
                           "4 dB/km", "4 dB", "5 Ohm", "6 dB", "7 dB", "up", "down"}));
  EXPECT_EQ(A().Page, 2u);
  for (int g = 0; g < kGraphRequestsPerSlot; ++g) {
    EXPECT_EQ(ActiveAuto()->GraphRequests[g].Window != nullptr, g == 0 || g == 5 || g == 10) << g;
  }
  EXPECT_STREQ(ActiveAuto()->GraphRequests[0].YAxisTitle, "dB");
  EXPECT_STREQ(ActiveAuto()->GraphRequests[10].Title, "Fext L1 -> L2");
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(UkReportTest, OnlyLine2MeasuredPrintsRequests4To7) {
  Change().Byte(kLines, 1).Words(kLoss + kLossStep, kRows, 150).Words(kImpMaster + kLineStep, kRows, 1300);
  Change().Words(kImpSlave + kLineStep, kRows, 1200);
  TResUkForm* window = OpenRecord();
  ASSERT_NE(window, nullptr);
  ClickCell(*window, 2, 2);
  ASSERT_NE(Graph(4), nullptr);
  report->Lines(kOutputRtf, {D::Graphs});
  EXPECT_EQ(PrintedGraphs(), (std::vector<int>{4, 4, 5}));
  ASSERT_NE(Graph(4), nullptr);
  EXPECT_STREQ(ActiveAuto()->GraphRequests[4].YAxisTitle, "dB/km") << "the per-km graph it showed";
  EXPECT_EQ(A().Page, 2u);
}

}  // namespace
}  // namespace transfer
