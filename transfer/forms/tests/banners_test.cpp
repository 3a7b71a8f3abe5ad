/*
 * Drives the program's message windows through the main form and reads back captions, visibility,
 * the status bar and the commands left enabled. Time moves only by Ticks, so each timed banner is
 * checked on both sides of its last tick. ReportError ends either in the ErrorForm banner, which
 * asks nothing, or in the modal MBoxForm, whose answer has to be queued with AnswerModal before
 * the call that opens it.
 */
#include <gtest/gtest.h>

#include "transfer/forms/error_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/tests/shell_fixture.h"
#include "transfer/forms/waiting_banners.h"
#include "transfer/protocol/transfer_state.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

// Paints the status bar into a bitmap and samples panel 2 three pixels in from its top left
// corner, so a test sees what is really drawn and not just the colour the form reports.
gui::Color PortPanelPixel() {
  gui::Bitmap image(MainForm->StatusBar.Width(), MainForm->StatusBar.Height());
  MainForm->StatusBar.PaintOn(image.GetCanvas());
  const gui::Rect r = MainForm->StatusBar.PanelRect(2);
  return image.Pixel(r.Left + 3, r.Top + 3);
}

TEST_F(ShellTest, ErrorBannerHidesOnItsThirdTickAndPaintsThePortPanelRed) {
  StartAndShow();
  // Taken before the error, so the later comparison proves that red is not the panel's usual
  // colour.
  const gui::Color normal = PortPanelPixel();
  ReportError(kErrorTimeout);
  EXPECT_TRUE(ErrorForm->Visible());
  EXPECT_EQ(ErrorForm->StaticText.Caption(), "Timeout error !");
  EXPECT_EQ(ErrorForm->Caption(), "Error !");
  EXPECT_EQ(MainForm->PortPanelColor(), gui::clRed);
  EXPECT_EQ(PortPanelPixel(), gui::clRed);
  EXPECT_NE(normal, gui::clRed);
  EXPECT_FALSE(MainForm->File.Enabled()) << "commands are off while the banner is up";
  Ticks(2);
  EXPECT_TRUE(ErrorForm->Visible());
  Ticks(1);
  EXPECT_FALSE(ErrorForm->Visible());
  EXPECT_TRUE(MainForm->File.Enabled());
  EXPECT_EQ(MainForm->PortPanelColor(), gui::clRed) << "red until the next send";
  EXPECT_EQ(gui::test::Unanswered(), 0u) << "a banner asks nothing";
}

TEST_F(ShellTest, WaitBannerTimesOutTenTicksAfterItsFirstShow) {
  StartAndShow();
  ShowWaitFormTimed();
  EXPECT_TRUE(PWaitForm->Visible());
  EXPECT_EQ(PWaitForm->Label.Caption(), "Please wait ...");
  // 6 + 3 = 9 ticks after the first show the banner is still up, and the tenth ends it. The second
  // call must not restart the count, or the banner would last until tick 16.
  Ticks(6);
  ShowWaitFormTimed();  // a later step of the same operation
  Ticks(3);
  EXPECT_TRUE(PWaitForm->Visible());
  EXPECT_FALSE(ErrorForm->Visible());
  Ticks(1);
  EXPECT_FALSE(PWaitForm->Visible());
  EXPECT_TRUE(ErrorForm->Visible());
  EXPECT_EQ(ErrorForm->StaticText.Caption(), "Timeout error !");
}

TEST_F(ShellTest, UntimedWaitAndCheckBanner) {
  StartAndShow();
  ShowWaitForm();
  ShowWaitFormTimed();  // already up untimed: stays untimed
  // Twice the timed limit of ten, so a timeout started by the second call would have shown by now.
  Ticks(20);
  EXPECT_TRUE(PWaitForm->Visible());
  HideWaitForm();
  EXPECT_FALSE(PWaitForm->Visible());

  ShowCheckForm();
  EXPECT_EQ(MainForm->StatusBar.Panel(3)->Text, "Checking");
  // This banner has a shorter limit of its own: up after four ticks, replaced by the error on the
  // fifth.
  Ticks(4);
  EXPECT_TRUE(CheckForm->Visible());
  Ticks(1);
  EXPECT_FALSE(CheckForm->Visible());
  EXPECT_TRUE(ErrorForm->Visible());
}

