// The DSL two-pair sections over real windows opened from records: the
// blocks and tables of both lines and the crosstalk, what an absent part
// leaves out, the verdict texts, the German stops, the cable table with its
// crosstalk columns, and the graphs with the windows the user had open.
#include "transfer/report/dsl2_sections.h"
#include "common/tests/temp_dir.h"

#include <algorithm>
#include <cstring>

#include "transfer/report/dsl_line_sections.h"
#include "transfer/report/tests/dsl_sections_fixture.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/tests/dsl2_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;
namespace dsl2 = testing_records::dsl2;
using Lines = std::vector<std::string>;
// Both dispatchers are picked one at a time below, so the cable table and the results can be read
// apart.
constexpr auto kCable = ReportDispatcher::CableTable;
constexpr auto kResults = ReportDispatcher::Results;

// Empty cells count too: a line without separators gives 1 and "a;;b" gives 3.
int Cells(const std::string& line) { return static_cast<int>(std::count(line.begin(), line.end(), ';')) + 1; }

// Overwrites 55 words of each of the four crosstalk curves with the no-value mark and leaves the
// rest of the record as it was.
void NoCrosstalk(testing_records::RecordBuilder& b) {
  for (size_t c : {dsl2::kFextMaster, dsl2::kFextSlave, dsl2::kNextMaster, dsl2::kNextSlave}) b.Words(c, 55, kNoValue);
}

// Each test opens its window with Open() first, since the sections print what the active DSL2 area
// and its window hold at that moment.
class Dsl2SectionsTest : public DslSectionsTest<Dsl2ViewTest, RegisterDsl2ReportWindows> {
 public:
  static void GiveDmm(int line) {
    DslDmmBlock& d = ActiveDsl2Area()->Lines[line].Dmm;
    d.LineHasDc = 1;
    std::strcpy(d.CapacitanceText, "45.5");
    std::strcpy(d.CapacitanceUnit, "nF");
    std::strcpy(d.LoopText, "120");
    std::strcpy(d.LoopUnit, "Ohm");
  }
  // Gives null for a request without a window and also for a window of another type.
  static TGrAutoForm* Graph(int request) {
    return dynamic_cast<TGrAutoForm*>(ActiveAuto()->GraphRequests[request].Window);
  }
  // A text that is not found gives lines.size(), which the test without crosstalk takes as proof
  // that the block is absent.
  static long At(const Lines& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  }
};

TEST_F(Dsl2SectionsTest, BlocksAndTablesOfBothLinesAndTheCrosstalk) {
  // The NEXT minimum of 5500 prints as 55,0 dB and the changed slave value of 5000 as 50,0 dB. It
  // lies below the minimum, so the slave column and the crosstalk block fail while the master
  // column passes.
  TResDsl2Form* w = Open([](auto& b) { b.Words(dsl2::kNextMin, 12, 5500).SignedWord(dsl2::CrosstalkAt(dsl2::kNextSlave, 1), 5000); });
  ASSERT_NE(w, nullptr);
  const Lines brief = Csv();
  ASSERT_EQ(brief.size(), 1u + 14 + 14 + 9 + 1);
  EXPECT_EQ(brief[15], "Line 2");
  EXPECT_EQ(brief[29], "Next-Fext");
  EXPECT_EQ(brief[30], "Next L1 -> L2");
  EXPECT_EQ(brief[31].substr(0, 7), "Master;");
  EXPECT_EQ(brief[36], "Qualification;FAIL");
  EXPECT_EQ(brief[37], " ");

  common::LongResultOption = 1;
  const Lines full = Csv();
  const long cross = At(full, "Next-Fext");
  // A long report has 15 more lines for each line's table, which moves the crosstalk block from 29
  // to 59.
  ASSERT_EQ(cross, 1 + 2 * (14 + 15));
  const long head = cross + 9;
  EXPECT_EQ(full[head], ";Rx Master;;Rx Slave;;Master;;Slave");
  EXPECT_EQ(full[head + 1], "Freq.;Fext (dB);;;;Next (dB)");
  EXPECT_EQ(full[head + 2], "kHz;L1 -> L2;;L1 -> L2;;L1 -> L2;;L1 -> L2");
  EXPECT_EQ(full[head + 3], ";;;;;PASS;;FAIL");
  // Four heading lines precede the values, so head + 5 is the second row, the one with index 1
  // changed above. Its nine cells are the frequency and four pairs of mark and value.
  EXPECT_EQ(full[head + 5], "40; ;60,0; ;60,0; ;60,0;X;50,0") << "each value after its mark";
  EXPECT_EQ(Cells(full[head + 5]), 9);
  EXPECT_EQ(full.size(), static_cast<size_t>(head + 4 + 10 + 2));
  // Printing goes through the parts of all pages, yet the window must still be on the page it
  // opened with.
  EXPECT_EQ(ActiveDsl2Area()->Page, 1u);
}

