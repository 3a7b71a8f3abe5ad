// The UK result window, its system and cable views and the qualification
// window, over records built field by field and opened as the dispatcher
// opens them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "gui/access_walk.h"
#include "gui/test_seam.h"
#include "transfer/views/auto/cab_uk_form.h"
#include "transfer/views/auto/res_uk40_form.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/uk_view_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;
using namespace testing_records::uk;

// The loss maxima in 0.01 dB/km of the first rows; kNoValue is no limit.
void LossLimits(RecordBuilder b, std::initializer_list<int16_t> rows) {
  // Row i goes to kLossMax + 2 * i, so {150, kNoValue, 250} lands at offsets 0, 2 and 4 from
  // kLossMax. Rows after the end of the list keep whatever the record already held.
  size_t offset = kLossMax;
  for (int16_t v : rows) {
    b.SignedWord(offset, v);
    offset += 2;
  }
}

// One variation of the base record and the window expected from it: change runs on a fresh record,
// next and prev are the enabled states of the two page buttons, summary is the visibility of
// GroupBox2, and width is that of the whole form.
struct PageCase {
  const char* name;
  std::function<void(RecordBuilder)> change;
  uint32_t page;
  bool next, prev, summary;
  int width;
};

TEST_F(UkViewTest, OpensOnTheFirstPageWithDataAndLaysItOut) {
  // The widths add up as list, gap, summary box and margin: 648 + 5 + 210 + 20 = 883 on the loss
  // pages and 364 + 5 + 210 + 20 = 599 on the crosstalk page, which keeps the 210 although its
  // summary box is hidden.
  const PageCase cases[] = {
      {"Line 1 alone", [](RecordBuilder) {}, 1, false, false, true, 648 + 5 + 210 + 20},
      {"Line 2 alone", [](RecordBuilder b) { b.Byte(kLines, 1).Words(kLoss + kLossStep, kRows, 100); }, 2, false,
       false, true, 883},
      {"Line 2 alone with crosstalk",
       [](RecordBuilder b) {
         // Same record as the case before plus crosstalk values, which give the window a page 3 to
         // go on to; that alone turns next from false to true.
         b.Byte(kLines, 1).Words(kLoss + kLossStep, kRows, 100).Words(kNextMaster, kRows, 5000);
       },
       2, true, false, true, 883},
      {"crosstalk alone", [](RecordBuilder b) { b.SignedWord(kLoss, kNoValue).Words(kFextMaster, kRows, 5000); }, 3,
       false, false, false, 364 + 5 + 210 + 20},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    record = ResultRecord{};
    c.change(BaseLine(record.data(), record.size()));
    TResUkForm* form = OpenRecord();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(A().Page, c.page);
    EXPECT_EQ(form->NextButton.Enabled(), c.next);
    EXPECT_EQ(form->PrevButton.Enabled(), c.prev);
    EXPECT_EQ(form->GroupBox2.Visible(), c.summary);
    EXPECT_EQ(form->Width(), c.width);
    // On page 3 the top header starts 72 in, level with HeaderControl4; on the line pages it
    // starts at the left edge.
    const int indent = c.page == 3 ? 72 : 0;
    EXPECT_EQ(form->HeaderControl1.Left(), indent);
    EXPECT_EQ(form->HeaderControl2.Left(), 0);
    EXPECT_EQ(form->HeaderControl4.Left(), 72);
    EXPECT_EQ(form->HeaderControl1.Top(), form->GroupBox1.Top() + form->GroupBox1.Height());
    EXPECT_EQ(form->ListView.Top(), form->HeaderControl4.Top() + form->HeaderControl4.Height());
    EXPECT_EQ(form->ButtonPanel.Top(), form->Height() - 125 - 120);
    EXPECT_TRUE(autoCalls.errors.empty());
    // Messages are delivered after the close so that what it posted is worked off before the next
    // case opens its own window.
    form->Close();
    DeliverMessages();
  }
}

