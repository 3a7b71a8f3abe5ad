#include "transfer/report/graph_sections.h"
#include "common/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/common_init.h"
#include "gui/gui.h"
#include "gui/test_seam.h"
#include "transfer/report/graph_output.h"
#include "transfer/report/pdf_output.h"
#include "transfer/report/print_form.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {
namespace {

// The hooks set it to 1 or 0 and do not count, so one lowering ends any number of raisings.
int curtain = 0;  // raised minus lowered
// Filled by the source and compared as a whole, so an extra, missing or misplaced step fails the
// test.
std::vector<std::string> steps;

// A graph window that clears its request when it closes, as the graph
// windows do, and prints itself into the running report.
class FixtureGraph : public gui::Form, public ResultWindow {
 public:
  // Keeps a reference to the caller's slot but does not fill it; ClickGraph stores the new window
  // there.
  explicit FixtureGraph(ResultWindow*& request) : request_(request) {
    SetBounds(0, 0, 120, 90);
    Show();
  }
  // The window deletes itself, so it must come from new and must not be touched after Close(). The
  // slot is cleared first, while the reference can still be used.
  void Close() override {
    request_ = nullptr;
    delete this;
  }
  void PrintButtonClick() { ViewOutputWindowImage(this); }

 private:
  ResultWindow*& request_;
};

// A result window of two pages with four graph requests; graph 3 has no
// data, so its click opens nothing.
class FixtureSource : public GraphSectionSource {
 public:
  FixtureSource() {
    result.SetBounds(0, 0, 300, 200);
    result.Show();
  }
  // Graph windows left open are closed while the slots they clear still exist.
  ~FixtureSource() override { CloseGraphWindows(); }
  gui::Form* ResultForm() const override { return const_cast<gui::Form*>(&result); }
  uint32_t ResultPage() const override { return page; }
  void ShowResultPage(uint32_t p) override {
    // Logged at the call, so " covered" tells whether the user could see this page turn.
    steps.push_back("page " + std::to_string(p) + (curtain > 0 ? " covered" : ""));
    page = p;
  }
  int GraphCount() const override { return 4; }
  ResultWindow* GraphWindow(int g) const override { return windows[g]; }
  void ClickGraph(int g) override {
    steps.push_back("click " + std::to_string(g) + (curtain > 0 ? " covered" : ""));
    // A click on an open graph replaces it; without this the old window would lose its slot and
    // leak.
    if (windows[g]) windows[g]->Close();
    if (g != 3) windows[g] = new FixtureGraph(windows[g]);
  }
  void PrintGraph(int g) override {
    steps.push_back("print " + std::to_string(g) + (curtain > 0 ? " covered" : ""));
    // The cast result is used unchecked, so printing is allowed only for a graph whose click did
    // open a window. Graph 3 must be skipped.
    dynamic_cast<FixtureGraph*>(windows[g])->PrintButtonClick();
  }
  void CloseGraphWindows() override {
    // Taken by reference, so Close() clears the very slot the loop is looking at.
    for (auto*& w : windows) {
      if (w) w->Close();
    }
  }