TEST_F(Dsl2SectionsTest, WithoutCrosstalkThereIsNoCrosstalkBlockTableOrGraph) {
  ASSERT_NE(Open(NoCrosstalk), nullptr);
  common::LongResultOption = 1;
  const Lines full = Csv();
  EXPECT_EQ(At(full, "Next-Fext"), static_cast<long>(full.size()));
  EXPECT_EQ(full.size(), 1u + 2 * (14 + 15) + 1);
  // Five graphs for each of the two lines; requests 10 and 11 stay out.
  EXPECT_EQ(Pictures(), 10u);
}

TEST_F(Dsl2SectionsTest, ALineWithOnlyDmmValuesGivesItsDmmLinesAlone) {
  ASSERT_NE(Open([](auto& b) { b.Byte(kLines, 1); }), nullptr);  // line 2 only
  GiveDmm(0);
  common::LongResultOption = 1;
  const Lines full = Csv();
  // The stored text is "45.5"; the CSV output puts in the decimal symbol the fixture has set.
  EXPECT_EQ(full[1], "Mutual capacitance;;45,5;nF");
  EXPECT_EQ(full[5], "Loop resistance;;120;Ohm");
  EXPECT_EQ(full[6], " ");
  EXPECT_EQ(full[7], "Line 2");
  common::LongResultOption = 0;
  EXPECT_EQ(Csv()[1], "Line 2") << "the line-2 block right after the summary line";
}

TEST_F(Dsl2SectionsTest, EveryVerdictOtherThanOnePrintsFail) {
  // The numbers are put into the area after the opening, so the words must follow them and not the
  // measured values. The 2 shows that a nonzero verdict is not enough for PASS.
  for (uint32_t verdict : {0u, 2u, 1u}) {
    ASSERT_NE(Open(), nullptr);
    Dsl2ResultArea& a = *ActiveDsl2Area();
    a.Verdict = a.Lines[0].LineVerdict = a.CrosstalkVerdict = verdict;
    const std::string text = verdict == 1 ? "PASS" : "FAIL";
    const Lines brief = Csv();
    EXPECT_EQ(brief[0], "Result;Qualification (Summary);" + text) << verdict;
    EXPECT_EQ(brief[13], "Qualification;" + text) << verdict;
    EXPECT_EQ(brief[36], "Qualification;" + text) << verdict;
  }
}

TEST_F(Dsl2SectionsTest, GermanStopsOfTheSummaryAndTheFirstCableHeading) {
  ASSERT_NE(Open(), nullptr);
  // The language changes only after the window is open, so the cable heading is compared with the
  // caption the form really has, not with a fixed German word.
  common::LangIndex = 2;
  const Lines txt = report->Lines(kOutputTxt, {kResults});
  EXPECT_EQ(txt[0].find("Eingehalten"), 54u) << txt[0];
  const Lines cable = report->Lines(kOutputTxt, {kCable});
  EXPECT_EQ(cable[1].find(CabDsl2Form->StaticText(11)->Caption()), 45u) << cable[1];
}

TEST_F(Dsl2SectionsTest, TheRussianCrosstalkRowsHaveTheirOwnStopsWithTheLastOneTwice) {
  ASSERT_NE(Open([](auto& b) { b.Words(dsl2::kNextMin, 12, 5500).SignedWord(dsl2::CrosstalkAt(dsl2::kNextSlave, 1), 5000); }),
            nullptr);
  common::LangIndex = 1;
  common::LongResultOption = 1;
  const Lines txt = report->Lines(kOutputTxt, {kResults});
  // The crosstalk table is the last; its row of 40 kHz has the failed NEXT.
  const auto row = std::find_if(txt.rbegin(), txt.rend(), [](const std::string& l) { return l.rfind("    40 ", 0) == 0; });
  ASSERT_NE(row, txt.rend());
  // TXT keeps the decimal point; the comma set by the fixture shows in CSV only.
  EXPECT_EQ(row->find("60.0"), 16u) << *row;
  EXPECT_EQ(row->find('X'), 52u);
  EXPECT_EQ(row->substr(52), "X\t50.0") << "no stop right of the mark: its TAB stays";
}

