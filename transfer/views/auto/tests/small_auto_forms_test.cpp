// The calibration, quick-test and modem-test windows and the modem set-up
// view, opened from records through the dispatcher as the program does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/lang_text.h"
#include "gui/access_walk.h"
#include "gui/test_seam.h"
#include "small_auto_view_fixture.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/cal_result.h"
#include "transfer/decode/modem_result.h"
#include "transfer/decode/quick_result.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/crosstalk_pictures.h"
#include "transfer/views/auto/res_cal_form.h"
#include "transfer/views/auto/res_modem_form.h"
#include "transfer/views/auto/res_quick_form.h"
#include "transfer/views/auto/small_auto_openers.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;

// Position arithmetic shared by the tests below, so that they can state where a window or control
// stands relative to others instead of in fixed numbers.
class SmallAutoFormsTest : public SmallAutoViewTest {
 public:
  // Half the free height is added to the main window's top: with a client height of 700 and a
  // window of 500 the result is 100 below it. An odd remainder is cut off by the integer division.
  static int CentredTop(const gui::Form& w) {
    return MainWindow().Top() + (MainWindow().ClientHeight() - w.Height()) / 2;
  }
  static int Bottom(const gui::Control& c) { return c.Top() + c.Height(); }
};

TEST_F(SmallAutoFormsTest, CalibrationWindowInCheckMode) {
  RecordBuilder b = NewRecord(AutoTestType::Calibration);
  // The second argument is the calibration mode: 1 is the check mode, 0 the adjust mode, and 2 is
  // a value for which no window opens.
  CalBlock(b, 1);
  auto* w = OpenCurrent<TResCalForm>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Caption(), "xDSL YEARLY CALIBRATION - CHECK MODE");
  EXPECT_EQ(w->Edit1.Text(), "Pair 7");
  EXPECT_EQ(w->StaticText3.Caption(), "Remark");
  EXPECT_EQ(w->Width(), 550);
  // This window stands 20 below the centred position, as the modem window does; the quick-test
  // window is centred exactly.
  EXPECT_EQ(w->Top(), CentredTop(*w) + 20);
  // Two header sections serve a list of three columns, and the header starts 200 from the left
  // instead of at the edge.
  ASSERT_EQ(w->HeaderControl.SectionCount(), 2);
  EXPECT_EQ(w->HeaderControl.Section(1)->Text(), "Diff. Rx (dB)");
  EXPECT_EQ(w->HeaderControl.Left(), 200);
  EXPECT_EQ(w->HeaderControl.Top(), Bottom(w->GroupBox1));
  ASSERT_EQ(w->ListView.ColumnCount(), 3);
  EXPECT_EQ(w->ListView.Column(1)->Alignment, gui::Alignment::Center);
  // The sum is 12: the four rows whose captions start with "Cal." are taken off because the check
  // mode leaves them out.
  EXPECT_EQ(w->ListView.ItemCount(), 1 + 4 + 10 - 4 + 1);  // no "Cal." rows
  for (int i = 0; i < w->ListView.ItemCount(); ++i) {
    // With a start position of 0, rfind looks only at the beginning of the text, so npos means the
    // caption doesn't start with "Cal.", whatever follows later in it.
    EXPECT_EQ(w->ListView.Item(i)->Caption().rfind("Cal.", 0), std::string::npos);
  }
  // The button's top counts from its panel, so the panel's own top is added before the lower edge
  // is compared with that of the list.
  EXPECT_EQ(w->ButtonPanel.Top() + w->CloseButton.Top() + w->CloseButton.Height(), Bottom(w->ListView));

  // The head does nothing when clicked; the remark is Edit3.
  w->HeaderControl.ClickSection(w->HeaderControl.Section(0));
  // The handler is also called directly, so the check doesn't depend on whether ClickSection
  // passes the click on.
  w->HeaderControlSectionClick(&w->HeaderControl, w->HeaderControl.Section(0));
  EXPECT_TRUE(autoCalls.errors.empty());
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].Window, nullptr);
  // Still zero at this point, which shows that filling the edits while the window opens doesn't
  // count as a change by the user.
  EXPECT_EQ(ActiveAuto()->ModifiedFlag, 0u);
  w->Edit3.TypeText(" checked");
  EXPECT_EQ(ActiveAuto()->ModifiedFlag, 1u);
  // The typed text is already in the current record without any closing or saving step. The
  // comparison reads up to the first zero byte, so the terminator is covered too.
  EXPECT_STREQ(reinterpret_cast<const char*>(&CurrentRecord[rec::kRemark]), " checked");
}