TEST_F(UkViewTest, CellsAreClickableOnlyForThePagesOwnLine) {
  Change().Byte(kLines, 2).Words(kImpMaster, kRows, 1300).Words(kImpSlave, kRows, 1300);
  Change().Words(kLoss + kLossStep, kRows, 100);
  TResUkForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  // SectionTable counts header rows and cells from zero: row 1 holds the cells that start graphs,
  // row 3 the verdicts.
  EXPECT_TRUE(form->SectionTable[1][3]->AllowClick()) << "Line 1 impedance";
  form->NextButton.Click();
  ASSERT_EQ(A().Page, 2u);
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Line 2");
  EXPECT_TRUE(form->SectionTable[1][1]->AllowClick());
  EXPECT_TRUE(form->SectionTable[1][2]->AllowClick());
  EXPECT_FALSE(form->SectionTable[1][3]->AllowClick()) << "Line 2 has no impedance";
  EXPECT_FALSE(form->SectionTable[1][4]->AllowClick());
  EXPECT_TRUE(form->PrevButton.Enabled());
  EXPECT_FALSE(form->NextButton.Enabled());
}

TEST_F(UkViewTest, VerdictCellsShowOnlyWhereALimitJudgedTheValue) {
  // The record has measured values but no limits yet, so there is nothing to judge against and the
  // verdict row must stay blank in all eight cells.
  Change().Words(kImpMaster, kRows, 1300).Words(kImpSlave, kRows, 1000);
  TResUkForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(form->SectionTable[3][c]->Text(), "") << c;
  form->Close();
  DeliverMessages();

  // The first loss is 2.00 dB/km, above its maximum of 1.50. One row over its limit is enough to
  // fail the whole column.
  LossLimits(Change(), {150, 250, 250});
  // The minimum is in whole units while the measured values are in tenths: 1300 stands for 130.0
  // and passes against 110, 1000 stands for 100.0 and fails. Master and slave are judged
  // separately, hence PASS and FAIL side by side.
  Change().Words(kImpMin, kRows, 110);
  form = OpenRecord();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->SectionTable[3][0]->Text(), "FAIL");
  EXPECT_EQ(form->SectionTable[3][1]->Text(), "") << "the loss in dB is never judged";
  EXPECT_EQ(form->SectionTable[3][2]->Text(), "PASS");
  EXPECT_EQ(form->SectionTable[3][3]->Text(), "FAIL");
  EXPECT_EQ(form->SectionTable[3][4]->Text(), "") << "no return loss measured";
  // The overall verdict follows the worst column: two cells fail and one passes, so the result
  // reads FAIL in red.
  EXPECT_EQ(form->Edit8.Text(), "FAIL");
  EXPECT_EQ(form->Edit8.GetFont().Color, gui::clRed);
}

TEST_F(UkViewTest, ListHasARowPerFrequencyWithALimitAndWidensForTheScrollBar) {
  // The gap in the middle matters: the list must skip the second row and go on with the third,
  // rather than stop at the first missing limit.
  LossLimits(Change(), {150, kNoValue, 250});
  TResUkForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->ListView.ItemCount(), 2);
  const gui::ListItem* first = form->ListView.Item(0);
  EXPECT_EQ(first->Caption(), "100.0");
  EXPECT_EQ(form->ListView.Item(1)->Caption(), "300.0");
  ASSERT_EQ(first->SubItems().size(), 8u);
  EXPECT_EQ(first->SubItems()[0], "2.00");
  EXPECT_EQ(first->SubItems()[1], "3.00");
  EXPECT_EQ(first->SubItemImage(0), 1) << "2.00 above 1.50";
  // Image 0 is the unflagged state and image 1 marks a value over its limit, so the flag is set
  // per row and doesn't carry over from the failing first one.
  EXPECT_EQ(form->ListView.Item(1)->SubItemImage(0), 0);
  EXPECT_EQ(form->ListView.Width(), 648);
  form->Close();
  DeliverMessages();

  // Both sides of the boundary: 15 rows fit the list, the 16th brings the scroll bar and 17 more
  // in width.
  for (int rows : {15, 16}) {
    SCOPED_TRACE(rows);
    record = ResultRecord{};
    RecordBuilder b = BaseLine(record.data(), record.size());
    // Frequencies are stored in tenths of a kHz as signed words; the largest here, 16 * 1000,
    // still fits in int16_t.
    for (int k = 0; k < rows; ++k) b.SignedWord(kFrequencies + 2 * k, static_cast<int16_t>(1000 * (k + 1)));
    // The limit goes into kRows rows at once, so the item count can follow only from the number of
    // frequencies set above.
    b.Words(kLossMax, kRows, 300);
    form = OpenRecord();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ListView.ItemCount(), rows);
    const int list = rows > 15 ? 648 + 17 : 648;
    EXPECT_EQ(form->ListView.Width(), list);
    // What stands right of the list moves along with it: with 16 rows the list is 665 wide, the
    // summary box starts at 670 and the form is 900 wide instead of 883.
    EXPECT_EQ(form->GroupBox2.Left(), list + 5);
    EXPECT_EQ(form->Width(), list + 5 + 210 + 20);
    form->Close();
    DeliverMessages();
  }
}

