// The ADSL sections read from the real result window and parameter
// dialogs, opened from records as the program opens them: the system page,
// the cable table, the summary with its blocks, the long tables with their
// marks, and the graphs, after which the window is as it was.
#include "transfer/report/adsl_sections.h"
#include "common/tests/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "transfer/report/print_form.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/adsl_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::adsl;
using D = ReportDispatcher;
using Lines = std::vector<std::string>;

class AdslReportTest : public AdslViewTest {
 public:
  void SetUp() override {
    AdslViewTest::SetUp();
    InitReportSections();
    ResetReportWindows();
    ResetAutoVerdictReaders();
    RegisterAdslReport();
    common::CsvListSeparator = ';';
    common::CsvDecimalSymbol = '.';
    common::LongResultOption = 0;
    common::GraphicsOption = 1;
    form = std::make_unique<TPrintForm>();
    PrintForm = form.get();
    dir = common_test::ScratchPath("vkt_adsl_report_") + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    AdslViewTest::TearDown();
    ResetReportWindows();
    ResetAutoVerdictReaders();
    common::LongResultOption = 0;
    PrintForm = nullptr;
    form.reset();
  }

  // The lines the dispatchers write to mode.
  Lines Run(uint16_t mode, std::initializer_list<D> dispatchers) {
    OutputMode = mode;
    const std::string path = dir + "out";
    EXPECT_TRUE(form->Engine.BeginDocument(path.c_str()));
    for (D d : dispatchers) RunDispatcher(*form, d);
    form->Engine.EndDocument();
    std::ifstream in(path, std::ios::binary);
    return ReportLines(std::string((std::istreambuf_iterator<char>(in)), {}));
  }
  Lines Csv(std::initializer_list<D> d) { return Run(kOutputCsv, d); }
  Lines Txt(std::initializer_list<D> d) { return Run(kOutputTxt, d); }

  static size_t Fields(const std::string& csvLine) { return std::count(csvLine.begin(), csvLine.end(), ';') + 1u; }
  static size_t Find(const Lines& lines, const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  }

  std::unique_ptr<TPrintForm> form;
  std::string dir;
};

TEST_F(AdslReportTest, SystemPageHasTheCaptionAndElevenLinesWithTheirEmptyCells) {
  ASSERT_NE(OpenRecord(), nullptr);
  const Lines csv = Csv({D::SystemParams});
  ASSERT_EQ(csv.size(), 13u) << "caption, eleven lines, the dispatcher's empty line";
  EXPECT_EQ(csv[0], "System parameters");
  EXPECT_EQ(csv[1], ";Down stream;Up stream");
  EXPECT_EQ(csv[2], "Tones fr. min.;32;6;n");
  EXPECT_EQ(csv[10], "Line impedance;" + SysAdslForm->Edit(17)->Text() + ";;Ohm");
  EXPECT_EQ(csv[11], "Filter;SYSTEM");
  EXPECT_EQ(csv[12], " ");

  const Lines txt = Txt({D::SystemParams});
  ASSERT_EQ(txt.size(), 13u);
  EXPECT_EQ(txt[1].find_first_not_of(' '), 24u) << "the blank first cell puts the heading on the first stop";
  EXPECT_EQ(txt[1].find("Up stream"), 40u);
  EXPECT_EQ(txt[10].find("Ohm"), 50u) << "the unit stays in the unit column";
  EXPECT_EQ(txt[2].rfind("    Tones fr. min.", 0), 0u);
}

