// The Tova sections over real Tova windows opened from records: what each
// access level lets into the report, the CSV headings over the list's five
// columns, and the loss and noise graphs.
#include "transfer/report/tova_sections.h"

#include <algorithm>

#include "transfer/report/tests/section_report.h"
#include "transfer/views/auto/tests/tova_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::tova;
using Lines = std::vector<std::string>;
constexpr auto kSystem = ReportDispatcher::SystemParams;
constexpr auto kResults = ReportDispatcher::Results;
constexpr auto kGraphs = ReportDispatcher::Graphs;

// Runs the sections on windows opened from Tova records. The SectionReport is made after the view
// fixture is set up and released before it is torn down. Unlike the plain engine, it converts
// decimals in CSV, so 35.5 is written with the comma set here.
class TovaSectionsTest : public TovaViewTest {
 public:
  void SetUp() override {
    TovaViewTest::SetUp();
    report = std::make_unique<SectionReport>();
    common::CsvDecimalSymbol = ',';
    common::CsvListSeparator = ';';
  }
  void TearDown() override {
    report.reset();
    TovaViewTest::TearDown();
  }
  Lines Csv() { return report->Lines(kOutputCsv, {kSystem, kResults}); }
  // The pictures the graph dispatcher puts into the report.
  size_t Pictures() {
    // Cleared first, so the size afterwards counts this run alone, even when a test calls it
    // repeatedly.
    autoCalls.output.clear();
    report->Lines(kOutputPdf, {kGraphs});
    return autoCalls.output.size();
  }

  std::unique_ptr<SectionReport> report;
};

// The lowest case: type 13 without access gives the loss and the extrapolation line, but neither
// table nor pictures. The record's missing gauge also drops the gauge line from the parameters.
TEST_F(TovaSectionsTest, Type13AtLevel0IsTheSummaryWithoutTableOrGraphs) {
  Base(13).SignedWord(kBodyWord, 1);  // no gauge
  TResTovaForm* w = OpenRecord();
  ASSERT_NE(w, nullptr);
  const Lines csv = Csv();
  EXPECT_EQ(csv, (Lines{"Receiving at master end", "Impedance;150;Ohm", " ", "Result", "Tova;35,5;dB",
                        "Extrapolation from n = 300", " ", " "}));
  EXPECT_EQ(Pictures(), 0u);
  const Lines txt = report->Lines(kOutputTxt, {kResults});
  // TXT keeps the decimal point that CSV replaces, and the value stands at column 24, after the
  // indent of 4 and the label's 20.
  EXPECT_EQ(txt[1], "    Tova" + std::string(16, ' ') + "35.5  dB");
}

TEST_F(TovaSectionsTest, TheGaugeRowIsASystemLineOnlyWhereTheWindowShowsIt) {
  TResTovaForm* w = OpenRecord();  // the base line has a gauge
  ASSERT_NE(w, nullptr);
  const Lines csv = report->Lines(kOutputCsv, {kSystem});
  EXPECT_EQ(csv, (Lines{"Receiving at master end", "Impedance;150;Ohm", "Gauge;0,40;mm", " "}));
}

// Type 13 needs an access level above 0 for the table, while type 14 has it at level 0. The type
// also decides the second loss heading.
TEST_F(TovaSectionsTest, AccessOrType14BringsTheTableWithItsCsvHeadings) {
  struct Case {
    uint8_t type, level;
    const char* second;
  } cases[] = {{13, 1, "Ext.Pol."}, {13, 2, "Ext.Pol."}, {14, 0, "Calculated"}};
  for (const Case& c : cases) {
    Base(c.type);
    TResTovaForm* w = OpenRecord();
    ASSERT_NE(w, nullptr);
    // Set after the window has opened, so the sections must go by the level at the time of the
    // report.
    T().AccessLevel = c.level;
    const Lines csv = report->Lines(kOutputCsv, {kResults});
    // The empty cells keep the three heading lines over the list's five columns: Loss stands over
    // the third, and its two kinds, Measured and the second one, are named in the line below.
    const auto head = std::find(csv.begin(), csv.end(), "Frequency;;Loss;;Noise");
    ASSERT_NE(head, csv.end()) << int(c.type) << " " << int(c.level);
    EXPECT_EQ(*(head - 1), " ") << "the block's empty line";
    EXPECT_EQ(*(head + 1), std::string(";;Measured;") + c.second);
    EXPECT_EQ(*(head + 2), "n;kHz;dB;;dBm");
    const int rows = w->ListView.ItemCount();
    ASSERT_GT(rows, 0);
    const gui::ListItem* first = w->ListView.Item(0);
    std::string row = first->Caption();
    for (const std::string& sub : first->SubItems()) row += ";" + sub;
    // The list shows decimals with a point, and the report converts them, so the expected row is
    // converted too before it is compared.
    std::replace(row.begin(), row.end(), '.', ',');
    EXPECT_EQ(*(head + 3), row) << "the first list row, five cells without marks";
    EXPECT_EQ(std::count(row.begin(), row.end(), ';'), 4);
    // Counted from the first heading line: three headings, the rows and two empty lines.
    ASSERT_EQ(csv.end() - head, 3 + rows + 2) << "the rows, the table's and the dispatcher's empty line";
    EXPECT_EQ(*(csv.end() - 2), " ");
  }
}

