// The editor's commands and the checks of its edits on the DSL and voice
// pages, offscreen on the virtual clock: a set opened from a file, edited,
// saved to an instrument or to disc, arranged and closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "gui/access_walk.h"
#include "gui/gui.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/tests/editor_fixture.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the editor window through its buttons and edits, and compares what it shows, what reaches
// the working copy and what is written to disc. Typically a test writes a parameter file, queues
// steps that act as the user and drops the file on the main form; the steps run inside the
// editor's modal loop and the remaining checks follow once it has ended. The restart tests stop
// the program and start it again with the saved file. Reported errors and discard questions come
// in through the Shell hooks and collect in the variables below, which are cleared for each test.
std::vector<ErrorCode> errors;
// Answers to the discard question, used up from the front. Once the list is empty the answer is
// No, so a test that wants a Yes must put it here first.
std::vector<bool> discardAnswers;
int questions = 0;

class EditorCommandsTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    errors.clear();
    discardAnswers.clear();
    questions = 0;
    Start("");
    gui::Clock::Advance(3000);
    ASSERT_TRUE(MainForm->Visible());
    Listen();
  }
  // Takes over the two Shell hooks. The restart tests call it after Start but before they advance
  // the clock, so that errors reported while the file opens are caught as well.
  static void Listen() {
    Shell.ReportError = [](ErrorCode code) { errors.push_back(code); };
    Shell.AskDiscardChanges = [] {
      ++questions;
      const bool yes = !discardAnswers.empty() && discardAnswers.front();
      if (!discardAnswers.empty()) discardAnswers.erase(discardAnswers.begin());
      return yes;
    };
  }
  std::string FilePath(int32_t type) const { return (dir / ("in" + std::to_string(type) + ".Vkt2PPar")).string(); }
  // The set of type opened from a file; each step runs in turn inside the
  // editor's modal run while it is open.
  void Open(int32_t type, std::vector<std::function<void(TParEdit2Form&)>> steps) {
    OpenRecord(type, type == kSetTypeUk ? UkRecord("LINE 7") : ValidRecord(type, "LINE 7"), std::move(steps));
  }
  // Writes the record to a file, queues one modal answer for each step and only then drops the
  // file, because the editor opens while the clock advances and the answers must be waiting by
  // then. A second step runs only if the first has left the window open, so steps after a refused
  // save or close also prove that the editor is still there.
  void OpenRecord(int32_t type, const std::vector<uint8_t>& record,
                  std::vector<std::function<void(TParEdit2Form&)>> steps) {
    WriteRecordFile(FilePath(type), type, record);
    for (auto& step : steps) {
      gui::test::AnswerModal([step](gui::Form& form) {
        // A failed ASSERT returns from this lambda only: the step is skipped, but the test itself
        // goes on.
        ASSERT_EQ(&form, ParEdit2Form);
        // Messages still pending from the opening are handled first, so the step meets a settled
        // form.
        gui::Application::Instance()->ProcessMessages();
        step(*ParEdit2Form);
      });
    }
    MainForm->DropFiles({FilePath(type)});
    gui::Clock::Advance(200);
  }
  // Leaves edit for next as a press on next would.
  static void Leave(gui::Edit& edit, const std::string& text, gui::Control& next) {
    // The edit must own the focus first; otherwise moving to next would not count as leaving it,
    // and its check would not run.
    edit.SetFocus();
    edit.SetText(text);
    next.SetFocus();
  }
  static gui::Edit& Sys(TParEdit2Form& f, int row) { return f.SysRows[row]->Edit; }
  static gui::Edit& Cell(TParEdit2Form& f, size_t row, int column) { return *f.CableCells[row][column]; }
};

