// The bridge and DMM section over a real bridge window whose shown rows a
// test sets: head column, left rows with their third column, right rows,
// the note.
#include "transfer/report/bridge_section.h"
#include "common/tests/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "transfer/report/print_form.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/views/tests/bridge_view_fixture.h"

namespace transfer {
namespace {

// Runs the Results dispatcher over a real bridge window, so a test controls the report only
// through the captions, texts and visibility of the window's controls.
class BridgeReportTest : public BridgeViewTest {
 public:
  void SetUp() override {
    BridgeViewTest::SetUp();
    InitReportSections();
    common::CsvListSeparator = ';';
    form = std::make_unique<TPrintForm>();
    PrintForm = form.get();
    path = common_test::ScratchPath("vkt_bridge_report_");
  }
  void TearDown() override {
    BridgeViewTest::TearDown();
    // The global is cleared before the form is destroyed, so it never points at a dead form.
    PrintForm = nullptr;
    form.reset();
  }

  // A bridge or DMM window of code (41, 61: insulation; 46: Murray) with
  // nothing shown.
  TResBridgeForm* Window(uint8_t code, ResultFamily family = ResultFamily::Bridge) {
    NewRecord(code, 100, family);
    TResBridgeForm* w = Open();
    // Opening may show controls of its own, so all are hidden here. A row then reaches the report
    // only if the test shows it.
    for (gui::Control* c : w->ResultPanel.Controls()) c->Hide();
    return w;
  }
  static void Show(gui::StaticText& label, const char* text) {
    label.SetCaption(text);
    label.Show();
  }
  static void Show(gui::Edit& edit, const char* text) {
    edit.SetText(text);
    edit.Show();
  }

  // The dispatcher's output as lines. The file is read back only after EndDocument has finished
  // it. Mode decides between CSV cells and TXT columns, so one window can be reported in both.
  std::vector<std::string> Report(uint16_t mode) {
    OutputMode = mode;
    EXPECT_TRUE(form->Engine.BeginDocument(path.c_str()));
    RunDispatcher(*form, ReportDispatcher::Results);
    form->Engine.EndDocument();
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return ReportLines(text);
  }

  std::unique_ptr<TPrintForm> form;
  std::string path;
};

using Lines = std::vector<std::string>;

// The left rows of Edit11 and Edit12 keep a third cell even when it is empty, as in ";365.0 m;",
// while the row of Edit14 has two cells only. A value without a label still gives a row; a label
// without a value gives none.
TEST_F(BridgeReportTest, WithoutHeadLabelsLeftRowsAreLabelValueAndThirdColumn) {
  TResBridgeForm* w = Window(46);
  Show(w->StaticText11, "Lx"), Show(w->Edit11, "182.5 m"), Show(w->Edit31, "X");
  Show(w->Edit12, "365.0 m");  // a value without its label
  Show(w->StaticText14, "FAULTY WIRE"), Show(w->Edit14, "b");
  Show(w->StaticText21, "Lx/L"), Show(w->Edit21, "0.750 ");
  Show(w->Edit26, "12 C");
  Show(w->StaticText19, "not written: its value is hidden");
  Show(w->StaticText50, "(NOTE)");
  EXPECT_EQ(Report(kOutputCsv), (Lines{"Result", "Lx;182.5 m;X", ";365.0 m;", "FAULTY WIRE;b", "Lx/L;0.750 ",
                                       ";12 C", "(NOTE)", " ", " "}));
  const Lines txt = Report(kOutputTxt);
  // The value starts at column 30 and is 7 characters long, so 8 blanks fill the line up to the
  // stop at column 45.
  EXPECT_EQ(txt[2], "     " + std::string(25, ' ') + "365.0 m" + std::string(8, ' ')) << "the hidden third column ends the line with its TAB";
}

// One head label, here beside the second row, shifts all left rows by a cell. The rows without a
// head start with an empty cell, and in TXT the label moves to column 30, where the value stands
// in a report without heads.
TEST_F(BridgeReportTest, AnyHeadLabelGivesEveryLeftRowAFirstCell) {
  TResBridgeForm* w = Window(46);
  Show(w->StaticText33, "LOOP");
  Show(w->StaticText11, "Lx"), Show(w->Edit11, "1");
  Show(w->StaticText17, "R"), Show(w->Edit17, "2");
  Show(w->Edit18, "3");
  EXPECT_EQ(Report(kOutputCsv), (Lines{"Result", ";Lx;1;", "LOOP;R;2", ";;3", " ", " "}));
  const Lines txt = Report(kOutputTxt);
  EXPECT_EQ(txt[1].substr(0, 6), "     " + std::string(1, ' '));
  EXPECT_EQ(txt[1].substr(30, 2), "Lx");
}

// Edit11 stays hidden, so Edit31 can appear only through the right row. Codes 41 and 61 add it as
// a third cell, code 46 drops it. Ra-E has two cells for each code because its third column is
// hidden.
TEST_F(BridgeReportTest, InsulationTestsRepeatTheThirdColumnBesideTheRightValue) {
  for (auto [code, family] : {std::pair{41, ResultFamily::Bridge}, {61, ResultFamily::Dmm}, {46, ResultFamily::Bridge}}) {
    TResBridgeForm* w = Window(static_cast<uint8_t>(code), family);
    ASSERT_NE(w, nullptr) << code;
    Show(w->StaticText21, "Ra-b"), Show(w->Edit21, "500 M"), Show(w->Edit31, ">");
    Show(w->StaticText22, "Ra-E"), Show(w->Edit22, "600 M");
    const Lines csv = Report(kOutputCsv);
    ASSERT_EQ(csv.size(), 5u) << code;
    EXPECT_EQ(csv[1], code == 46 ? "Ra-b;500 M" : "Ra-b;500 M;>") << code;
    EXPECT_EQ(csv[2], "Ra-E;600 M") << code;
    w->Close();
    gui::Application::Instance()->ProcessMessages();
  }
}

// Labels alone, the head label included, produce no row, because a row depends on its value being
// shown.
TEST_F(BridgeReportTest, NoShownValueWritesOnlyTheHeading) {
  TResBridgeForm* w = Window(46);
  Show(w->StaticText30, "HEAD"), Show(w->StaticText11, "Lx"), Show(w->StaticText21, "Lx/L");
  EXPECT_EQ(Report(kOutputCsv), (Lines{"Result", " ", " "}));
}

}  // namespace
}  // namespace transfer
