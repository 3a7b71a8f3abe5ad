// The DSL one-pair and voice sections over real windows opened from
// records: the order of blocks and tables in short and long reports, a
// result of line 2 only, the cable table's end and CSV columns, the
// transmission table's CSV columns and marks, and the graphs of both lines
// with the windows the user had open.
#include "transfer/report/dsl1_sections.h"

#include <algorithm>
#include <cstring>

#include "transfer/report/tests/dsl_sections_fixture.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/tests/dsl1_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;
using Lines = std::vector<std::string>;
constexpr auto kSystem = ReportDispatcher::SystemParams;
constexpr auto kCable = ReportDispatcher::CableTable;

// Empty cells count too, the one after a trailing separator included, so the result is the row's
// full width.
int Cells(const std::string& line) { return static_cast<int>(std::count(line.begin(), line.end(), ';')) + 1; }

class Dsl1SectionsTest : public DslSectionsTest<Dsl1ViewTest, RegisterDsl1ReportWindows> {
 public:
  // DMM values for a line, as a result carrying them has.
  static void GiveDmm(int line) {
    DslDmmBlock& d = ActiveDsl1Area()->Lines[line].Dmm;
    d.LineHasDc = 1;
    std::strcpy(d.CapacitanceText, line == 0 ? "45.5" : "46.5");
    std::strcpy(d.CapacitanceUnit, "nF");
    std::strcpy(d.InsulationTexts[0], ">100");
    std::strcpy(d.InsulationUnits[0], "MOhm");
    std::strcpy(d.LoopText, "120");
    std::strcpy(d.LoopUnit, "Ohm");
  }
};

TEST_F(Dsl1SectionsTest, ShortAndLongReportsOfBothLines) {
  // A bit rate of 1088 is just above the 1080 the capacity line shows, which makes that line and
  // the whole result fail.
  ASSERT_NE(Open(1, [](auto& b) { b.Word(kBitRate, 1088); }), nullptr);
  GiveDmm(0);
  const Lines brief = Csv();
  ASSERT_EQ(brief.size(), 1u + 14 + 14 + 1);
  EXPECT_EQ(brief[0], "Result;Qualification (Summary);FAIL");
  EXPECT_EQ(brief[1], "Line 1");
  EXPECT_EQ(brief[3], "Slave->Master;1080;kbps;FAIL") << "the capacity the window shows in red";
  EXPECT_EQ(brief[13], "Qualification;FAIL");
  EXPECT_EQ(brief[14], " ");
  EXPECT_EQ(brief[15], "Line 2");
  EXPECT_EQ(brief[29], " ") << "the dispatcher's empty line";

  common::LongResultOption = 1;
  const Lines full = Csv();
  const auto at = [&full](const std::string& text) { return std::find(full.begin(), full.end(), text) - full.begin(); };
  // Block 1, its table (4 headings, 10 rows, empty line), its DMM lines
  // (5 and the empty line), block 2, table 2.
  EXPECT_EQ(at("Line 2"), 1 + 14 + 15 + 6);
  EXPECT_EQ(full[15].substr(0, 7), "Line 1;");
  EXPECT_EQ(full[29], " ");
  EXPECT_EQ(full[30], "Mutual capacitance;;45,5;nF");
  EXPECT_EQ(full[31], "Insulation resistance;Fab;>100;MOhm;");
  EXPECT_EQ(full[32].substr(0, 5), ";Fae;") << "a blank first cell is empty in CSV";
  EXPECT_EQ(full[34], "Loop resistance;;120;Ohm");
  EXPECT_EQ(full[35], " ");
  EXPECT_EQ(full.size(), 1u + 2 * (14 + 15) + 6 + 1);
  EXPECT_EQ(ActiveDsl1Area()->Page, 1u) << "the page the window had";

  // Both blocks stand at the summary stops, also the one after a table.
  const Lines txt = Txt();
  for (const char* name : {"    Line 1", "    Line 2"}) {
    const auto block = std::find(txt.begin(), txt.end(), name);
    ASSERT_NE(block, txt.end()) << name;
    EXPECT_EQ(*(block + 2), "    Slave->Master     1080    kbps  FAIL");
  }
}

