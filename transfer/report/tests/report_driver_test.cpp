/*
 * Runs BuildReport from record to finished output and checks what comes out: file bytes, printer
 * jobs, error codes and the order in which the section cells run. A test fills CurrentRecord, sets
 * OutputMode and GraphicsOption, and calls Build, which writes into a scratch directory and reads
 * the file back. Print jobs and cell calls end up in the globals printLog and calls, which SetUp
 * empties and looping tests must clear themselves between passes. Some tests overwrite cells of
 * the section row tables, so InitReportSections runs both before and after each test. The
 * calibration tests add an opened result window and compare with golden files.
 */
#include "transfer/report/report_driver.h"
#include "common/tests/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gui/printer.h"
#include "transfer/report/cal_tdr_sections.h"
#include "transfer/report/graph_output.h"
#include "transfer/report/pdf_output.h"
#include "transfer/report/print_form.h"
#include "transfer/report/printer_output.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/report_texts.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/tests/report_fixture.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/cal_result.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/res_cal_form.h"
#include "transfer/views/auto/small_auto_openers.h"
#include "transfer/views/tests/tdr_view_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;

// A printer that notes its jobs and pictures; PageWidth x PageHeight.
struct PrintLog {
  std::vector<std::string> calls;
  int pictures = 0;
  int pageWidth = 3508, pageHeight = 2480;
};
// Global because the form's device maker creates the devices itself, so a test has no handle on
// them; what they did must outlive them here.
PrintLog printLog;

class LoggingDevice : public GraphPrintDevice {
 public:
  bool BeginJob(const std::string&, bool landscape) override {
    printLog.calls.push_back(landscape ? "begin landscape" : "begin portrait");
    return true;
  }
  // The size is read from printLog at each call, so a test can shrink the page after the maker is
  // installed.
  int PageWidth() const override { return printLog.pageWidth; }
  int PageHeight() const override { return printLog.pageHeight; }
  bool StartPage() override { return true; }
  bool DrawTile(int, int, int, const WindowPicture&) override {
    tiles_ = true;
    return true;
  }
  void EndJob() override {
    printLog.calls.push_back("end");
    // Adds a bool, so a finished job counts as one picture however many tiles it drew. An aborted
    // job does not get here and adds nothing.
    printLog.pictures += tiles_;
  }
  void AbortJob() override { printLog.calls.push_back("abort"); }

 private:
  bool tiles_ = false;
};

// Filled by Record when a replaced section cell runs; its order is the order in which the driver
// called the cells.
std::vector<std::string> calls;

class ReportDriverTest : public TdrViewTest {
 public:
  // The base set-up comes first, so that the hooks assigned below replace whatever it installed.
  void SetUp() override {
    TdrViewTest::SetUp();
    InitReportSettings();
    InitReportSections();
    ResetReportWindows();
    SetCalibrationTableReader(nullptr);
    common::CsvDecimalSymbol = ',';
    common::CsvListSeparator = ';';
    common::GraphicsOption = 0;
    // A value other than one picture to a page; the print button test checks that it is still 2
    // after its own job.
    common::PicturesPerPageIndex = 2;
    PdfOutput::FailAtLine(0);
    PdfOutput::FailAtPicture(0);
    // Emptying the hooks first drops a MakePrinterOutput set by an earlier test; the fixed clock
    // then makes dated lines the same on every run, which the golden files rely on.
    ReportPlatformHooks = {};
    ReportPlatformHooks.LocalNow = [] { return LocalTime{2024, 3, 5, 14, 7, 9}; };
    ViewHooks.StatusDateText = [] { return "05.03.2024"; };
    ViewHooks.ShowCurtain = [](int) { ++tdrCalls.curtains; };
    ViewHooks.OutputWindowImage = OutputWindowImage;
    ViewHooks.PrintWindowStandalone = PrintWindowStandalone;
    form = std::make_unique<TPrintForm>();
    PrintForm = form.get();
    form->GraphJob.SetDeviceMaker([]() -> std::unique_ptr<GraphPrintDevice> {
      return std::make_unique<LoggingDevice>();
    });
    printLog = PrintLog{};
    calls.clear();
    dir = common_test::ScratchPath("vkt_driver_") + "/";
    // Files of an earlier run must go, or a check that a failed report left no file could find an
    // old one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    InitReportSections();
    SetCalibrationTableReader(nullptr);
    ResetReportWindows();
    TdrViewTest::TearDown();
    // The global pointer is cleared before the form is destroyed, so it does not point to a dead
    // object.
    PrintForm = nullptr;
    form.reset();
  }