TEST_F(EditorCommandsTest, SaveToInstrumentChecksReadsBackAndClosesWithOk) {
  // A type other than the file's, so the final check on SetType shows that the type really came
  // from the opened set.
  SetType = kSetTypeVoice;
  int result = 0;
  int32_t modifiedBefore = -1;
  int32_t modifiedAfter = -1;
  Editor.ShowEditorWindow = [] { return ParEdit2Form->ShowModal(); };
  Open(kSetTypeDsl1, {[&](TParEdit2Form& f) {
    EXPECT_EQ(f.PageKind, 1);
    EXPECT_EQ(Sys(f, TParEdit2Form::kFreqMaxRow).Text(), "1100");
    // Losses are stored in hundredths: the record's third row holds 3000, shown as 30.0.
    EXPECT_EQ(Cell(f, 2, TParEdit2Form::kLossCell).Text(), "30.0");
    Cell(f, 0, TParEdit2Form::kLossCell).SetText("12.5");
    modifiedBefore = EditorModified;
    f.SaveToInstrButton.Click();
    result = f.ModalResult();
    // Compared with the value just before the click: saving to the instrument must leave the
    // modified mark as it was.
    modifiedAfter = EditorModified;
  }});
  EXPECT_EQ(result, gui::mrOk);
  EXPECT_EQ(SetType, kSetTypeDsl1);
  EXPECT_EQ(modifiedAfter, modifiedBefore);
  // The loss column starts at byte 29, behind the 12 two-byte frequencies that start at byte 5.
  // The 12.5 typed into its first row is stored as 1250.
  EXPECT_EQ(common::ReadS16BE(Dsl1CableBlock + 29), 1250);
  EXPECT_EQ(std::string(WorkingSetText), "USER DEFINED SYSTEMS");
  EXPECT_EQ(std::string(WorkingSetName), "LINE 7");
}

TEST_F(EditorCommandsTest, SaveToInstrumentWithoutANameReportsItAndStaysOpen) {
  SetType = kSetTypeDsl2;
  std::vector<int> results;
  Open(kSetTypeVoice, {[&](TParEdit2Form& f) {
                         // Set again inside the editor, after the voice file has been opened, so
                         // that the check at the end shows whether the refused save changed the
                         // type.
                         SetType = kSetTypeDsl2;
                         f.Edit300.SetText("");
                         f.SaveToInstrButton.Click();
                         results.push_back(f.ModalResult());
                         EXPECT_TRUE(f.Visible());
                       },
                       [&](TParEdit2Form& f) { f.CloseButton.Click(); }});
  EXPECT_THAT(results, ElementsAre(gui::mrNone));
  EXPECT_THAT(errors, ElementsAre(kErrorNameMissing));
  EXPECT_EQ(SetType, kSetTypeDsl2);
  EXPECT_FALSE(ParEdit2Form->Visible());
}

TEST_F(EditorCommandsTest, CloseAsksOnlyAboutChangesAndNoKeepsEveryValue) {
  Open(kSetTypeDsl1, {[](TParEdit2Form& f) { f.CloseButton.Click(); }});
  EXPECT_EQ(questions, 0);
  EXPECT_FALSE(ParEdit2Form->Visible());

  // A single No. The close button uses it up and the window stays open with the typed 44.0; the
  // later Close ends the run without a second question, so the count stays at 1.
  discardAnswers = {false};
  std::string kept;
  Open(kSetTypeDsl1, {[](TParEdit2Form& f) {
                        Cell(f, 1, TParEdit2Form::kBalanceCell).SetText("44.0");
                        f.CloseButton.Click();
                        EXPECT_EQ(f.ModalResult(), gui::mrNone);
                      },
                      [&](TParEdit2Form& f) {
                        kept = Cell(f, 1, TParEdit2Form::kBalanceCell).Text();
                        // Asked once: the close box after a No closes.
                        f.Close();
                      }});
  EXPECT_EQ(kept, "44.0");
  EXPECT_EQ(questions, 1);
  EXPECT_FALSE(ParEdit2Form->Visible());
  // However the editor closed, the main window's commands are back.
  EXPECT_TRUE(MainForm->ParEditButton.Visible());
  EXPECT_EQ(DialogUp, 0);
}