TEST_F(SmallAutoFormsTest, CalibrationModesCaptionTheWindowOrOpenNothing) {
  RecordBuilder b = NewRecord(AutoTestType::Calibration);
  CalBlock(b, 0);
  auto* adjust = OpenCurrent<TResCalForm>();
  ASSERT_NE(adjust, nullptr);
  EXPECT_EQ(adjust->Caption(), "xDSL YEARLY CALIBRATION - ADJUST MODE");
  // The calibration rows that the check mode drops are present in the adjust mode; counted from
  // the end, this one is the third.
  EXPECT_EQ(adjust->ListView.Item(adjust->ListView.ItemCount() - 3)->Caption(), "Cal. type");

  RecordBuilder bad = NewRecord(AutoTestType::Calibration);
  CalBlock(bad, 2);
  // Called directly instead of through OpenCurrent, because for mode 2 no window is expected back.
  OpenResultRecord();
  // The one slot belongs to the adjust window, which is still open; the refused record must not
  // keep one of its own.
  EXPECT_EQ(AutoSlots.Count(), 1);
  EXPECT_EQ(autoCalls.errors, std::vector<ErrorCode>{kErrorResultNotAvailable});
}

TEST_F(SmallAutoFormsTest, QuickTestShowsTheGroupsItHolds) {
  RecordBuilder b = NewRecord(AutoTestType::Quick);
  // The two flags say which crosstalk groups have values. The first governs Image1 and its texts
  // and edits, the second Image2 and its own.
  QuickValues(b, true, false);
  auto* w = OpenCurrent<TResQuickForm>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Caption(), "Automatic Test Result: ADSL2+ Annex B");
  EXPECT_EQ(w->Edit3.Text(), "Pair 7");
  EXPECT_EQ(w->Edit11.Text(), "135");
  EXPECT_EQ(w->Edit12.Text(), "1104");
  EXPECT_EQ(w->Edit20.Text(), "51.2");
  EXPECT_EQ(w->Edit21.Text(), "52.3");
  EXPECT_TRUE(w->Image1.Visible() && w->StaticText100.Visible() && w->Edit21.Visible());
  // None of the controls of the missing group may show: a single visible one makes the or true and
  // fails the check.
  EXPECT_FALSE(w->Image2.Visible() || w->StaticText101.Visible() || w->Edit22.Visible() || w->StaticText33.Visible());
  EXPECT_EQ(ActiveAuto()->ModifiedFlag, 0u);

  RecordBuilder none = NewRecord(AutoTestType::Quick);
  QuickValues(none, false, false);
  auto* bare = OpenCurrent<TResQuickForm>();
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->Image1.Visible() || bare->Edit20.Visible() || bare->Image2.Visible() || bare->Edit23.Visible());
  EXPECT_TRUE(bare->GroupBox1.Visible() && bare->GroupBox2.Visible() && bare->CloseButton.Visible());
  // The form has these controls too, but a quick test has no list, header or system view to offer,
  // so they stay hidden.
  EXPECT_FALSE(bare->ListView.Visible() || bare->HeaderControl1.Visible() || bare->SysparButton.Visible());
  // The first window stands centred; the second, centred too, would hide it
  // completely and stands a caption's height down and right of it instead.
  EXPECT_EQ(w->Top(), CentredTop(*w));
  EXPECT_EQ(w->Left(), MainWindow().Left() + (MainWindow().ClientWidth() - w->Width()) / 2);
  // The first window is still open here, and its position is the reference for the second: 26 is
  // added both downwards and to the right.
  EXPECT_EQ(bare->Top(), w->Top() + 26);
  EXPECT_EQ(bare->Left(), w->Left() + 26);
}

