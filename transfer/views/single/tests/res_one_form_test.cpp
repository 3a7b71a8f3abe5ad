/*
 * Opens records in the one-value result window and checks what it shows and what it changes in the
 * state shared by the single-test windows. Each test builds a record, opens it and reads back
 * captions and sizes, or the slots, the current record and the calls that the fixture notes in
 * singleCalls. Later tests open two windows at once, where the order of opening, activating and
 * closing decides which result is current.
 */
#include "transfer/views/single/res_one_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "single_view_fixture.h"
#include "transfer/decode/single_result_open.h"

namespace transfer {
namespace {

namespace sb = single_body;

// The shown cells of each parameter row, "label|value|unit", hidden cells as "-".
std::vector<std::string> ShownRows(TResOneForm& form) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 6; ++r) {
    const TResOneForm::ParamRow row = form.Row(r);
    // The pointer is tested because a row can lack a cell, so "-" stands for a missing cell as
    // well as for a hidden one.
    auto cell = [](const gui::StaticText* t) { return t && t->Visible() ? t->Caption() : std::string("-"); };
    // A row is left out when both label and value are hidden. One with just its label hidden
    // stays, as in "-|(0.0|dBm)".
    if (!row.Label->Visible() && !row.Value->Visible()) continue;
    rows.push_back(cell(row.Label) + "|" + cell(row.Value) + "|" + cell(row.Unit));
  }
  return rows;
}

using SingleOneFormTest = SingleViewTest;

TEST_F(SingleOneFormTest, ResultAndParameterRowsByCode) {
  struct Case {
    const char* what;
    SingleRecord record;
    const char* caption;
    const char* result;
    // The impulse noise text is longer than the others and is expected in size 18 instead of 24.
    int fontSize;
    std::vector<std::string> rows;
  };
  // Levels are stored in hundredths, so -1234 shows as -12.3 dBm; crosstalk and balance show the
  // value with its sign turned, -5000 as 50.0 dB. Impedance and frequency are in tenths here: 1200
  // gives 120 Ohm and 200 gives 20 kHz. In the noise case the time left is the duration less Value
  // 2: 2 min - 90 sec = 30 sec.
  const Case cases[] = {
      {"receiving, terminated",
       Record(10).Value(0, -1234).Word(sb::kInputTermination, 1).Word(sb::kImpedanceCode, 4)
           .Word(sb::kTestFrequency, 10),
       "Single Test Result: Receiving", "-12.3 dBm", 24,
       {"Input L1|Terminated|-", "Impedance|600|Ohm", "Frequency|1|kHz"}},
      {"receiving, high impedance", Record(10).Value(0, -1234), "Single Test Result: Receiving", "-12.3 dBm", 24,
       {"Input L1|High imp.|-", "Impedance|100|Ohm", "Frequency|0|kHz"}},
      {"crosstalk runs from L1 to L2", Record(22).Value(0, -5000).Word(sb::kTestLine, 1),
       "Single Test Result: Near-end xtalk", "50.0 dB", 24,
       {"Line |L1 -> L2|-", "Impedance|100|Ohm", "Frequency|0|kHz"}},
      {"balance on line 2", Record(14).Value(0, -5000).Word(sb::kTestLine, 1),
       "Single Test Result: Longitudinal balance", "50.0 dB", 24,
       {"Line |L2|-", "Impedance|100|Ohm", "Frequency|0|kHz"}},
      {"impedance: two rows", Record(18).Value(0, 1200).Word(sb::kTestFrequency, 200),
       "Single Test Result: Impedance", "120 Ohm", 24, {"Line |L1|-", "Frequency|20|kHz"}},
      {"noise level", Record(20).Value(0, -6000).Word(sb::kWeightingFilter, 100).Word(sb::kMeasureTimeCode, 6)
           .Value(2, 90),
       "Single Test Result: Noise level", "-60.0 dBm", 24,
       {"Input L1|High imp.|-", "Impedance|100|Ohm", "Weighting filter|SYSTEM|-", "Time duration|2|min",
        "Time left|30|sec"}},
      {"impulse noise: six rows", Record(21).Value(0, 12).Word(sb::kImpedanceCode, 4).Word(sb::kMeasureTimeCode, 1),
       "Single Test Result: Impulse noise", "Imp. noise count: 12", 18,
       {"Input L1|High imp.|-", "Impedance|600|Ohm", "Threshold level|775.0|mV", "-|(0.0|dBm)",
        "Time duration|5|sec", "Time left|5|sec"}},
  };
  for (const Case& c : cases) {
    TResOneForm* form = Open(c.record);
    ASSERT_NE(form, nullptr) << c.what;
    EXPECT_EQ(form->Caption(), c.caption) << c.what;
    EXPECT_EQ(form->ResultPanel.Caption(), c.result) << c.what;
    EXPECT_EQ(form->ResultPanel.GetFont().Size, c.fontSize) << c.what;
    EXPECT_TRUE(form->ResultPanel.GetFont().Bold) << c.what;
    EXPECT_EQ(ShownRows(*form), c.rows) << c.what;
    // The panel ends 5 pixels under its last row; Close sits 15 below it.
    const int lastRowTop = 5 + 20 * (static_cast<int>(c.rows.size()) - 1);
    // Rows stand 20 pixels apart, starting at 5. With three rows the last one begins at 45, and
    // the panel is 45 + 17 + 5 = 67 high.
    EXPECT_EQ(form->ParamPanel.Height(), lastRowTop + 17 + 5) << c.what;
    EXPECT_EQ(form->CloseButton.Top(), form->ParamPanel.Top() + form->ParamPanel.Height() + 15) << c.what;
    EXPECT_EQ(form->Width(), 548) << c.what;
    EXPECT_EQ(form->Height(), form->CloseButton.Top() + 25 + 45) << c.what;
    EXPECT_EQ(form->Edit1.Text(), "Pair 17");
    EXPECT_EQ(form->Edit2.Text(), "Smith");
    EXPECT_EQ(form->Edit3.Text(), "dry day");
    EXPECT_EQ(form->Edit4.Text(), "04.01.2000");
    EXPECT_EQ(form->Edit5.Text(), "14:05:09");
    EXPECT_EQ(ActiveSingle()->ModifiedFlag, 0u) << "filling the remark is no change";
    // Each case closes its window before the next one opens, so that windows do not pile up in the
    // slots.
    form->Close();
  }
  EXPECT_TRUE(singleCalls.errors.empty());
}