TEST_F(EditorCommandsTest, TheCloseBoxOfAnEditorOpenedDirectlyGivesTheCommandsBack) {
  Open(kSetTypeDsl2, {[](TParEdit2Form& f) {
    EXPECT_FALSE(MainForm->ParEditButton.Visible());
    // Closes the form itself instead of pressing its button, a separate way out that must also
    // bring back the main window's commands.
    f.Close();
  }});
  EXPECT_FALSE(ParEdit2Form->Visible());
  EXPECT_TRUE(MainForm->ParEditButton.Visible());
}

TEST_F(EditorCommandsTest, ReturnToEditorDuringAGetOnlyShowsTheBigButtons) {
  MainForm->DisableMainCommands();
  // While data is being fetched, the return must bring back the main window's three large buttons.
  TransferMode = kTransferGet;
  Editor.ReturnToEditor();
  EXPECT_TRUE(MainForm->GetDataButton.Visible());
  EXPECT_TRUE(MainForm->LoadDiscButton.Visible());
  EXPECT_TRUE(MainForm->ParEditButton.Visible());
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(EditorCommandsTest, LeavingAnEditOfTheOnePairPageChecksItWithItsLimits) {
  std::string raster600, raster2300;
  Open(kSetTypeDsl1, {[&](TParEdit2Form& f) {
    gui::Edit& freqMax = Sys(f, TParEdit2Form::kFreqMaxRow);
    // 600 is within the limits, so the check on leaving passes and the raster text is worked out
    // anew, ending in 20 kHz.
    Leave(freqMax, "600", Sys(f, TParEdit2Form::kCodingGainRow));
    raster600 = f.RasterText.Caption();
    // 2300 is refused: the error is reported, the focus comes back to the edit and the raster text
    // stays as 600 left it.
    Leave(freqMax, "2300", Sys(f, TParEdit2Form::kCodingGainRow));
    raster2300 = f.RasterText.Caption();
    EXPECT_TRUE(freqMax.Focused());
    // A valid value goes in before the focus moves on, or leaving the edit again would report 2300
    // a second time and upset the count of errors.
    freqMax.SetText("1100");
    // Towards "Close" nothing is checked.
    Leave(Cell(f, 6, TParEdit2Form::kLossCell), "90.0", f.CloseButton);
    Leave(Cell(f, 6, TParEdit2Form::kReturnLossCell), "45", f.Edit300);
    EXPECT_TRUE(Cell(f, 6, TParEdit2Form::kReturnLossCell).Focused());
    // Emptied for the same reason; an empty return loss passes the check.
    Cell(f, 6, TParEdit2Form::kReturnLossCell).SetText("");
    // The third error. The voice page accepts the same -5.5 in this row, so the limits depend on
    // the page.
    Leave(Sys(f, TParEdit2Form::kSystemLevelRow), "-5.5", f.Edit300);
    f.Close();
  }});
  EXPECT_THAT(raster600, ::testing::EndsWith("20 kHz"));
  EXPECT_EQ(raster2300, raster600);
  EXPECT_THAT(errors, ElementsAre(kErrorOutOfLimits, kErrorOutOfLimits, kErrorOutOfLimits));
}

TEST_F(EditorCommandsTest, TheTwoPairPageTakesItsWiderLimitsOnLeaving) {
  Open(kSetTypeDsl2, {[&](TParEdit2Form& f) {
    // 45 is refused on the one pair page but accepted here, so the single error expected below
    // belongs to the crosstalk value 81.0.
    Leave(Cell(f, 6, TParEdit2Form::kReturnLossCell), "45", f.Edit300);
    Leave(*f.CrosstalkCells[3][0], "81.0", f.Edit300);
    f.Close();
  }});
  EXPECT_THAT(errors, ElementsAre(kErrorOutOfLimits));
}

TEST_F(EditorCommandsTest, TheVoicePageRoundsItsBitRateOnLeaving) {
  std::vector<std::string> rates;
  Open(kSetTypeVoice, {[&](TParEdit2Form& f) {
    Leave(Sys(f, TParEdit2Form::kSystemLevelRow), "-5.5", f.Edit300);
    gui::Edit& rate = Sys(f, TParEdit2Form::kBitrateRow);
    // Rounds to the nearest ten with halves going up: 2405 becomes 2410 and 2404 becomes 2400.
    Leave(rate, "2405", f.Edit300);
    rates.push_back(rate.Text());
    // The rounding takes place even when the focus moves to the close button.
    Leave(rate, "2404", f.CloseButton);
    rates.push_back(rate.Text());
    f.Close();
  }});
  EXPECT_THAT(errors, IsEmpty());
  EXPECT_THAT(rates, ElementsAre("2410", "2400"));
}

TEST_F(EditorCommandsTest, ArrangeSortsTheShownRows) {
  std::vector<std::string> freqs;
  Open(kSetTypeDsl1, {[&](TParEdit2Form& f) {
    // The frequencies now read 500, 200 and 150 with the losses 10.0, 20.0 and 30.0. Arrange must
    // move whole rows, so 150 arrives on top with its 30.0, and the empty fourth row stays below
    // the filled ones.
    f.CableFreq[0]->SetText("500");
    f.CableFreq[2]->SetText("150");
    f.ArrangeButton.Click();
    for (size_t r = 0; r < 4; ++r) freqs.push_back(f.CableFreq[r]->Text() + "/" + Cell(f, r, 0).Text());
    f.Close();
  }});
  EXPECT_THAT(freqs, ElementsAre("150/30.0", "200/20.0", "500/10.0", "/"));
}

// The texts of the UK page: the two system edits, the two choices, rows
// 1 to 23 and the noise level.
std::vector<std::string> UkTexts(TParEdit2Form& f) {
  // The order matters to the callers, which pick texts by index: 0 and 1 are the system edits, 2
  // and 3 the choices, and the cells follow from 4 on, six to a row.
  std::vector<std::string> t{f.RWireMax->Edit.Text(), f.RLoadingCoil->Edit.Text()};
  for (gui::RadioGroup* g : {&f.LineImpedanceRadioGroup, &f.FilterRadioGroup}) {
    // Only the first item of a group is read; a group without items gives "-", which keeps the
    // later indexes in place.
    t.push_back(g->Items().empty() ? "-" : g->Items()[0]);
  }
  for (auto& page : f.UkRows) {
    for (UkRow& row : page) {
      for (auto& cell : row) t.push_back(cell->Text());
    }
  }
  t.push_back(f.NoiseLevelEdit.Text());
  return t;
}

// A UK file on the command line opens its page; an edit saved to disc
// opens again with the same texts, the rows in the order Arrange gave.
TEST_F(EditorCommandsTest, AUkFileOnTheCommandLineIsEditedSavedToDiscAndOpensAgain) {
  // The set up has already started a program without a file; it must end before one can be started
  // with the file on its command line.
  Stop();
  const std::string in = FilePath(kSetTypeUk);
  const std::string out = (dir / "uk_out.Vkt2PPar").string();
  WriteRecordFile(in, kSetTypeUk, UkRecord("UK LINE"));
  std::vector<std::string> opened, before, after;
  // Both answers are queued before Start: the editor opens by itself as the clock advances, and
  // the save inside it asks for a file name.
  gui::test::AnswerFile(out);
  gui::test::AnswerModal([&](gui::Form& form) {
    ASSERT_EQ(&form, ParEdit2Form);
    TParEdit2Form& f = *ParEdit2Form;
    EXPECT_EQ(f.Caption(), "Modify parameters: UK SYSTEM");
    EXPECT_EQ(f.Width(), 790);
    EXPECT_TRUE(f.UkCableParGroupBox1.Visible());
    EXPECT_FALSE(f.UkCableParGroupBox2.Visible());
    EXPECT_EQ(f.Edit300.Text(), "UK LINE");
    EXPECT_EQ(f.RWireMax->Edit.Width(), 75);
    EXPECT_EQ(f.RLoadingCoil->Edit.Width(), 75);
    opened = UkTexts(f);
    // Row 0 is the 300 kHz row at this point. Saving sorts the rows, so the 7.5 moves with it to
    // the third row and is found at index 4 + 2 * 6 + 4 = 20 of the texts.
    f.UkRows[0][0][4]->SetText("7.5");
    f.SaveToDiscButton.Click();
    // Read after the save, so these texts already have the sorted order that the reopened file
    // must show.
    before = UkTexts(f);
    f.CloseButton.Click();
  });
  Start(in.c_str());
  Listen();
  gui::Clock::Advance(3300);
  ASSERT_GE(opened.size(), 8u);
  // The record holds 125 and 35 in tenths. The first is shown without its decimal as 12, the
  // second as 3.5.
  EXPECT_THAT(std::vector<std::string>(opened.begin(), opened.begin() + 8),
              ElementsAre("12", "3.5", "600 Ohm", "SYSTEM", "300.0", "1.00", "", ""));
  EXPECT_EQ(opened.back(), "12.5");
  ASSERT_GE(before.size(), 22u);
  EXPECT_THAT(std::vector<std::string>(before.begin() + 4, before.begin() + 22),
              ElementsAre("100.0", "2.00", "", "", "", "", "200.0", "3.00", "", "", "", "", "300.0", "1.00", "", "",
                          "7.5", ""));

  std::ifstream file(out, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 538u);
  EXPECT_EQ(bytes[0], kSetTypeUk);
  const uint8_t* system = &bytes[4 + record_offset::kSystemBlock];
  const uint8_t* cable = &bytes[4 + record_offset::kCableBlock];
  // The shown 12 is what gets saved, so the 125 of the input file comes back as 120.
  EXPECT_EQ(common::ReadU16BE(system + 20), 120);
  EXPECT_EQ(common::ReadU16BE(system + 22), 35);
  EXPECT_EQ(common::ReadU16BE(system + 16), 4);
  EXPECT_EQ(common::ReadU16BE(system + 18), 100);
  EXPECT_EQ(common::ReadS16BE(cable + 7), 1250);
  EXPECT_EQ(common::ReadS16BE(cable + 9), 100);
  EXPECT_EQ(common::ReadS16BE(cable + 13), 300);
  // Each column takes 50 bytes from byte 9 on, so cell 4 starts at 9 + 4 * 50 = 209. Its third row
  // lies 4 bytes further and holds 7.5 as 750.
  EXPECT_EQ(common::ReadS16BE(cable + 209 + 4), 750);

  Stop();
  gui::test::AnswerModal([&](gui::Form& form) {
    after = UkTexts(*ParEdit2Form);
    // Ends the modal run without pressing any of the editor's buttons, as the texts are all that
    // is needed.
    form.SetModalResult(gui::mrCancel);
  });
  Start(out.c_str());
  Listen();
  gui::Clock::Advance(3300);
  EXPECT_EQ(after, before);
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(EditorCommandsTest, UkTablePagesTurnAndArrangeKeepsTheShownOne) {
  std::vector<bool> shown;
  auto look = [&](TParEdit2Form& f) {
    shown.push_back(f.UkCableParGroupBox1.Visible());
    shown.push_back(f.UkCableParGroupBox2.Visible());
  };
  std::string row13;
  Open(kSetTypeUk, {[&](TParEdit2Form& f) {
    // Turning back on the first page changes nothing, and neither does turning forward on the
    // second.
    f.PrevButton1.Click();
    look(f);
    f.NextButton1.Click();
    look(f);
    f.NextButton2.Click();
    look(f);
    // Typed into the first row of the second page. Arrange sorts across both pages, so 50 becomes
    // the very first row and the row it came from ends up empty.
    f.UkRows[1][0][0]->SetText("50");
    f.ArrangeButton.Click();
    look(f);
    row13 = f.UkRows[1][0][0]->Text() + " " + f.UkRows[0][0][0]->Text();
    f.PrevButton2.Click();
    look(f);
    f.Close();
  }});
  // Two values for each look, first page then second; exactly one of the two is visible each time.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, false, true, false, true, true, false}));
  // The text before the space is the emptied row of the second page.
  EXPECT_EQ(row13, " 50.0");
}

TEST_F(EditorCommandsTest, TheUkSystemEditsAreCheckedBeforeASave) {
  const struct {
    const char* wire;
    const char* coil;
    ErrorCode code;
  } kCases[] = {{"12.5", "x", kErrorInvalidCharacter},
                {"101", "3.5", kErrorOutOfLimits},
                {"", "3.5", kErrorValueMissing},
                {"100", "", kErrorValueMissing},
                {"100", "100.5", kErrorOutOfLimits}};
  Open(kSetTypeUk, {[&](TParEdit2Form& f) {
    for (const auto& c : kCases) {
      // Cleared for each case, so the check below demands exactly one error for each refused save.
      errors.clear();
      f.RWireMax->Edit.SetText(c.wire);
      f.RLoadingCoil->Edit.SetText(c.coil);
      f.SaveToInstrButton.Click();
      EXPECT_THAT(errors, ElementsAre(c.code)) << c.wire << " " << c.coil;
      EXPECT_EQ(f.ModalResult(), gui::mrNone);
    }
    // None of the refused saves closed the window, so one run of the editor serves all five cases.
    f.Close();
  }});
}

TEST_F(EditorCommandsTest, AUkSetOpenedAfterAnotherShowsItsOwnChoices) {
  const struct {
    uint16_t impedance, filter;
    const char* ohm;
    const char* filterName;
  } kCases[] = {
      {2, 5, "135 Ohm", "F1-E HDSL"}, {4, 100, "600 Ohm", "SYSTEM"}, {1, 0, "-", "NONE"}, {9, 55, "-", "NONE"}};
  // The cases share one program and their order counts: impedance code 1 follows a set showing 600
  // Ohm and must leave the group without items, not with the earlier choice. Codes 1 and 9 have no
  // impedance text, and the filters 0 and 55 both read NONE.
  for (const auto& c : kCases) {
    std::vector<std::string> texts;
    OpenRecord(kSetTypeUk, UkRecord("UK", c.impedance, c.filter), {[&](TParEdit2Form& f) {
                 texts = UkTexts(f);
                 f.Close();
               }});
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[2], c.ohm) << c.impedance;
    EXPECT_EQ(texts[3], c.filterName) << c.filter;
  }
}

// Each type: the file written by "Save to disc" opens again, in a program
// started with it, on the same page with the same texts.
TEST_F(EditorCommandsTest, ASetSavedToDiscOpensAgainWithTheSameTexts) {
  // From the second type on, Open works in the program that the previous round restarted with its
  // own file.
  for (int32_t type : {kSetTypeDsl1, kSetTypeDsl2, kSetTypeVoice}) {
    const std::string out = (dir / ("out" + std::to_string(type) + ".Vkt2PPar")).string();
    std::vector<std::string> before, after;
    auto texts = [type](TParEdit2Form& f) {
      std::vector<std::string> t{std::to_string(f.PageKind), f.Edit300.Text()};
      for (auto& row : f.SysRows) t.push_back(row->Edit.Text());
      for (size_t r = 0; r < 12; ++r) {
        // There are only 11 frequency edits for 12 rows of cells, so the last row has none to
        // read.
        if (r < 11) t.push_back(f.CableFreq[r]->Text());
        for (auto& cell : f.CableCells[r]) t.push_back(cell->Text());
        // Crosstalk cells are read on the two pair page only.
        if (type == kSetTypeDsl2) {
          for (auto& cell : f.CrosstalkCells[r]) t.push_back(cell->Text());
        }
      }
      return t;
    };
    gui::test::AnswerFile(out);
    bool stayedOpen = false;
    Open(type, {[&](TParEdit2Form& f) {
      Cell(f, 1, TParEdit2Form::kImpedanceMinCell).SetText("90");
      if (type == kSetTypeDsl2) f.CrosstalkCells[0][1]->SetText("33.5");
      f.SaveToDiscButton.Click();
      // Saving to disc must not end the modal run, unlike saving to the instrument, which closes
      // with OK.
      stayedOpen = f.Visible() && f.ModalResult() == gui::mrNone;
      before = texts(f);
      f.CloseButton.Click();
    }});
    EXPECT_TRUE(stayedOpen);
    std::ifstream in(out, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), 538u);
    uint8_t sum = 0;
    // The last byte is the sum of all bytes before it, cut to 8 bits: a sum of 300 would be stored
    // as 44.
    for (size_t i = 0; i + 1 < file.size(); ++i) sum = static_cast<uint8_t>(sum + file[i]);
    EXPECT_EQ(file.back(), sum);
    EXPECT_EQ(file[0], type);
    EXPECT_EQ(file[4 + record_offset::kSetType], type);
    // The records built for these tests leave this word at zero, so the save itself must have
    // filled it in.
    EXPECT_EQ(common::ReadU16BE(&file[4]), 0x21B);

    Stop();
    gui::test::AnswerModal([&](gui::Form& form) {
      ASSERT_EQ(&form, ParEdit2Form);
      after = texts(*ParEdit2Form);
      form.SetModalResult(gui::mrCancel);
    });
    Start(out.c_str());
    Listen();
    gui::Clock::Advance(3300);
    EXPECT_EQ(after, before) << type;
    EXPECT_THAT(errors, IsEmpty());
  }
}

