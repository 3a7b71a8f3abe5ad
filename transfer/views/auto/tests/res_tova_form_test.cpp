// The Tova result window: its sizes by type, access level and debug switch,
// the info rows, the access query with the codes file, the list and the
// loss and noise graphs.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/access_walk.h"
#include "transfer/views/auto/tests/tova_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::tova;

// Takes the common base class, so labels, fields, panels and lists are checked in the same way.
bool Shown(const gui::Control& c) { return c.Visible(); }

// Walks one window through the access levels 0, 1, 2 and back to 1. The steps build on each other,
// since the level reached by one code is the starting point of the next.
TEST_F(TovaViewTest, Type13OpensLockedAndCodesUnlockTablesThenTheEstimate) {
  TResTovaForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), "Automatic Test Result: Tova Result (Loss at 1 MHz)");
  EXPECT_EQ(form->ResultText.Caption(), "Tova: 35.5 dB");
  EXPECT_EQ(form->StaticText1000.Caption(), "Extrapolation from n = 300");
  EXPECT_EQ(form->Width(), 760);
  EXPECT_EQ(form->Height(), 230);
  // The expected top uses the 230 of the locked window; 20 pixels are then taken off the centred
  // position.
  EXPECT_EQ(form->Top(), MainWindow().Top() + (MainWindow().ClientHeight() - 230) / 2 - 20) << "20 above the centre";
  EXPECT_FALSE(Shown(form->ListView));
  EXPECT_FALSE(Shown(form->HeaderControl1));
  EXPECT_FALSE(Shown(form->OtherPanel));
  EXPECT_TRUE(Shown(form->PwButton));
  EXPECT_EQ(form->Edit11.Text(), "150");
  EXPECT_EQ(form->Edit12.Text(), "0.40");
  EXPECT_EQ(form->Edit(114)->Text(), "") << "the estimate waits for level 2";
  // Opening and showing a result must not mark its slot as changed.
  EXPECT_EQ(AutoSlots.At(0)->ModifiedFlag, 0u);

  // The answer is queued before the click, because the click runs the dialog to its end.
  AnswerCodes({kLevel1Code});
  form->PwButton.Click();
  EXPECT_EQ(T().AccessLevel, 1);
  // Level 1 adds the header rows and the list, which takes the window from 230 to 580 in height.
  EXPECT_EQ(form->Height(), 580);
  EXPECT_TRUE(Shown(form->ListView));
  EXPECT_TRUE(Shown(form->HeaderControl3));
  EXPECT_FALSE(Shown(form->OtherPanel));
  // At level 1 the list ends with the result's 400 tones; level 2 extends it to 511.
  EXPECT_EQ(form->ListView.ItemCount(), 400);
  EXPECT_EQ(form->HeaderControl1.Width(), 300);
  EXPECT_EQ(form->HeaderControl2.Left(), form->HeaderControl1.Left() + 120);
  // The list is 18 pixels wider than its header, 300 + 18 = 318.
  EXPECT_EQ(form->ListView.Width(), 318);
  EXPECT_EQ(form->ListView.Top(), form->HeaderControl3.Top() + form->HeaderControl3.Height());

  AnswerCodes({"klmnop"});  // typed in lower case
  form->PwButton.Click();
  // The entry is accepted in lower case, so the comparison does not depend on the case typed.
  EXPECT_EQ(T().AccessLevel, 2);
  EXPECT_TRUE(Shown(form->OtherPanel));
  EXPECT_EQ(form->OtherPanel.Left(), form->ListView.Left() + form->ListView.Width() + 25);
  EXPECT_EQ(form->ListView.ItemCount(), 511);
  // Rows count from zero and tones from one, so row 510 is tone 511.
  EXPECT_EQ(form->ListView.Item(510)->Caption(), "511");
  EXPECT_EQ(form->Edit(114)->Text(), "35.5");
  // The panel's two "Loss Till" rows are told apart by name.
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty());

  AnswerCodes({kLevel1Code});
  form->PwButton.Click();
  // The code entered last decides the level, even when it grants less than the one before.
  EXPECT_EQ(T().AccessLevel, 1) << "a level-1 code after level 2 lowers the level";
  EXPECT_FALSE(Shown(form->OtherPanel));
  // The field is emptied and not just hidden together with its panel.
  EXPECT_EQ(form->Edit(114)->Text(), "");
  EXPECT_EQ(form->ListView.ItemCount(), 400);
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty());
}

