// The free-test window over records built at the instrument's offsets,
// opened as the dispatcher opens them.
#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/access_walk.h"
#include "gui/test_seam.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/free_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;
using testing_records::free_test::kRangeWord;

// Joins a row's caption with its cells as "text/image". An empty cell becomes "/0", so it still
// counts when the number of columns is matched.
std::vector<std::string> Row(const gui::ListItem& item) {
  std::vector<std::string> row{item.Caption()};
  for (size_t k = 0; k < item.SubItems().size(); ++k) {
    row.push_back(item.SubItems()[k] + "/" + std::to_string(item.SubItemImage(static_cast<int>(k))));
  }
  return row;
}

// Collects the captions of a header row from left to right, which lets a test compare the whole
// row and so notice a missing or extra section.
std::vector<std::string> Sections(const gui::HeaderControl& row) {
  std::vector<std::string> texts;
  for (int c = 0; c < row.SectionCount(); ++c) texts.push_back(row.Section(c)->Text());
  return texts;
}

// Nothing on the page judges: no verdict text, no mark, no red value.
void ExpectNothingJudged(TResFreeForm& form) {
  // Three header rows are searched; the fourth is hidden in this window, as the first test checks.
  for (int r = 0; r < 3; ++r) {
    for (const std::string& text : Sections(form.HeaderRow(r))) {
      EXPECT_NE(text, "PASS");
      EXPECT_NE(text, "FAIL");
    }
  }
  for (int i = 0; i < form.ListView.ItemCount(); ++i) {
    const gui::ListItem& item = *form.ListView.Item(i);
    // Image 0 means no mark, so a value that was silently judged would show up here even without a
    // verdict text.
    for (size_t k = 0; k < item.SubItems().size(); ++k) EXPECT_EQ(item.SubItemImage(static_cast<int>(k)), 0);
  }
  // The DC fields are checked on line pages too, so a red colour left behind from another page
  // would be noticed.
  for (const gui::Edit* e : {&form.GroupBox2.Edit100, &form.GroupBox2.Edit101, &form.GroupBox2.Edit104}) {
    EXPECT_EQ(e->GetFont().Color, gui::clBlack);
  }
  EXPECT_FALSE(form.Edit8.Visible() || form.StaticText8.Visible());
}

// 725 wide by design, and 4 pixels more for the button column grown to
// "See Sys. par.".
constexpr int kLinePageWidth = 729;

// The first page opens centred; the other pages keep the window where it
// stands.
void ExpectCentred(const gui::Form& form, int width) {
  // As the window does not move between pages, the left edge always follows the 729 of the line
  // page. On the 549 wide pages it stands 90 pixels left of their own centre; the top is computed
  // from the current height.
  const gui::Form& main = AutoViewTest::MainWindow();
  EXPECT_EQ(form.Width(), width);
  EXPECT_EQ(form.Left(), main.Left() + (main.ClientWidth() - kLinePageWidth) / 2);
  EXPECT_EQ(form.Top(), main.Top() + (main.ClientHeight() - form.Height()) / 2);
}

