// The ADSL2+ sections read from the real result window, parameter dialogs
// and PSD views, opened from records as the program opens them: the system
// page with its line-standard rows and the PSD table, the cable table, the
// summary with its block, the long tables with their marks, and the graphs
// with the PSD picture first, after which the windows are as they were.
#include "transfer/report/adsl2_sections.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "transfer/report/print_form.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/report/tests/section_report.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/psd_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/adsl2_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::adsl2;
using D = ReportDispatcher;
using Lines = std::vector<std::string>;

const std::string kPsdCaption = "Automatic Test Result: Downstream Tx Psd";
const std::string kPsdHeading = "n;kHz;dBm/Hz;n;kHz;dBm/Hz;n;kHz;dBm/Hz;n;kHz;dBm/Hz";

class Adsl2ReportTest : public Adsl2ViewTest {
 public:
  void SetUp() override {
    Adsl2ViewTest::SetUp();
    ResetReportWindows();
    ResetAutoVerdictReaders();
    RegisterAdsl2Report();
    common::CsvListSeparator = ';';
    common::CsvDecimalSymbol = '.';
    common::LongResultOption = 0;
    common::GraphicsOption = 1;
    report.emplace();
  }
  void TearDown() override {
    report.reset();
    Adsl2ViewTest::TearDown();
    ResetReportWindows();
    ResetAutoVerdictReaders();
    common::LongResultOption = 0;
    FullToneRangeSwitch = 0;
  }

  Lines Csv(std::initializer_list<D> d) { return report->Lines(kOutputCsv, d); }

  // Line standard 141 with a Tova value, measured by software 6.10 (the
  // MUS level shown) and an ADLU tone on the last upstream tone.
  void WithPsd() {
    Change().Byte(kSystemCode, 141).Byte(kTova, 3).SignedWord(rec::kMusLevel, -35).SignedWord(rec::kAdluTone, 31);
    for (size_t i = 0; i < 4; ++i) record[rec::kSoftwareVersion + i] = static_cast<uint8_t>("6.10"[i]);
  }
  // Limits over the whole band, so every listed value has a verdict.
  void WithLimits() {
    Change().Word(kLimitTone, 300).SignedWord(kLossMax, 6000).SignedWord(kReturnLossMin, 1000);
    Change().SignedWord(kImpMin, 50).SignedWord(kImpMax, 2000).SignedWord(kBalanceMin, 1000);
  }
  // Grid values at both ends of return loss, impedance and balance.
  void WithGrid() {
    for (size_t block : kGridBlocks) Change().Words(block, 88, 1500);
  }

  static size_t Fields(const std::string& csvLine) { return std::count(csvLine.begin(), csvLine.end(), ';') + 1u; }
  static size_t Find(const Lines& lines, const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  }
  // The CSV row of a list item: caption and sub-items as fields.
  static std::string Row(const gui::ListItem& item) {
    std::string row = item.Caption();
    for (const std::string& s : item.SubItems()) row += ";" + s;
    return row;
  }

  std::optional<SectionReport> report;
};