// What any accessibility client can read out of the window, hidden
// controls included, at each access level.
TEST_F(TovaViewTest, TheLockHidesItsValuesFromAssistiveTechnologyUntilTheCodeOpensThem) {
  // The three floats are exact in binary, so their five decimals are predictable. The word holds
  // hundredths, 1234 for 12.34.
  Change().Float(kModelA, 1.25f).Float(kModelB, 2.75f).Float(kModelC, 0.125f).Word(kMinSnr, 1234);
  TResTovaForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  const TovaResultArea& a = T();
  // The texts are taken from the result area, where they exist at every level; what the test
  // follows is whether they reach the window's controls.
  const std::vector<std::string> estimate{a.ModelA.Text, a.ModelB.Text, a.ModelC.Text, a.MinSnr.Text};
  // Checked before searching, because an empty or commonplace text would make the later results
  // meaningless.
  ASSERT_EQ(estimate, (std::vector<std::string>{"1.25000", "2.75000", "0.12500", "12.34"}));
  // A tone's frequency stands only in the list, which at level 2 goes on
  // past the result's 400 tones.
  const std::string tone(a.ToneFreqTexts[a.TovaFirstTone + 10]);
  // The 511th tone from the first one, beyond the 400 rows of level 1. The tone above is the
  // eleventh and is listed at both levels.
  const std::string lastTone(a.ToneFreqTexts[a.TovaFirstTone + 510]);
  // Walks the form anew on each call, so it sees the controls as they are at that moment. A text
  // counts when it matches as a whole, not as part of a longer one.
  auto readable = [&](const std::string& text) {
    const std::vector<std::string> texts = gui::test::AccessTexts(*form);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // Used for the negative checks: a single value showing through is enough to fail.
  auto anyReadable = [&](const std::vector<std::string>& values) {
    return std::any_of(values.begin(), values.end(), readable);
  };
  // Used for the positive check, where one missing value must fail.
  auto allReadable = [&](const std::vector<std::string>& values) {
    return std::all_of(values.begin(), values.end(), readable);
  };
  // Also proves that the walk finds texts at all, which gives the negative checks after it their
  // meaning.
  EXPECT_TRUE(readable("Tova: 35.5 dB")) << "the summary is open to all";
  EXPECT_FALSE(readable(tone));
  EXPECT_FALSE(anyReadable(estimate));

  AnswerCodes({kLevel1Code});
  form->PwButton.Click();
  EXPECT_TRUE(readable(tone));
  EXPECT_FALSE(readable(lastTone));
  EXPECT_FALSE(anyReadable(estimate));

  AnswerCodes({kLevel2Code});
  form->PwButton.Click();
  EXPECT_TRUE(allReadable(estimate));
  EXPECT_TRUE(readable(lastTone));

  AnswerCodes({kLevel1Code});
  form->PwButton.Click();
  EXPECT_TRUE(readable(tone));
  // Both the list's extra rows and the estimate have to go, so the check covers the two of them in
  // one condition.
  EXPECT_FALSE(readable(lastTone) || anyReadable(estimate)) << "lowering the level clears what it no longer allows";
}

TEST_F(TovaViewTest, AWrongEntryIsEmptiedWithoutAMessageAndCancelKeepsTheLevel) {
  TResTovaForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  std::vector<std::string> seen;
  // Stays inside one open dialog and tries several entries in turn, as a user would who mistypes
  // repeatedly.
  gui::test::AnswerModal([&](gui::Form& dialog) {
    EXPECT_THAT(gui::test::AccessProblems(dialog), ::testing::IsEmpty());
    EXPECT_THAT(gui::test::AccessNameClashes(dialog), ::testing::IsEmpty());
    EXPECT_EQ(PasswordForm->Edit.PasswordChar(), '*');
    // The entries include an empty one, some of different lengths, and one that differs from the
    // accepted level-2 entry in its last letter.
    for (const char* wrong : {"", "471", "47112", "ABCD", "KLMNOQ"}) {
      PasswordForm->Edit.TypeText(wrong);
      PasswordForm->OkButton.Click();
      seen.push_back(PasswordForm->Edit.Text());
      // Result 0 means the dialog is still open and waits for another entry.
      EXPECT_EQ(dialog.ModalResult(), 0) << wrong;
    }
  });
  // The handler above leaves the dialog undecided. This second answer brings no code and cancels,
  // which lets the click return.
  AnswerCodes({}, true);
  form->PwButton.Click();
  EXPECT_THAT(seen, ::testing::Each(""));
  EXPECT_EQ(T().AccessLevel, 0);
  EXPECT_EQ(form->Height(), 230);
  EXPECT_TRUE(autoCalls.errors.empty());
  // The log holds what the program asked of the user; a refused entry must not have put up a
  // message box.
  for (const gui::test::Asked& asked : gui::test::Log()) EXPECT_NE(asked.kind, gui::test::Kind::MessageBox);
}

TEST_F(TovaViewTest, WithoutACodesFileNoEntryIsAcceptedAndNoEntryLeavesATrace) {
  TResTovaForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  // The file goes away after the window has opened. The codes must therefore be looked up at the
  // time of the query, and a missing file must mean that nothing matches.
  std::filesystem::remove(dir_ + "TovaCodes.txt");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // Two valid codes are tried and then the dialog is cancelled, since neither of them can close
  // it.
  AnswerCodes({kLevel1Code, kLevel2Code}, true);
  form->PwButton.Click();
  // Fetching the text also ends each capture, so later output goes to the console again.
  const std::string output = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(T().AccessLevel, 0);
  for (const char* code : {kLevel1Code, kLevel2Code}) {
    EXPECT_EQ(output.find(code), std::string::npos);
    EXPECT_EQ(form->Caption().find(code), std::string::npos);
    // Searches whatever files the test directory now holds. The codes file was removed above, so
    // it cannot cause a hit itself.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      EXPECT_EQ(bytes.str().find(code), std::string::npos) << entry.path();
    }
    // The length is passed explicitly because the record may contain zero bytes, at which a plain
    // C string would end.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CurrentRecord.data()), CurrentRecord.size()).find(code),
              std::string::npos);
  }
  // The form outlives its dialog, so the last entry must not be left in its field.
  EXPECT_TRUE(PasswordForm->Edit.Text().empty());
  EXPECT_TRUE(autoCalls.errors.empty());
}