TEST_F(Dsl2SectionsTest, TheCableTableHasEightCellsPerHeadingAndEndsAfterItsFirstBlankEdge) {
  // No edge and 11 edges are the two ends of the range: the table stops after its first row, or
  // runs through all twelve.
  for (int edges : {0, 11}) {
    ASSERT_NE(Open([edges](auto& b) {
                // Each edge is a two-byte word, hence the step of 2. The values run from 20 * 2 =
                // 40 to 20 * 12 = 240 kHz.
                for (int k = 0; k < edges; ++k) b.Word(kLimitFreq + 2 * k, static_cast<uint16_t>(20 * (k + 2)));
                b.Words(dsl2::kNextMin, 12, 5500);
              }),
              nullptr);
    const Lines csv = Csv({kCable});
    const size_t rows = edges + 1;
    // Rows alternate with edges, but the twelfth row has no edge after it. Without edges this
    // gives 4 + 1 + 1 + 1 = 7 lines, with 11 edges 4 + 12 + 11 + 1 = 28.
    ASSERT_EQ(csv.size(), 4 + rows + std::min<size_t>(rows, 11) + 1) << edges;
    EXPECT_EQ(csv[1], "Frequency;Loss;Impedance;;Return loss;Balance;Next;Fext");
    EXPECT_EQ(csv[2], "kHz;dB;Ohm;;dB;dB;dB;dB");
    EXPECT_EQ(csv[3], ";max;min;max;min;min;min;min");
    EXPECT_EQ(csv[4], "; ; ; ; ; ;55,0; ");
    EXPECT_EQ(csv[5], edges == 0 ? " " : "40") << "the edge alone";
    // The line before the closing one is the twelfth row with its eight cells, or else the single
    // blank edge.
    EXPECT_EQ(Cells(csv[csv.size() - 2]), edges == 11 ? 8 : 1);
  }
}

TEST_F(Dsl2SectionsTest, AnEmptyEdgeTextDoesNotEndTheCableTable) {
  ASSERT_NE(Open(), nullptr);
  FillCabDsl2Form(*CabDsl2Form);
  // Only a blank edge ends the table. This empty text stands for the first edge, so row 2 must
  // still follow.
  CabDsl2Form->Edit(20)->SetText("");
  ReportEngine& engine = report->Form().Engine;
  OutputMode = kOutputCsv;
  const std::string path = common_test::ScratchPath("vkt_dsl2_empty_edge") + ".csv";
  ASSERT_TRUE(engine.BeginDocument(path.c_str()));
  // The printing function is called directly, without the dispatcher, so the count below has no
  // closing line.
  PrintDslCableTable(engine, *CabDsl2Form, true);
  engine.EndDocument();
  const Lines csv = ReportLines(ReportTest::Read(path));
  ASSERT_EQ(csv.size(), 4u + 2 + 2);
  EXPECT_EQ(csv[5], "") << "the empty edge";
  EXPECT_EQ(csv[7], " ") << "the blank edge after row 2";
}

TEST_F(Dsl2SectionsTest, WithoutLineOneOnlyItsOwnGraphsPrintAndTheUsersGraphsComeBack) {
  TResDsl2Form* w = Open([](auto& b) { b.Byte(kLines, 1); });
  ASSERT_NE(w, nullptr);
  w->NextButtonClick();  // page 3
  // The two graphs are opened from different pages, so bringing both back needs more than the page
  // now shown.
  Click(*w, 2, 6);
  ASSERT_NE(Graph(9), nullptr);
  w->NextButtonClick();  // page 5
  Click(*w, 2, 2);
  ASSERT_NE(Graph(10), nullptr);
  w->PrevButtonClick();
  ASSERT_EQ(ActiveDsl2Area()->Page, 3u);
  EXPECT_EQ(Pictures(), 5u + 2) << "requests 5 to 9, 10 and 11";
  // Pending window messages are handled before the requests are checked for windows left open.
  DeliverMessages();
  for (int r = 0; r < 20; ++r) {
    if (r == 9 || r == 10) continue;
    EXPECT_EQ(ActiveAuto()->GraphRequests[r].Window, nullptr) << r;
  }
  ASSERT_NE(Graph(9), nullptr);
  EXPECT_STREQ(ActiveAuto()->GraphRequests[9].Title, "Balance");
  ASSERT_NE(Graph(10), nullptr);
  EXPECT_EQ(ActiveDsl2Area()->Page, 3u);
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(Dsl2SectionsTest, OnlyThePageOfTheFirstPresentPartIsTurnedUnderTheCurtain) {
  // Raised to note the windows, lowered; raised for a covered page turn;
  // raised to close and reopen, lowered at the end. The window opens on
  // page 1.
  struct Case {
    uint8_t lines;
    const char* curtain;
  } cases[] = {{2, "+-+-"}, {1, "+-+-+-"}, {3, "+-+-+-"}};  // both lines, line 2, none
  for (const Case& c : cases) {
    ASSERT_NE(Open([&c](auto& b) { b.Byte(kLines, c.lines); }), nullptr);
    // The string is shared by all cases, so it must be emptied after the opening and before the
    // printing that is measured.
    curtain.clear();
    Pictures();
    EXPECT_EQ(curtain, c.curtain) << int(c.lines);
  }
}

}  // namespace
}  // namespace transfer
