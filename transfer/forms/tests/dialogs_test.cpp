/*
 * Opens the main window's dialogs with a handler queued by AnswerModal, works their controls
 * inside it and checks what is left once they close. The fixture first commits a result and makes
 * its slot active, since the comment dialog changes both CurrentRecord and the slot, including its
 * modified flag. The colour test looks at the shared GraphColors table, the about test at the log
 * of opened links, and the last one at the clipboard.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_order.h"
#include "transfer/forms/about_form.h"
#include "transfer/forms/color_form.h"
#include "transfer/forms/comment_form.h"
#include "transfer/forms/empty_form.h"
#include "transfer/forms/info_form.h"
#include "transfer/forms/tests/shell_fixture.h"
#include "transfer/forms/window_copy.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

class DialogsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartAndShow();
    // The family byte comes first because the allocation chooses the kind of slot by it.
    // NewTdrSlot is read only after the allocation has succeeded, and from then on ActiveTdr()
    // gives the tests a slot to inspect.
    CurrentRecord[rec::kFamily] = 3;
    ASSERT_TRUE(TryAllocSlotForFamily());
    ActiveTdrSlot = NewTdrSlot;
    CommitNewSlotForFamily();
  }
};

TEST_F(DialogsTest, CommentTypingStopsAtItsLimitAndIsStoredWhole) {
  const std::string comment(1024, 'c');
  gui::test::AnswerModal([&comment](gui::Form&) {
    // 1024 + 76 = 1100 characters are typed and the memo keeps the first 1024. The line break at
    // the end of its text is the memo's own and does not count against the limit.
    CommentForm->Memo.TypeText(comment + std::string(76, 'x'));
    EXPECT_EQ(CommentForm->Memo.Text(), comment + "\r\n");
    CommentForm->ObjectEdit.SetText("pair 7");
    CommentForm->OkButton.Click();
  });
  MainForm->Comment.Click();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CurrentRecord.data() + rec::kComment)), comment);
  // Even a comment of full length is closed by a zero, at index 1024, so reading it as a C string
  // stops there.
  EXPECT_EQ(CurrentRecord[rec::kComment + 1024], 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(ActiveTdr()->Record.data() + rec::kObjectUnderTest), "pair 7");
  EXPECT_EQ(ActiveTdr()->ModifiedFlag, 1u);
  EXPECT_FALSE(EmptyForm->Visible());
}

// Only the line breaks between lines are stored: a comment one short of
// the limit keeps no CR of the break the memo ends its last line with.
TEST_F(DialogsTest, TheCommentIsStoredWithTheBreaksTypedBetweenItsLines) {
  // With the memo's closing CR LF the first text would be 1025 characters long, and a plain cut at
  // 1024 would leave a stray CR in the record.
  for (const std::string& typed : {std::string(1023, 'c'), std::string("first\nsecond")}) {
    gui::test::AnswerModal([&typed](gui::Form&) {
      // The first pass leaves 1023 characters stored in the record; emptying the memo keeps them
      // out of the second.
      CommentForm->Memo.ClearLines();
      CommentForm->Memo.TypeText(typed);
      CommentForm->OkButton.Click();
    });
    MainForm->Comment.Click();
    std::string expected = typed;
    // A typed break is one character but is stored as two: the 12 characters of the second text
    // become 13.
    if (const size_t at = expected.find('\n'); at != std::string::npos) expected.replace(at, 1, "\r\n");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CurrentRecord.data() + rec::kComment)), expected);
  }
}

TEST_F(DialogsTest, ClearingEmptyTextsMarksNothing) {
  gui::test::AnswerModal([](gui::Form&) {
    // With nothing to clear, both buttons leave the flag at 0, while a single typed character sets
    // it at once, before any OK.
    CommentForm->ClearCommentButton.Click();
    CommentForm->ClearAllButton.Click();
    EXPECT_EQ(ActiveTdr()->ModifiedFlag, 0u);
    CommentForm->LocationEdit.TypeText("x");
    EXPECT_EQ(ActiveTdr()->ModifiedFlag, 1u);
    CommentForm->CancelButton.Click();
  });
  EditResultComment();
  EXPECT_EQ(ActiveTdr()->ModifiedFlag, 0u) << "Cancel puts the flag back";
  EXPECT_EQ(CurrentRecord[rec::kLocation], 0);
}

// Tab goes down the fields as they stand, the comment included, then
// along the button row and back to the first field.
TEST_F(DialogsTest, TabGoesThroughTheFieldsAndTheCommentBeforeTheButtons) {
  std::vector<std::string> visited;
  gui::test::AnswerModal([&visited](gui::Form& form) {
    const std::pair<const gui::Control*, const char*> controls[] = {
        {&CommentForm->CustomerNameEdit, "customer"}, {&CommentForm->LocationEdit, "location"},
        {&CommentForm->ObjectEdit, "object"},         {&CommentForm->Memo, "comment"},
        {&CommentForm->OkButton, "ok"},               {&CommentForm->CancelButton, "cancel"},
        {&CommentForm->ClearAllButton, "clear all"},  {&CommentForm->ClearCommentButton, "clear comment"}};
    // One round more than there are controls: rounds 0 to 7 note the eight stops, and round 8
    // notes where the eighth Tab lands, which must be the first field again.
    for (size_t i = 0; i <= std::size(controls); ++i) {
      for (const auto& [control, name] : controls) {
        if (control->Focused()) visited.push_back(name);
      }
      if (i < std::size(controls)) form.PressKey(gui::VK_TAB);
    }
    CommentForm->CancelButton.Click();
  });
  EditResultComment();
  EXPECT_EQ(visited, (std::vector<std::string>{"customer", "location", "object", "comment", "ok", "cancel",
                                               "clear all", "clear comment", "customer"}));
}

TEST_F(DialogsTest, ColourDefaultsAndCancel) {
  const uint32_t before = common::GraphColors[common::kTovaMarkerColor];
  // The colour in use has to differ from the default, 0x808000, or a reset could not be told from
  // no change.
  EXPECT_EQ(before, 0x008000u);
  gui::test::AnswerModal([](gui::Form&) {
    // Queued from inside the outer handler, because the Default button asks a question of its own
    // while the colour dialog is still open.
    gui::test::AnswerModal([](gui::Form& box) { box.SetModalResult(gui::mrYes); });
    ColorForm->DefaultButton.Click();
    // The default is visible on the dialog's label here, yet after Cancel the table must hold the
    // old colour.
    EXPECT_EQ(ColorForm->LabelColor(common::kTovaMarkerColor), 0x808000u);
    ColorForm->CancelButton.Click();
  });
  RunColorDialog();
  EXPECT_EQ(common::GraphColors[common::kTovaMarkerColor], before);

  gui::test::AnswerModal([](gui::Form&) {
    gui::test::AnswerModal([](gui::Form& box) { box.SetModalResult(gui::mrYes); });
    ColorForm->DefaultButton.Click();
    // The picker's answer has to be waiting before the label is clicked. The picked colour then
    // replaces the default for the first trace only; the marker keeps its default.
    gui::test::AnswerColor(0x123456);
    ColorForm->Label1.OnClick(&ColorForm->Label1);
    ColorForm->RadioGroup1.SetItemIndex(1);
    ColorForm->OkButton.Click();
  });
  RunColorDialog();
  EXPECT_EQ(common::GraphColors[common::kTovaMarkerColor], 0x808000u);
  EXPECT_EQ(common::GraphColors[common::kAutoFirstTraceColor], 0x123456u);
  EXPECT_EQ(common::GraphLineMode, 1);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(DialogsTest, AboutBoxLinks) {
  gui::test::AnswerModal([](gui::Form&) {
    EXPECT_EQ(AboutForm->StaticText1.Caption(), "VKT2+ Transfer Program");
    EXPECT_EQ(AboutForm->StaticText2.Caption(), "Ver 5.58");
    AboutForm->StaticText9.OnClick(&AboutForm->StaticText9);
    AboutForm->StaticText7.OnClick(&AboutForm->StaticText7);
    AboutForm->OkButton.Click();
  });
  MainForm->About.Choose();
  std::vector<std::string> urls;
  // The log also holds other kinds of requests, so just the links are picked out, in the order
  // they were opened: mail first, then web.
  for (const gui::test::Asked& a : gui::test::Log()) {
    if (a.kind == gui::test::Kind::Url) urls.push_back(a.text);
  }
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], std::string("mailto:") + kMakerInfo.MailAddress + "?Subject=VKT2+ Transfer Program Ver 5.58");
  EXPECT_EQ(urls[1], kMakerInfo.WebAddress);
}

TEST_F(DialogsTest, InformationWindowAndWindowCopy) {
  // Sets the low nine of the sixteen flag bits, high byte first. The two entries compared below
  // must read 0 and 1, so both outcomes are covered.
  common::WriteU16BE(CurrentRecord.data() + rec::kInstrumentFlags, 0x01FF);
  gui::test::AnswerModal([](gui::Form&) {
    // 28 is the length of the expected text; whatever follows it is not compared.
    EXPECT_EQ(InfoForm->Edit2.Text().substr(0, 28), "Maxfreq:0,  Flag1:TOVASYS:1,");
    EXPECT_EQ(InfoForm->Edit4.Text(), "Instrument:");
    InfoForm->CloseButton.Click();
  });
  MainForm->Info.Click();
  EXPECT_EQ(gui::test::Unanswered(), 0u);

  // The picture is read back from the clipboard, and its width must be that of the whole window.
  ASSERT_TRUE(CopyWindowToClipboard(*AboutForm));
  gui::Bitmap image;
  ASSERT_TRUE(gui::ClipboardImage(image));
  EXPECT_EQ(image.Width(), AboutForm->Width());
}

}  // namespace
}  // namespace transfer