  // BuildReport takes its mode from the global OutputMode, so that is set before the call. If no
  // file was written, Read cannot open the path and the result is an empty string.
  std::string Build(uint16_t mode, const std::string& name) {
    OutputMode = mode;
    const std::string path = dir + name;
    BuildReport(*form, path.c_str());
    return Read(path);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Splits a report into its CR LF lines and expects each line to be closed by one. The loop stops
  // when just two characters are left, so the final bare CR LF is dropped: "a\r\n\r\n" gives the
  // single line "a".
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at + 2 < text.size();) {
      const size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search moves on by one character after a hit, so overlapping matches would count too.
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; ++at) ++n;
    return n;
  }
  // Leaves a record that is zero except for its family and key. Automatic families keep the key in
  // kKind and single tests in kResultKind; for other families the key is ignored.
  static void Result(ResultFamily family, uint8_t key) {
    CurrentRecord.fill(0);
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(family);
    if (family == ResultFamily::Auto || family == ResultFamily::OldAuto) CurrentRecord[rec::kKind] = key;
    if (family == ResultFamily::Single || family == ResultFamily::OldSingle) CurrentRecord[rec::kResultKind] = key;
  }

  std::unique_ptr<TPrintForm> form;
  std::string dir;
};

// The expected head of each report is made by a second engine that writes just the opening
// sections. The full report must start with the same lines, followed by the row's blank lines and
// then the date line. For Auto 9 with two blank lines, head.size() and head.size() + 1 hold " ",
// and head.size() + 2 starts with "Date:".
TEST_F(ReportDriverTest, EachResultGetsTheEmptyLinesOfItsRow) {
  struct Case {
    ResultFamily family;
    uint8_t key;
    size_t emptyLines;
  };
  // Between the frame's remark block and its closing; no result has a slot
  // here, so every frame is the same.
  const std::vector<Case> cases = {
      {ResultFamily::Auto, 1, 3},     {ResultFamily::OldAuto, 2, 3}, {ResultFamily::Auto, 9, 2},
      {ResultFamily::Auto, 10, 1},    {ResultFamily::Auto, 13, 2},   {ResultFamily::Auto, 15, 1},
      {ResultFamily::Auto, 0, 3},     {ResultFamily::Auto, 16, 3},   {ResultFamily::Auto, 18, 3},
      {ResultFamily::Single, 10, 2},  {ResultFamily::Single, 19, 2}, {ResultFamily::OldSingle, 25, 2},
      {ResultFamily::Single, 28, 2},  {ResultFamily::Single, 9, 2},  {ResultFamily::Dmm, 0, 1},
      {ResultFamily::Bridge, 0, 1},   {ResultFamily::OldBridgeDmm, 0, 1},
      {ResultFamily::Tdr, 0, 0},      {ResultFamily(7), 0, 4},
  };
  for (const Case& c : cases) {
    Result(c.family, c.key);
    // BeginDocument picks the output from this global, so it has to be set before the frame engine
    // starts.
    OutputMode = kOutputTxt;
    ReportEngine frameEngine;
    const std::string framePath = dir + "frame.txt";
    ASSERT_TRUE(frameEngine.BeginDocument(framePath.c_str()));
    const ReportFrame frame = GatherReportFrame();
    ReportOpeningSections(frameEngine, frame);
    frameEngine.EndDocument();
    const std::vector<std::string> head = Lines(Read(framePath));
    const std::vector<std::string> all = Lines(Build(kOutputTxt, "r.txt"));
    ASSERT_GE(all.size(), head.size() + c.emptyLines) << int(c.family) << "/" << int(c.key);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), all.begin())) << int(c.family) << "/" << int(c.key);
    for (size_t i = 0; i < c.emptyLines; ++i) EXPECT_EQ(all[head.size() + i], " ");
    EXPECT_EQ(all[head.size() + c.emptyLines].substr(0, 5), "Date:") << int(c.family) << "/" << int(c.key);
  }
  EXPECT_TRUE(tdrCalls.errors.empty());
}

// Recording writers in place of a row's writers.
void Record(const char* name, TPrintForm& form) {
  // Notes the engine's state at the moment the cell runs, for example "params csv1 stop24" for
  // conversion on and a first tab stop of 24.
  calls.push_back(std::string(name) + " csv" + std::to_string(form.Engine.CsvDecimalConvert) + " stop" +
                  std::to_string(form.Engine.TabStops()[0]));
}