// Type 14 needs no code: the list is there from the start and the password button is hidden. The
// debug switch decides on the extra panel.
TEST_F(TovaViewTest, Type14SizesByTheDebugSwitchAndListsTones22To242) {
  Base(14);
  TResTovaForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Width(), 800);
  EXPECT_EQ(form->Height(), 600);
  EXPECT_FALSE(Shown(form->OtherPanel2));
  EXPECT_FALSE(Shown(form->PwButton));
  EXPECT_FALSE(Shown(form->Edit12)) << "type 14 has no gauge row";
  EXPECT_EQ(form->StaticText11.Top(), 60);
  // Both ends are included, 242 - 22 + 1 = 221 rows, so row 220 is the last.
  EXPECT_EQ(form->ListView.ItemCount(), 221);
  EXPECT_EQ(form->ListView.Item(0)->Caption(), "22");
  EXPECT_EQ(form->ListView.Item(220)->Caption(), "242");
  // The list has the same 18 pixels beyond its header as for type 13, 420 + 18 = 438.
  EXPECT_EQ(form->ListView.Width(), 438);
  EXPECT_EQ(form->HeaderControl1.Width(), 420);
  EXPECT_EQ(form->SectionTable[1][1]->Text(), "Calculated");

  // Set before the record is opened again, because the size and the extra panel are checked on the
  // newly opened window.
  DebugSwitch = 1;
  Base(14).Float(kFitA, 0.5f);
  form = OpenRecord();
  ASSERT_NE(form, nullptr);
  // The panel makes the window 60 pixels wider than the 800 without it.
  EXPECT_EQ(form->Width(), 860);
  EXPECT_TRUE(Shown(form->OtherPanel2));
  EXPECT_EQ(form->Edit(200)->Text(), "22");
  EXPECT_EQ(form->Edit(219)->Text(), "242");
  EXPECT_EQ(form->Edit(216)->Text(), "0.50000");
  EXPECT_EQ(form->StaticText(225)->Caption(), "FreqMax");
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty());
}

TEST_F(TovaViewTest, InfoRowsFollowTheGaugeAndTheReceivingEnd) {
  // One row per reason for the gauge to be shown or left out, with the position of the impedance
  // row and the text for the receiving end that go with it.
  struct Case {
    const char* name;
    int16_t bodyWord;
    uint16_t gauge, receivingEnd;
    bool gaugeShown;
    int impedanceTop;
    const char* end;
  } cases[] = {
      {"gauge entered", 2, 40, 1, true, 50, "Receiving at master end"},
      {"body word 1", 1, 40, 1, false, 60, "Receiving at master end"},
      {"gauge 0", 2, 0, 0, false, 60, "Receiving at slave end"},
  };
  for (const Case& c : cases) {
    // Starts from a fresh type 13 record each time, so no case inherits a word from the one
    // before.
    Base(13).SignedWord(kBodyWord, c.bodyWord).Word(kGauge, c.gauge).Word(kReceivingEnd, c.receivingEnd);
    TResTovaForm* form = OpenRecord();
    ASSERT_NE(form, nullptr) << c.name;
    // The gauge needs both a body word of 2 and a value other than 0. With body word 1 the entered
    // 40 is ignored.
    EXPECT_EQ(Shown(form->Edit12), c.gaugeShown) << c.name;
    EXPECT_EQ(Shown(form->StaticText13), c.gaugeShown) << c.name;
    // Without the gauge row the impedance row moves down from 50 to 60.
    EXPECT_EQ(form->StaticText11.Top(), c.impedanceTop) << c.name;
    // A field stands 3 pixels above its label, so the two must move together.
    EXPECT_EQ(form->Edit11.Top(), c.impedanceTop - 3) << c.name;
    EXPECT_EQ(form->StaticText10.Caption(), c.end) << c.name;
  }
}

