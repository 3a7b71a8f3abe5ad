// The ADSL page of the editor, offscreen on the virtual clock: a set
// opened from a file, the frequencies beside its tones as they are typed
// and left, the checks of its edits on leaving, the tone level line, and a
// save to disc that opens again with the same texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "gui/gui.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/tests/editor_fixture.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Form = TParEdit2Form;

// Shell.ReportError is a plain function pointer, so the lambda that records codes can't capture a
// fixture member. The list therefore lives at namespace scope, and SetUp empties it so that no
// codes carry over from the test before.
std::vector<ErrorCode> errors;

class AdslEditorTest : public EditorFixture {
 protected:
  // The program's own reporter has to be kept before Listen replaces it; the other way round,
  // reportError would hold the recorder and the save test would meet no message boxes.
  void SetUp() override {
    EditorFixture::SetUp();
    errors.clear();
    Start("");
    gui::Clock::Advance(3000);
    ASSERT_TRUE(MainForm->Visible());
    reportError = Shell.ReportError;
    Listen();
  }
  // Needed again after a second Start within one test, as in the save-and-reopen test.
  static void Listen() {
    Shell.ReportError = [](ErrorCode code) { errors.push_back(code); };
  }
  // The ADSL set, changed by edit, opened from a file; step runs inside
  // the editor's modal run.
  void Open(std::function<void(std::vector<uint8_t>&)> edit, std::function<void(Form&)> step) {
    // The record is written to a real file and dropped on the main window, so each test goes
    // through the loading path. An empty edit leaves the record as built. The step must end the
    // modal run itself, since nothing here closes the form.
    std::vector<uint8_t> record = ValidAdslRecord(kSetTypeAdsl, "LINE 9");
    if (edit) edit(record);
    const std::string path = (dir / "adsl.Vkt2PPar").string();
    WriteRecordFile(path, kSetTypeAdsl, record);
    // Queued before the drop, because the editor runs modally while the clock advances below. A
    // failed ASSERT returns from this lambda only: step is then skipped and the test goes on.
    gui::test::AnswerModal([step](gui::Form& form) {
      ASSERT_EQ(&form, ParEdit2Form);
      // Messages still pending from the opening are handled first, so that step meets a settled
      // form.
      gui::Application::Instance()->ProcessMessages();
      step(*ParEdit2Form);
    });
    MainForm->DropFiles({path});
    gui::Clock::Advance(200);
  }
  // SetText alone doesn't leave the edit; moving the focus to next is what triggers the check and
  // the new frequency. Callers read the outcome straight afterwards.
  static void Leave(gui::Edit& edit, const std::string& text, gui::Control& next) {
    edit.SetFocus();
    edit.SetText(text);
    next.SetFocus();
  }
  // Down before Up line by line past the frequencies (and the tone level
  // where the line standard hides it); the limit rows, then the tones
  // between them.
  void CheckTabWalk(uint8_t lineStandardCode);
  // The reporter found at start, put back by the test that wants real message boxes instead of
  // recorded codes.
  void (*reportError)(ErrorCode) = nullptr;
  static gui::Edit& Down(Form& f, int row) { return *f.AdslDown[row]; }
  static gui::Edit& Up(Form& f, int row) { return *f.AdslUp[row]; }
};

