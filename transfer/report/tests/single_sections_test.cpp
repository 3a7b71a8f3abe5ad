// The single-test sections read from the real result windows, opened from
// records as the program opens them: parameter lines, result tables, and
// the graph sections that leave the windows as they found them.
#include "transfer/report/single_sections.h"
#include "common/tests/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "transfer/report/graph_output.h"
#include "transfer/report/pdf_output.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/report_driver.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/shell/result_operations.h"
#include "transfer/views/single/gr_break_form.h"
#include "transfer/views/single/gr_group_form.h"
#include "transfer/views/single/gr_sweep_form.h"
#include "transfer/views/single/res_break_form.h"
#include "transfer/views/single/res_group_form.h"
#include "transfer/views/single/res_sweep_form.h"
#include "transfer/views/single/tests/single_view_fixture.h"

namespace transfer {
namespace {

namespace sb = single_body;

// Counts the calls of the image hook. It stands at namespace scope because the hook is a lambda
// without captures.
int pictures = 0;

// Opens single-test results through the view fixture and runs chosen dispatchers on them. The form
// and the scratch directory are made anew for each test.
class SingleReportTest : public SingleViewTest {
 public:
  // The readers are reset before the single-test ones are registered, so none from another test
  // stay behind. The platform hooks are emptied before the clock is set for the same reason, and
  // the directory is removed first so that old output cannot be read as new.
  void SetUp() override {
    SingleViewTest::SetUp();
    InitReportSections();
    ResetReportWindows();
    RegisterSingleReportWindows();
    ReportPlatformHooks = {};
    ReportPlatformHooks.LocalNow = [] { return LocalTime{2024, 3, 5, 14, 7, 9}; };
    ViewHooks.StatusDateText = [] { return "05.03.2024"; };
    ViewHooks.OutputWindowImage = [](gui::Form*) { ++pictures; };
    pictures = 0;
    common::CsvListSeparator = ';';
    common::CsvDecimalSymbol = ',';
    form = std::make_unique<TPrintForm>();
    PrintForm = form.get();
    dir = common_test::ScratchPath("vkt_single_report_") + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // PrintForm is cleared before the form is destroyed, so the global pointer does not outlive its
  // object.
  void TearDown() override {
    SingleViewTest::TearDown();
    ResetReportWindows();
    PrintForm = nullptr;
    form.reset();
  }

  // The lines the dispatchers write to mode (CSV: cells split by ';').
  std::vector<std::string> Run(uint16_t mode, std::initializer_list<ReportDispatcher> dispatchers) {
    // OutputMode is set before the document begins. Each run writes to the same file, which is
    // read after EndDocument has completed it, so only the lines returned last beyond the call.
    OutputMode = mode;
    const std::string path = dir + "out";
    EXPECT_TRUE(form->Engine.BeginDocument(path.c_str()));
    for (ReportDispatcher d : dispatchers) RunDispatcher(*form, d);
    form->Engine.EndDocument();
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return ReportLines(text);
  }
  std::vector<std::string> Csv(std::initializer_list<ReportDispatcher> d) { return Run(kOutputCsv, d); }

  std::unique_ptr<TPrintForm> form;
  std::string dir;
};

using D = ReportDispatcher;
using Lines = std::vector<std::string>;

// Checks which rows and cells of the window reach the report, with visibility deciding: a hidden
// row is dropped, while a hidden cell in a shown row keeps its place.
TEST_F(SingleReportTest, OneFrequencyParametersAndResult) {
  // Two parameter rows: rows 3 to 6 are hidden and give no line.
  ASSERT_NE(Open(Record(18).Value(0, 1200).Word(sb::kTestFrequency, 200)), nullptr);
  // The record holds tenths here: 1200 gives 120 Ohm and 200 gives 20 kHz. The parameters end with
  // the dispatcher's empty line, the result with its own and the dispatcher's.
  EXPECT_EQ(Csv({D::SingleParams, D::Results}),
            (Lines{"Parameters", "Line ;L1", "Frequency;20;kHz", " ", "Result;120 Ohm", " ", " "}));

  // Six rows; a hidden label of a shown row is a blank (empty in CSV), a
  // hidden last cell adds nothing.
  TResOneForm* one = Open(Record(21).Value(0, 12).Word(sb::kImpedanceCode, 4).Word(sb::kMeasureTimeCode, 1));
  ASSERT_NE(one, nullptr);
  one->StaticText18.Hide();
  one->StaticText26.Hide();
  const Lines csv = Csv({D::SingleParams, D::Results});
  // The heading, six rows and an empty line take indexes 0 to 7; the result heading, its line and
  // two empty lines would be four more, less one as the result line stands at 8 with its heading,
  // which makes 11.
  ASSERT_EQ(csv.size(), 11u);
  // The decimal symbol is a comma, yet 0.0 keeps its point: Run does not switch on the engine's
  // CsvDecimalConvert.
  EXPECT_EQ(csv[4], ";(0.0;dBm)");
  EXPECT_EQ(csv[6], "Time left;5;");
  EXPECT_EQ(csv[8], "Result;Imp. noise count: 12");
  const Lines txt = Run(kOutputTxt, {D::SingleParams});
  // The 4 blanks of the indent and the 20 of the empty label keep the value at column 24, where it
  // stands in the rows with a label.
  EXPECT_EQ(txt[4].substr(0, 25), std::string(24, ' ') + "(") << "the blank of the hidden label";
  EXPECT_EQ(txt[6], "    Time left" + std::string(11, ' ') + "5" + std::string(5, ' '));
}

// Runs one sweep of each listed code and checks the shape of its table against the list in the
// window. The iterator result marks the "Result" line; the header follows it, then the rows.
TEST_F(SingleReportTest, SweepTablesByCode) {
  struct Case {
    uint8_t code;
    size_t headerCells;
    bool parameters;
  };
  for (const Case& c : {Case{11, 2, true}, Case{13, 6, true}, Case{19, 6, false}, Case{24, 8, true},
                        Case{25, 6, false}, Case{26, 8, true}}) {
    TResSweepForm* window = Open<TResSweepForm>(Record(c.code));
    ASSERT_NE(window, nullptr) << int(c.code);
    const Lines csv = Csv({D::SingleParams, D::Results});
    const auto result = std::find(csv.begin(), csv.end(), "Result");
    ASSERT_NE(result, csv.end()) << int(c.code);
    EXPECT_EQ(csv.front() == "Parameters", c.parameters) << int(c.code);
    if (!c.parameters) {
      EXPECT_EQ(csv.front(), " ") << "only the dispatcher's empty line";
    }
    const std::string& header = *(result + 1);
    // Cells are counted as separators plus one, so 5 semicolons make the 6 cells of code 13.
    EXPECT_EQ(static_cast<size_t>(std::count(header.begin(), header.end(), ';')) + 1, c.headerCells)
        << int(c.code) << " " << header;
    EXPECT_EQ(header.substr(0, 3), "kHz") << int(c.code);
    const size_t rows = static_cast<size_t>(window->ListView.ItemCount());
    ASSERT_EQ(window->ListView.Item(0)->Caption(), (result + 2)->substr(0, (result + 2)->find(';')));
    // The first line after the table, found from the number of rows in the window's list. What
    // follows it depends on the code.
    const auto end = result + 2 + static_cast<std::ptrdiff_t>(rows);
    if (c.code == 25) {
      ASSERT_EQ(csv.end() - end, 4) << "empty line, coil text, empty line, dispatcher's line";
      EXPECT_EQ(*end, " ");
      EXPECT_EQ(*(end + 1), ActiveSingle()->SweepParamTexts[13]);
      EXPECT_EQ(*(end + 2), " ");
    } else {
      // The two lines left are the table's empty line and the dispatcher's.
      EXPECT_EQ(csv.end() - end, 2) << int(c.code);
    }
    if (c.code == 24 || c.code == 26) {
      const auto max = std::find_if(csv.begin(), csv.end(), [](const std::string& l) { return l.rfind("Max.", 0) == 0; });
      ASSERT_NE(max, csv.end());
      EXPECT_EQ((max + 1)->substr(0, 1), ";") << "the level stands under the frequency";
      // The index found in the CSV also serves the TXT run, because the parameters come first in
      // both. The level's empty first cell becomes blanks there.
      EXPECT_EQ(Run(kOutputTxt, {D::SingleParams})[max - csv.begin() + 1].substr(0, 5), "     ");
    }
  }
}

// Two runs of values, 40 entries apart, each hold 100, 200 and 300 and then NoValue, so both
// curves have data at their first three points and a gap at the fourth.
SingleRecord Group() {
  SingleRecord r = SingleViewTest::Record(27);
  for (int i = 0; i < 3; ++i) r.Value(i, 100 * (i + 1)).Value(i + 40, 100 * (i + 1));
  r.Value(3, NoValue).Value(43, NoValue);
  return r;
}

// The elapsed value is 180 * 10000 = 1800000. It and the start time of 86400 are both too large
// for 16 bits and go in as Long, the others as Word.
SingleRecord Breaks() {
  SingleRecord r = SingleViewTest::Record(28);
  r.Word(sb::kBreakDuration, 240).Long(sb::kBreakElapsed, 180 * 10000).Long(sb::kBreakStartTime, 86400);
  r.Word(sb::kBreakIntervalRecords + 0, 0x0001);
  return r;
}

TEST_F(SingleReportTest, GroupUnitsAndRowsOpenWithABlankOutsideCsv) {
  TResGroupForm* window = Open<TResGroupForm>(Group());
  ASSERT_NE(window, nullptr);
  const Lines csv = Csv({D::SingleParams, D::Results});
  ASSERT_GE(csv.size(), 5u);
  EXPECT_EQ(csv[0], " ") << "no parameters";
  EXPECT_EQ(csv[1], "Result");
  EXPECT_EQ(csv[2], "Freq.;Loss;Gr. delay;Freq.;Loss;Gr. delay");
  EXPECT_EQ(csv[3], "kHz;dB;ms;kHz;dB;ms");
  EXPECT_EQ(csv[4].substr(0, csv[4].find(';')), window->ListView.Item(0)->Caption());
  // Without SingleParams the leading empty line is missing, so each index is one lower than in the
  // CSV: the units are at 2 and the first row at 3.
  const Lines txt = Run(kOutputTxt, {D::Results});
  EXPECT_EQ(txt[2].substr(0, 9), "     kHz ");
  EXPECT_EQ(txt[3].substr(0, 5), "     ");
  // Together with the line before, this fixes the start of the row at column 5: the indent of 4
  // and exactly one blank.
  EXPECT_NE(txt[3][5], ' ');
}

// The window shows either the summary or the list, but the report must carry both tables whichever
// is in view. The CSV is therefore taken before and after the switch to the list and must be the
// same.
TEST_F(SingleReportTest, BreakReportHoldsBothTablesInEitherView) {
  TResBreakForm* window = Open<TResBreakForm>(Breaks());
  ASSERT_NE(window, nullptr);
  const Lines summary = Csv({D::SingleParams, D::Results});
  window->ListButton.Click();
  EXPECT_EQ(Csv({D::SingleParams, D::Results}), summary);
  // In order: the heading with six parameters and an empty line (8), "Result" (1), the category
  // table (8), a line between the tables (1), the list's header (1), its three rows and two empty
  // lines, 24 in all.
  ASSERT_EQ(summary.size(), 6u + 2 + 1 + 8 + 1 + 1 + 3 + 2);
  EXPECT_EQ(summary[0], "Parameters");
  EXPECT_EQ(summary[1].substr(0, 12), "Test signal;");
  EXPECT_EQ(summary[8], "Result");
  EXPECT_EQ(summary[9].substr(0, 9), "Category;");
  EXPECT_EQ(summary[18], "Time;" + window->HeaderControl.Section(1)->Text() + ";" +
                             window->HeaderControl.Section(2)->Text() + ";" + window->HeaderControl.Section(3)->Text() +
                             ";" + window->HeaderControl.Section(4)->Text() + ";" +
                             window->HeaderControl.Section(5)->Text() + ";Rel. dur.");
  EXPECT_EQ(summary[19].substr(0, summary[19].find(';')), window->ListView.Item(0)->Caption());
  EXPECT_EQ(Run(kOutputTxt, {D::Results})[10].substr(0, 15), std::string(11, ' ') + "Time") << "a blank cell first";
}

// Every graph section prints each of its graphs, then leaves open exactly
// the graph windows that were open (as new windows), the break window in its
// view, and the result window in front in its state. A maximised result
// window hands its maximised state to each graph window the section opens.
TEST_F(SingleReportTest, GraphSectionsPrintEveryGraphAndRestoreTheWindows) {
  common::GraphicsOption = 1;
  // For each record, graphs is the number of pictures expected; before is the result window's
  // state going into the section and after the state it must have when the section is done. A
  // minimised window comes back as normal.
  struct Case {
    SingleRecord record;
    int graphs;
    gui::WindowState before, after;
  };
  using enum gui::WindowState;
  for (Case c : {Case{Record(13), 1, Minimized, Normal}, Case{Record(13), 1, Maximized, Maximized},
                 Case{Group(), 2, Minimized, Normal}, Case{Group(), 2, Maximized, Maximized},
                 Case{Breaks(), 6, Minimized, Normal}, Case{Breaks(), 6, Maximized, Maximized}}) {
    // The record is copied and opened directly, since the cases lead to three different form
    // types; the casts below sort them out.
    CurrentRecord = c.record.Bytes;
    OpenResultRecord();
    SingleResultSlot* slot = ActiveSingle();
    ASSERT_NE(slot, nullptr);
    auto* window = dynamic_cast<gui::Form*>(SingleResultWindow(*slot));
    ResultWindow* before = nullptr;
    // Points to the slot's window field rather than to the window, so after the run the same field
    // can be read again to find the window that replaced the old one.
    ResultWindow** keptOpen = &slot->SweepGraph.Window;
    if (auto* sweep = dynamic_cast<TResSweepForm*>(window)) sweep->GraphButtonClick();
    if (auto* group = dynamic_cast<TResGroupForm*>(window)) {
      // Section 0 is the frequency, so a click on section 2 opens the graph with index 1. The
      // break list works alike: section 3 opens graph 2.
      group->HeaderControlSectionClick(&group->HeaderControl1, group->SectionList1[2]);
      keptOpen = &slot->GroupGraphs[1].Window;
    }
    auto* breaks = dynamic_cast<TResBreakForm*>(window);
    if (breaks) {
      breaks->ListButton.Click();
      breaks->HeaderControlSectionClick(&breaks->HeaderControl, breaks->SectionList[3]);
      keptOpen = &slot->BreakGraphs[2].Window;
      // The graph was opened from the list; going back to the summary sets up the view that must
      // be found again after the run, with the graph still open.
      breaks->SummaryButton.Click();
    }
    before = *keptOpen;
    ASSERT_NE(before, nullptr);
    window->SetWindowState(c.before);
    pictures = 0;
    Run(kOutputRtf, {D::Graphs});
    EXPECT_EQ(pictures, c.graphs) << c.graphs;
    EXPECT_NE(*keptOpen, nullptr);
    EXPECT_NE(*keptOpen, before) << "a new window";
    // Counts the open windows over every graph field of the slot, so a graph the section opened
    // for printing and left open would make the sum more than 1.
    int open = slot->SweepGraph.Window != nullptr;
    for (auto& g : slot->GroupGraphs) open += g.Window != nullptr;
    for (auto& g : slot->BreakGraphs) open += g.Window != nullptr;
    EXPECT_EQ(open, 1) << "the ones closed before are closed";
    if (breaks) {
      EXPECT_EQ(breaks->ViewMode, 0);
    }
    EXPECT_EQ(window->GetWindowState(), c.after) << c.graphs;
    EXPECT_TRUE(window->Active()) << c.graphs;
    EXPECT_TRUE(singleCalls.errors.empty());
    // The window is closed and the queued messages are handled before the next case opens its
    // record.
    window->Close();
    gui::Application::Instance()->ProcessMessages();
  }
}

// Goes through BuildReport and the real image output instead of Run and the counting hook. The
// check needs the pdfimages and pdftotext tools.
TEST_F(SingleReportTest, ASweepExportedToPdfWithGraphsCarriesOnePicture) {
  ViewHooks.OutputWindowImage = OutputWindowImage;
  ASSERT_NE(Open<TResSweepForm>(Record(13)), nullptr);
  common::GraphicsOption = 1;
  OutputMode = kOutputPdf;
  EXPECT_TRUE(OutputOptionsNeeded(kOutputPdf));
  const std::string path = dir + "sweep.pdf";
  BuildReport(*form, path.c_str());
  const std::string list = Tool("pdfimages -list " + path);
  // pdfimages -list prints two heading lines and then one line for each image, so three line ends
  // mean one picture.
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list;
  EXPECT_NE(Tool("pdftotext " + path + " -").find("Parameters"), std::string::npos);
  // The graph was not open before the report, so the one opened for printing must be gone again.
  EXPECT_EQ(ActiveSingle()->SweepGraph.Window, nullptr);

  // A one-frequency result goes to RTF without the options dialog.
  ASSERT_NE(Open(Record(18).Value(0, 1200)), nullptr);
  EXPECT_FALSE(OutputOptionsNeeded(kOutputRtf));
}

}  // namespace
}  // namespace transfer
