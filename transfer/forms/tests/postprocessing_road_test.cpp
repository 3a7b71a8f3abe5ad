// A qualification result in the running program: its window offers the
// post-processing when the desktop has a spreadsheet program for .xlsx
// files, and the start button hands that program a new labelled workbook
// and returns at once. The desktop's handler is scripted: the check is
// answered and the opened path noted, so no real program starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/record_builder/uk_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/tests/shell_fixture.h"
#include "transfer/record/result_record.h"
#include "transfer/report/report_connect.h"
#include "transfer/report/postprocessing_workbook.h"
#include "transfer/report/tests/workbook_reader.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/res_uk40_form.h"
#include "transfer/views/auto/uk_views.h"

namespace transfer {
namespace {

namespace fs = std::filesystem;
using namespace testing_workbook;

// The hook that SetUp puts into Shell captures nothing, so the states it notes and the program's
// own handler it passes them on to live at namespace scope.
std::vector<int> busyStates;
void (*programSetBusyState)(int) = nullptr;

class PostprocessingRoadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A directory of the test's own under dir, so that EntriesOfTmp counts only what a start of
    // the post-processing put there.
    tmp = dir + "tmp";
    fs::create_directory(tmp);
    const char* old = getenv("TMPDIR");
    // Unset and empty are kept apart: savedTmp is "" in both cases, and hadTmp decides in TearDown
    // between setting the variable back and removing it. The value is copied into a string because
    // a later setenv may invalidate the pointer getenv returned.
    hadTmp = old != nullptr;
    savedTmp = old ? old : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    Start();
    InitUkViews();
    InitReport();
    Ticks(3);
    // Taken only after the start, so that the noted states still reach the handler the program
    // runs with. Clearing the list keeps states of the start out of the comparison.
    programSetBusyState = Shell.SetBusyState;
    busyStates.clear();
    Shell.SetBusyState = [](int state) {
      busyStates.push_back(state);
      programSetBusyState(state);
    };
  }
  void TearDown() override {
    if (hadTmp) {
      setenv("TMPDIR", savedTmp.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    FreeAllSlots();
    ShellTest::TearDown();
  }

  static std::vector<std::string> Logged(gui::test::Kind kind) {
    std::vector<std::string> texts;
    for (const gui::test::Asked& a : gui::test::Log()) {
      if (a.kind == kind) texts.push_back(a.text);
    }
    return texts;
  }
  // Counts the top level only; a directory with a workbook in it is one entry.
  size_t EntriesOfTmp() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(tmp), fs::directory_iterator()));
  }
  static void ExpectReady() {
    EXPECT_TRUE(ResUk40Form->PPButton.Enabled());
    EXPECT_TRUE(ResUk40Form->CloseButton.Enabled());
    EXPECT_FALSE(ResUk40Form->Label.Visible());
  }

  std::string tmp;
  std::string savedTmp;
  bool hadTmp = false;
};

TEST_F(PostprocessingRoadTest, TheStartButtonIsOfferedExactlyWhenTheDesktopHasASpreadsheetHandler) {
  // Both changes are walked through on one and the same form, from no handler to a handler and
  // back, so a state left over from the previous preparation would show.
  for (const char* handler : {"", "calc.desktop", ""}) {
    SCOPED_TRACE(handler);
    gui::test::AnswerFileHandler(handler);
    ResUk40Form->PrepareForm();
    const bool present = *handler != '\0';
    EXPECT_EQ(ResUk40Form->PPButton.Enabled(), present);
    EXPECT_EQ(ResUk40Form->StaticText2.Visible(), present);
    EXPECT_EQ(ResUk40Form->StaticText3.Visible(), !present);
  }
  // One question for each of the three preparations, each with the workbook's MIME type; an answer
  // kept from the first one would leave the log too short.
  EXPECT_EQ(Logged(gui::test::Kind::FileHandler), std::vector<std::string>(3, kWorkbookMimeType));
}