// A screen reader's or a form filler's "set text" is an edit like typing:
// the set is marked changed, and the values saved are those it set.
TEST_F(EditorCommandsTest, ValuesSetThroughTheAccessibilityInterfaceAreSavedToDisc) {
  const std::string out = (dir / "accessed.Vkt2PPar").string();
  gui::test::AnswerFile(out);
  int32_t modified = -1;
  Open(kSetTypeDsl1, {[&](TParEdit2Form& f) {
    // Reset after the opening, so that a 1 afterwards can only come from the two texts set below.
    EditorModified = 0;
    // The cell is looked up by its accessible name and the name edit by its hint, as an outside
    // program would find them.
    ASSERT_TRUE(gui::test::AccessSetText(f, Cell(f, 1, TParEdit2Form::kImpedanceMinCell).AccessibleName(), "90"));
    ASSERT_TRUE(gui::test::AccessSetText(f, f.Edit300.Hint(), "LINE 9"));
    modified = EditorModified;
    f.SaveToDiscButton.Click();
    f.CloseButton.Click();
  }});
  EXPECT_EQ(modified, 1);
  // A fresh start reads the values back from the file, so they cannot be left over in the old
  // window.
  Stop();
  std::string impedance, name;
  gui::test::AnswerModal([&](gui::Form& form) {
    impedance = Cell(*ParEdit2Form, 1, TParEdit2Form::kImpedanceMinCell).Text();
    name = ParEdit2Form->Edit300.Text();
    form.SetModalResult(gui::mrCancel);
  });
  Start(out.c_str());
  Listen();
  gui::Clock::Advance(3300);
  EXPECT_EQ(impedance, "90");
  EXPECT_EQ(name, "LINE 9");
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace pareditor