TEST_F(FreeViewTest, WithoutDcValuesThePagesRunOneThreeFiveWithoutAVerdict) {
  TResFreeForm* form = Open();
  ASSERT_NE(form, nullptr);
  // The caption names the test, whatever the system text says.
  std::strcpy(ActiveAuto()->Header.SystemText, "ADSL2+ Annex B");
  // Draws the page again so that the changed system text would reach the caption if the window
  // used it.
  form->ShowResultPage();
  EXPECT_EQ(form->Caption(), "Automatic Test Result: System independent test-sequence");
  // The free test offers no cable parameters, and the remaining button is labelled for the test's
  // own parameters.
  EXPECT_FALSE(form->CableButton.Visible());
  EXPECT_EQ(form->SysparButton.Caption(), "See Test par.");
  EXPECT_EQ(form->GroupBox1.Width(), 540);
  ExpectCentred(*form, kLinePageWidth);
  EXPECT_EQ(form->ListView.Width(), 621);
  // The panel starts 5 pixels after the 621 wide list. Its top lies 165 + 75 = 240 pixels above
  // the window's height.
  EXPECT_EQ(form->ButtonPanel.Left(), 626);
  EXPECT_EQ(form->ButtonPanel.Top(), form->Height() - 165 - 75);
  // One label and nine columns: the loss has a single curve, the four other measurements have one
  // for master and one for slave, 1 + 4 * 2 = 9.
  EXPECT_THAT(Sections(form->HeaderControl1),
              ::testing::ElementsAre("Line 1", "Master", "Master", "Slave", "Master", "Slave", "Master", "Slave",
                                     "Master", "Slave"));
  // Each pair of curves shares one section here and in the units row, so both have six sections
  // over the ten list columns.
  EXPECT_THAT(Sections(form->HeaderControl2),
              ::testing::ElementsAre("Freq.", "Loss", "Noise", "Return loss", "Impedance", "Balance"));
  EXPECT_THAT(Sections(form->HeaderControl3), ::testing::ElementsAre("kHz", "dB", "dBm", "dB", "Ohm", "dB"));
  EXPECT_FALSE(form->HeaderControl4.Visible());
  ASSERT_EQ(form->ListView.ItemCount(), 10);
  // The last of ten points; the frequencies run from 20 to 200 in steps of 20.
  EXPECT_THAT(Row(*form->ListView.Item(9)),
              ::testing::ElementsAre("200", "10.0/0", "-100.0/0", "-100.0/0", "20.0/0", "20.0/0", "100/0", "100/0",
                                     "50.0/0", "50.0/0"));
  // The row itself has no image, written as -1, whereas an unmarked cell has image 0.
  EXPECT_EQ(form->ListView.Item(0)->ImageIndex(), -1);
  ExpectNothingJudged(*form);
  EXPECT_FALSE(form->PrevButton.Enabled());

  // Without DC values the step goes from page 1 to page 3.
  form->NextButtonClick();
  ASSERT_EQ(ActiveFreeArea()->Page, 3u);
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Line 2");
  ExpectCentred(*form, kLinePageWidth);
  ExpectNothingJudged(*form);

  form->NextButtonClick();
  ASSERT_EQ(ActiveFreeArea()->Page, 5u);
  ExpectCentred(*form, 549);
  EXPECT_EQ(form->ListView.Width(), 321);
  // On this page the first row has no label section. It starts after the 60 pixel frequency column
  // and covers four columns, 240 pixels, while the two rows below include the frequency and take
  // 300.
  EXPECT_EQ(form->HeaderControl1.Left(), 60);
  EXPECT_EQ(form->HeaderControl1.Width(), 240);
  EXPECT_EQ(form->HeaderControl2.Width(), 300);
  EXPECT_EQ(form->HeaderControl3.Width(), 300);
  EXPECT_THAT(Sections(form->HeaderControl1), ::testing::ElementsAre("Rx Master", "Rx Slave", "Master", "Slave"));
  EXPECT_THAT(Sections(form->HeaderControl2), ::testing::ElementsAre("Freq.", "Fext (dB)", "Next (dB)"));
  EXPECT_THAT(Sections(form->HeaderControl3),
              ::testing::ElementsAre("kHz", "L1 -> L2", "L1 -> L2", "L1 -> L2", "L1 -> L2"));
  EXPECT_THAT(Row(*form->ListView.Item(0)), ::testing::ElementsAre("20", "60.0/0", "60.0/0", "60.0/0", "60.0/0"));
  // The panel keeps 75 pixels from the list here, where the line pages leave 5.
  EXPECT_EQ(form->ButtonPanel.Left(), 321 + 75);
  EXPECT_EQ(form->ButtonPanel.Top(), form->Height() - 165 - 75);
  EXPECT_FALSE(form->NextButton.Enabled());
  ExpectNothingJudged(*form);
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty());

  // The way back visits the same pages in reverse order, with no stop at the DC pages.
  form->PrevButtonClick();
  EXPECT_EQ(ActiveFreeArea()->Page, 3u);
  form->PrevButtonClick();
  EXPECT_EQ(ActiveFreeArea()->Page, 1u);
}