TEST_F(Dsl1SectionsTest, OnlyLineTwoTurnsToItsPageAndBackAndLineOneGivesOnlyItsDmmValues) {
  TResDslOnePairForm* w = Open(1, [](auto& b) { b.Byte(kLines, 1); });
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(ActiveDsl1Area()->Page, 1u);
  GiveDmm(0);
  common::LongResultOption = 1;
  const Lines csv = Csv();
  EXPECT_EQ(csv[0], "Result;Qualification (Summary);PASS");
  EXPECT_EQ(csv[1], "Mutual capacitance;;45,5;nF") << "line 1's DMM part alone";
  EXPECT_EQ(csv[7], "Line 2");
  EXPECT_EQ(csv[21].substr(0, 7), "Line 2;");
  EXPECT_EQ(ActiveDsl1Area()->Page, 1u);
  EXPECT_EQ(w->SectionTable[0][0]->Text(), "Line 1") << "the window laid out for its page again";

  common::LongResultOption = 0;
  EXPECT_EQ(Csv()[1], "Line 2");
}

// The verdict stands at column 54 in German and at 48 otherwise. The language is switched with the
// window still open, so the stop is chosen anew for each report.
TEST_F(Dsl1SectionsTest, TheSummaryLineHasItsGermanStop) {
  ASSERT_NE(Open(1, [](auto& b) { b.Byte(kLines, 0); }), nullptr);
  common::LangIndex = 2;
  const Lines txt = Txt();
  EXPECT_EQ(txt[0].find("Eingehalten"), 54u) << txt[0];
  common::LangIndex = 0;
  EXPECT_EQ(Txt()[0].find("PASS"), 48u);
}

// Type 8 gives its frequencies in Hz, type 1 in kHz. The ten lines are the caption, eight
// parameter lines and the dispatcher's empty line. The filter line is the last parameter and has
// no unit cell.
TEST_F(Dsl1SectionsTest, TheSystemPageOfAVoiceResultHasHzAndATwoCellFilterLine) {
  ASSERT_NE(Open(8), nullptr);
  const Lines csv = Csv({kSystem});
  ASSERT_EQ(csv.size(), 10u);
  EXPECT_EQ(csv[0], "System parameters");
  EXPECT_EQ(csv[1], "Freq. min;300;Hz");
  EXPECT_EQ(csv[2], "Freq. max;3400;Hz");
  EXPECT_EQ(Cells(csv[8]), 2);
  EXPECT_EQ(csv[8].substr(0, 7), "Filter;");
  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(Csv({kSystem})[1], "Freq. min;20;kHz");
  EXPECT_EQ(Txt({kSystem})[1], "    Freq. min" + std::string(11, ' ') + "20              kHz");
}