TEST_F(Adsl2ReportTest, SystemPageFollowsTheLineStandardAndTheShownRows) {
  struct Case {
    const char* name;
    bool psd;
    bool softwareBeforeLevels;  // no Tova value: the MUS row hidden
    bool adlu;
    Lines extra;  // the lines after the eleven tone-system lines
  };
  for (const Case& c : {Case{"other standard", false, false, true, {}},
                        Case{"141 with every row", true, false, true, {"Tova;3;;dB", "MUS;<mus>;;dBm/Hz", "ADLU;31;;n"}},
                        Case{"141 without MUS", true, true, true, {"Tova;0;;dB", "ADLU;31;;n"}},
                        Case{"141 without ADLU", true, false, false, {"Tova;3;;dB", "MUS;<mus>;;dBm/Hz"}}}) {
    SCOPED_TRACE(c.name);
    record = ResultRecord{};
    BaseLine(record.data(), record.size());
    if (c.psd) WithPsd();
    if (c.softwareBeforeLevels) Change().Byte(kTova, 0);
    if (!c.adlu) Change().SignedWord(rec::kAdluTone, 30);
    WithLimits();
    TResAdsl2Form* window = OpenRecord();
    ASSERT_NE(window, nullptr);
    const Lines csv = Csv({D::SystemParams});
    ASSERT_GE(csv.size(), 13u);
    EXPECT_EQ(csv[0], "System parameters");
    EXPECT_EQ(csv[1], ";Down stream;Up stream");
    EXPECT_EQ(csv[2], "Tones fr. min.;33;7;n");
    EXPECT_EQ(csv[11], "Filter;" + SysAdsl2Form->Edit(18)->Text());
    Lines expected = c.extra;
    for (std::string& line : expected) {
      if (line.rfind("MUS;", 0) == 0) line = "MUS;" + SysAdsl2Form->Edit(20)->Text() + ";;dBm/Hz";
    }
    ASSERT_GE(csv.size(), 12 + expected.size());
    EXPECT_EQ(Lines(csv.begin() + 12, csv.begin() + 12 + static_cast<long>(expected.size())), expected);
    const size_t psd = 12 + c.extra.size();
    if (!c.psd) {
      EXPECT_EQ(csv.size(), 13u) << "no PSD table; the dispatcher's empty line";
      EXPECT_EQ(Find(csv, kPsdCaption), csv.size());
    } else {
      // An empty line, the caption, the heading, the rows without a mark
      // cell (the loss limit gives the tone page marks), an empty line.
      const gui::ListView& list = PsdForm->ListView;
      ASSERT_GT(list.ItemCount(), 0);
      ASSERT_EQ(csv.size(), psd + 3 + list.ItemCount() + 2);
      EXPECT_EQ(csv[psd], " ");
      EXPECT_EQ(csv[psd + 1], kPsdCaption);
      EXPECT_EQ(csv[psd + 2], kPsdHeading);
      for (int i = 0; i < list.ItemCount(); ++i) EXPECT_EQ(csv[psd + 3 + i], Row(*list.Item(i))) << i;
      EXPECT_EQ(csv[psd + 3 + list.ItemCount()], " ");
    }
    window->Close();
    ClearSlots();
  }
}

TEST_F(Adsl2ReportTest, PsdTableColumnsAndAnEmptyList) {
  WithPsd();
  ASSERT_NE(OpenRecord(), nullptr);
  const Lines txt = report->Lines(kOutputTxt, {D::SystemParams});
  const size_t caption = Find(txt, kPsdCaption);
  ASSERT_LT(caption + 3, txt.size());
  EXPECT_EQ(txt[caption - 1], " ");
  const std::string& heading = txt[caption + 1];
  EXPECT_EQ(heading.rfind("    n", 0), 0u);
  EXPECT_EQ(heading.find("dBm/Hz"), 19u);
  EXPECT_EQ(heading.rfind("dBm/Hz"), 94u);
  EXPECT_EQ(txt[caption + 2].find("33"), 4u) << "the rows' own stops, from the first downstream tone";

  A().DsToneCount = 0;
  const Lines empty = report->Lines(kOutputCsv, ReportPsdTable);
  EXPECT_EQ(empty, (Lines{" ", kPsdCaption, kPsdHeading, " "}));
}

TEST_F(Adsl2ReportTest, CableTableIsTheToneSystemTable) {
  WithLimits();
  ASSERT_NE(OpenRecord(), nullptr);
  const Lines csv = Csv({D::CableTable});
  ASSERT_EQ(csv.size(), 1u + 3 + 4 + 1) << "segments 1 and 2, breakpoint 1 and the unused one";
  EXPECT_EQ(csv[0], "Cable parameters");
  EXPECT_EQ(csv[1], "Frequency;;Loss;Impedance;;Return loss;Balance");
  EXPECT_EQ(csv[4], ";;60.0;" + CabAdsl2Form->Edit(60)->Text() + ";" + CabAdsl2Form->Edit(80)->Text() + ";" +
                        CabAdsl2Form->Edit(100)->Text() + ";" + CabAdsl2Form->Edit(120)->Text());
  EXPECT_EQ(csv[5].rfind("300;", 0), 0u);
  EXPECT_EQ(csv[7], " ; ");
}

TEST_F(Adsl2ReportTest, SummaryAndBlockWithTheCapacitiesAsShown) {
  // 8000 kbit/s asked downstream of a short band: red and FAIL.
  Change().Word(kDsRate, 8000);
  WithGrid();
  TResAdsl2Form* window = OpenRecord();
  ASSERT_NE(window, nullptr);
  A().Page = 2;
  window->ShowResultPage();
  const Lines csv = Csv({D::Results});
  ASSERT_EQ(csv.size(), 1u + 9 + 1) << "summary line, the block, the dispatcher's empty line; no long tables";
  EXPECT_EQ(csv[0], "Result;Qualification (Summary);FAIL");
  EXPECT_EQ(csv[1], "Line 1");
  EXPECT_EQ(csv[2], "Line capacity");
  EXPECT_EQ(csv[3], "Down stream;" + window->Edit9.Text() + ";kbps;FAIL");
  EXPECT_EQ(csv[4], "Up stream;" + window->Edit10.Text() + ";kbps;PASS");
  EXPECT_EQ(csv[5], "Wideband noise");
  EXPECT_EQ(csv[6], "Down stream;" + window->Edit11.Text() + ";dBm");
  EXPECT_EQ(csv[8], "Qualification;FAIL");
  EXPECT_EQ(csv[9], " ");
  EXPECT_EQ(A().Page, 2u) << "the window shows its page again";

  common::LongResultOption = 1;
  const Lines other = report->Lines(kOutputCsv, [](TPrintForm& f) {
    ReportAdsl2ResultBlock(f, 1);
    ReportAdsl2ResultTable(f, 1);
    ReportAdsl2ResultBlock(f, -1);
  });
  EXPECT_TRUE(other.empty()) << "only line 0 exists";
}