TEST_F(FreeViewTest, SecondPairByteOneLeavesLineOnesPageEmptyAndShowsLineTwo) {
  // Line 2's master noise is measured, line 1's is not.
  TResFreeForm* form = Open([](auto& b) { b.Byte(kLines, 1).SignedWord(CurveAt(kNoiseMaster, 0, 0), kNoValue); });
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(ActiveFreeArea()->Page, 1u);
  ASSERT_EQ(form->ListView.ItemCount(), 10);
  // The frequency captions come from the band and not from a curve, so the ten rows remain and
  // just their nine value cells are empty.
  EXPECT_THAT(Row(*form->ListView.Item(0)),
              ::testing::ElementsAre("20", "/0", "/0", "/0", "/0", "/0", "/0", "/0", "/0", "/0"));
  EXPECT_FALSE(form->SectionTable[1][1]->AllowClick());
  EXPECT_FALSE(form->PrevButton.Enabled());
  form->NextButtonClick();
  EXPECT_EQ(ActiveFreeArea()->Page, 3u);
  EXPECT_EQ(form->ListView.Item(0)->SubItems()[1], "-100.0");
  EXPECT_TRUE(form->SectionTable[1][2]->AllowClick());
}

TEST_F(FreeViewTest, LineGraphsOpenFromTheirCellsWithoutLimits) {
  // Line 1's loss was not measured.
  TResFreeForm* form = Open([](auto& b) { b.SignedWord(LossAt(0, 0), kNoValue); });
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->SectionTable[1][1]->AllowClick());
  // Columns are counted from one, so 2 is the loss cell. Clicking it while its curve is absent
  // must have no effect: no window in request 0 and no error reported.
  ClickGraphCell(*form, 2);
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].Window, nullptr);
  EXPECT_TRUE(autoCalls.errors.empty());

  form->NextButtonClick();
  // What each graph cell of a line page must hand to the graph: its column, title, unit, vertical
  // range and first legend. Noise is the one kind with a negative range.
  const struct {
    int column;
    const char* title;
    const char* unit;
    float yMin, yMax;
    const char* legend;
  } kinds[] = {{2, "Loss", "dB", 0, 82, "Cable loss"},         {3, "Noise", "dBm", -102, 0, "Master"},
               {4, "Return loss", "dB", 0, 42, "Master"},       {5, "Impedance", "Ohm", 0, 1000, "Master"},
               {6, "Balance", "dB", 0, 52, "Master"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.title);
    ClickGraphCell(*form, k.column);
    const GraphRequest& r = ActiveAuto()->GraphRequests[5 + k.column - 2];
    ASSERT_NE(r.Window, nullptr);
    EXPECT_STREQ(r.Title, k.title);
    EXPECT_STREQ(r.YAxisTitle, k.unit);
    EXPECT_EQ(r.YMin, k.yMin);
    EXPECT_EQ(r.YMax, k.yMax);
    EXPECT_STREQ(r.Result1Legend, k.legend);
    EXPECT_STREQ(r.Subtitle, "Line 2");
    EXPECT_STREQ(r.FreqAxisTitle, "kHz");
    EXPECT_EQ(r.PointCount, 10);
    // The comparison ends at the first terminator, so it covers the first axis text.
    EXPECT_STREQ(r.XTexts, "20");
    // The or of both flags is zero just when neither an upper nor a lower limit is present.
    EXPECT_EQ(r.UpperTolerPresent | r.LowerTolerPresent, 0u);
  }
}