TEST_F(UkViewTest, SummaryColoursOnlyTheCorrectedResistanceAndBlanksMissingNoise) {
  // The measured and the corrected resistance get different values, so that a mix-up of the two
  // edits shows in the texts as well as in the colour.
  Change().Float(kResistance, 120.0f).Float(kResistanceCorrected, 90.0f).Word(kResistanceMax, 1000);
  TResUkForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Edit100.Text(), "120.0");
  EXPECT_EQ(form->Edit101.Text(), "90.0");
  EXPECT_EQ(form->Edit101.GetFont().Color, gui::clRed);
  EXPECT_NE(form->Edit100.GetFont().Color, gui::clRed);
  // A missing value is shown as one space, not as an empty text; the cable view follows the same
  // rule for its unset cells.
  EXPECT_EQ(form->Edit200.Text(), " ");
  EXPECT_EQ(form->Edit201.Text(), " ");
  EXPECT_EQ(form->StaticText100.Caption(), "Conductor resistance L1 (R Loop/2)");
  EXPECT_EQ(form->StaticText200.Caption(), "Noise level    LINE:L1");
}

TEST_F(UkViewTest, BothLossGraphsOfALineShareOneWindowAndMarkFlaggedLimits) {
  LossLimits(Change(), {150, kNoValue, 250});
  Change().Words(kImpMaster, kRows, 1300).Words(kImpSlave, kRows, 1000);
  TResUkForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  // Taken before any graph is opened, so the later counts measure the graph windows alone,
  // whatever else is already a child of the main window.
  const int windows = MainWindow().MDIChildCount();
  ClickCell(*form, 2, 2);
  TGrAutoForm* perKm = Graph(0);
  ASSERT_NE(perKm, nullptr);
  // This refers to the stored request itself, not to a copy. The checks on it have to come before
  // the click on the dB column, which fills request 0 again with other titles.
  const GraphRequest& loss = ActiveAuto()->GraphRequests[0];
  EXPECT_EQ(loss.PlotMode, 2);
  EXPECT_STREQ(loss.Subtitle, "Line 1");
  EXPECT_STREQ(loss.YAxisTitle, "dB/km");
  // The curve keeps all three measured points, including the one without a limit; only the
  // tolerance marks are fewer.
  EXPECT_EQ(loss.PointCount, 3);
  EXPECT_EQ(perKm->UpperUkToler.Count(), 2) << "the row without a limit has no mark";
  ClickCell(*form, 2, 4);
  TGrAutoForm* impedance = Graph(1);
  ASSERT_NE(impedance, nullptr);
  EXPECT_EQ(impedance->Result2.Count(), 3);
  ClickCell(*form, 2, 3);
  // The dB graph takes over request 0 from the dB/km graph. Messages are delivered first so that
  // the exchange is complete before the request and the number of child windows are looked at.
  DeliverMessages();
  ASSERT_NE(Graph(0), nullptr);
  EXPECT_STREQ(ActiveAuto()->GraphRequests[0].YAxisTitle, "dB");
  // The loss limits are given per km, so the graph of the plain dB values carries no upper
  // tolerance.
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].UpperTolerPresent, 0u);
  EXPECT_EQ(Graph(1), impedance);
  EXPECT_EQ(MainWindow().MDIChildCount(), windows + 2) << "two graph windows";
  ClickCell(*form, 2, 3);
  DeliverMessages();
  EXPECT_EQ(MainWindow().MDIChildCount(), windows + 2) << "a second click on the same cell";
  EXPECT_NE(Graph(0), nullptr);
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(UkViewTest, CrosstalkGraphsNameNoLineAndHaveNoLimit) {
  LossLimits(Change(), {150, 150, 150});
  // Clearing the first loss value is enough to take the loss page away, so the window opens on
  // page 3. Only FEXT is filled in, which leaves the NEXT columns empty.
  Change().SignedWord(kLoss, kNoValue).Words(kFextMaster, kRows, 5000).Words(kFextSlave, kRows, 5100);
  TResUkForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(A().Page, 3u);
  ASSERT_EQ(form->ListView.ItemCount(), 3);
  // Crosstalk is stored in hundredths and shown with one decimal: 5000 becomes 50.0 and 5100
  // becomes 51.0. The two NEXT cells are empty texts, not spaces.
  EXPECT_EQ(form->ListView.Item(0)->SubItems(), (std::vector<std::string>{"50.0", "51.0", "", ""}));
  EXPECT_TRUE(form->SectionTable[1][1]->AllowClick());
  EXPECT_FALSE(form->SectionTable[1][2]->AllowClick()) << "no NEXT";
  // ClickCell counts from one, so 2, 2 is the cell checked above as SectionTable[1][1]. The FEXT
  // graph has request 10, apart from the loss and impedance requests 0 and 1.
  ClickCell(*form, 2, 2);
  ASSERT_NE(Graph(10), nullptr);
  const GraphRequest& r = ActiveAuto()->GraphRequests[10];
  EXPECT_STREQ(r.Subtitle, "");
  EXPECT_STREQ(r.Title, "Fext L1 -> L2");
  EXPECT_EQ(r.UpperTolerPresent + r.LowerTolerPresent, 0u);
}