TEST_F(Adsl2ReportTest, LongTablesOfThePagesThatExist) {
  common::LongResultOption = 1;
  struct Case {
    const char* name;
    bool grid, dc;
  };
  for (const Case& c : {Case{"tones only", false, false}, Case{"tones and grid", true, false},
                        Case{"every page", true, true}}) {
    SCOPED_TRACE(c.name);
    record = ResultRecord{};
    BaseLine(record.data(), record.size());
    WithLimits();
    if (c.grid) WithGrid();
    TResAdsl2Form* window = OpenRecord();
    ASSERT_NE(window, nullptr);
    if (c.dc) A().Dc.LineHasDc = 1;  // no instrument sends these yet
    const Lines csv = Csv({D::Results});
    const size_t ta1 = 10, tones = 25 + 1 + 25;
    const size_t tb1 = ta1 + 5 + tones + 1, points = c.grid ? static_cast<size_t>(A().GridCount) : 0;
    const size_t dmm = c.grid ? tb1 + 4 + points + 1 : tb1;
    ASSERT_EQ(csv.size(), dmm + (c.dc ? 6 : 0) + 1);
    EXPECT_EQ(csv[ta1], ";;;;Down stream;;;Up stream");
    EXPECT_EQ(csv[ta1 + 1], ";;Remote;;Remote;Remote;Remote;Central;Central;Central");
    EXPECT_EQ(csv[ta1 + 2], "Frequency;;Loss;;Noise;S/N;Bitload;Noise;S/N;Bitload");
    EXPECT_EQ(csv[ta1 + 3], "n;kHz;dB;;dBm;dB;bps/Hz;dBm;dB;bps/Hz");
    EXPECT_EQ(csv[ta1 + 4], ";;PASS");
    const std::vector<std::string>& first = window->ListView.Item(0)->SubItems();
    EXPECT_EQ(csv[ta1 + 5], "7;" + first[0] + "; ;" + first[1] + ";;;;" + first[5] + ";" + first[6] + ";" + first[7])
        << "tone, frequency, loss mark, loss, the six end values (tone 7 is upstream only)";
    EXPECT_EQ(Fields(csv[ta1 + 5 + 25]), 10u);
    EXPECT_EQ(csv[tb1 - 1], " ");
    if (c.grid) {
      ASSERT_GT(points, 0u);
      EXPECT_EQ(csv[tb1], ";;Remote;;Central;;Remote;;Central;;Remote;;Central");
      EXPECT_EQ(csv[tb1 + 2], "n;kHz;dB;;;;Ohm;;;;dB");
      EXPECT_EQ(Fields(csv[tb1 + 3]), 13u) << "the six verdicts over the mark columns";
      const std::string& row = csv[tb1 + 4];
      EXPECT_EQ(Fields(row), 14u) << "tone, frequency, then mark and value of each end";
      EXPECT_EQ(row.substr(row.find(';', row.find(';') + 1)), "; ;15.0; ;15.0; ;150; ;150; ;15.0; ;15.0");
      EXPECT_EQ(csv[dmm - 1], " ");
    }
    if (c.dc) {
      EXPECT_EQ(csv[dmm], "Mutual capacitance;;" + window->Edit100.Text() + ";" + window->StaticText102.Caption());
      EXPECT_EQ(csv[dmm + 2].rfind(";Fae;", 0), 0u);
      EXPECT_EQ(csv[dmm + 4].rfind("Loop resistance;;", 0), 0u);
      EXPECT_EQ(csv[dmm + 5], " ");
    }
    EXPECT_EQ(A().Page, 1u);
    window->Close();
    ClearSlots();
  }
}

