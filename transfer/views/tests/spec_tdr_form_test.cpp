// The TDR comparison: the choices the dialog offers, the local operations,
// a trace loaded from a result file while the dialog waits, and the
// records it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tdr_view_fixture.h"
#include "common/tests/temp_dir.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/result_file.h"

namespace transfer {
namespace {

// Adds result files to the TDR fixture. A test sets loadPath to choose the file that the load
// command will find; left empty, it plays a cancelled file dialog. The path is static because the
// command is a lambda without captures.
class SpecTdrFormTest : public TdrViewTest {
 public:
  void SetUp() override {
    TdrViewTest::SetUp();
    dir_ = common_test::ScratchPath("vkt_tdr_special_") + "/";
    // Files left by an earlier run are removed, so a test sees just what it saved itself.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The load command as the shell runs it: the file chosen in the open
    // dialog into CurrentRecord, then to the dispatcher.
    Services.LoadResultFromDisc = [] {
      if (loadPath.empty()) return;
      // The record reaches the dispatcher only after a successful load. While a comparison is
      // pending, this is how the loaded trace gets to the waiting dialog instead of a new window.
      if (LoadResultFromFile(loadPath.c_str()) == 1) OpenResultRecord();
    };
    loadPath.clear();
  }

  // CurrentRecord saved as a result file; CurrentRecord is left as before.
  std::string SaveFile(const char* name) {
    const ResultRecord keep = CurrentRecord;
    const std::string path = dir_ + name;
    EXPECT_EQ(SaveResultToFile(path.c_str(), false), 1);
    CurrentRecord = keep;
    return path;
  }

  // Fills one stored trace with a constant. k is the result number shown in the dialog, 2 to 5,
  // while the arrays start at 0: Result 4 is index 2.
  static void Store(TdrResultSlot& slot, int k, float value) {
    for (float& v : slot.StoredTraces[k - 2]) v = value;
    slot.StoredPresent[k - 2] = 1;
  }

  static inline std::string loadPath;
  std::string dir_;
};

// Returns the states in the order given, so that a whole group of buttons is compared in one line.
std::vector<bool> Enabled(std::initializer_list<const gui::Control*> controls) {
  std::vector<bool> out;
  for (const gui::Control* c : controls) out.push_back(c->Enabled());
  return out;
}

// Takes the dialog through three states by calling its set-up directly, without showing it.
// Loading, fetching and subtracting need a free place among Results 2 to 5, and clearing needs a
// filled one.
TEST_F(SpecTdrFormTest, DialogOffersTheOperationsAndTracesThatFit) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  TSpecTdrForm& d = *SpecTdrForm;
  TdrResultSlot& slot = SlotOf(*form);