TEST_F(PostprocessingRoadTest, EachStartOpensANewLabelledWorkbookAndReturnsAtOnce) {
  gui::test::AnswerFileHandler("calc.desktop");
  ResUk40Form->PrepareForm();
  int ticks = 0;
  // The timer shows whether the program's time stood still during the click: the two Ticks below
  // must give exactly 2, so a tick inside Click would make it 3.
  gui::Timer timer(1000);
  timer.OnTimer = [&](gui::Component*) { ++ticks; };
  ResUk40Form->PPButton.Click();
  ExpectReady();
  // The spreadsheet is open now; the program's time goes on.
  Ticks(2);
  EXPECT_EQ(ticks, 2);
  ResUk40Form->PPButton.Click();
  // Each click gives one pair of working and idle, and the program is idle again when Click
  // returns, although the spreadsheet is still open.
  EXPECT_EQ(busyStates, (std::vector<int>{kBusyWorking, kBusyIdle, kBusyWorking, kBusyIdle}));
  ExpectReady();

  const std::vector<std::string> opened = Logged(gui::test::Kind::LocalFile);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0], opened[1]);
  for (const std::string& path : opened) {
    // Two steps up lead to tmp: each workbook lies in a subdirectory of its own. That is how two
    // starts get different paths with the same file name, and the second leaves the first workbook
    // alone.
    EXPECT_EQ(fs::path(path).parent_path().parent_path(), fs::path(tmp));
    EXPECT_EQ(fs::path(path).filename(), "Postprocessor.xlsx");
    EXPECT_EQ(SheetsAndCells(ReadBack(path)), GoldenCells());
  }
  EXPECT_EQ(gui::test::Unanswered(), 0u) << "no error box";
}

TEST_F(PostprocessingRoadTest, AFailureShowsError31OpensNothingAndLeavesNoFile) {
  // A regular file, so no directory or file can be created below it when TMPDIR names it.
  const std::string plain = dir + "plain";
  std::ofstream(plain) << "x";
  struct Case {
    const char* what;
    std::string tmpDir;
    const char* handlerAtRun;
  };
  const Case cases[] = {{"unusable temporary directory", plain, "calc.desktop"},
                        {"handler gone since the window opened", tmp, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The window is prepared with a handler present, which enables the button; only then are the
    // case's directory and handler put in place. Prepared with the empty handler, the form would
    // disable the button and the click would not reach the failure.
    gui::test::AnswerFileHandler("calc.desktop");
    ResUk40Form->PrepareForm();
    setenv("TMPDIR", c.tmpDir.c_str(), 1);
    gui::test::AnswerFileHandler(c.handlerAtRun);
    std::string shown;
    gui::test::AnswerModal([&](gui::Form& f) {
      // The cast to a reference throws if another form than the message box comes up, so a wrong
      // dialog cannot pass as the error.
      shown = dynamic_cast<TMBoxForm&>(f).StaticText1.Caption();
      f.SetModalResult(gui::mrOk);
    });
    ResUk40Form->PPButton.Click();
    EXPECT_EQ(shown, "Error in postprocessing (File not exist?) !");
    EXPECT_TRUE(Logged(gui::test::Kind::LocalFile).empty());
    EXPECT_EQ(EntriesOfTmp(), 0u);
    ExpectReady();
  }
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(PostprocessingRoadTest, AQualificationResultGivesTheSpreadsheetProgramOneLabelledWorkbook) {
  // No instrument entry and no result file carries this type: the record
  // goes to the dispatcher as a fetched or loaded one does.
  ResultRecord record{};
  testing_records::uk::BaseLine(record.data(), record.size()).Byte(1, 16);
  gui::test::AnswerFileHandler("calc.desktop");
  int shown = 0;
  gui::test::AnswerModal([&](gui::Form& f) {
    // The answer runs while the result window is modal: it starts the post-processing from the
    // open window and then ends the window with its own button, without setting a modal result
    // itself.
    EXPECT_EQ(&f, ResUk40Form);
    ++shown;
    EXPECT_TRUE(ResUk40Form->PPButton.Enabled());
    ResUk40Form->PPButton.Click();
    ResUk40Form->CloseButton.Click();
  });
  CurrentRecord = record;
  OpenResultRecord();
  EXPECT_EQ(shown, 1);
  // The window has closed by now, and the result holds no place among the automatic results.
  EXPECT_EQ(AutoSlots.Count(), 0);
  const std::vector<std::string> opened = Logged(gui::test::Kind::LocalFile);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(fs::path(opened[0]).extension(), ".xlsx");
  const std::vector<std::string> lines = ReadBack(opened[0]);
  EXPECT_EQ(SheetsAndCells(lines), GoldenCells());
  EXPECT_EQ(Field(lines, "active"), "Results");
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

}  // namespace
}  // namespace transfer