TEST_F(TovaSectionsTest, TableHeadingsStandAtTheStopsOfTheType) {
  Base(14);
  ASSERT_NE(OpenRecord(), nullptr);
  const Lines txt = report->Lines(kOutputTxt, {kResults});
  // The line is recognised by "Frequency" right after the indent of 4.
  const auto head = std::find_if(txt.begin(), txt.end(), [](const std::string& l) { return l.find("Frequency") == 4; });
  ASSERT_NE(head, txt.end());
  // Loss is centred over its two columns: it fills 30 to 33, while Measured starts at 21 and
  // Calculated ends at 42. A missing heading fails as well, since find then returns npos.
  EXPECT_EQ(head->find("Loss"), 30u);
  EXPECT_EQ(head->find("Noise"), 47u);
  EXPECT_EQ((head + 1)->find("Measured"), 21u);
  EXPECT_EQ((head + 1)->find("Calculated"), 33u);
  EXPECT_EQ((head + 2)->find("dBm"), 48u);
}

// A graph is printed when the access level or type allows it and its curve has values. The loss
// graph depends on the measured curve, the noise graph on the noise curve, and each case gives the
// number of pictures left.
TEST_F(TovaSectionsTest, EachGraphNeedsItsCurve) {
  struct Case {
    const char* name;
    uint8_t type, level;
    bool measured, calculated, noise;
    size_t pictures;
  } cases[] = {
      {"type 13 level 0", 13, 0, true, true, true, 0},
      {"type 13 level 1", 13, 1, true, true, true, 2},
      {"type 14 level 0", 14, 0, true, true, true, 2},
      {"no noise curve", 14, 0, true, true, false, 1},
      {"no loss curve", 13, 1, false, false, true, 1},
      // The loss click opens no window without the measured curve: nothing
      // to print.
      {"only the extrapolated curve", 13, 1, false, true, false, 0},
  };
  for (const Case& c : cases) {
    auto b = Base(c.type);
    // A curve counts as absent when its 512 words are all kNoValue. They are written before
    // OpenRecord, which builds the window from the record.
    if (!c.measured) b.Words(kMeasured, 512, kNoValue);
    if (!c.calculated) b.Words(kCalculated, 512, kNoValue);
    if (!c.noise) b.Words(kNoise, 512, kNoValue);
    ASSERT_NE(OpenRecord(), nullptr) << c.name;
    T().AccessLevel = c.level;
    EXPECT_EQ(Pictures(), c.pictures) << c.name;
  }
  // Checked once after the loop, so no case may have raised an error message, including those that
  // print nothing.
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(TovaSectionsTest, TheGraphWindowsOpenBeforeAreOpenAgainAfterwards) {
  Base(14);
  TResTovaForm* w = OpenRecord();
  ASSERT_NE(w, nullptr);
  // This click opens the noise graph, index 1, and leaves the loss graph closed, so the two must
  // differ again after both have been printed.
  ClickCell(*w, 1, 3);
  TGrAutoForm* noise = Graph(1);
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(Pictures(), 2u);
  // Pending messages are handled before the graphs are looked up. They are fetched anew through
  // Graph, not through the pointer taken before the run.
  DeliverMessages();
  EXPECT_EQ(Graph(0), nullptr) << "the loss graph was not open";
  ASSERT_NE(Graph(1), nullptr);
  EXPECT_STREQ(ActiveAuto()->GraphRequests[1].Title, "Noise");
  EXPECT_TRUE(autoCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
