/*
 * Each test builds a result in CurrentRecord with the fixture's helpers, opens it as a window and
 * checks what the form shows against fixed numbers. Opening also fills a slot in BridgeSlots,
 * which holds its own copy of the record, the row texts and the window pointer, so most checks
 * compare form, slot and CurrentRecord. Helpers such as Value and Text have to run between
 * NewRecord and Open; a row text changed later shows after ShowBridgeRows. The later tests cover
 * what windows share: the active slot, the count of open results and the slot limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bridge_view_fixture.h"
#include "common/bounded_text.h"
#include "gui/access_walk.h"

namespace transfer {
namespace {

using Rows = std::vector<int>;

// Left edges of the five columns and the panel size one result gets.
struct Columns {
  // X0 is the heading column, X1 and X2 hold labels and values of column 1, X3 the marks, X4 and
  // X5 labels and values of column 2. A zero marks a column the case leaves empty; it is not
  // compared, because ExpectPlaced skips hidden fields.
  int X0, X1, X2, X3, X4, X5;
};

// Checks positions of the visible fields alone, so a field that is wrongly hidden passes here.
// Callers therefore compare VisibleLabels with the expected set first.
void ExpectPlaced(TResBridgeForm& form, const Columns& x) {
  for (int k = 0; k < kBridgeRowLabels; ++k) {
    const gui::StaticText& label = form.RowLabel(k);
    if (!label.Visible()) continue;
    int left = x.X4;
    if (k >= 17) {
      left = x.X0;
    } else if (k <= 8) {
      // The labels of rows 2, 3, 6 and 9 are the wide ones.
      const bool wide = k == 1 || k == 2 || k == 5 || k == 8;
      // Both kinds end at the same right edge: with X1 at 60 a wide label runs from 60 to 175 and
      // a narrow one from 80 to 175.
      left = wide ? x.X1 : x.X1 + 20;
      EXPECT_EQ(label.Left() + label.Width(), x.X1 + 115) << "label " << k;
      // Beside a heading, which is as wide as its text, the label starts
      // after it; its right-aligned text still ends at the column's edge.
      static const int kHeadingOfRow[] = {17, -1, -1, 18, 19, -1, 20, 21, -1};
      // This table and kHeadingRowValue are inverses and have to change together: row 6 has
      // heading 20 here, and 20 - 17 = 3 leads back to value 6 below.
      const int heading = kHeadingOfRow[k];
      if (heading >= 0 && form.RowLabel(heading).Visible()) {
        const gui::StaticText& h = form.RowLabel(heading);
        // With X0 at 10, a heading of the least width 64 ends at 74, so 78 is still left of the
        // usual 80 and the label need not move. A wider heading pushes the label's left edge to
        // the right.
        EXPECT_GE(label.Left(), std::max(left, h.Left() + h.Width() + 4)) << "label " << k;
        EXPECT_GE(h.Width(), 64) << "heading " << heading;
        // The exact position depends on the heading's text width, so the general check below is
        // satisfied with the edge just tested.
        left = label.Left();
      }
    }
    EXPECT_EQ(label.Left(), left) << "label " << k;
    // Labels stand 3 below the values of their row; a heading's row is
    // that of column-1 value 0, 3, 4, 6 or 7.
    static const int kHeadingRowValue[] = {0, 3, 4, 6, 7};
    const int rowValue = k <= 16 ? k : kHeadingRowValue[k - 17];
    EXPECT_EQ(label.Top(), form.RowValue(rowValue).Top() + 3) << "label " << k;
  }
  for (int k = 0; k < kBridgeRowValues; ++k) {
    const gui::Edit& value = form.RowValue(k);
    if (!value.Visible()) continue;
    const int left = k <= 8 ? x.X2 : k <= 16 ? x.X5 : x.X3;
    EXPECT_EQ(value.Left(), left) << "value " << k;
  }
}

// One record and the layout expected from it. Fill runs after NewRecord and before Open, while
// CurrentRecord is still the record being built.
struct KindCase {
  const char* Name;
  uint8_t Kind, SubCode;
  std::function<void()> Fill;
  Rows Labels, Values;
  Columns X;
  int Width, Height;
};

// The panel ends 110 after the left edge of the last value column: Murray has X5 at 320 and a
// width of 430. One row gives a height of 61 and each further row adds 25, so the eight rows of
// column 2 give 61 + 7 * 25 = 236.
TEST_F(BridgeViewTest, EachKindShowsOnlyItsRowsInItsColumns) {
  const KindCase cases[] = {
      {"voltage: headings and column 1", 40, 100, [] {},
       {0, 1, 2, 3, 4, 5, 6, 7, 17, 18, 20}, {0, 1, 2, 3, 4, 5, 6, 7},
       {10, 60, 180, 0, 0, 0}, 290, 236},
      {"Murray: columns 1 and 2", 46, 100,
       [] {
         Value(0, 100), Value(1, 300), Value(2, 40), Value(3, 1e6f), Value(4, 0.5f);
         CablePerMetre(0.09f), CableName("KX-04");
       },
       {0, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16}, {0, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16},
       {0, 10, 130, 0, 250, 320}, 430, 236},
      // The over-range mark of the first insulation row stands in a mark
      // field of column 1, which itself stays empty; the note goes under.
      {"insulation: marks, column 2 and the note", 41, 100,
       [] { Value(0, 5e8f), Value(1, 6e8f), Value(2, 7e8f), MarkBits(0x02); },
       {9, 10, 11}, {9, 10, 11, 19},
       {0, 0, 0, 10, 80, 150}, 260, 143},
      {"DMM loop resistance: one row of column 2", 62, 0, [] { Value(0, 120); },
       {9}, {9}, {0, 0, 0, 0, 10, 80}, 190, 61},
      {"measure resistance: one row of column 1", 52, 100, [] { Value(0, 12.5f); },
       {0}, {0}, {0, 10, 130, 0, 0, 0}, 240, 61},
      // Row 1 has a value but no label, row 3 neither.
      {"measure voltage variant: a value without label", 54, 101, [] { Value(0, 1), Value(1, 2); },
       {0, 2}, {0, 1, 2}, {0, 10, 130, 0, 0, 0}, 240, 111},
      {"two wires and ground: four headings, nine rows", 76, 100,
       [] { Value(0, 10), Value(1, 11), Value(2, 12), CablePerMetre(0.09f), CableName("KX-04"); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 21}, {0, 1, 2, 3, 4, 5, 6, 7, 8},
       {10, 60, 180, 0, 0, 0}, 290, 261},
      {"three-point location: header only", 47, 100, [] { Value(0, 1); },
       {}, {}, {0, 0, 0, 0, 0, 0}, 0, 0},
  };
  // The windows stay open from case to case, so the table has to stay within kBridgeSlotCount.
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewRecord(c.Kind, c.SubCode);
    c.Fill();
    TResBridgeForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(VisibleLabels(*form), c.Labels);
    EXPECT_EQ(VisibleValues(*form), c.Values);
    ExpectPlaced(*form, c.X);
    EXPECT_EQ(form->ResultPanel.Width(), c.Width);
    EXPECT_EQ(form->ResultPanel.Height(), c.Height);
    // The panel is centred in 540 even when it has no rows: the three-point case has width 0 and
    // stands at 270.
    EXPECT_EQ(form->ResultPanel.Left(), (540 - c.Width) / 2);
    EXPECT_EQ(form->ResultPanel.Top(), 90);
  }
}

// No mark bits are set here, so the mark column is absent and the panel is 190 wide instead of
// 260. Three rows take 61 + 2 * 25 = 111, which is where the note begins; its height and 15 more
// are added to the panel.
TEST_F(BridgeViewTest, NoteIsCentredUnderTheRows) {
  NewRecord(41, 100);
  Value(0, 5e8f), Value(1, 6e8f), Value(2, 7e8f);
  TResBridgeForm* form = Open();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->StaticText50.Visible());
  EXPECT_EQ(form->StaticText50.Caption(), "(WITHOUT FILTER KNR62)");
  EXPECT_EQ(form->StaticText50.Top(), 111);
  EXPECT_EQ(form->StaticText50.Left(), (190 - 170) / 2);
  EXPECT_EQ(form->ResultPanel.Height(), 111 + form->StaticText50.Height() + 15);
}

// Row sets that no single kind produces, written into the slot of an empty
// result and laid out again.
TEST_F(BridgeViewTest, ColumnEdgesFollowTheFilledColumns) {
  const struct {
    const char* Name;
    Rows Labels, Values;
    Columns X;
    int Width;
  } cases[] = {
      {"columns 1 and 2 with marks", {0, 9}, {0, 9, 17}, {0, 10, 130, 235, 305, 375}, 485},
      {"headings and column 2", {9, 17}, {9}, {10, 0, 0, 0, 80, 150}, 260},
      {"headings and marks only", {17}, {17}, {10, 0, 0, 10, 0, 0}, 0},
  };
  // This kind shows no rows of its own, so nothing but the texts written below can affect the
  // layout. With marks between the two columns, column 2 moves from 250 to 305.
  NewRecord(47, 100);
  TResBridgeForm* form = Open();
  ASSERT_NE(form, nullptr);
  BridgeResultSlot& slot = *ActiveBridge();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // An empty string hides its field. Clearing both arrays first keeps the rows of one case out
    // of the next.
    for (auto& l : slot.RowLabels) l[0] = '\0';
    for (auto& v : slot.RowValues) v[0] = '\0';
    for (int k : c.Labels) common::CopyText(slot.RowLabels[k], "L");
    for (int k : c.Values) common::CopyText(slot.RowValues[k], "V");
    form->ShowBridgeRows();
    EXPECT_EQ(VisibleLabels(*form), c.Labels);
    ExpectPlaced(*form, c.X);
    EXPECT_EQ(form->ResultPanel.Width(), c.Width);
  }
}

// The prefix and the button follow the language, while the name of the measurement stays English.
// Two kinds have an empty caption but still a labelled button. The German literal is split after
// \xFC because the following c would otherwise be read as a further hex digit.
TEST_F(BridgeViewTest, CaptionByFamilyInTheLanguageOfTheMoment) {
  const struct {
    uint8_t Kind, Lang;
    const char* Caption;
    const char* Close;
    int Charset;
  } cases[] = {
      {40, 0, "Bridge Test Result: Voltage", "Close", gui::ANSI_CHARSET},
      {77, 0, "Bridge Test Result: Capacitive unbalance", "Close", gui::ANSI_CHARSET},
      {60, 0, "DMM Test Result: DC Voltage", "Close", gui::ANSI_CHARSET},
      {75, 2, "DMM-messungen: Calibrate 500nF", "Abbrechen", gui::ANSI_CHARSET},
      {52, 2, "Br\xFC" "ckemessungen: Measure resistance", "Abbrechen", gui::ANSI_CHARSET},
      {52, 1, "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\xFB \xE8\xE7\xEC\xE5\xF0\xE5\xED\xE8\xE9 \xEC\xEE\xF1\xF2\xEE\xEC: "
              "Measure resistance",
       "\xC7\xE0\xEA\xF0\xFB\xF2\xFC", gui::RUSSIAN_CHARSET},
      {47, 0, "", "Close", gui::ANSI_CHARSET},
      {51, 0, "", "Close", gui::ANSI_CHARSET},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption);
    common::LangIndex = c.Lang;
    // Kinds 60 to 75 are stored under the DMM family; 77 lies above that range and is a bridge
    // result again.
    NewRecord(c.Kind, 100, c.Kind >= 60 && c.Kind <= 75 ? ResultFamily::Dmm : ResultFamily::Bridge);
    TResBridgeForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), c.Caption);
    EXPECT_EQ(form->CloseButton.Caption(), c.Close);
    EXPECT_EQ(form->GetCharset(), c.Charset);
  }
}

// Follows one single-row result through the whole opening: slot and counters, header texts, edit
// rules, then the geometry that depends on the panel's height.
TEST_F(BridgeViewTest, OpenerFillsTheHeaderAndCentresTheWindow) {
  NewRecord(52, 100);
  Value(0, 12.5f);
  TResBridgeForm* form = Open();
  ASSERT_NE(form, nullptr);
  const BridgeResultSlot& slot = *ActiveBridge();
  EXPECT_EQ(slot.ResultWindow, form);
  EXPECT_EQ(BridgeResultsOpen, 1u);
  EXPECT_EQ(slot.ModifiedFlag, 0u);
  EXPECT_TRUE(viewCalls.errors.empty());

  EXPECT_EQ(form->StaticText1.Caption(), "Object");
  EXPECT_EQ(form->StaticText2.Caption(), "Operator");
  EXPECT_EQ(form->StaticText3.Caption(), "Remark");
  EXPECT_EQ(form->StaticText4.Caption(), "Date");
  EXPECT_EQ(form->StaticText5.Caption(), "Time");
  EXPECT_EQ(form->Edit1.Text(), "Pair 17");
  EXPECT_EQ(form->Edit2.Text(), "Smith");
  EXPECT_EQ(form->Edit3.Text(), "dry day");
  EXPECT_EQ(form->Edit4.Text(), slot.Header.DateText);
  EXPECT_EQ(form->Edit5.Text(), slot.Header.TimeText);
  EXPECT_FALSE(form->Edit4.Text().empty());
  for (gui::Edit* e : {&form->Edit1, &form->Edit2, &form->Edit4, &form->Edit5, &form->Edit11}) {
    EXPECT_TRUE(e->ReadOnly());
  }
  // The remark is the one field of these six that the user may change, limited to 80 characters.
  EXPECT_FALSE(form->Edit3.ReadOnly());
  EXPECT_EQ(form->Edit3.MaxLength(), 80);
  EXPECT_TRUE(form->CloseButton.Default());
  EXPECT_TRUE(form->CloseButton.Cancel());

  // One row: panel 61 high at 90, the button 15 below it.
  EXPECT_EQ(form->CloseButton.Top(), 90 + 61 + 15);
  // The width is fixed, 8 more than the 540 in which the panel is centred. The height follows the
  // button, which here stands at 166.
  EXPECT_EQ(form->Width(), 548);
  EXPECT_EQ(form->Height(), form->CloseButton.Top() + form->CloseButton.Height() + 45);
  const gui::Form& main = MainWindow();
  EXPECT_EQ(form->Left(), main.Left() + (main.ClientWidth() - 548) / 2);
  EXPECT_EQ(form->Top(), main.Top() + (main.ClientHeight() - form->Height()) / 2 + 20);
}

TEST_F(BridgeViewTest, RemarkEditWritesSlotAndCurrentRecord) {
  NewRecord(52, 100);
  TResBridgeForm* form = Open();
  ASSERT_NE(form, nullptr);
  BridgeResultSlot& slot = *ActiveBridge();
  // The remark set by the fixture has to go first, or it would use up part of the 80 characters.
  form->Edit3.SetText("");
  form->Edit3.TypeText(std::string(85, 'r'));
  EXPECT_EQ(slot.ModifiedFlag, 1u);
  const std::string cut(80, 'r');
  // Reading up to the first zero byte and getting exactly 80 characters also proves that the
  // full-length remark is terminated.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&slot.Record[rec::kRemark])), cut);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&CurrentRecord[rec::kRemark])), cut);

  // A shorter remark leaves no tail of the longer one behind.
  form->Edit3.SetText("wet");
  EXPECT_EQ(slot.Record[rec::kRemark + 3], 0);
  EXPECT_EQ(slot.Record[rec::kRemark + 79], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&CurrentRecord[rec::kRemark])), "wet");
}

// Two windows are open and the second is active, so bringing the first to the front has to switch
// the slot, CurrentRecord, the comment shown and the commands together.
TEST_F(BridgeViewTest, ActivationMakesTheSlotCurrent) {
  NewRecord(52, 100);
  Text(rec::kComment, "first comment");
  TResBridgeForm* first = Open();
  NewRecord(40, 100);
  TResBridgeForm* second = Open();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(ActiveBridgeSlot, 1);

  GraphWindowActiveFlags.SweepGraphActive = 1;
  // Opening has already reported comments; after clearing, the last entry can come from the
  // activation alone.
  viewCalls.comments.clear();
  const int updates = viewCalls.updateCommands;
  first->BringToFront();
  EXPECT_EQ(ActiveBridgeSlot, 0);
  EXPECT_EQ(CurrentRecord, BridgeSlots.At(0)->Record);
  EXPECT_EQ(GraphWindowActiveFlags.SweepGraphActive, 0u);
  ASSERT_FALSE(viewCalls.comments.empty());
  EXPECT_EQ(viewCalls.comments.back(), "first comment");
  EXPECT_GT(viewCalls.updateCommands, updates);

  // While the program exits, activation changes nothing.
  ExitingFlag = 1;
  second->BringToFront();
  EXPECT_EQ(ActiveBridgeSlot, 0);
  EXPECT_EQ(CurrentRecord, BridgeSlots.At(0)->Record);
  ExitingFlag = 0;
}

// The button posts its close request, so the slot is still there after Click and goes when the
// messages are delivered. The question is asked although nothing was modified.
TEST_F(BridgeViewTest, CloseButtonClosesAndFreesTheSlot) {
  NewRecord(52, 100);
  TResBridgeForm* form = Open();
  ASSERT_NE(form, nullptr);
  const size_t busyBefore = viewCalls.busyStates.size();
  form->CloseButton.Click();
  EXPECT_EQ(BridgeSlots.Count(), 1);  // posted, not yet delivered
  gui::DeliverPostedMessages();
  EXPECT_EQ(BridgeSlots.Count(), 0);
  EXPECT_EQ(BridgeResultsOpen, 0u);
  EXPECT_EQ(ActiveBridgeSlot, -1);
  EXPECT_EQ(viewCalls.asked, 1);
  // Nothing lets messages run while the window is torn down.
  EXPECT_EQ(viewCalls.busyStates.size(), busyBefore);
  EXPECT_EQ(viewCalls.shownStates, std::vector<int>{kBusyIdle});
  gui::Application::Instance()->ProcessMessages();
  // The window may be destroyed by now, so the test hands over the old pointer without reading
  // through it.
  EXPECT_FALSE(MainWindow().HasMDIChild(form));
}

TEST_F(BridgeViewTest, KeptOpenWhenTheQuestionSaysSo) {
  NewRecord(52, 100);
  TResBridgeForm* keep = Open();
  NewRecord(40, 100);
  TResBridgeForm* other = Open();
  ASSERT_NE(keep, nullptr);
  ASSERT_NE(other, nullptr);
  keep->Edit3.TypeText("!");
  viewCalls.keepOpen = 1;
  // Close acts at once, unlike the button. A refusal has to leave the slot, the modified flag and
  // the window as they were.
  keep->Close();
  EXPECT_EQ(viewCalls.asked, 1);
  EXPECT_EQ(BridgeSlots.Count(), 2);
  EXPECT_EQ(BridgeSlots.At(0)->ResultWindow, keep);
  EXPECT_EQ(BridgeSlots.At(0)->ModifiedFlag, 1u);
  EXPECT_TRUE(MainWindow().HasMDIChild(keep));

  // Closing the first window frees its own slot; the other stays.
  viewCalls.keepOpen = 0;
  keep->Close();
  ASSERT_EQ(BridgeSlots.Count(), 1);
  // Slots are kept without gaps: the second window's slot moves from index 1 to 0, so an index
  // must not be held across a close.
  EXPECT_EQ(BridgeSlots.At(0)->ResultWindow, other);
  EXPECT_EQ(BridgeResultsOpen, 1u);
}

TEST_F(BridgeViewTest, TwentyWindowsAndNoMore) {
  for (int i = 0; i < kBridgeSlotCount; ++i) {
    NewRecord(52, 100);
    ASSERT_NE(Open(), nullptr) << i;
  }
  NewRecord(52, 100);
  OpenResultRecord();
  EXPECT_EQ(BridgeSlots.Count(), kBridgeSlotCount);
  // The error list is not cleared in this test, so a size of one also shows that the openings up
  // to the limit raised none.
  ASSERT_EQ(viewCalls.errors.size(), 1u);
  EXPECT_EQ(viewCalls.errors[0], kErrorTooManyBridge);
}

}  // namespace
}  // namespace transfer

namespace transfer {
namespace {

TEST_F(BridgeViewTest, BridgeAndDmmWindowsHaveNamedControls) {
  // One kind of each family, since both are shown by the same form class. The kind is printed as
  // int because a uint8_t would appear as a character.
  for (uint8_t kind : {52, 60}) {
    NewRecord(kind, 100, kind == 60 ? ResultFamily::Dmm : ResultFamily::Bridge);
    Value(0, 12.5f);
    TResBridgeForm* form = Open();
    ASSERT_NE(form, nullptr) << int(kind);
    EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty()) << int(kind);
    EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty()) << int(kind);
  }
}

}  // namespace
}  // namespace transfer