TEST_F(SingleOneFormTest, CentredInTheMainWindowWithoutOffset) {
  TResOneForm* form = Open(Record(18).Value(0, 1200));
  ASSERT_NE(form, nullptr);
  const gui::Form& main = MainWindow();
  // The same calculation as in PlaceFormInMainForm with a topOffset of 0.
  EXPECT_EQ(form->Left(), main.Left() + (main.ClientWidth() - form->Width()) / 2);
  EXPECT_EQ(form->Top(), main.Top() + (main.ClientHeight() - form->Height()) / 2);
  EXPECT_EQ(form->Edit3.MaxLength(), 80);
  EXPECT_TRUE(form->CloseButton.Default() && form->CloseButton.Cancel()) << "Enter and Escape close";
}

TEST_F(SingleOneFormTest, WeightingFilterNames) {
  EXPECT_STREQ(TResOneForm::WeightingFilterName(0), "NONE");
  EXPECT_STREQ(TResOneForm::WeightingFilterName(9), "ADSL2+");
  // Unknown codes give "?" and not null, up to the largest byte value. Being above 11 does not
  // make a code unknown: the noise level case shows 100 as SYSTEM.
  EXPECT_STREQ(TResOneForm::WeightingFilterName(11), "?");
  EXPECT_STREQ(TResOneForm::WeightingFilterName(255), "?");
  common::LangIndex = 2;
  EXPECT_STREQ(TResOneForm::WeightingFilterName(0), "KEIN");
  EXPECT_STREQ(TResOneForm::WeightingFilterName(1), "PSOPHO");
}