// Cells 2, 3 and 4 of the first single test row are replaced by recorders. TXT must run the first
// two in order and leave out the graph cell although graphics are switched on; RTF must run the
// graph cell last, with decimal conversion off again.
TEST_F(ReportDriverTest, DispatchersRunInOrderWithDecimalConversionAndTheParameterStops) {
  SingleSectionRows.front().Cells[2] = {[](TPrintForm& f) { Record("params", f); }, true};
  SingleSectionRows.front().Cells[3] = {[](TPrintForm& f) { Record("result", f); }, true};
  SingleSectionRows.front().Cells[4] = {[](TPrintForm& f) { Record("graph", f); }, false};
  Result(ResultFamily::Single, 12);
  common::GraphicsOption = 1;
  Build(kOutputTxt, "s.txt");
  EXPECT_EQ(calls, (std::vector<std::string>{"params csv1 stop24", "result csv1 stop24"}));
  calls.clear();
  const std::string rtf = Build(kOutputRtf, "s.rtf");
  // Ten characters cover the name and the conversion flag; the tab stop behind them is left
  // unchecked.
  EXPECT_EQ(calls.back().substr(0, 10), "graph csv0");
  // The graphs start on a new page, written as the program's own control text.
  EXPECT_NE(rtf.find("\\par\n    {\\page\\par}\n\\par\n}\n"), std::string::npos);
}

// The loop value serves both as the flag and as the expected number of graph calls. With 0 the
// graph cell does not run and no graph job is logged; with 1 it runs once. The recorder in the
// cell prints nothing, so the two log entries come from the job opened and closed around it.
TEST_F(ReportDriverTest, PrintedGraphsComeOnlyAfterTheOptionsDialog) {
  AutoSectionRows.front().Cells[4] = {[](TPrintForm& f) { Record("graph", f); }, false};
  Result(ResultFamily::Auto, 1);
  ReportPlatformHooks.MakePrinterOutput = MakePrinterOutput;
  // Sends the printed text to a file in the scratch directory. The printer object is shared
  // through Get(), so the target is emptied again at the end.
  gui::Printer::Get().SetPdfTarget(dir + "printed.pdf");
  common::GraphicsOption = 1;
  for (uint32_t shown : {0u, 1u}) {
    calls.clear();
    printLog = PrintLog{};
    OptionsDialogShown = shown;
    OutputMode = kOutputPrinter;
    BuildReport(*form, nullptr);
    EXPECT_EQ(calls.size(), shown) << shown;
    EXPECT_EQ(printLog.calls.size(), shown ? 2u : 0u) << "a graph job of its own";
  }
  gui::Printer::Get().SetPdfTarget("");
  EXPECT_TRUE(tdrCalls.errors.empty());
}