  // Nothing stored and no port: only loading, into Result 2.
  common::PortChoice = 0;
  // Both are unticked first, so the tick found afterwards has to come from the set-up.
  d.GetOtherRadioButton.SetChecked(false);
  d.LoadOtherRadioButton.SetChecked(false);
  d.SetupSpecTdrDialog();
  EXPECT_EQ(d.TraceCount, 1);
  EXPECT_EQ(TdrSpecialPending, 1u);
  EXPECT_EQ(Enabled({&d.GetOtherRadioButton, &d.LoadOtherRadioButton, &d.ClearRadioButton, &d.SubstractRadioButton}),
            (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(d.LoadOtherRadioButton.Checked());
  EXPECT_TRUE(d.R22.Checked());
  EXPECT_FALSE(d.R21.Enabled());

  // Results 2 and 4 stored.
  common::PortChoice = 1;
  Store(slot, 2, 1), Store(slot, 4, 1);
  d.GetOtherRadioButton.Click();
  d.SetupSpecTdrDialog();
  // The window's own trace counts as Result 1, so two stored traces make three. Result 3 is the
  // first free place and is ticked as the target.
  EXPECT_EQ(d.TraceCount, 3);
  EXPECT_TRUE(d.GetOtherRadioButton.Checked());
  EXPECT_TRUE(d.R23.Checked());
  d.ClearRadioButton.Click();
  EXPECT_TRUE(d.R22.Checked());
  // Clearing offers the filled places and subtraction the free ones, so the two sets are
  // opposites. The operands in the next rows are the traces that exist: 1, 2 and 4.
  EXPECT_EQ(Enabled({&d.R22, &d.R23, &d.R24, &d.R25}), (std::vector<bool>{true, false, true, false}));
  d.SubstractRadioButton.Click();
  EXPECT_EQ(Enabled({&d.R22, &d.R23, &d.R24, &d.R25}), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(Enabled({&d.R31, &d.R32, &d.R33, &d.R34, &d.R35}), (std::vector<bool>{true, true, false, true, false}));
  EXPECT_EQ(Enabled({&d.R41, &d.R42, &d.R43, &d.R44, &d.R45}), (std::vector<bool>{true, true, false, true, false}));
  EXPECT_TRUE(d.R23.Checked() && d.R31.Checked() && d.R41.Checked());

  // All four stored: only clearing.
  Store(slot, 3, 1), Store(slot, 5, 1);
  d.SetupSpecTdrDialog();
  // With no free place left even fetching is disabled, although the port is still set.
  EXPECT_EQ(Enabled({&d.GetOtherRadioButton, &d.LoadOtherRadioButton, &d.ClearRadioButton, &d.SubstractRadioButton}),
            (std::vector<bool>{false, false, true, false}));
  EXPECT_TRUE(d.ClearRadioButton.Checked());
  EXPECT_FALSE(d.R31.Enabled());
}

// Result 2 is 3i - 1000 and the opened ramp is i, so Result 2 - Result 1 is 2i - 1000: -1000 at
// point 0 and 1000 at point 1000. These are small whole numbers, which a float holds exactly, so
// the points are compared for equality.
TEST_F(SpecTdrFormTest, SubtractionStoresADifferenceOverTheWholeTrace) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  TdrResultSlot& slot = SlotOf(*form);
  for (int i = 0; i < kTdrPoints; ++i) slot.StoredTraces[0][i] = 3.0f * i - 1000;
  slot.StoredPresent[0] = 1;
  RunSpecialMode(*form, {[](gui::Form&) {
                   TSpecTdrForm& d = *SpecTdrForm;
                   d.SubstractRadioButton.Click();  // target Result 3
                   d.R32.Click();                   // Result 2 - Result 1
                   d.OkButton.Click();
                 }});
  ASSERT_EQ(slot.StoredPresent[1], 1u);
  for (int i = 0; i < kTdrPoints; ++i) {
    ASSERT_EQ(slot.StoredTraces[1][i], 2.0f * i - 1000) << "point " << i;
  }
  EXPECT_EQ(slot.StoredPresent[2] + slot.StoredPresent[3], 0u);
  // A stored trace keeps the comparison pending after the dialog has gone; compare the cancel with
  // nothing stored further down.
  EXPECT_EQ(TdrSpecialPending, 1u);
  // The window is redrawn with the new trace.
  EXPECT_TRUE(form->ResultM3.Active());
  ASSERT_EQ(form->ResultM3.Count(), 1001);
  EXPECT_EQ(form->ResultM3.YValue(0), -1000);
  EXPECT_EQ(form->ResultM3.YValue(1000), 1000);
  EXPECT_EQ(form->ResultM3.ValueColor(0), kResult3Color);
  EXPECT_EQ(CurrentRecord, slot.Record);
}

TEST_F(SpecTdrFormTest, LoadedTraceGoesIntoTheTickedStoredTrace) {
  // The file is written before the ramp is opened, because SaveFile stores whatever CurrentRecord
  // holds.
  NewRecord(30, 1, 3, [](int i) { return 1500 - 2 * i; });
  loadPath = SaveFile("other.Vkt2PRes");
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  TdrResultSlot& slot = SlotOf(*form);
  Store(slot, 2, 7);
  const ResultRecord before = CurrentRecord;

  RunSpecialMode(*form, {[](gui::Form&) {
                   SpecTdrForm->LoadOtherRadioButton.Click();
                   EXPECT_TRUE(SpecTdrForm->R23.Checked());
                   // With Result 2 filled the dialog proposes Result 3. Choosing Result 4 shows
                   // that the load obeys the tick and not the first free place.
                   SpecTdrForm->R24.Click();
                   SpecTdrForm->OkButton.Click();
                 }});
  EXPECT_TRUE(tdrCalls.errors.empty());
  ASSERT_EQ(slot.StoredPresent[2], 1u);
  EXPECT_EQ(slot.StoredTraces[2][0], 1500);
  EXPECT_EQ(slot.StoredTraces[2][1000], -500);
  EXPECT_EQ(slot.StoredPresent[1], 0u);
  EXPECT_EQ(slot.StoredTraces[0][3], 7);  // Result 2 untouched
  EXPECT_EQ(TdrSlots.Count(), 1);         // no window of its own
  // Loading passes through CurrentRecord, so the window's own record has to be put back
  // afterwards.
  EXPECT_EQ(CurrentRecord, before);
  EXPECT_TRUE(form->ResultM4.Active());
  EXPECT_TRUE(form->ResultM2.Active());
}

// loadPath is still empty at the first OK, so the load returns without a record. The dialog has to
// stay up with no modal result, and the second step can then press OK again with a file chosen.
TEST_F(SpecTdrFormTest, CancelledFileDialogKeepsTheChoicesAndWaits) {
  NewRecord(30, 0, 3, [](int) { return 42; });
  const std::string other = SaveFile("other.Vkt2PRes");
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  TdrResultSlot& slot = SlotOf(*form);
  RunSpecialMode(*form, {[](gui::Form& f) {
                           SpecTdrForm->LoadOtherRadioButton.Click();
                           SpecTdrForm->OkButton.Click();  // the file dialog is cancelled
                           EXPECT_TRUE(f.Visible());
                           EXPECT_EQ(f.ModalResult(), gui::mrNone);
                         },
                         [&other](gui::Form&) {
                           EXPECT_TRUE(SpecTdrForm->LoadOtherRadioButton.Checked());
                           EXPECT_TRUE(SpecTdrForm->R22.Checked());
                           loadPath = other;
                           SpecTdrForm->OkButton.Click();
                         }});
  EXPECT_EQ(slot.StoredPresent[0], 1u);
  EXPECT_EQ(slot.StoredTraces[0][500], 42);
  EXPECT_EQ(tdrCalls.busyStates.back(), kBusyIdle);
}

// The earlier tests load kind 30 with range 3 and the usual factor without trouble; each case
// departs from that in mode, parameters or family. The factor is compared exactly, so even the
// neighbouring float value is refused.
TEST_F(SpecTdrFormTest, RefusedRecordsRestoreTheCurrentRecordAndTheDialog) {
  struct Case {
    const char* name;
    uint8_t kind, mode, range;
    float factor;
    ResultFamily family;
    ErrorCode error;
  } cases[] = {
      {"TDR LT", 31, 8, 3, kFactor, ResultFamily::Tdr, kErrorTdrMode},
      {"TDR XTALK", 32, 3, 3, kFactor, ResultFamily::Tdr, kErrorTdrMode},
      {"other range", 30, 0, 4, kFactor, ResultFamily::Tdr, kErrorTdrParameters},
      {"factor off by one bit", 30, 0, 3, std::nextafter(kFactor, 1.0f), ResultFamily::Tdr, kErrorTdrParameters},
      {"bridge result", 30, 0, 3, kFactor, ResultFamily::Bridge, kErrorNotTdrResult},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRecord(c.kind, c.mode, c.range, [](int) { return 9; }, c.factor);
    if (c.family != ResultFamily::Tdr) {
      // NewRecord makes a TDR record, so family and kind are overwritten in its bytes before it is
      // saved.
      CurrentRecord[rec::kFamily] = static_cast<uint8_t>(c.family);
      CurrentRecord[rec::kKind] = kBridgeFileMark;
    }
    loadPath = SaveFile("refused.Vkt2PRes");
    // As the main window's Load command does: the window of the case before
    // is gone, and with it its comparison.
    TdrSpecialPending = 0;
    TGrTdrForm* form = OpenRamp();
    ASSERT_NE(form, nullptr);
    TdrResultSlot& slot = SlotOf(*form);
    // Result 2 is filled so that the load aims at Result 3; a refused trace that slipped through
    // would show in StoredPresent[1].
    Store(slot, 2, 5);
    const ResultRecord before = CurrentRecord;
    tdrCalls.errors.clear();
    int showings = 0;
    RunSpecialMode(*form, {[](gui::Form&) {
                             SpecTdrForm->LoadOtherRadioButton.Click();
                             SpecTdrForm->OkButton.Click();
                           },
                           [&](gui::Form&) {
                             // Shown again after the error, the comparison
                             // pending once more.
                             ++showings;
                             EXPECT_EQ(CurrentRecord, before);
                             EXPECT_EQ(TdrSpecialPending, 1u);
                             Cancel(*SpecTdrForm);
                           }});
    EXPECT_EQ(showings, 1);
    // Exactly one error per refusal, the one for this case; the list was cleared after the window
    // opened.
    EXPECT_EQ(tdrCalls.errors, std::vector<ErrorCode>{c.error});
    EXPECT_EQ(CurrentRecord, before);
    EXPECT_EQ(slot.StoredPresent[1] + slot.StoredPresent[2] + slot.StoredPresent[3], 0u);
    EXPECT_EQ(slot.StoredTraces[0][0], 5);
    EXPECT_EQ(TdrSlots.Count(), 1);
    form->Close();
    // The closed window has to be gone before the next case, which again expects a single TDR
    // slot.
    gui::Application::Instance()->ProcessMessages();
  }
}

// Zoom 3 shows 251 of the 1001 points from 375 to 625, centred on 500. Starting the comparison has
// to return to zoom 1 and the full range, and zooming in and out again afterwards has to lead back
// to it.
TEST_F(SpecTdrFormTest, ComparisonKeepsTheWholeTraceReachable) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  Zoom(*form, 3);
  ASSERT_EQ(View(*form), std::make_pair(375, 251));
  RunSpecialMode(*form, {Cancel});
  EXPECT_EQ(form->UpDown.Position(), 1);
  EXPECT_EQ(View(*form), std::make_pair(0, 1001));
  Zoom(*form, 2);
  Zoom(*form, 1);
  EXPECT_EQ(View(*form), std::make_pair(0, 1001));
  EXPECT_EQ(form->LeftRight.Max(), 1001);
  // Cancel with nothing stored ends the comparison.
  EXPECT_EQ(TdrSpecialPending, 0u);
}

// Closing by the title bar makes no choice, so the special mode goes on and the second step finds
// the dialog shown again. Cancel is what ends it.
TEST_F(SpecTdrFormTest, TitleBarCloseShowsTheDialogAgain) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  int showings = 0;
  RunSpecialMode(*form, {[&](gui::Form& f) {
                           ++showings;
                           f.Close();
                         },
                         [&](gui::Form&) {
                           ++showings;
                           Cancel(*SpecTdrForm);
                         }});
  EXPECT_EQ(showings, 2);
  // The commands are disabled anew for the second showing, hence at least two calls.
  EXPECT_GE(tdrCalls.disableCommands, 2);
}

}  // namespace
}  // namespace transfer