TEST_F(SingleOneFormTest, EmptiedRemarkIsStoredAndMarksTheResult) {
  TResOneForm* form = Open(Record(12).Value(0, -1000));
  ASSERT_NE(form, nullptr);
  // Setting the text is enough to run the change handling; no key press or focus change is needed.
  form->Edit3.SetText("");
  const ResultRecord& copy = ActiveSingle()->Record;
  // The result is the current one, so the remark has to be cleared in the slot's copy and in
  // CurrentRecord alike.
  for (size_t i = 0; i < rec::kRemarkSize; ++i) {
    ASSERT_EQ(copy[rec::kRemark + i], 0) << i;
    ASSERT_EQ(CurrentRecord[rec::kRemark + i], 0) << i;
  }
  EXPECT_EQ(ActiveSingle()->ModifiedFlag, 1u);
  EXPECT_STREQ(ActiveSingle()->Header.RemarkText, "dry day") << "the remark as loaded stays";

  form->Edit3.SetText(std::string(100, 'r'));
  // Of the 100 characters, index 79 is the last one stored, and the byte after it must stay 0.
  EXPECT_EQ(copy[rec::kRemark + 79], 'r');
  EXPECT_EQ(copy[rec::kRemark + 80], 0) << "cut to 80 characters";
}

TEST_F(SingleOneFormTest, ActivationMakesTheResultCurrent) {
  TResOneForm* first = Open(Record(12).Value(0, -1000));
  TResOneForm* second = Open(Record(16).Value(0, -2000));
  ASSERT_TRUE(first && second);
  ASSERT_EQ(ActiveSingleSlot, 1);
  // A graph flag is set beforehand, so that the last check can show that activating a result
  // window clears it.
  SetActiveGraphWindow(GraphWindowKind::Sweep);
  // Cleared so that the comparison below sees just the comment that the activation passes on.
  singleCalls.comments.clear();
  first->FormActivate();
  EXPECT_EQ(ActiveSingleSlot, 0);
  // 12 is the code of the first record; the second, opened later, has 16.
  EXPECT_EQ(CurrentRecord[rec::kResultKind], 12);
  EXPECT_EQ(singleCalls.comments, std::vector<std::string>{"joint box 4"});
  EXPECT_EQ(GraphWindowActiveFlags.SweepGraphActive, 0u);
}

TEST_F(SingleOneFormTest, ClosingAsksAboutItsOwnResult) {
  TResOneForm* first = Open(Record(12).Value(0, -1000));
  first->Edit3.SetText("wet");
  TResOneForm* second = Open(Record(16).Value(0, -2000));
  second->FormActivate();
  ASSERT_EQ(ActiveSingleSlot, 1);

  // The first result is modified, the current one is not: the question is
  // about the first, and answering to keep it leaves it open and current.
  singleCalls.keepOpen = 1;
  // The second result is current when the first window closes. The flag noted is 1, the first
  // result's own, and after the refusal slot 0 has become the current one.
  first->Close();
  EXPECT_EQ(singleCalls.askedFlags, std::vector<uint32_t>{1});
  EXPECT_EQ(SingleSlots.Count(), 2);
  EXPECT_EQ(ActiveSingleSlot, 0);
  EXPECT_TRUE(first->Visible());

  // Close posts to its own window; an unmodified result closes unasked.
  second->CloseButtonClick();
  // The button only posts the close, so the window and its slot go when the messages are
  // processed.
  gui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(SingleSlots.Count(), 1);
  EXPECT_EQ(SingleResultWindow(*SingleSlots.At(0)), first);
  // The 0 is the flag of the unmodified second result, which reaches the same query as the 1
  // before it.
  EXPECT_EQ(singleCalls.askedFlags, (std::vector<uint32_t>{1, 0}));
}

SingleResultView* NoWindow(SingleResultSlot&) { return nullptr; }

TEST_F(SingleOneFormTest, ResultsWithoutAWindowKeepNoSlot) {
  struct Case {
    const char* what;
    SingleRecord record;
    ErrorCode error;
  };
  // Takes the place of the creator registered for group-delay windows, so that opening a record of
  // code 27 gets no window.
  RegisterSingleView(SingleWindowKind::Group, NoWindow);
  const Case cases[] = {
      {"the window cannot be created", Record(27), kErrorNoMemory},
      {"a code outside the single tests", Record(9), kErrorResultNotAvailable},
  };
  for (const Case& c : cases) {
    singleCalls.errors.clear();
    // OpenResultRecord works on CurrentRecord, so the case's bytes are copied there first.
    CurrentRecord = c.record.Bytes;
    OpenResultRecord();
    // A slot taken for the result must be given back when no window comes of it, and the failure
    // is reported exactly once.
    EXPECT_EQ(SingleSlots.Count(), 0) << c.what;
    EXPECT_EQ(singleCalls.errors, std::vector<ErrorCode>{c.error}) << c.what;
  }
}

}  // namespace
}  // namespace transfer