// The stored length counts steps of 10 m. Up to 100 it is shown in metres, 100 giving 1000 m; from
// 101 on it is shown in km with two decimals, so 101 gives 1.01 and 150 gives 1.50.
struct SysCase {
  uint16_t lengthWord, code;
  const char* length;
  const char* unit;
  bool coils;
};

TEST_F(UkViewTest, SystemViewFormatsTheLengthAndShowsCoilsForTheirCode) {
  const SysCase cases[] = {{100, 0xFF8E, "1000", "m", false}, {101, 0xFF8E, "1.01", "km", false},
                           {150, kCoilCode, "1.50", "km", true}};
  for (const SysCase& c : cases) {
    SCOPED_TRACE(c.length);
    // No reset is needed between the cases, since each one writes the same three words again.
    Change().Word(kCableLength, c.lengthWord).Word(kSystemCode, c.code).Word(kCoilCount, 12);
    ASSERT_NE(OpenRecord(), nullptr);
    FillSysUkForm(*SysUkForm);
    EXPECT_EQ(SysUkForm->Edit(3)->Text(), c.length);
    EXPECT_EQ(SysUkForm->StaticText(6)->Caption(), c.unit);
    EXPECT_EQ(SysUkForm->Edit(1)->Visible(), c.coils);
    EXPECT_EQ(SysUkForm->StaticText(4)->Visible(), c.coils);
    // The coil count is filled in for every code; only its visibility depends on the code, so the
    // text is checked in the hidden cases too.
    EXPECT_EQ(SysUkForm->Edit(1)->Text(), "12");
    EXPECT_EQ(SysUkForm->Edit(5)->Text(), "150");
  }
}