TEST_F(FreeViewTest, CrosstalkGraphsHaveNoSubtitleAndNoLimit) {
  TResFreeForm* form = Open();
  ASSERT_NE(form, nullptr);
  // Goes to the crosstalk page directly; the redraw is needed before clicking, because the cells
  // belong to the page that was last drawn.
  ActiveFreeArea()->Page = 5;
  form->ShowResultPage();
  ClickGraphCell(*form, 3);
  // Crosstalk requests follow the ten of the two lines: column 2 is request 10 and column 3 is
  // request 11.
  const GraphRequest& next = ActiveAuto()->GraphRequests[11];
  ASSERT_NE(next.Window, nullptr);
  EXPECT_STREQ(next.Title, "Next L1 -> L2");
  EXPECT_STREQ(next.Subtitle, "");
  EXPECT_STREQ(next.Result1Legend, "Master");
  EXPECT_STREQ(next.Result2Legend, "Slave");
  EXPECT_STREQ(next.YAxisTitle, "dB");
  EXPECT_EQ(next.YMin, 0.0f);
  EXPECT_EQ(next.YMax, 102.0f);
  EXPECT_EQ(next.LowerTolerPresent, 0u);
  ClickGraphCell(*form, 2);
  const GraphRequest& fext = ActiveAuto()->GraphRequests[10];
  ASSERT_NE(fext.Window, nullptr);
  // FEXT names the receiving end in its legends, NEXT just master and slave.
  EXPECT_STREQ(fext.Result1Legend, "Rx Master");
  // Rows 1 and 3 open nothing.
  form->HeaderControlSectionClick(&form->HeaderControl1, form->SectionTable[0][1]);
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(FreeViewTest, ANarrowBandsGraphShowsItsHzAxisInKhz) {
  // The band is given in Hz here, 300 to 4000. The ten points lie 400 Hz apart, so the first one
  // inside the band is 400 Hz, shown as 0.4.
  TResFreeForm* form = Open([](auto& b) { b.Word(kRangeWord, 20).Word(kFreqMin, 300).Word(kFreqMax, 4000); });
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->ListView.Item(0)->Caption(), "0.4");
  ClickGraphCell(*form, 2);
  // The cast gives null for an empty request as well as for a window of another type, and the
  // assertion below stops the test in both cases.
  auto* graph = dynamic_cast<TGrAutoForm*>(ActiveAuto()->GraphRequests[0].Window);
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->Result1.Count(), 10);
  EXPECT_DOUBLE_EQ(graph->Result1.XValue(0), 0.4);
  // List and graph must agree on the unit: 4000 Hz ends up at 4.0 on the graph's axis.
  EXPECT_DOUBLE_EQ(graph->Result1.XValue(9), 4.0);
}

TEST_F(FreeViewTest, ABandPastTheAxisIsCutInTheListAndTheGraph) {
  TResFreeForm* form = Open([](auto& b) { b.Word(kFreqMin, 1000).Word(kFreqMax, 2000); });
  ASSERT_NE(form, nullptr);
  // The band asks for 1000 to 2000 but the axis ends at 1100. In steps of 20 that leaves 1000,
  // 1020, 1040, 1060, 1080 and 1100, six rows.
  ASSERT_EQ(form->ListView.ItemCount(), 6);
  EXPECT_EQ(form->ListView.Item(5)->Caption(), "1100");
  ClickGraphCell(*form, 2);
  // The graph is cut at the same point as the list, so both show the same six frequencies.
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].PointCount, 6);
}

// Copies a text into a fixed field and zeroes what is left of it. It needs a text shorter than the
// field to end in a terminator.
void Put(char* field, size_t size, const char* text) { std::strncpy(field, text, size); }
// The field must be a char array, since sizeof on a pointer would give the pointer's size.
#define PUT(field, text) Put(field, sizeof field, text)