TEST_F(AdslReportTest, CableTableEndsWithTheFirstUnusedBreakpoint) {
  struct Case {
    const char* name;
    int breakpoints;
    size_t rows;  // segment and breakpoint rows
  };
  for (const Case& c : {Case{"none", 0, 2}, Case{"one", 1, 4}, Case{"all eleven", 11, 23}}) {
    SCOPED_TRACE(c.name);
    testing_records::RecordBuilder b = Change();
    for (int k = 0; k < 12; ++k) b.Word(kLimitTone + 2 * static_cast<size_t>(k), k < c.breakpoints ? 20 * (k + 1) : 0);
    b.SignedWord(kLossMax, 2500);
    ASSERT_NE(OpenRecord(), nullptr);
    const Lines csv = Csv({D::CableTable});
    ASSERT_EQ(csv.size(), 1 + 3 + c.rows + 1);
    EXPECT_EQ(csv[0], "Cable parameters");
    EXPECT_EQ(csv[1], "Frequency;;Loss;Impedance;;Return loss;Balance");
    EXPECT_EQ(Fields(csv[2]), 7u);
    EXPECT_EQ(csv[3], ";;max;min;max;min;min");
    EXPECT_EQ(csv[4], ";;25.0; ; ; ; ") << "segment 1: loss max only";
    const std::string last = csv[csv.size() - 2];
    EXPECT_EQ(last, c.breakpoints == 11 ? ";; ; ; ; ; " : " ; ") << "ends with segment 12 or an unused breakpoint";

    const Lines txt = Txt({D::CableTable});
    if (c.breakpoints > 0) {
      EXPECT_EQ(txt[5], "    20    86.2") << "the breakpoint's own stop 10";
      EXPECT_EQ(txt[4].find("25.0"), 22u) << "the segment's stops";
    }
    EXPECT_EQ(txt[1].find("Loss"), 21u);
    ActiveAuto()->Window->Close();
    ClearSlots();
  }
}

TEST_F(AdslReportTest, SummaryGivesABlockPerMeasuredLineWithTheCapacitiesAsShown) {
  struct Case {
    const char* name;
    uint8_t lines;
    Lines titles;
  };
  for (const Case& c : {Case{"line 1 only", 0, {"Line 1"}}, Case{"line 2 only", 1, {"Line 2"}},
                        Case{"both", 2, {"Line 1", "Line 2"}}}) {
    SCOPED_TRACE(c.name);
    // Line 1 fails its loss limit but meets the rates; line 2's downstream
    // drowns in noise and misses its rate.
    Change().Byte(kLines, c.lines).Word(kDsRate, 2000).Words(kNoiseRemote + kToneStride + 2 * 100, 150, -500);
    Change().Word(kLimitTone, 200).SignedWord(kLossMax, 3000).SignedWord(kLoss + 2 * 10, 4000);
    TResAdslForm* window = OpenRecord();
    ASSERT_NE(window, nullptr);
    const uint32_t page = A().Page;
    const Lines csv = Csv({D::Results});
    EXPECT_EQ(csv[0], "Result;Qualification (Summary);FAIL");
    ASSERT_EQ(csv.size(), 1 + 9 * c.titles.size() + 1);
    for (size_t i = 0; i < c.titles.size(); ++i) {
      const size_t at = 1 + 9 * i;
      EXPECT_EQ(csv[at], c.titles[i]);
      EXPECT_EQ(csv[at + 1], "Line capacity");
      const bool line1 = c.titles[i] == "Line 1";
      EXPECT_EQ(csv[at + 2], "Down stream;" + std::string(A().DsCapacityText[line1 ? 0 : 1]) + ";kbps;" +
                                 (line1 ? "PASS" : "FAIL"))
          << "black PASS though the line fails; red FAIL";
      EXPECT_EQ(csv[at + 3].substr(csv[at + 3].rfind(';')), ";PASS");
      EXPECT_EQ(csv[at + 5].rfind("Down stream;", 0), 0u);
      EXPECT_EQ(csv[at + 7], "Qualification;FAIL");
      EXPECT_EQ(csv[at + 8], " ") << "the block's empty line";
    }
    EXPECT_EQ(A().Page, page) << "the window shows its page again";
    window->Close();
    ClearSlots();
  }
}