TEST_F(UkViewTest, CableViewPagesThroughTheLimitTable) {
  RecordBuilder b = Change();
  // The frequencies are tenths of a kHz, so they run 10.0, 20.0 and on to 250.0. That is more than
  // the view shows: 12 rows on the first page and 11 on the second, ending at 230.0.
  for (int k = 0; k < 25; ++k) b.SignedWord(kFrequencies + 2 * k, static_cast<int16_t>(100 * (k + 1)));
  // The order counts: Words fills the whole column with 1.50 first, then the second row alone is
  // set back to no limit.
  b.Words(kLossMax, kRows, 150).SignedWord(kLossMax + 2, kNoValue).Word(kSystemCode, 0xFF8F);
  TResUkForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  std::vector<std::string> seen;
  // The handler is only registered here and runs inside the click on CableButton, while the view
  // is up. It has to set a modal result, or the view would not end.
  gui::test::AnswerModal([&](gui::Form& f) {
    // A cast to a reference throws when another form comes up, so a wrong dialog can't pass for
    // the cable view.
    auto& cab = dynamic_cast<TCabUkForm&>(f);
    seen.push_back(cab.Caption());
    EXPECT_EQ(cab.Width(), 515);
    EXPECT_TRUE(cab.GroupBox2.Visible());
    EXPECT_FALSE(cab.GroupBox3.Visible()) << "no noise box for this code";
    EXPECT_EQ(cab.Edit(20)->Text(), "10.0");
    EXPECT_EQ(cab.Edit(41)->Text(), " ") << "an unset limit";
    EXPECT_EQ(cab.Edit(51)->Text(), "1.50");
    EXPECT_EQ(cab.Edit(31)->Text(), "120.0");
    EXPECT_EQ(cab.Edit(200)->Text(), " ");
    // Each cell is read with its column's headings and its row.
    EXPECT_THAT(gui::test::AccessNameClashes(cab), testing::IsEmpty());
    // Each edit is found by its column headings followed by its row number, so this is the unset
    // limit of row 2.
    EXPECT_EQ(gui::test::AccessRole(cab, "Loss dB/km max 2"), "EditableText");
    EXPECT_EQ(gui::test::AccessRole(cab, "Frequency kHz 12"), "EditableText");
    // The second page has no GroupBox2 and the form shrinks from 515 to 430 with it; going back
    // has to undo both.
    cab.NextButton.Click();
    seen.push_back(cab.Caption());
    EXPECT_EQ(cab.Width(), 430);
    EXPECT_FALSE(cab.GroupBox2.Visible());
    EXPECT_EQ(cab.Edit(20)->Text(), "130.0");
    EXPECT_EQ(cab.Edit(30)->Text(), "230.0");
    // The second page has one row fewer than the first, so its twelfth line must be blanked and
    // not keep 120.0 from page 1.
    EXPECT_EQ(cab.Edit(31)->Text(), " ");
    EXPECT_EQ(cab.Edit(131)->Text(), " ");
    EXPECT_THAT(gui::test::AccessNameClashes(cab), testing::IsEmpty());
    // Row numbers go on across the pages: the second page starts at 13, which makes its second
    // line row 14.
    EXPECT_EQ(gui::test::AccessRole(cab, "Loss dB/km max 14"), "EditableText");
    EXPECT_FALSE(cab.NextButton.Enabled());
    cab.PrevButton.Click();
    EXPECT_EQ(cab.Width(), 515);
    EXPECT_TRUE(cab.GroupBox2.Visible());
    f.SetModalResult(gui::mrOk);
  });
  form->CableButton.Click();
  EXPECT_EQ(seen, (std::vector<std::string>{"Cable parameters 1.", "Cable parameters 2."}));
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_EQ(autoCalls.disableCommands, 1);
}

