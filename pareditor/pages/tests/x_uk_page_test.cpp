// The UK page on a real X server: a save or an arrangement whose check
// fails takes the window off the screen for its message and brings it back
// active with the keyboard in the failing edit, so that what the user types
// next lands there, also when that edit stands on the table page that was
// hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/pages/tests/x_editor_form_fixture.h"
#include "pareditor/pages/uk_pages.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {
namespace {

std::vector<ErrorCode> reported;
bool visibleDuringMessage;
int filesWritten;

class XUkPageTest : public XEditorFormTest {
 protected:
  void SetUp() override {
    XEditorFormTest::SetUp();
    if (IsSkipped()) return;
    reported.clear();
    // The message is up for a moment, as its box would be, with the loop
    // running meanwhile.
    Shell.ReportError = [](ErrorCode code) {
      reported.push_back(code);
      visibleDuringMessage = ParEdit2Form->Visible();
      gui::test::WaitFor([] { return false; }, 300);
    };
    filesWritten = 0;
    Shell.SaveSetToDisc = [] { ++filesWritten; };
    MakeForm();
    ConnectUkPage();
    SelectUserDefinedEntry(kSetTypeUk);
    form->SelectTemplate(1);
    form->Edit300.SetText("UK LINE");
    form->SetLeft(100);
    form->SetTop(50);
    form->Show();
  }
  // A page that passes: R Wire max and R Loading coil in range, the table
  // empty.
  void Valid() {
    form->RWireMax->Edit.SetText("12");
    form->RLoadingCoil->Edit.SetText("0.5");
    for (auto& page : form->UkRows) {
      for (UkRow& row : page) {
        for (auto& cell : row) cell->SetText("");
      }
    }
    form->NoiseLevelEdit.SetText("");
    form->PrevButton1.Click();
  }
  // The window active with the keyboard in the name, as the user left it.
  bool ActiveInName() {
    form->BringToFront();
    form->Edit300.SetFocus();
    return gui::test::WaitFor([&] { return form->Active() && form->Edit300.Focused(); }, 3000);
  }
  void Press(gui::Button& button) {
    const gui::Rect r = gui::test::ScreenRectOf(button);
    robot.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
};

TEST_F(XUkPageTest, AFailedCheckBringsTheWindowBackWithTheKeyboardInTheFailingEdit) {
  struct Case {
    const char* what;
    gui::Button TParEdit2Form::*button;
    gui::Edit* (*edit)(TParEdit2Form&);
    const char* text;
    ErrorCode code;
  };
  constexpr auto kDisc = &TParEdit2Form::SaveToDiscButton;
  constexpr auto kInstr = &TParEdit2Form::SaveToInstrButton;
  constexpr auto kArrange = &TParEdit2Form::ArrangeButton;
  const Case kCases[] = {
      {"R Wire max above 100", kDisc, [](TParEdit2Form& f) { return &f.RWireMax->Edit; }, "101", kErrorOutOfLimits},
      {"R Wire max empty", kInstr, [](TParEdit2Form& f) { return &f.RWireMax->Edit; }, "", kErrorValueMissing},
      {"R Loading coil not a number", kInstr, [](TParEdit2Form& f) { return &f.RLoadingCoil->Edit; }, "1a",
       kErrorInvalidCharacter},
      // Row 16 stands on the second table page, hidden while the first is
      // shown; 400 dB/km does not fit the stored hundredths.
      {"a loss on the hidden page", kDisc, [](TParEdit2Form& f) { return f.UkRows[1][3][1].get(); }, "400",
       kErrorOutOfLimits},
      {"a loss on the hidden page, to the instrument", kInstr,
       [](TParEdit2Form& f) { return f.UkRows[1][10][1].get(); }, "x", kErrorInvalidCharacter},
      {"the noise level", kDisc, [](TParEdit2Form& f) { return &f.NoiseLevelEdit; }, "2..5", kErrorInvalidCharacter},
      // Arrange checks the table only; refused, the rows stay where they
      // are, the failing cell with them.
      {"arranging with a loss on the hidden page", kArrange, [](TParEdit2Form& f) { return f.UkRows[1][3][1].get(); },
       "400", kErrorOutOfLimits},
      {"arranging with a frequency on the hidden page", kArrange,
       [](TParEdit2Form& f) { return f.UkRows[1][10][0].get(); }, "x", kErrorInvalidCharacter},
      {"arranging with the noise level", kArrange, [](TParEdit2Form& f) { return &f.NoiseLevelEdit; }, "2..5",
       kErrorInvalidCharacter},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Valid();
    gui::Edit& edit = *c.edit(*form);
    edit.SetText(c.text);
    ASSERT_TRUE(ActiveInName());
    reported.clear();
    visibleDuringMessage = true;
    Press((*form).*c.button);
    ASSERT_TRUE(gui::test::WaitFor([] { return !reported.empty(); }, 3000));
    EXPECT_EQ(reported, std::vector<ErrorCode>{c.code});
    EXPECT_FALSE(visibleDuringMessage) << "the message stands alone";
    EXPECT_TRUE(gui::test::WaitFor([&] { return form->Visible() && form->Active() && edit.Focused(); }, 3000));
    EXPECT_TRUE(edit.Showing());
    EXPECT_NE(form->UkCableParGroupBox1.Visible(), form->UkCableParGroupBox2.Visible()) << "one table page at a time";
    // What the user types goes into the failing edit.
    robot.Key("7");
    EXPECT_TRUE(gui::test::WaitFor([&] { return edit.Text() == std::string(c.text) + "7"; }, 3000))
        << "the edit holds \"" << edit.Text() << "\"";
    EXPECT_EQ(form->ModalResult(), gui::mrNone);
    EXPECT_EQ(filesWritten, 0);
  }
}

}  // namespace
}  // namespace pareditor