TEST_F(FreeViewTest, DcPagesStandFortyPixelsRightUnderLineOnesUnits) {
  TResFreeForm* form = Open();
  ASSERT_NE(form, nullptr);
  // A reference into the live result area: changes made through it show at the next
  // ShowResultPage, and the page numbers the buttons set can be read back from it.
  FreeResultArea& a = *ActiveFreeArea();
  // The test delivers none: page 2 shows empty values.
  a.Page = 2;
  form->ShowResultPage();
  EXPECT_TRUE(form->GroupBox2.Visible());
  // Page 2 is reached by force, as the buttons pass over it without DC values. It must draw empty
  // fields and not fail.
  EXPECT_EQ(form->GroupBox2.Edit100.Text(), "");
  EXPECT_EQ(form->GroupBox2.Edit104.Text(), "");
  EXPECT_EQ(form->GroupBox2.Left(), form->GroupBox1.Left() + 40);

  a.FreeDmm[1].LineHasDc = 1;
  PUT(a.FreeDmm[0].CapacitanceUnit, "nF");
  PUT(a.FreeDmm[1].CapacitanceUnit, "pF");
  PUT(a.FreeDmm[1].CapacitanceText, "47.0");
  PUT(a.FreeDmm[1].InsulationTexts[2], "0.5");
  a.Page = 4;
  form->ShowResultPage();
  EXPECT_FALSE(form->ListView.Visible() || form->HeaderControl1.Visible());
  EXPECT_EQ(form->GroupBox2.StaticText100.Caption(), "Line 2 ---- DMM");
  EXPECT_EQ(form->GroupBox2.StaticText102.Caption(), "nF");
  EXPECT_EQ(form->GroupBox2.Edit100.Text(), "47.0");
  EXPECT_EQ(form->GroupBox2.Edit102.Text(), "0.5");  // row "Fae": the third path
  EXPECT_EQ(form->GroupBox2.Left(), form->GroupBox1.Left() + 40);
  ExpectCentred(*form, 549);
  // The DC page places its buttons by the right edge, 45 pixels in, because it has no list to
  // align them with. Their top lies 165 + 105 = 270 pixels above the window's height.
  EXPECT_EQ(form->ButtonPanel.Left(), form->Width() - form->ButtonPanel.Width() - 45);
  EXPECT_EQ(form->ButtonPanel.Top(), form->Height() - 165 - 105);
  ExpectNothingJudged(*form);
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty());
  form->PrevButtonClick();
  EXPECT_EQ(a.Page, 3u);
  form->NextButtonClick();
  EXPECT_EQ(a.Page, 4u);
}

TEST_F(FreeViewTest, TestParametersShowTheBandAndTheImpedance) {
  // The bare 322 is a record offset. The word there is a code and not a value in Ohm: 4 is shown
  // as "600" in the third field.
  TResFreeForm* form = Open([](auto& b) { b.Word(kFreqMin, 30).Word(kFreqMax, 1100).Word(322, 4); });
  ASSERT_NE(form, nullptr);
  std::vector<std::string> shown;
  // The answer has to be registered before the click, which opens a modal dialog and returns when
  // that is closed. The texts are copied out while the dialog is up.
  gui::test::AnswerModal([&shown](gui::Form& f) {
    // A cast to a reference throws when some other form opens, so a wrong dialog cannot pass
    // unnoticed.
    auto& view = dynamic_cast<TSysParamForm&>(f);
    shown = {view.Caption(), view.Edit(1)->Text(), view.Edit(2)->Text(), view.Edit(3)->Text()};
    // Ends the dialog; without a result the click below would not come back.
    f.SetModalResult(gui::mrOk);
  });
  form->SysparButton.Click();
  // If the dialog had not opened, the vector would still be empty and the comparison would fail.
  EXPECT_THAT(shown, ::testing::ElementsAre("Test parameters", "30", "1100", "600"));
  EXPECT_EQ(SysFreeForm->StaticText(1)->Caption(), "Freq. min");
}

}  // namespace
}  // namespace transfer