// In each language the system view shows every control whole, its
// impedance and filter edits at the widest word and the longest filter
// name the area holds ("F-E HDSL " of "F-E HDSL 2P").
TEST_F(UkViewTest, SystemViewShowsEachControlWholeInEachLanguage) {
  Change().Word(kSystemCode, 0xFF8F);
  for (uint8_t language : {0, 1, 2}) {
    common::LangIndex = language;
    TResUkForm* form = OpenRecord();
    ASSERT_NE(form, nullptr);
    // Expectations inside a handler that never runs would pass unnoticed, so the runs are counted
    // and checked after the click.
    int shown = 0;
    gui::test::AnswerModal([&](gui::Form& f) {
      ++shown;
      auto& sys = dynamic_cast<TSysUkForm&>(f);
      // The widest value of an unsigned 16-bit word, so the check for covered controls holds for
      // whatever impedance a record contains.
      EXPECT_EQ(sys.Edit(5)->LongestText(), "65535");
      EXPECT_EQ(sys.Edit(6)->LongestText(), "F-E HDSL ");
      EXPECT_THAT(gui::test::CoveredControls(sys), testing::IsEmpty()) << "language " << int(language);
      f.SetModalResult(gui::mrOk);
    });
    form->SysparButton.Click();
    EXPECT_EQ(shown, 1);
    form->Close();
    DeliverMessages();
  }
}

// In each language both pages of the cable view show every control whole.
TEST_F(UkViewTest, CableViewShowsEachControlWholeInEachLanguage) {
  Change().Word(kSystemCode, 0xFF8F);
  for (uint8_t language : {0, 1, 2}) {
    common::LangIndex = language;
    TResUkForm* form = OpenRecord();
    ASSERT_NE(form, nullptr);
    int pages = 0;
    gui::test::AnswerModal([&](gui::Form& f) {
      auto& cab = dynamic_cast<TCabUkForm&>(f);
      // The first pass checks page 1 and turns to page 2, the second checks page 2, where Next is
      // disabled. The count ends the loop, so it stops after two passes even if Next can't be
      // clicked.
      do {
        ++pages;
        EXPECT_THAT(gui::test::CoveredControls(cab), testing::IsEmpty())
            << cab.Caption() << " language " << int(language);
        if (cab.NextButton.Enabled()) cab.NextButton.Click();
      } while (pages < 2);
      f.SetModalResult(gui::mrOk);
    });
    form->CableButton.Click();
    EXPECT_EQ(pages, 2);
    form->Close();
    DeliverMessages();
  }
  // The language index is shared by the whole program, so it is set back to 0 for the tests that
  // run after this one.
  common::LangIndex = 0;
}

// The qualification window with a scripted spreadsheet program.
struct Spreadsheet {
  int present = 0;
  bool fails = false;
  std::vector<int> busy;
  // Starts as true so that a run that never took place fails the test: only the postprocessing
  // hook can set it to false.
  bool buttonsDuringRun = true;
};
// At namespace scope because the hooks are lambdas without captures and can reach only objects of
// static storage.
Spreadsheet spreadsheet;

class Uk40WindowTest : public UkViewTest {
 public:
  void SetUp() override {
    // The base set-up goes first, so the hooks installed below are the ones in force when the test
    // starts.
    UkViewTest::SetUp();
    spreadsheet = Spreadsheet{};
    ViewHooks.CheckExcelPresent = [] { return spreadsheet.present; };
    ViewHooks.RunExcelPostprocessing = [] {
      // Sampled in the middle of the run, the only moment at which the buttons are expected to be
      // disabled. With the or, false means that both are.
      spreadsheet.buttonsDuringRun = ResUk40Form->PPButton.Enabled() || ResUk40Form->CloseButton.Enabled();
      if (spreadsheet.fails) ShellReportError(31);
    };
    Shell.SetBusyState = [](int state) { spreadsheet.busy.push_back(state); };
  }
};