// The mark of a tone-page row is the verdict of the tone the row shows,
// also with the full tone range, whose list starts at tone 1; a row past
// the list reads nothing.
TEST_F(Adsl2ReportTest, TonePageMarksBelongToTheTonesTheRowsShow) {
  common::LongResultOption = 1;
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full);
    FullToneRangeSwitch = full ? 1 : 0;
    record = ResultRecord{};
    BaseLine(record.data(), record.size());
    WithLimits();
    Change().SignedWord(kLoss + 2 * 39, 7000);  // tone 40
    TResAdsl2Form* window = OpenRecord();
    ASSERT_NE(window, nullptr);
    Lines failed;
    for (const std::string& line : Csv({D::Results})) {
      if (line.find(";X;") != std::string::npos) failed.push_back(line.substr(0, line.find(';')));
    }
    EXPECT_EQ(failed, (Lines{"40"}));
    A().Page = 1;
    for (int row : {window->ListView.ItemCount(), 100000}) {
      BuildRowMarks(report->Form().Engine, row);
      EXPECT_EQ(report->Form().Engine.RowMarks[1], -1) << row;
    }
    window->Close();
    ClearSlots();
  }
}

// The PSD picture first, then every graph with data; afterwards the PSD
// graph is a hidden normal window again, the user's graphs of both pages
// are open again and the window shows its page.
TEST_F(Adsl2ReportTest, GraphsWithThePsdFirstAndTheWindowsAsBefore) {
  struct Case {
    const char* name;
    bool psd;
    bool grid;           // impedance at both ends, return loss at the remote end only, no balance
    bool noPageOneData;  // every page-1 flag cleared
    std::vector<int> printed;  // -1: the PSD graph
  };
  for (const Case& c : {Case{"141 with grid", true, true, false, {-1, 0, 1, 2, 3, 4, 5, 6, 8}},
                        Case{"other standard, no page 2", false, false, false, {0, 1, 2, 3, 4, 5, 6}},
                        Case{"no graph data", false, false, true, {}}}) {
    SCOPED_TRACE(c.name);
    record = ResultRecord{};
    BaseLine(record.data(), record.size());
    if (c.psd) WithPsd();
    if (c.grid) Change().Words(kGridBlocks[0], 88, 1500).Words(kGridBlocks[2], 88, 1200).Words(kGridBlocks[3], 88, 1300);
    TResAdsl2Form* window = OpenRecord();
    ASSERT_NE(window, nullptr);
    if (c.noPageOneData) {
      for (uint32_t* p : {&A().Loss.Present, &A().NoiseRemote.Present, &A().SnrDown.Present, &A().BitsDown.Present,
                          &A().NoiseCentral.Present, &A().SnrUp.Present, &A().BitsUp.Present}) {
        *p = 0;
      }
    }
    // The user has the loss graph open, and the impedance graph where
    // there is one, and looks at page 1.
    if (c.grid) {
      A().Page = 2;
      window->ShowResultPage();
      ClickCell(*window, 2, 3);
      ASSERT_NE(Graph(8), nullptr);
      A().Page = 1;
      window->ShowResultPage();
    }
    if (!c.noPageOneData) {
      ClickCell(*window, 3, 2);
      ASSERT_NE(Graph(0), nullptr);
    }
    static std::vector<int> printed;
    printed.clear();
    ViewHooks.OutputWindowImage = [](gui::Form* graph) {
      if (graph == GrPsdForm) {
        EXPECT_TRUE(GrPsdForm->Visible());
        EXPECT_EQ(GrPsdForm->GetFormStyle(), gui::FormStyle::StayOnTop);
        printed.push_back(-1);
        return;
      }
      for (int g = 0; g < kGraphRequestsPerSlot; ++g) {
        if (ActiveAuto()->GraphRequests[g].Window == dynamic_cast<ResultWindow*>(graph)) printed.push_back(g);
      }
    };
    report->Lines(kOutputRtf, {D::Graphs});
    EXPECT_EQ(printed, c.printed);
    EXPECT_FALSE(GrPsdForm->Visible());
    EXPECT_EQ(GrPsdForm->GetFormStyle(), gui::FormStyle::Normal);
    EXPECT_EQ(A().Page, 1u);
    for (int g = 0; g < kGraphRequestsPerSlot; ++g) {
      const bool userHad = (g == 0 && !c.noPageOneData) || (g == 8 && c.grid);
      EXPECT_EQ(ActiveAuto()->GraphRequests[g].Window != nullptr, userHad) << g;
    }
    EXPECT_TRUE(autoCalls.errors.empty());
    CloseAutoGraphWindows(ActiveAutoSlot);
    window->Close();
    gui::Application::Instance()->ProcessMessages();
    ClearSlots();
  }
}

}  // namespace
}  // namespace transfer