  gui::Form result;
  // The user's page at the start; the steps below begin on page 1, so a missing return would show.
  uint32_t page = 2;
  ResultWindow* windows[4] = {};
};

// SetUp leaves a PDF document open and ready for pictures, since the section only adds to a
// running report.
class GraphSectionTest : public ::testing::Test {
 public:
  void SetUp() override {
    gui::test::Begin();
    common::InitCommon();
    InitShellState();
    ResetShellHooks();
    ResetViewHooks();
    curtain = 0;
    steps.clear();
    // The real hooks are reset before these are set; the other order would wipe them out.
    ViewHooks.ShowCurtain = [](int stayOnTop) {
      EXPECT_EQ(stayOnTop, 1);
      curtain = 1;
    };
    Shell.HideCurtain = [] { curtain = 0; };
    Shell.ReportError = [](ErrorCode code) { errors.push_back(code); };
    // Connects the graph window's print button with the running report; PrintForm below must be
    // set for it.
    ViewHooks.OutputWindowImage = OutputWindowImage;
    errors.clear();
    form = std::make_unique<TPrintForm>();
    PrintForm = form.get();
    path = common_test::ScratchPath("vkt_graph_section_") + ".pdf";
    std::filesystem::remove(path);
    OutputMode = kOutputPdf;
    ASSERT_TRUE(form->Engine.BeginDocument(path.c_str()));
    form->Engine.BeginPdfPictures();
  }
  void TearDown() override {
    // The failure setting outlives the form, so it is switched off here for the next test.
    PdfOutput::FailAtPicture(0);
    // The global pointer goes first, so it never points to a destroyed form.
    PrintForm = nullptr;
    form.reset();
    ResetViewHooks();
    ResetShellHooks();
  }
  static inline std::vector<ErrorCode> errors;
  std::unique_ptr<TPrintForm> form;
  std::string path;
};

// Each step names a page and a graph. Three steps share page 1, and graph 3 among them opens
// nothing.
constexpr GraphStep kSteps[] = {{1, 0}, {1, 3}, {1, 1}, {2, 2}};

TEST_F(GraphSectionTest, GraphsArePrintedUncoveredAndTheWindowsAndPageComeBack) {
  FixtureSource source;
  source.ClickGraph(1);  // open before the report
  steps.clear();
  ReportGraphSection(form->Engine, source, kSteps);
  // Page 1 is turned to once for three steps, and "click 3" has no print after it. The last step
  // leaves page 2 showing, which is the user's page, so only graph 1 has to be reopened under the
  // curtain.
  EXPECT_EQ(steps, (std::vector<std::string>{"page 1", "click 0", "print 0", "click 3", "click 1", "print 1", "page 2",
                                             "click 2", "print 2", "click 1 covered"}));
  EXPECT_EQ(source.windows[0], nullptr);
  EXPECT_NE(source.windows[1], nullptr);
  EXPECT_EQ(source.windows[2], nullptr);
  EXPECT_EQ(source.page, 2u);
  EXPECT_EQ(curtain, 0);
  // The pictures are finished before the document is closed, and only then is the file looked for.
  form->Engine.FinishPdfPictures();
  form->Engine.EndDocument();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(GraphSectionTest, ACoveredStepTurnsItsPageUnderTheCurtainAndOpensItsGraphUncovered) {
  FixtureSource source;
  // The third field covers the page turn alone. The second step stays on page 1 and needs no turn,
  // so it raises no curtain.
  constexpr GraphStep kCovered[] = {{1, 0, true}, {1, 1, true}, {2, 2, false}};
  ReportGraphSection(form->Engine, source, kCovered);
  EXPECT_EQ(steps, (std::vector<std::string>{"page 1 covered", "click 0", "print 0", "click 1", "print 1", "page 2",
                                             "click 2", "print 2"}));
  EXPECT_EQ(curtain, 0);
}

TEST_F(GraphSectionTest, APdfErrorStopsThePicturesButTheWindowsAndPageStillComeBack) {
  FixtureSource source;
  source.ClickGraph(2);
  steps.clear();
  // The first picture fails. "print 0" is still in the log because the source notes it before the
  // output starts.
  PdfOutput::FailAtPicture(1);
  ReportGraphSection(form->Engine, source, kSteps);
  EXPECT_TRUE(form->Engine.Aborted());
  // After the error no further graph is clicked, but graph 2 is reopened and page 2 shown again,
  // both covered.
  EXPECT_EQ(steps, (std::vector<std::string>{"page 1", "click 0", "print 0", "click 2 covered", "page 2 covered"}));
  EXPECT_EQ(source.windows[0], nullptr);
  EXPECT_NE(source.windows[2], nullptr);
  EXPECT_EQ(source.page, 2u);
  EXPECT_EQ(curtain, 0);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorPdf});
}

TEST_F(GraphSectionTest, TheResultWindowComesToTheFrontInTheStateItHad) {
  // Only a minimized window changes, to normal, because it could not be seen at the front
  // otherwise.
  for (auto [before, after] : {std::pair{gui::WindowState::Maximized, gui::WindowState::Maximized},
                               {gui::WindowState::Normal, gui::WindowState::Normal},
                               {gui::WindowState::Minimized, gui::WindowState::Normal}}) {
    FixtureSource source;
    source.result.SetWindowState(before);
    // Without steps nothing is printed, so the state can only come from the section's own closing
    // work.
    ReportGraphSection(form->Engine, source, {});
    EXPECT_EQ(source.result.GetWindowState(), after);
  }
}

}  // namespace
}  // namespace transfer