// Segment rows and boundary lines alternate, and the first unused boundary is still written as a
// blank line before the table ends. Three boundaries give 4 segments and 4 boundary lines, 13
// lines with the 4 headings and the closing one. With all 11 in use no blank boundary is left, so
// the table ends with segment 12: 12 + 11 + 4 + 1 = 28 lines.
TEST_F(Dsl1SectionsTest, TheCableTableEndsAfterItsFirstBlankBoundary) {
  struct Case {
    uint8_t type;
    int boundaries;  // in use
    size_t rows;
  } cases[] = {{1, 0, 1}, {8, 0, 1}, {1, 3, 4}, {1, 11, 12}};
  for (const Case& c : cases) {
    ASSERT_NE(Open(c.type, [&c](auto& b) {
                // The boundaries in use are 40, 60, 80 and so on; the first zero ends the table.
                for (int k = 0; k < c.boundaries; ++k) b.Word(kLimitFreq + 2 * k, static_cast<uint16_t>(20 * (k + 2)));
                b.Words(kLossMax, 12, 500);
              }),
              nullptr);
    const Lines csv = Csv({kCable});
    // There are at most 11 boundary lines, because nothing follows the twelfth segment.
    const size_t boundaryLines = std::min<size_t>(c.rows, 11);
    ASSERT_EQ(csv.size(), 4 + c.rows + boundaryLines + 1) << c.boundaries;
    EXPECT_EQ(csv[0], "Cable parameters");
    EXPECT_EQ(csv[1], "Frequency;Loss;Impedance;;Return loss;Balance");
    EXPECT_EQ(csv[2], std::string(c.type == 8 ? "Hz" : "kHz") + ";dB;Ohm;;dB;dB");
    EXPECT_EQ(csv[3], ";max;min;max;min;min");
    EXPECT_EQ(csv[4].substr(0, 3), ";5,");
    EXPECT_EQ(Cells(csv[4]), 6);
    EXPECT_EQ(csv[5], c.boundaries == 0 ? " " : CabDsl1Form->Edit(20)->Text()) << "the boundary alone";
    EXPECT_EQ(csv[csv.size() - 2].substr(0, 1), c.boundaries == 11 ? ";" : " ") << "the table's last line";
    const Lines txt = Txt({kCable});
    EXPECT_EQ(txt[2].find(c.type == 8 ? "Hz" : "kHz"), 7u) << "a blank, then the stop";
    EXPECT_EQ(txt[4].substr(0, 5), "     ");
  }
}

// The return loss limit is 25,0 dB. The curves stand at 20,0, except for the slave's second point,
// which is raised to 30,0 and so passes.
TEST_F(Dsl1SectionsTest, TheTransmissionTableInCsvStandsOverItsMarkedColumns) {
  ASSERT_NE(Open(1, [](auto& b) {
              b.Byte(kLines, 0).Words(kReturnLossMin, 12, 2500).Words(kLossMax, 12, 500);
              b.SignedWord(CurveAt(kReturnLossSlave, 0, 1), 3000);
            }),
            nullptr);
  common::LongResultOption = 1;
  const Lines csv = Csv();
  const auto head = std::find_if(csv.begin(), csv.end(), [](const std::string& l) { return l.rfind("Line 1;", 0) == 0; });
  ASSERT_NE(head, csv.end());
  EXPECT_EQ(*head, "Line 1;Master;;Master;Slave;Master;;Slave;;Master;;Slave;;Master;;Slave");
  EXPECT_EQ(*(head + 1), "Freq.;Loss;;Noise;;Return loss;;;;Impedance;;;;Balance");
  EXPECT_EQ(*(head + 2), "kHz;dB;;dBm;;dB;;;;Ohm;;;;dB");
  // The verdicts in cells 1, 5 and 7, counted from 0, stand over the mark cells of loss and of the
  // two return losses. Noise has no mark cells, so its two values are adjacent.
  EXPECT_EQ(*(head + 3), ";PASS;;;;FAIL;;FAIL;;;;;;;;");
  EXPECT_EQ(Cells(*(head + 3)), 16);
  // The first band point fails its return loss at both ends, the second
  // only at the master.
  EXPECT_EQ(*(head + 4), "20; ;0,0;-100,0;-100,0;X;20,0;X;20,0; ;100; ;100; ;50,0; ;50,0");
  EXPECT_EQ(*(head + 5), "40; ;0,0;-100,0;-100,0;X;20,0; ;30,0; ;100; ;100; ;50,0; ;50,0");
  EXPECT_EQ(Cells(*(head + 4)), 17);
}