TEST_F(TovaViewTest, LossAndNoiseCellsOpenTheirGraphsWithTheLegendsOfTheType) {
  // The second loss curve is named after how it was obtained, which differs between the two types.
  struct Case {
    uint8_t type;
    const char* second;
  } cases[] = {{13, "Ext.Pol."}, {14, "Calculated"}};
  for (const Case& c : cases) {
    Base(c.type);
    TResTovaForm* form = OpenRecord();
    ASSERT_NE(form, nullptr);
    // Type 13 opens locked, so the level is set directly and the page drawn again; the password
    // dialog has its own tests. Type 14 needs neither step.
    if (c.type == 13) {
      T().AccessLevel = 2;
      form->ShowResultPage();
    }
    ClickCell(*form, 1, 2);
    // The cast is for the failure message: a uint8_t would be printed as a character.
    ASSERT_NE(Graph(0), nullptr) << int(c.type);
    const GraphRequest& loss = ActiveAuto()->GraphRequests[0];
    EXPECT_STREQ(loss.Result1Legend, "Measured");
    EXPECT_STREQ(loss.Result2Legend, c.second);
    EXPECT_EQ(loss.Result2Present, 1u);
    EXPECT_EQ(loss.YMax, 122);
    // The graph covers the same tones as the list, 511 for type 13 at level 2 and 221 for type 14.
    EXPECT_EQ(loss.PointCount, c.type == 13 ? 511 : 221);
    // The tone numbers follow the type as well, starting at 1 or at 22.
    EXPECT_EQ(loss.ToneIndexes[0], c.type == 13 ? 1 : 22);
    ClickCell(*form, 1, 3);
    ASSERT_NE(Graph(1), nullptr);
    EXPECT_STREQ(ActiveAuto()->GraphRequests[1].Title, "Noise");
    EXPECT_EQ(ActiveAuto()->GraphRequests[1].YMin, -102);
  }
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(TovaViewTest, ACellWhoseCurveIsAbsentOpensNoWindow) {
  // Type 13 with only the extrapolated curve: the loss cell allows a click.
  Base(13).Words(kMeasured, 512, kNoValue).Words(kNoise, 512, kNoValue);
  // The extrapolated curve is left in the record, which keeps the loss cell clickable; the noise
  // cell has no other curve and is disabled.
  TResTovaForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  // Level 1 is enough to show the tables and their cells.
  T().AccessLevel = 1;
  form->ShowResultPage();
  EXPECT_TRUE(form->SectionTable[0][1]->AllowClick());
  EXPECT_FALSE(form->SectionTable[0][2]->AllowClick());
  ClickCell(*form, 1, 2);
  // The graph needs the measured curve. The click is ignored and no error is reported, as the end
  // of the test checks.
  EXPECT_EQ(Graph(0), nullptr);
  EXPECT_EQ(form->ListView.Item(0)->SubItems()[1], "") << "an absent curve shows empty cells";

  // For type 14 the cell does not reflect the missing noise, so the refusal has to come from the
  // click itself.
  Base(14).Words(kNoise, 512, kNoValue);
  form = OpenRecord();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->SectionTable[0][2]->AllowClick()) << "type-14 cells are always clickable";
  ClickCell(*form, 1, 3);
  EXPECT_EQ(Graph(1), nullptr);
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(TovaViewTest, TheWindowReadsItsTypeFromItsOwnSlot) {
  TResTovaForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  CurrentRecord[rec::kKind] = 14;  // another window's record
  // A redraw that took the type from the shared record would now lay the window out for type 14,
  // 800 by 600 and without the password button.
  form->ShowResultPage();
  EXPECT_EQ(form->Width(), 760);
  EXPECT_EQ(form->Height(), 230);
  EXPECT_TRUE(Shown(form->PwButton));
}

}  // namespace
}  // namespace transfer
