// Where result windows stand in the main window: each one opened after the
// other stands inside the client area between the tool and status bars,
// its title bar, close box and bottom rows in sight, and hides no other
// completely; an export and a change of the Tova access level leave every
// window where it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/test_seam.h"
#include "testing/record_builder/adsl2_record.h"
#include "testing/record_builder/dsl1_record.h"
#include "testing/record_builder/dsl2_record.h"
#include "testing/record_builder/free_record.h"
#include "testing/record_builder/tova_record.h"
#include "testing/record_builder/uk_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/forms/tests/report_commands_fixture.h"
#include "transfer/shell/tests/tova_codes_file.h"
#include "transfer/views/auto/password_form.h"
#include "transfer/views/auto/res_tova_form.h"
#include "transfer/views/gr_tdr_form.h"

namespace transfer {
namespace {

bool Inside(const gui::Rect& inner, const gui::Rect& outer) {
  return inner.Width() > 0 && inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

std::string Text(const gui::Rect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height());
}

class WindowPlacesTest : public ReportCommandsTest {
 protected:
  void SetUp() override {
    ReportCommandsTest::SetUp();
    transfer_test::WriteTovaCodesFile(dir, {transfer_test::TovaCodeLine(1, "pepper", "4711"),
                                            transfer_test::TovaCodeLine(2, "salt", "0815")});
    StartWith("");
    // The size the main window takes on a screen of 1024 x 768 without a
    // window manager.
    MainForm->SetWindowState(gui::WindowState::Normal);
    MainForm->SetBounds(0, 0, 1016, 738);
  }

  // CurrentRecord, built by build, opened as a load opens it: the new
  // window.
  static gui::Form* Open(const std::function<void()>& build) {
    CurrentRecord.fill(0);
    build();
    memcpy(&CurrentRecord[rec::kSoftwareVersion], "5.10", 4);
    OpenResultRecord();
    gui::Application::Instance()->ProcessMessages();
    return Windows().empty() ? nullptr : Windows().back();
  }
  // The result windows in the order they opened.
  static std::vector<gui::Form*> Windows() {
    std::vector<gui::Form*> windows;
    for (int i = 0; i < MainForm->MDIChildCount(); ++i) windows.push_back(MainForm->MDIChildren(i));
    return windows;
  }
  static std::vector<std::pair<int, int>> Places() {
    std::vector<std::pair<int, int>> places;
    for (const gui::Form* w : Windows()) places.emplace_back(w->Left(), w->Top());
    return places;
  }
  // Each window's close box and its whole inside in the client area.
  static void ExpectAllInSight(const std::string& when) {
    const gui::Rect area = gui::test::MdiAreaOf(*MainForm);
    ASSERT_GT(area.Width(), 0);
    for (const gui::Form* w : Windows()) {
      EXPECT_TRUE(Inside(gui::test::CloseBoxOf(*w), area))
          << when << ": the close box of \"" << w->Caption() << "\" at " << Text(gui::test::CloseBoxOf(*w))
          << " outside " << Text(area);
      EXPECT_TRUE(Inside(gui::test::ScreenRectOf(*w), area))
          << when << ": \"" << w->Caption() << "\" at " << Text(gui::test::ScreenRectOf(*w)) << " outside "
          << Text(area);
    }
  }

  static void Adsl2() { testing_records::adsl2::BaseLine(CurrentRecord.data(), CurrentRecord.size()); }
  static void Tova() { testing_records::tova::BaseLine(CurrentRecord.data(), CurrentRecord.size(), 13); }
  static void Tdr() {
    TdrViewTest::NewRecord(30, 0, 3, [](int i) { return i % 300; });
  }
};

TEST_F(WindowPlacesTest, TenWindowsOpenedOneAfterTheOtherStayInsideTheClientAreaAndHideNoneCompletely) {
  const std::function<void()> builds[] = {
      Tdr, Tova, Adsl2, Tdr,
      [] { testing_records::dsl1::BaseLine(CurrentRecord.data(), CurrentRecord.size()); },
      [] { testing_records::dsl2::BaseLine(CurrentRecord.data(), CurrentRecord.size()); },
      Tdr,
      [] { testing_records::uk::BaseLine(CurrentRecord.data(), CurrentRecord.size()); },
      [] { testing_records::free_test::BaseLine(CurrentRecord.data(), CurrentRecord.size()); },
      Tdr,
  };
  for (const auto& build : builds) ASSERT_NE(Open(build), nullptr);
  ASSERT_EQ(Windows().size(), 10u);
  ExpectAllInSight("ten windows");
  const std::vector<gui::Form*> windows = Windows();
  for (size_t later = 1; later < windows.size(); ++later) {
    const gui::Rect over = gui::test::ScreenRectOf(*windows[later]);
    for (size_t earlier = 0; earlier < later; ++earlier) {
      const gui::Rect under = gui::test::ScreenRectOf(*windows[earlier]);
      EXPECT_FALSE(over.Left <= under.Left && over.Top <= under.Top && over.Right >= under.Right &&
                   over.Bottom >= under.Bottom)
          << "window " << later << " at " << Text(over) << " hides window " << earlier << " at " << Text(under);
    }
  }
}

// The first window opens centred as its build places it: a TDR trace 20
// pixels below the middle of the main window's client area.
TEST_F(WindowPlacesTest, TheFirstWindowOpensWhereItsBuildCentresIt) {
  gui::Form* tdr = Open(Tdr);
  ASSERT_NE(tdr, nullptr);
  EXPECT_EQ(tdr->Left(), MainForm->Left() + (MainForm->ClientWidth() - tdr->Width()) / 2);
  EXPECT_EQ(tdr->Top(), MainForm->Top() + (MainForm->ClientHeight() - tdr->Height()) / 2 + 20);
}

TEST_F(WindowPlacesTest, ExportsAndAccessLevelsLeaveEveryWindowWhereItStands) {
  ASSERT_NE(Open(Tdr), nullptr);
  ASSERT_NE(Open(Adsl2), nullptr);
  auto* tova = dynamic_cast<TResTovaForm*>(Open(Tova));
  ASSERT_NE(tova, nullptr);
  const auto typeCode = [tova](const char* code) {
    gui::test::AnswerModal([code](gui::Form&) {
      PasswordForm->Edit.TypeText(code);
      PasswordForm->OkButton.Click();
    });
    tova->PwButton.Click();
  };
  typeCode("4711");
  ASSERT_TRUE(tova->ListView.Visible());
  ExpectAllInSight("level 1");
  // The user puts the ADSL2+ window elsewhere.
  Windows()[1]->SetBounds(12, 34, Windows()[1]->Width(), Windows()[1]->Height());
  const auto before = Places();

  common::GraphicsOption = 1;
  for (gui::Form* w : {Windows()[1], static_cast<gui::Form*>(tova)}) {
    w->BringToFront();
    const std::string name = w == tova ? "tova" : "adsl2";
    Export(MainForm->ExportPdf, name + ".pdf", true);
    Export(MainForm->ExportRtf, name + ".rtf", true);
    EXPECT_EQ(Places(), before) << "after the exports of \"" << w->Caption() << "\"";
  }
  typeCode("0815");
  ASSERT_TRUE(tova->OtherPanel.Visible());
  EXPECT_EQ(Places(), before) << "after the level-2 code";
  ExpectAllInSight("level 2");
}

}  // namespace
}  // namespace transfer