TEST_F(ShellTest, TimeoutDuringAGetFreesTheReservedSlot) {
  StartAndShow();
  // The family byte must be set before the allocation, which picks the pool by it. Family 0 takes
  // from the Auto pool: 10 free slots become 9, and the timeout has to bring back the tenth.
  CurrentRecord[rec::kFamily] = 0;
  ASSERT_TRUE(TryAllocSlotForFamily());
  TransferMode = kTransferGet;
  EXPECT_EQ(FreeSlotCount(SlotPoolKind::Auto), 9);
  ReportError(kErrorTimeout);
  EXPECT_EQ(FreeSlotCount(SlotPoolKind::Auto), 10);
}

TEST_F(ShellTest, ErrorBoxLeavesTheProgramIdle) {
  StartAndShow();
  common::LangIndex = 2;
  common::PortChoice = 5;
  // Busy, with a port chosen, so the checks after the box can show both being undone.
  MainForm->SetBusyState(5);
  gui::test::AnswerModal([](gui::Form& f) {
    EXPECT_EQ(&f, MBoxForm);
    EXPECT_EQ(MBoxForm->StaticText1.Caption(), "Das PCU40 getrennt !");
    EXPECT_EQ(f.Caption(), "Achtung !");
    EXPECT_TRUE(MBoxForm->ErrorImage.Visible());
    MBoxForm->Button1.Click();
  });
  ReportError(kErrorUsbBoxDisconnected);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_EQ(common::PortChoice, 0);
  EXPECT_FALSE(MainForm->Getresultfrominstrument.Enabled());
  EXPECT_FALSE(MainForm->Putresulttoinstrument.Enabled());
  EXPECT_TRUE(MainForm->File.Enabled());
}

TEST_F(ShellTest, MessageBoxQuestions) {
  StartAndShow();
  struct Case {
    bool (*ask)();
    const char* text;
    const char* caption;
    int answer;
    bool result;
  };
  const Case cases[] = {
      {AskOverwriteEntry, "This entry already exist ! Overwrite it ?", "Query !", gui::mrYes, true},
      {AskAreYouSure, "Are You sure ?", "Query !", gui::mrNo, false},
      {AskDiscardUnsaved, "Unsaved data will be lost!  Continue?", "Warning !", gui::mrYes, true},
  };
  for (const Case& c : cases) {
    gui::test::AnswerModal([&c](gui::Form& f) {
      EXPECT_EQ(MBoxForm->StaticText1.Caption(), c.text);
      EXPECT_EQ(f.Caption(), c.caption);
      EXPECT_TRUE(MBoxForm->Button2.Visible());
      // The buttons may not overlap: the right edge of the first lies left of the second.
      EXPECT_LT(MBoxForm->Button1.Left() + MBoxForm->Button1.Width(), MBoxForm->Button2.Left());
      (c.answer == gui::mrYes ? MBoxForm->Button1 : MBoxForm->Button2).Click();
    });
    EXPECT_EQ(c.ask(), c.result) << c.text;
  }
  // A CR LF splits the text over the two labels. SetFormA only fills the form, so no answer is
  // queued.
  MBoxForm->SetFormA(MBoxKind::Warning, MBoxButtons::Ok, "first\r\nsecond", "Report !");
  EXPECT_EQ(MBoxForm->StaticText1.Caption(), "first");
  EXPECT_EQ(MBoxForm->StaticText2.Caption(), "second");
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

}  // namespace
}  // namespace transfer