// The directory "missing" does not exist, so opening the file fails in each of the three modes.
// Every cell of the row records, so an empty call list proves that the driver stopped at the
// failed begin, and three errors mean one report per attempt.
TEST_F(ReportDriverTest, AFailedBeginWritesNothingElse) {
  for (auto& cell : AutoSectionRows.front().Cells) cell = {[](TPrintForm& f) { Record("any", f); }, true};
  Result(ResultFamily::Auto, 1);
  common::GraphicsOption = 1;
  // A PDF document is made in memory: its file fails only at the save.
  for (uint16_t mode : {kOutputTxt, kOutputRtf, kOutputCsv}) {
    OutputMode = mode;
    BuildReport(*form, (dir + "missing/out").c_str());
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(tdrCalls.errors, (std::vector<ErrorCode>{kErrorFileOpen, kErrorFileOpen, kErrorFileOpen}));
}

TEST_F(ReportDriverTest, APdfErrorInTheTextEndsTheReportBeforeItsGraphs) {
  AutoSectionRows.front().Cells[4] = {[](TPrintForm& f) { Record("graph", f); }, false};
  Result(ResultFamily::Auto, 1);
  common::GraphicsOption = 1;
  // Makes the PDF writer fail while the text is still being written, before the graph cell would
  // have its turn.
  PdfOutput::FailAtLine(4);
  Build(kOutputPdf, "bad.pdf");
  // The streamed part is evaluated just when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_EQ(tdrCalls.errors, std::vector<ErrorCode>{kErrorPdf});
  EXPECT_FALSE(std::filesystem::exists(dir + "bad.pdf"));
  // The running flag must be released on the error path too.
  EXPECT_EQ(ReportRunning, 0u);
}

// Each case gives a mode, the graphics option and the expected number of pictures. PDF gets its
// picture with the option at 0 as well as at 1, while RTF needs 1. The other modes get none even
// with the option on, and no case may start a job on the graph device.
TEST_F(ReportDriverTest, TdrGraphGoesIntoPdfAlwaysRtfWithGraphicsAndNowhereElse) {
  TGrTdrForm* window = OpenRamp();
  ASSERT_NE(window, nullptr);
  struct Case {
    uint16_t mode;
    uint32_t graphics;
    size_t pictures;
  };
  gui::Printer::Get().SetPdfTarget(dir + "printed.pdf");
  for (const Case& c : {Case{kOutputPdf, 0, 1}, Case{kOutputPdf, 1, 1}, Case{kOutputRtf, 0, 0},
                        Case{kOutputRtf, 1, 1}, Case{kOutputTxt, 1, 0}, Case{kOutputCsv, 1, 0},
                        Case{kOutputPrinter, 1, 0}}) {
    common::GraphicsOption = c.graphics;
    printLog = PrintLog{};
    // Mode and option are part of the name, so each pass writes and inspects its own file.
    const std::string name = "tdr" + std::to_string(c.mode) + std::to_string(c.graphics);
    const std::string out = Build(c.mode, name);
    if (c.mode == kOutputPdf) {
      const std::string list = Tool("pdfimages -list " + dir + name);
      // pdfimages prints two heading lines and then one line per image, so one picture gives three
      // line ends.
      EXPECT_EQ(static_cast<size_t>(std::count(list.begin(), list.end(), '\n')), 2 + c.pictures) << list;
      EXPECT_EQ(Field(Tool("pdfinfo " + dir + name), "Pages"), "2");
    } else if (c.mode == kOutputRtf) {
      EXPECT_EQ(Count(out, "{\\pict\\wmetafile6"), c.pictures);
    } else if (c.mode != kOutputPrinter) {
      EXPECT_EQ(Count(out, "{\\pict"), 0u);
    }
    EXPECT_TRUE(printLog.calls.empty()) << c.mode;
  }
  gui::Printer::Get().SetPdfTarget("");
  EXPECT_TRUE(tdrCalls.errors.empty());
  EXPECT_EQ(window->GetWindowState(), gui::WindowState::Normal);
  EXPECT_TRUE(window->Panel2.Visible()) << "the window's look is back";
}

TEST_F(ReportDriverTest, TheTdrPrintButtonPrintsItsWindowAloneOneToALandscapePage) {
  TGrTdrForm* window = OpenRamp();
  ASSERT_NE(window, nullptr);
  // The mode stays on PDF to show that the button's job goes to the print device regardless of it.
  OutputMode = kOutputPdf;
  // Opening the window may have noted busy states already; clearing leaves just those of the
  // click, on and then off.
  tdrCalls.busyStates.clear();
  window->PrintButton.Click();
  EXPECT_EQ(printLog.calls, (std::vector<std::string>{"begin landscape", "end"}));
  EXPECT_EQ(printLog.pictures, 1);
  EXPECT_EQ(common::PicturesPerPageIndex, 2u);
  EXPECT_EQ(tdrCalls.busyStates, (std::vector<int>{1, 0}));
  EXPECT_EQ(ReportRunning, 0u);
}

TEST_F(ReportDriverTest, AWindowLargerThanItsCellIsOnePrintingErrorAndLaterReportsStillGetPictures) {
  TGrTdrForm* window = OpenRamp();
  ASSERT_NE(window, nullptr);
  // A page of 100 by 100 cannot hold the window. The job has begun by the time this is noticed, so
  // it must end in an abort and a single error.
  printLog.pageWidth = 100;
  printLog.pageHeight = 100;
  window->PrintButton.Click();
  EXPECT_EQ(tdrCalls.errors, std::vector<ErrorCode>{kErrorPrinting});
  EXPECT_EQ(printLog.calls, (std::vector<std::string>{"begin landscape", "abort"}));
  // The file reports that follow must still embed the window's picture, and the error count stays
  // at the one from the button.
  common::GraphicsOption = 1;
  EXPECT_EQ(Count(Build(kOutputRtf, "after.rtf"), "{\\pict\\wmetafile6"), 1u);
  Build(kOutputPdf, "after.pdf");
  const std::string list = Tool("pdfimages -list " + dir + "after.pdf");
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3);
  EXPECT_EQ(tdrCalls.errors.size(), 1u);
}