TEST_F(AdslEditorTest, TheSetOpensOnTheAdslPageWithItsValuesAndFrequencies) {
  std::vector<std::string> texts;
  bool levelShown = false;
  Open(nullptr, [&](Form& f) {
    // Read while the form is open and compared after the modal run. The frequencies are the tone
    // times 4.3125: 6 gives 25.875, 32 gives 138.000 and 64 gives 276.000.
    texts = {std::to_string(f.PageKind), f.Edit300.Text(),
             Down(f, Form::kToneMinRow).Text(), Down(f, Form::kToneMinFreqRow).Text(),
             Up(f, Form::kToneMaxRow).Text(), Up(f, Form::kToneMaxFreqRow).Text(),
             Down(f, Form::kTonesLevelRow).Text(), Up(f, Form::kAdslBitrateRow).Text(),
             f.AdslTone[1]->Text(), f.AdslToneFreq[1]->Text(), f.AdslCableCells[1][0]->Text(),
             f.RadioGroup3.ItemIndex() == 0 ? f.RadioGroup3.Items()[0] : "none"};
    levelShown = f.TonesLevelRowShown() && f.AdslSysParGroupBox.Visible();
    f.Close();
  });
  EXPECT_THAT(texts, ElementsAre("2", "LINE 9", "6", "25.875", "32", "138.000", "-3.65", "800", "64", "276.000",
                                 "20.0", "100 Ohm"));
  EXPECT_TRUE(levelShown);
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(AdslEditorTest, LineStandardsHideTheToneLevelLineAndAnEmptyBlockShowsAnEmptyPage) {
  // Two codes that show the line and two that hide it: 147 and 156 against 148 and 155. The unary
  // plus below prints the code as a number, not as a character.
  for (uint8_t code : {147, 148, 155, 156}) {
    bool shown = true;
    Open([code](std::vector<uint8_t>& r) { r[record_offset::kSystemBlock + 42] = code; },
         [&](Form& f) {
           shown = f.TonesLevelRowShown();
           f.Close();
         });
    EXPECT_EQ(shown, code == 147 || code == 156) << +code;
  }
  std::vector<std::string> texts;
  // With this word in the system block, both columns of all nine rows come up empty; joining Down
  // and Up proves it with one string per row. The radio group still stands on its first item.
  Open([](std::vector<uint8_t>& r) { common::WriteU16BE(&r[record_offset::kSystemBlock + 16], 0xB1E0); },
       [&](Form& f) {
         for (int i = 0; i < Form::kAdslRows; ++i) texts.push_back(Down(f, i).Text() + Up(f, i).Text());
         texts.push_back(f.RadioGroup3.ItemIndex() == 0 ? f.RadioGroup3.Items()[0] : "none");
         f.Close();
       });
  EXPECT_THAT(texts, ElementsAre("", "", "", "", "", "", "", "", "", "100 Ohm"));
}

TEST_F(AdslEditorTest, FrequenciesGoStaleWhileAToneIsTypedAndFollowItWhenItIsLeft) {
  std::vector<std::string> seen;
  Open(nullptr, [&](Form& f) {
    gui::Edit& tone = Down(f, Form::kToneMinRow);
    gui::Edit& freq = Down(f, Form::kToneMinFreqRow);
    tone.SetFocus();
    tone.SetText("");
    // Typed key by key, so the frequency is read at "1" and at "12", both times stale. Only
    // leaving computes it: 12 * 4.3125 = 51.750.
    tone.TypeText("1");
    seen.push_back(freq.Text());
    tone.TypeText("2");
    seen.push_back(freq.Text());
    Down(f, Form::kTonesLevelRow).SetFocus();
    seen.push_back(freq.Text());
    // Left empty: no message, still stale.
    Leave(Up(f, Form::kToneMaxRow), "", Down(f, Form::kTonesLevelRow));
    seen.push_back(Up(f, Form::kToneMaxFreqRow).Text());
    f.AdslTone[3]->SetFocus();
    f.AdslTone[3]->TypeText("3");
    seen.push_back(f.AdslToneFreq[3]->Text());
    f.AdslTone[3]->TypeText("2");
    f.AdslCableCells[3][0]->SetFocus();
    seen.push_back(f.AdslToneFreq[3]->Text());
    f.Close();
  });
  EXPECT_THAT(seen, ElementsAre("????", "????", "51.750", "????", "", "138.000"));
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(AdslEditorTest, LeavingAnEditChecksItWithTheAdslLimits) {
  // The edit is found through a function because the form exists only inside the modal run. With
  // towardsClose the focus goes to the Close button, where even the out-of-range 600 passes
  // without a message.
  struct Step {
    gui::Edit* (*edit)(Form&);
    const char* text;
    bool towardsClose;
  };
  auto tone = [](Form& f) { return f.AdslDown[Form::kToneMinRow].get(); };
  auto rate = [](Form& f) { return f.AdslDown[Form::kAdslBitrateRow].get(); };
  auto level = [](Form& f) { return f.AdslUp[Form::kTonesLevelRow].get(); };
  auto loss = [](Form& f) { return f.AdslCableCells[4][Form::kLossCell].get(); };
  auto balance = [](Form& f) { return f.AdslCableCells[0][Form::kBalanceCell].get(); };
  // Pairs around the limits: 30001 is refused and 30000 taken, -6.5 refused and -6.00 taken. Code
  // 178 stands for a value out of range, 177 for text that is no number, and an empty edit passes.
  const Step steps[] = {
      {tone, "0", false},     {tone, "512", false},   {tone, "1a", false},   {tone, "600", true},
      {rate, "30001", false}, {rate, "30000", false}, {rate, "", false},     {loss, "-1", false},
      {loss, "180.00", false}, {level, "-6.5", false}, {level, "-6.00", false}, {balance, "60.0", false},
      {balance, "50.0", false},
  };
  std::vector<std::string> after;
  Open(nullptr, [&](Form& f) {
    for (const Step& s : steps) {
      gui::Edit* edit = s.edit(f);
      // errors grows over all steps, so a report belongs to this step only if the count rose
      // during Leave.
      const size_t before = errors.size();
      Leave(*edit, s.text, s.towardsClose ? static_cast<gui::Control&>(f.CloseButton) : f.Edit300);
      after.push_back(std::string(s.text) + ":" + (errors.size() > before ? std::to_string(errors.back()) : "-") +
                      (edit->Focused() ? " back" : ""));
      if (edit == f.AdslDown[Form::kToneMinRow].get()) after.back() += " " + f.AdslDown[Form::kToneMinFreqRow]->Text();
      // An empty edit passes the check, so a refused text can't be reported a second time, and
      // counted for the wrong step, when the focus moves on.
      edit->SetText("");
    }
    f.Close();
  });
  EXPECT_THAT(after, ElementsAre("0:178 back ????", "512:178 back ????", "1a:177 back ????", "600:- ????",
                                 "30001:178 back", "30000:-", ":-", "-1:178 back", "180.00:-", "-6.5:178 back",
                                 "-6.00:-", "60.0:178 back", "50.0:-"));
}

void AdslEditorTest::CheckTabWalk(uint8_t code) {
  {
    Open([code](std::vector<uint8_t>& r) { r[record_offset::kSystemBlock + 42] = code; }, [code](Form& f) {
      gui::Edit& first = Down(f, Form::kToneMinRow);
      first.SetFocus();
      // The walk may begin only once the focus has arrived; a Tab pressed earlier would start from
      // another control.
      ASSERT_TRUE(gui::test::WaitFor([&first] { return first.Focused(); }, 2000));
      std::vector<gui::Control*> expected = {&Up(f, Form::kToneMinRow), &Down(f, Form::kToneMaxRow),
                                             &Up(f, Form::kToneMaxRow)};
      // Of the two codes the tests pass, 147 shows the tone level and 150 hides it. When hidden,
      // Tab must go from the upper tone limit straight to the bitrate.
      if (code == 147) {
        expected.push_back(&Down(f, Form::kTonesLevelRow));
        expected.push_back(&Up(f, Form::kTonesLevelRow));
      }
      expected.push_back(&Down(f, Form::kAdslBitrateRow));
      for (gui::Control* next : expected) {
        f.PressKey(gui::VK_TAB);
        EXPECT_TRUE(next->Focused()) << +code;
      }
      // A second leg, from the last value into the cable table: two rows are enough to show that
      // Tab runs through a row's cells and then on to the next row.
      Up(f, Form::kAdslCodingGainRow).SetFocus();
      std::vector<gui::Control*> cable;
      for (size_t r = 0; r < 2; ++r) {
        for (auto& cell : f.AdslCableCells[r]) cable.push_back(cell.get());
      }
      for (gui::Control* next : cable) {
        f.PressKey(gui::VK_TAB);
        EXPECT_TRUE(next->Focused());
      }
      // From the last cell of the twelfth and last limit row Tab enters the tones, and from the
      // eleventh and last tone it returns to Edit300.
      f.AdslCableCells[11][4]->SetFocus();
      for (gui::Control* next : std::vector<gui::Control*>{f.AdslTone[0].get(), f.AdslTone[1].get()}) {
        f.PressKey(gui::VK_TAB);
        EXPECT_TRUE(next->Focused());
      }
      f.AdslTone[10]->SetFocus();
      f.PressKey(gui::VK_TAB);
      EXPECT_TRUE(f.Edit300.Focused());
      f.Close();
    });
  }
}

TEST_F(AdslEditorTest, TabWalksTheValuesThenTheLimitRowsThenTheTones) { CheckTabWalk(147); }
TEST_F(AdslEditorTest, TabPassesAHiddenToneLevelBy) { CheckTabWalk(150); }

TEST_F(AdslEditorTest, SavingRefusesWhatLeavingLetsPassAndAHiddenFaultLeavesTheWindowUsable) {
  std::vector<std::string> seen;
  // The messages in their boxes, as the user meets them.
  Shell.ReportError = reportError;
  std::vector<std::string> boxes;
  // Each call answers one box, so it is made anew before every click that should raise one; the
  // box runs modally inside Click.
  auto answer = [&boxes] {
    gui::test::AnswerModal([&boxes](gui::Form& box) {
      boxes.push_back(MBoxText());
      box.SetModalResult(gui::mrOk);
    });
  };
  Open([](std::vector<uint8_t>& r) {
         // Code 150 hides the tone level line, and -700 hundredths, stored as two's complement,
         // puts -7.00 behind it, below the -6.00 that leaving accepts.
         r[record_offset::kSystemBlock + 42] = 150;
         common::WriteU16BE(&r[record_offset::kSystemBlock + 18], static_cast<uint16_t>(-700));
       },
       [&](Form& f) {
         // The up tones reach 70 only; leaving checks the range of every tone.
         Leave(Up(f, Form::kToneMinRow), "100", f.Edit300);
         seen.push_back(Up(f, Form::kToneMinFreqRow).Text());
         // The focus is moved off the tone first; otherwise finding it there after the refusal
         // would prove nothing.
         f.SaveToInstrButton.SetFocus();
         answer();
         f.SaveToInstrButton.Click();
         // The focus returns with the window.
         gui::Edit& tone = Up(f, Form::kToneMinRow);
         seen.push_back(gui::test::WaitFor([&tone] { return tone.Focused(); }, 2000) ? "focus on the tone"
                                                                                     : "focus elsewhere");
         // A valid tone again, so that the next save gets past it and stops at the hidden level.
         Up(f, Form::kToneMinRow).SetText("6");
         // The hidden tone level up holds -7.00: reported, and the focus
         // stays where it was when the save was asked for.
         f.Edit300.SetFocus();
         answer();
         f.SaveToInstrButton.Click();
         const bool focused = gui::test::WaitFor([&f] { return f.Edit300.Focused(); }, 2000);
         // A refused save must not end the editor: the window stays visible and enabled, with no
         // modal result set.
         seen.push_back(focused && f.Visible() && f.Enabled() && f.ModalResult() == gui::mrNone ? "usable"
                                                                                                : "not usable");
         f.Close();
       });
  EXPECT_THAT(seen, ElementsAre("431.250", "focus on the tone", "usable"));
  EXPECT_THAT(boxes, ElementsAre("The value is out of limits !", "The value is out of limits !"));
}

TEST_F(AdslEditorTest, ASetSavedToDiscOpensAgainWithTheSameTexts) {
  const std::string out = (dir / "out.Vkt2PPar").string();
  // Flattens the page into one list: page kind, name, the value rows, then for each limit row its
  // tone with frequency, followed by its five cells. The last limit row has no tone after it.
  auto texts = [](Form& f) {
    std::vector<std::string> t{std::to_string(f.PageKind), f.Edit300.Text()};
    for (int i = 0; i < Form::kAdslRows; ++i) t.push_back(f.AdslDown[i]->Text() + "|" + f.AdslUp[i]->Text());
    for (size_t r = 0; r < 12; ++r) {
      if (r < 11) t.push_back(f.AdslTone[r]->Text() + "|" + f.AdslToneFreq[r]->Text());
      for (auto& cell : f.AdslCableCells[r]) t.push_back(cell->Text());
    }
    return t;
  };
  std::vector<std::string> before, after;
  // The file name is queued before the save button asks for it.
  gui::test::AnswerFile(out);
  Open(nullptr, [&](Form& f) {
    Leave(*f.AdslTone[0], "300", *f.AdslCableCells[0][0]);
    Leave(*f.AdslCableCells[1][Form::kImpedanceMinCell], "90", f.Edit300);
    Leave(Down(f, Form::kAdslNoiseMarginRow), "4.5", f.Edit300);
    f.SaveToDiscButton.Click();
    // Taken after the save, which sorts the tones, so that it can match what the file gives back.
    before = texts(f);
    f.CloseButton.Click();
  });
  // Arranged by tone before the save.
  EXPECT_EQ(before[2 + Form::kAdslRows], "64|276.000");
  // Each table row takes six entries, one tone and five cells, so + 12 is the third tone. 300 was
  // typed into the first place and moved behind 64; 300 * 4.3125 = 1293.750.
  EXPECT_EQ(before[2 + Form::kAdslRows + 12], "300|1293.750");
  EXPECT_EQ(before[2 + Form::kAdslNoiseMarginRow], "4.5|6.0");
  Stop();
  // Queued before Start, since this time the set comes in by the command line and the editor opens
  // as the clock advances.
  gui::test::AnswerModal([&](gui::Form& form) {
    ASSERT_EQ(&form, ParEdit2Form);
    after = texts(*ParEdit2Form);
    form.SetModalResult(gui::mrCancel);
  });
  Start(out.c_str());
  Listen();
  gui::Clock::Advance(3300);
  EXPECT_EQ(after, before);
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace pareditor