TEST_F(AdslReportTest, GermanSummaryLine) {
  common::LangIndex = 2;
  TResAdslForm* window = OpenRecord();
  ASSERT_NE(window, nullptr);
  const Lines csv = Csv({D::Results});
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv[0], "Ergebnis;" + window->StaticText8.Caption() + " (Alle Teilmessungen);Eingehalten");
  EXPECT_EQ(csv[8], window->StaticText8.Caption() + ";Eingehalten");
  Change().Word(kDsRate, 9000);
  window->Close();
  ASSERT_NE(OpenRecord(), nullptr);
  EXPECT_EQ(Csv({D::Results})[0].substr(Csv({D::Results})[0].rfind(';')), ";Nicht eingehalten");
}

TEST_F(AdslReportTest, LongTablesHaveTheirHeadingsAndOneRowPerListItem) {
  common::LongResultOption = 1;
  testing_records::RecordBuilder b = Change();
  b.Byte(kLines, 0);
  GridValues(b, 0, 1000);
  TResAdslForm* window = OpenRecord();
  ASSERT_NE(window, nullptr);
  const Lines csv = Csv({D::Results});
  // Summary line, line 1's block, tone table (5 headings, 250 rows, empty
  // line), grid table (4 headings, 43 rows, empty line), the dispatcher's
  // empty line; nothing of line 2.
  ASSERT_EQ(csv.size(), 1u + 9 + 5 + 250 + 1 + 4 + 43 + 1 + 1);
  const size_t ta1 = 10;
  EXPECT_EQ(csv[ta1], ";;;;Down stream;;;Up stream");
  EXPECT_EQ(csv[ta1 + 2], "Frequency;;Loss;;Noise;S/N;Bitload;Noise;S/N;Bitload");
  EXPECT_EQ(Fields(csv[ta1 + 5]), 10u) << "n, kHz, loss mark, loss and the six end values";
  EXPECT_EQ(csv[ta1 + 5].rfind("6;", 0), 0u);
  EXPECT_EQ(csv[ta1 + 5 + 250], " ");
  const size_t tb1 = ta1 + 5 + 251;
  EXPECT_EQ(Fields(csv[tb1 + 2]), 11u);
  EXPECT_EQ(csv[tb1 + 2], "n;kHz;dB;;;;Ohm;;;;dB");
  EXPECT_EQ(Fields(csv[tb1 + 4]), 14u) << "n, kHz and six marked values";
  EXPECT_EQ(csv[tb1 + 4 + 43], " ");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), "Line 2"), 0);
  EXPECT_EQ(A().Page, 1u);

  const Lines txt = Txt({D::Results});
  EXPECT_EQ(txt[ta1].find("Down stream"), 34u);
  EXPECT_EQ(txt[ta1].find("Up stream"), 62u);
  EXPECT_EQ(txt[tb1 + 2].find("Ohm"), 48u);
}

// Marks sit with the tone a row shows, also where the list skips the tones
// between the bands or starts at index 0 with the full tone range.
TEST_F(AdslReportTest, TonePageMarksBelongToTheTonesTheRowsShow) {
  common::LongResultOption = 1;
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full);
    FullToneRangeSwitch = full ? 1 : 0;
    // Downstream from tone 40: tones 32 to 39 are listed only with the full
    // range. Tone 40 (index 34) fails the loss limit.
    Change().Byte(kLines, 0).Word(kDsFirst, 40).Word(kLimitTone, 200).SignedWord(kLossMax, 3000);
    Change().SignedWord(kLoss + 2 * 34, 4000);
    TResAdslForm* window = OpenRecord();
    ASSERT_NE(window, nullptr);
    const Lines csv = Csv({D::Results});
    std::vector<std::string> failed;
    for (const std::string& line : csv) {
      if (line.find(";X;") != std::string::npos) failed.push_back(line.substr(0, line.find(';')));
    }
    EXPECT_EQ(failed, (std::vector<std::string>{"40"}));
    // Tone 40 is row 26 after the 26 upstream tones, or row 34 from index
    // 0; a row past the list has no tone and no mark.
    A().Page = 1;
    BuildRowMarks(form->Engine, full ? 34 : 26);
    EXPECT_EQ(form->Engine.RowMarks[1], 1);
    BuildRowMarks(form->Engine, window->ListView.ItemCount());
    EXPECT_EQ(form->Engine.RowMarks[1], -1);
    window->Close();
    ClearSlots();
  }
  FullToneRangeSwitch = 0;
}