TEST_F(SmallAutoFormsTest, CrosstalkPicturesAreDrawnAndDiffer) {
  gui::Bitmap next = DrawCrosstalkPicture(Crosstalk::Near);
  gui::Bitmap fext = DrawCrosstalkPicture(Crosstalk::Far);
  // These have to stop the test when they fail, because the loops below use the two constants as
  // bounds for reading pixels from both pictures.
  ASSERT_EQ(next.Width(), kCrosstalkPictureWidth);
  ASSERT_EQ(next.Height(), kCrosstalkPictureHeight);
  int inked = 0, different = 0;
  for (int y = 0; y < kCrosstalkPictureHeight; ++y) {
    for (int x = 0; x < kCrosstalkPictureWidth; ++x) {
      const gui::Color n = next.GetCanvas().Pixel(x, y), f = fext.GetCanvas().Pixel(x, y);
      // Each comparison adds 0 or 1: inked counts the pixels of the first picture that aren't
      // white, different those in which the two pictures disagree.
      inked += n != gui::clWhite;
      different += n != f;
    }
  }
  // Lower bounds instead of exact counts, so a small change in the drawing doesn't break the test,
  // while an empty picture or two equal ones do.
  EXPECT_GT(inked, 1000);     // boxes, wires, arrows and labels
  EXPECT_GT(different, 100);  // the arrows and their labels
}

TEST_F(SmallAutoFormsTest, ModemWindowListReportAndGraphs) {
  RecordBuilder b = NewRecord(AutoTestType::Modem);
  ModemRecord(b);
  auto* w = OpenCurrent<TResModemForm>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Caption(), "Automatic Test Result: ADSL2+ Annex B");
  EXPECT_EQ(w->Width(), 695);
  EXPECT_EQ(w->Top(), CentredTop(*w) + 20);
  ASSERT_EQ(w->HeaderControl1.SectionCount(), 5);
  ASSERT_EQ(w->HeaderControl2.SectionCount(), 6);
  EXPECT_EQ(w->HeaderControl1.Width(), 360);
  EXPECT_EQ(w->HeaderControl2.Top(), Bottom(w->HeaderControl1));
  // Section 0 starts no graph and can't be clicked; the sections used further down open one graph
  // each.
  EXPECT_FALSE(w->HeaderControl1.Section(0)->AllowClick());
  EXPECT_TRUE(w->HeaderControl1.Section(4)->AllowClick());
  // The list has one row per tone from 1 to 511, so the row index is one less than the tone:
  // Item(2) below is tone 3.
  ASSERT_EQ(w->ListView.ItemCount(), 511);
  EXPECT_EQ(w->ListView.Width(), 378);
  EXPECT_EQ(w->ListView.Column(0)->Alignment, gui::Alignment::Center);
  const gui::ListItem* tone3 = w->ListView.Item(2);
  EXPECT_EQ(tone3->Caption(), "3");
  EXPECT_EQ(tone3->SubItems(), (std::vector<std::string>{"12.938", "-4.5", "-23.0", "30.5", "0"}));
  EXPECT_EQ(w->Memo.Lines(), (std::vector<std::string>{"Link up", "Rate 8128", "Margin 6.0 dB"}));
  EXPECT_EQ(w->Memo.GetFont().Name, "Courier New");
  // The memo takes the room right of the list: it starts at 378 + 5 = 383 and, in a form 695 wide
  // with 10 left free, is 302 wide.
  EXPECT_EQ(w->Memo.Left(), 378 + 5);
  EXPECT_EQ(w->Memo.Width(), 695 - 383 - 10);
  EXPECT_EQ(w->ButtonPanel.Left(), 600);

  // HLOG twice: one window for request 0, made anew; QLN stays open.
  w->HeaderControl1.ClickSection(w->HeaderControl1.Section(2));
  // Section n fills request n - 1, so the click on section 2 lands in request 1 and the clicks on
  // section 1 in request 0.
  ResultWindow* qln = ActiveAuto()->GraphRequests[1].Window;
  ASSERT_NE(qln, nullptr);
  w->HeaderControl1.ClickSection(w->HeaderControl1.Section(1));
  ResultWindow* first = ActiveAuto()->GraphRequests[0].Window;
  ASSERT_NE(first, nullptr);
  w->HeaderControl1.ClickSection(w->HeaderControl1.Section(1));
  // The second HLOG click replaces the window of the first. Delivering the messages lets the old
  // one go completely, and request 0 must still name the new window afterwards.
  DeliverMessages();
  const GraphRequest& hlog = ActiveAuto()->GraphRequests[0];
  ASSERT_NE(hlog.Window, nullptr);
  EXPECT_EQ(ActiveAuto()->GraphRequests[1].Window, qln);
  EXPECT_EQ(hlog.PointCount, 511);
  EXPECT_STREQ(hlog.Title, "HLOG");
  EXPECT_EQ(hlog.YMax, 82.0f);
  // The first point is tone 1, not 0. Its value is kept twice, as the number -5.5 and as text.
  EXPECT_EQ(hlog.ToneIndexes[0], 1);
  EXPECT_EQ(hlog.Result1Values[0], -5.5f);
  EXPECT_STREQ(hlog.Result1Texts, "-5.5");
  int graphWindows = 0;
  // Counts every request that has a window, not just the two used here, so a window left over in
  // another request would show up.
  for (const GraphRequest& r : ActiveAuto()->GraphRequests) graphWindows += r.Window != nullptr;
  EXPECT_EQ(graphWindows, 2);
  EXPECT_TRUE(autoCalls.errors.empty());
}