TEST_F(Uk40WindowTest, WithoutASpreadsheetProgramOnlyCloseIsOffered) {
  ResUk40Form->PrepareForm();
  EXPECT_FALSE(ResUk40Form->PPButton.Enabled());
  EXPECT_TRUE(ResUk40Form->StaticText1.Visible());
  EXPECT_FALSE(ResUk40Form->StaticText2.Visible());
  EXPECT_TRUE(ResUk40Form->StaticText3.Visible());
  EXPECT_EQ(ResUk40Form->StaticText3.Caption(), "Warning! A spreadsheet program can not be found on Your computer!");
  EXPECT_FALSE(ResUk40Form->Label.Visible());
}

TEST_F(Uk40WindowTest, AfterARunAlsoAFailedOneTheWindowIsReadyAgain) {
  spreadsheet.present = 1;
  // The failing run comes second and on the same form, so it also shows that the first run left
  // the window usable.
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    spreadsheet.fails = fails;
    spreadsheet.busy.clear();
    ResUk40Form->PrepareForm();
    EXPECT_TRUE(ResUk40Form->PPButton.Enabled());
    EXPECT_TRUE(ResUk40Form->StaticText2.Visible());
    EXPECT_FALSE(ResUk40Form->StaticText3.Visible());
    ResUk40Form->PPButton.Click();
    EXPECT_FALSE(spreadsheet.buttonsDuringRun);
    // Exactly one change to working and one back to idle, in this order, also when the run reports
    // an error.
    EXPECT_EQ(spreadsheet.busy, (std::vector<int>{kBusyWorking, kBusyIdle}));
    EXPECT_TRUE(ResUk40Form->PPButton.Enabled());
    EXPECT_TRUE(ResUk40Form->CloseButton.Enabled());
    EXPECT_FALSE(ResUk40Form->Label.Visible());
  }
  // Unlike the busy states, the errors are not cleared between the passes: the single 31 comes
  // from the failing run, and the successful one added nothing.
  EXPECT_EQ(autoCalls.errors, (std::vector<ErrorCode>{31}));
}

TEST_F(Uk40WindowTest, AQualificationResultShowsTheWindowModallyAndGivesItsSlotUp) {
  spreadsheet.present = 1;
  // This byte makes the dispatcher take the record for a qualification result, which is shown in
  // ResUk40Form instead of the UK result window.
  Change().Byte(1, 16);
  int shown = 0;
  // The handler ends the window through its own CloseButton instead of setting a modal result, so
  // the button's way of closing is tested as well.
  gui::test::AnswerModal([&](gui::Form& f) {
    EXPECT_EQ(&f, ResUk40Form);
    ++shown;
    ResUk40Form->PPButton.Click();
    ResUk40Form->CloseButton.Click();
  });
  const int updates = autoCalls.updateCommands;
  CurrentRecord = record;
  // The dispatcher is called directly and returns only after the modal window has closed, so
  // everything below sees the state afterwards.
  OpenResultRecord();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_EQ(AutoSlots.Count(), 0);
  // back() needs at least one entry; the click on PPButton in the handler has supplied it.
  EXPECT_EQ(spreadsheet.busy.back(), kBusyIdle);
  EXPECT_GT(autoCalls.updateCommands, updates);
  EXPECT_FALSE(ResUk40Form->Visible());
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(Uk40WindowTest, TheWindowShowsEachControlWholeInEachLanguage) {
  // Both states are needed because they show different texts: the warning without a spreadsheet
  // program, StaticText2 with one.
  for (int present : {0, 1}) {
    spreadsheet.present = present;
    for (uint8_t language : {0, 1, 2}) {
      common::LangIndex = language;
      // Has to follow the change of language and of the spreadsheet state, since it sets the
      // window up for the current values.
      ResUk40Form->PrepareForm();
      gui::test::AnswerModal([&](gui::Form& f) {
        EXPECT_THAT(gui::test::CoveredControls(f), testing::IsEmpty())
            << "language " << int(language) << " spreadsheet " << present;
        f.SetModalResult(gui::mrOk);
      });
      ResUk40Form->ShowModal();
    }
  }
  common::LangIndex = 0;
}

}  // namespace
}  // namespace transfer