class CalibrationReportTest : public ReportDriverTest {
 public:
  // A calibration in adjust mode opened through the dispatcher into its
  // own window, as a fetched or loaded result is.
  void SetUp() override {
    ReportDriverTest::SetUp();
    Result(ResultFamily::Auto, 10);
    RecordBuilder b(CurrentRecord.data(), CurrentRecord.size());
    b.Chars(rec::kAutoObject, "Bench 2").Chars(rec::kAutoOperator, "Miller").Chars(rec::kRemark, "yearly");
    // The PC's texts of the frame, in the record as in the slot header
    // filled from it.
    b.Chars(rec::kCustomerName, "Calibration lab").Chars(rec::kLocation, "Bench room 3");
    b.Chars(rec::kObjectUnderTest, "VKT2+ 4711").Chars(rec::kComment, "Adjusted after repair.\r\nSeal 88");
    const size_t block = cal::kBlock;
    b.Word(block + cal::kMode, 0).Chars(block + cal::kType, "ANNEX B").SignedWord(block + cal::kNumber, 4);
    b.SignedWord(block + cal::kTxLevel, 12).SignedWord(block + cal::kRxLevel, -8);
    // The whole arrays are filled with NoValue before their first entries are set; the other way
    // round the fill would wipe the values. One Tx gain, one Rx gain and one frequency remain.
    b.Words(block + cal::kTxGains, 4, NoValue).Words(block + cal::kRxGains, 10, NoValue);
    b.SignedWord(block + cal::kTxGains, 30).SignedWord(block + cal::kRxGains, 125);
    b.Words(block + cal::kFrequencies, 80, NoValue).SignedWord(block + cal::kFrequencies, 10);
    // The single row has a Tx difference but no Rx difference, so both a value and a missing value
    // pass through the report.
    b.SignedWord(block + cal::kTxDifferences, -5).SignedWord(block + cal::kRxDifferences, NoValue);
    // The record must be complete by now: the views are set up after the reset, and
    // OpenResultRecord then opens what CurrentRecord holds.
    ResetResultDispatch();
    InitSmallAutoViews();
    OpenResultRecord();
    ASSERT_EQ(AutoSlots.Count(), 1);
    // Goes into the opened slot's own record. Exactly the eight characters are copied, without a
    // terminator.
    memcpy(AutoSlots.At(0)->Record.data() + rec::kInstrument1Serial, "CAL-0042", 8);
    window = dynamic_cast<TResCalForm*>(AutoSlots.At(0)->Window);
    ASSERT_NE(window, nullptr);
    RegisterCalQuickModemReportWindows();
  }
  void TearDown() override {
    // The flag is up just while the window closes and pending messages run, and is lowered before
    // the next test. The slots are cleared after that, once the window is done with them.
    ExitingFlag = 1;
    // SetUp can stop at a failed assertion before the window is known, so it may be null here.
    if (window) window->Close();
    gui::Application::Instance()->ProcessMessages();
    ExitingFlag = 0;
    ClearSlots();
    ResetResultDispatch();
    ReportDriverTest::TearDown();
  }
  // Borrowed from the slot that holds the window; the test does not own it.
  TResCalForm* window = nullptr;
};

// A missing golden file reads as an empty string, so the comparison with a written report fails.
// Binary mode keeps the CR LF pairs as they are.
std::string Golden(const std::string& name) {
  std::ifstream in(std::string(VKT_REPORT_GOLDEN_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(CalibrationReportTest, TxtAndCsvEqualTheirGoldenFiles) {
  // Graphics are switched on to show that the text formats come out the same with the option set.
  common::GraphicsOption = 1;
  EXPECT_EQ(Build(kOutputTxt, "cal.txt"), Golden("calibration.txt"));
  EXPECT_EQ(Build(kOutputCsv, "cal.csv"), Golden("calibration.csv"));
  EXPECT_TRUE(tdrCalls.errors.empty());
}

// With the list emptied, the column heading is still written. Two blank lines follow it before the
// date line, where the same result without a slot has one.
TEST_F(CalibrationReportTest, AnEmptyListGivesTheHeadingAndTheEmptyLines) {
  window->ListView.ClearItems();
  const auto lines = Lines(Build(kOutputTxt, "empty.txt"));
  const auto heading = std::find(lines.begin(), lines.end(),
                                 "     " + std::string(24, ' ') + "Diff. Tx (dB)  Diff. Rx (dB)");
  ASSERT_NE(heading, lines.end());
  EXPECT_EQ(*(heading + 1), " ");
  EXPECT_EQ(*(heading + 2), " ");
  EXPECT_EQ((heading + 3)->substr(0, 5), "Date:");
}

}  // namespace
}  // namespace transfer