TEST_F(SmallAutoFormsTest, SetupViewShowsTheRowsOfTheConnection) {
  RecordBuilder pppoe = NewRecord(AutoTestType::Modem);
  // Connection 1 is PPPoE, which has a user name and no address row. With both following flags at
  // 0, the rows checked through StaticText43 and LanHourLabel stay hidden.
  ModemSetup(pppoe, 1, 0, 0);
  auto* w = OpenCurrent<TResModemForm>();
  ASSERT_NE(w, nullptr);
  int shown = 0;
  // The handler only collects; the results are compared after the click, when the view has closed
  // again.
  std::vector<std::string> problems, clashes, emptyValueProblems;
  std::string role, atmEncapsulation, wanEncapsulation;
  gui::test::AnswerModal([&](gui::Form& f) {
    ++shown;
    // The role and the other accessibility results are taken while the view is shown, as a dialog
    // on the screen.
    role = gui::test::AccessWindowRole(f);
    problems = gui::test::AccessProblems(f);
    // ENCAPSULATION stands in the ATM and the WAN group, IP ADDRESS in the
    // WAN and the LAN group: each is read with its group.
    clashes = gui::test::AccessNameClashes(f);
    atmEncapsulation = gui::test::AccessRole(f, "ATM SETUP ENCAPSULATION");
    wanEncapsulation = gui::test::AccessRole(f, "WAN SETUP ENCAPSULATION");
    // An empty value is read by its row's name, not by its group's title.
    SysModemForm->StaticText48.SetCaption("");
    // The same check runs a second time with one value blanked, so its result is kept apart from
    // that of the filled view.
    emptyValueProblems = gui::test::AccessProblems(f);
    f.SetModalResult(gui::mrOk);
  });
  // Opening the modem window may already have changed these counters, so the set-up view is
  // measured by the difference: one call each.
  const int disabled = autoCalls.disableCommands, updated = autoCalls.updateCommands;
  w->SetupButton.Click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(role, "Dialog");
  EXPECT_THAT(problems, testing::IsEmpty());
  EXPECT_THAT(clashes, testing::IsEmpty());
  EXPECT_EQ(atmEncapsulation, "StaticText");
  EXPECT_EQ(wanEncapsulation, "StaticText");
  EXPECT_THAT(emptyValueProblems, testing::IsEmpty());
  EXPECT_EQ(autoCalls.disableCommands, disabled + 1);
  EXPECT_EQ(autoCalls.updateCommands, updated + 1);
  // The view is one object that is filled anew for each record, so this reference also serves the
  // two connections further down.
  TSysModemForm& v = *SysModemForm;
  EXPECT_EQ(v.Caption(), "MODEM SETUP");
  EXPECT_EQ(v.StaticText41.Caption(), "PPPoE");
  EXPECT_EQ(v.StaticText47.Caption(), "field");
  // Still the empty text set by the handler, as closing the view doesn't restore it; the next fill
  // does.
  EXPECT_EQ(v.StaticText48.Caption(), "");
  FillSysModemForm();
  EXPECT_EQ(v.StaticText48.Caption(), "********");
  EXPECT_TRUE(v.WanUsernameLabel.Visible() && v.StaticText48.Visible());
  EXPECT_FALSE(v.StaticText43.Visible() || v.WanIpLabel.Visible() || v.StaticText46.Visible());
  EXPECT_FALSE(v.LanStartLabel.Visible() || v.StaticText55.Visible() || v.StaticText56.Visible() ||
               v.LanHourLabel.Visible());
  // The button keeps a distance of 65 from the form's height even though several rows are hidden
  // for this connection.
  EXPECT_EQ(v.CloseButton.Top(), v.Height() - 65);

  RecordBuilder mer = NewRecord(AutoTestType::Modem);
  // Connection 3 with both flags set: StaticText43 reads ENABLED in place of an address, and the
  // LAN rows with the hour value appear.
  ModemSetup(mer, 3, 1, 1);
  ASSERT_NE(OpenCurrent<TResModemForm>(), nullptr);
  // The view is filled directly, without the button and a modal run, because only its captions and
  // visible rows matter here.
  FillSysModemForm();
  EXPECT_TRUE(v.StaticText43.Visible());
  EXPECT_EQ(v.StaticText43.Caption(), "ENABLED");
  EXPECT_FALSE(v.StaticText44.Visible() || v.StaticText47.Visible() || v.StaticText48.Visible());
  EXPECT_TRUE(v.LanHourLabel.Visible());
  EXPECT_EQ(v.StaticText56.Caption(), "12");

  RecordBuilder mer2 = NewRecord(AutoTestType::Modem);
  // The same connection with both flags at 0 brings the address row back, so the flag and not the
  // kind of connection decides between the two.
  ModemSetup(mer2, 3, 0, 0);
  ASSERT_NE(OpenCurrent<TResModemForm>(), nullptr);
  FillSysModemForm();
  EXPECT_TRUE(v.StaticText44.Visible());
  EXPECT_EQ(v.StaticText44.Caption(), "010.000.000.001");
}

// In each language the set-up view of a PPPoE and of a static connection
// shows every row whole.
TEST_F(SmallAutoFormsTest, SetupViewShowsEachControlWholeInEachLanguage) {
  for (uint8_t language : {0, 1, 2}) {
    common::LangIndex = language;
    for (int connection : {1, 3}) {
      RecordBuilder modem = NewRecord(AutoTestType::Modem);
      // With both flags at 0, connection 3 shows its address rows, so the two passes cover the
      // user name rows and the address rows.
      ModemSetup(modem, connection, 0, 0);
      auto* w = OpenCurrent<TResModemForm>();
      ASSERT_NE(w, nullptr);
      gui::test::AnswerModal([&](gui::Form& f) {
        EXPECT_THAT(gui::test::CoveredControls(f), testing::IsEmpty())
            << "language " << int(language) << " connection " << connection;
        f.SetModalResult(gui::mrOk);
      });
      w->SetupButton.Click();
      // Each pass opens its own modem window and closes it again, so they don't pile up over the
      // six passes.
      w->Close();
    }
  }
  common::LangIndex = 0;
  // Three languages with two connections make six set-up views, and none of the prepared answers
  // may be left over; otherwise a view was never shown and its check never ran.
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

}  // namespace
}  // namespace transfer