// Each line has five graphs. In the last case only the slave's values of four quantities are
// removed, and that already drops their graphs although the master's curves remain. Loss is still
// printed, which leaves one picture.
TEST_F(Dsl1SectionsTest, EachGraphNeedsItsCurvesAtBothEnds) {
  struct Case {
    const char* name;
    Change change;
    size_t pictures;
  } cases[] = {
      {"both lines", {}, 10},
      {"line 1 only", [](auto& b) { b.Byte(kLines, 0); }, 5},
      {"line 1 with loss values only",
       [](auto& b) {
         b.Byte(kLines, 0);
         for (size_t c : {kNoiseSlave, kReturnLossSlave, kImpedanceSlave, kBalanceSlave}) b.Words(c, 55, kNoValue);
       },
       1},
  };
  for (const Case& c : cases) {
    ASSERT_NE(Open(1, c.change), nullptr) << c.name;
    EXPECT_EQ(Pictures(), c.pictures) << c.name;
    // The windows opened for printing are closed again, and no user window was open to come back.
    EXPECT_EQ(ActiveAuto()->GraphRequests[0].Window, nullptr) << c.name;
  }
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(Dsl1SectionsTest, AGraphWindowThatCannotBeCreatedPrintsNothing) {
  ASSERT_NE(Open(1, [](auto& b) { b.Byte(kLines, 0); }), nullptr);
  CreateAutoGraphForm = []() -> TGrAutoForm* { return nullptr; };
  EXPECT_EQ(Pictures(), 0u);
  EXPECT_EQ(autoCalls.errors, std::vector<ErrorCode>(5, kErrorNoMemory)) << "each click reports its own failure";
  EXPECT_EQ(ActiveDsl1Area()->Page, 1u);
}

TEST_F(Dsl1SectionsTest, AUsersGraphIsCapturedAnewAndOpenAgainOnThePageTheWindowHad) {
  TResDslOnePairForm* w = Open(1, [](auto& b) { b.Byte(kLines, 1); });  // line 2 only
  ASSERT_NE(w, nullptr);
  w->NextButtonClick();
  Click(*w, 2, 4);
  TGrAutoForm* user = Graph(7);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(Pictures(), 5u) << "requests 5 to 9";
  DeliverMessages();
  EXPECT_EQ(ActiveDsl1Area()->Page, 3u);
  for (int r = 0; r < 20; ++r) {
    if (r == 7) continue;
    EXPECT_EQ(ActiveAuto()->GraphRequests[r].Window, nullptr) << r;
  }
  // The window is looked up again by its request, because the pointer taken before printing may
  // belong to a window that has been replaced.
  ASSERT_NE(Graph(7), nullptr);
  EXPECT_STREQ(ActiveAuto()->GraphRequests[7].Title, "Return loss");
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(Dsl1SectionsTest, AUsersReturnLossGraphOfLineOneIsClosedByTheReportsClickAndCreatedAgain) {
  TResDslOnePairForm* w = Open(8);
  ASSERT_NE(w, nullptr);
  Click(*w, 2, 4);
  ASSERT_NE(Graph(2), nullptr);
  // Changing the caption marks this window; a window created anew would not carry it.
  Graph(2)->SetCaption("the user's");
  w->NextButtonClick();
  EXPECT_EQ(Pictures(), 10u);
  DeliverMessages();
  ASSERT_NE(Graph(2), nullptr);
  EXPECT_NE(Graph(2)->Caption(), "the user's") << "a new window";
  EXPECT_EQ(ActiveDsl1Area()->Page, 3u);
  EXPECT_EQ(w->SectionTable[0][0]->Text(), "Line 2");
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(Dsl1SectionsTest, OnlyTheOnePairSectionRaisesTheCurtainAgainBeforeLineTwo) {
  // Raised to note the windows, lowered; raised for each page turn of a
  // covered line; raised to close and reopen, lowered at the end.
  ASSERT_NE(Open(1), nullptr);
  Pictures();
  EXPECT_EQ(curtain, "+-+-+-");
  // The string collects a plus for each raising and a minus for each lowering, so it is emptied
  // before the next window is opened and printed.
  curtain.clear();
  ASSERT_NE(Open(8), nullptr);
  Pictures();
  EXPECT_EQ(curtain, "+-+-");
  curtain.clear();
  ASSERT_NE(Open(8, [](auto& b) { b.Byte(kLines, 1); }), nullptr);
  Pictures();
  EXPECT_EQ(curtain, "+-+-+-") << "line 2 turned to while line 1 left the curtain up";
}

}  // namespace
}  // namespace transfer