// Every graph with data is printed, line 1 first, each line's graph from
// its own request; the windows open before are open again on their own
// line, and the window shows its page again.
TEST_F(AdslReportTest, GraphsOfBothLinesArePrintedAndTheOpenOnesComeBackOnTheirLine) {
  struct Case {
    const char* name;
    uint8_t lines;
    bool impedanceOnly;  // grid data of impedance at both ends, no balance
    bool noData;
    std::vector<int> printed;
  };
  const std::vector<int> tones1{0, 1, 2, 3, 4, 5, 6}, tones2{10, 11, 12, 13, 14, 15, 16};
  std::vector<int> both = tones1;
  both.insert(both.end(), tones2.begin(), tones2.end());
  std::vector<int> impedance = tones1;
  impedance.push_back(8);
  impedance.insert(impedance.end(), tones2.begin(), tones2.end());
  for (const Case& c : {Case{"both lines", 2, false, false, both}, Case{"line 1 only", 0, false, false, tones1},
                        Case{"impedance without balance", 2, true, false, impedance},
                        Case{"no graph data", 2, false, true, {}}}) {
    SCOPED_TRACE(c.name);
    record = ResultRecord{};
    testing_records::RecordBuilder b = BaseLine(record.data(), record.size());
    b.Byte(kLines, c.lines);
    if (c.impedanceOnly) b.Words(kImpRemote, 43, 1000).Words(kImpCentral, 43, 1000);
    TResAdslForm* window = OpenRecord();
    ASSERT_NE(window, nullptr);
    if (c.noData) {
      for (int l = 0; l < 2; ++l) {
        for (uint32_t* p : {&A().Loss[l].Present, &A().NoiseRemote[l].Present, &A().SnrDown[l].Present,
                            &A().BitsDown[l].Present, &A().NoiseCentral[l].Present, &A().SnrUp[l].Present,
                            &A().BitsUp[l].Present}) {
          *p = 0;
        }
      }
    }
    // The user has line 2's loss graph open (when there is a line 2) and
    // looks at line 2's tone page.
    ResultWindow* userGraph = nullptr;
    if (c.lines == 2 && !c.noData) {
      ShowPage(*window, 4);
      ClickCell(*window, 3, 2);
      userGraph = ActiveAuto()->GraphRequests[10].Window;
      ASSERT_NE(userGraph, nullptr);
    }
    const uint32_t before = c.lines == 2 ? 4 : 1;
    ShowPage(*window, before);
    static std::vector<int> printed;
    printed.clear();
    ViewHooks.OutputWindowImage = [](gui::Form* graph) {
      for (int g = 0; g < kGraphRequestsPerSlot; ++g) {
        if (ActiveAuto()->GraphRequests[g].Window == dynamic_cast<ResultWindow*>(graph)) printed.push_back(g);
      }
    };
    Run(kOutputRtf, {D::Graphs});
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(A().Page, before);
    for (int g = 0; g < kGraphRequestsPerSlot; ++g) {
      const bool open = ActiveAuto()->GraphRequests[g].Window != nullptr;
      EXPECT_EQ(open, g == 10 && userGraph) << g;
    }
    if (userGraph) {
      EXPECT_EQ(ActiveAuto()->GraphRequests[10].Result1Values, A().Loss[1].Values) << "line 2's data";
      EXPECT_STREQ(ActiveAuto()->GraphRequests[10].Subtitle, "Line 2");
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
