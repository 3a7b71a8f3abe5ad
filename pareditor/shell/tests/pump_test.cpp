/*
 * Checks which follow-up the pump runs, in what order, and that its timer is off meanwhile. The
 * hooks of Pump are replaced by ones that append a word to steps, so a tick of NullProcTimerTimer
 * or a call of PumpReplyNow can be compared word by word. A test starts a follow-up by setting the
 * global flags that the pump looks at.
 */
#include "pareditor/shell/pump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pareditor/shell/param_set.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_init.h"

namespace pareditor {
namespace {

std::vector<std::string> steps;
bool versionOk = true;

class PumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEditorShell();
    steps.clear();
    versionOk = true;
    Pump.SetTimerEnabled = [](bool on) { steps.push_back(on ? "on" : "off"); };
    Pump.HandleInstrumentReply = [] { steps.push_back("reply"); };
    Pump.OpenSlotList = [] { steps.push_back("list"); };
    Pump.PrepareFilePage = [] {
      steps.push_back("prepare");
      return true;
    };
    Pump.ShowFilePage = [] { steps.push_back("show"); };
    // AutoMode goes into the word because its value at the time of the call is what counts: a file
    // that was read must open the editor with it set.
    Pump.ParametereditorClick = [] { steps.push_back(AutoMode ? "editor auto" : "editor"); };
    Pump.CheckInstrumentVersion = [](bool forGet) {
      steps.push_back(forGet ? "version get" : "version put");
      return versionOk;
    };
    Pump.ChooseTypeAndRead = [] { steps.push_back("choose"); };
    Pump.SaveToInstrument = [] { steps.push_back("save"); };
  }
};

TEST_F(PumpTest, RunsTheFourTestsInOrderWithTheTimerOffDuringEach) {
  ReplyReady = 1;
  DataReady = 1;
  ReplyState = kAllSlotsRead;
  IdentifyForGetDone = 1;
  IdentifyForPutDone = 1;
  EditorModified = 1;
  NullProcTimerTimer();
  // Each follow-up has its own off and on pair, so the timer runs again between two of them. The
  // flags are used up, which leaves the second tick nothing to do.
  EXPECT_EQ(steps, (std::vector<std::string>{"off", "reply", "on", "off", "list", "on", "off", "version get",
                                             "choose", "on", "off", "version put", "save", "on"}));
  EXPECT_EQ(ReplyReady, 0);
  EXPECT_EQ(DataReady, 0);
  EXPECT_EQ(ReplyState, 0);
  EXPECT_EQ(EditorModified, 0);
  steps.clear();
  NullProcTimerTimer();
  EXPECT_TRUE(steps.empty());
}

TEST_F(PumpTest, AReplyBetweenTicksIsHandledAtOnceButNotInsideAFollowUp) {
  PumpReplyNow();
  EXPECT_TRUE(steps.empty());
  ReplyReady = 1;
  PumpReplyNow();
  EXPECT_EQ(steps, (std::vector<std::string>{"off", "reply", "on"}));
  EXPECT_EQ(ReplyReady, 0);

  // The slot list runs modally inside follow-up 2; a reply that comes then
  // waits until the list has closed.
  steps.clear();
  // The hook plays a reply that arrives while the list is open: PumpReplyNow must do nothing in
  // here, so ReplyReady stays 1 and the later call handles it.
  Pump.OpenSlotList = [] {
    steps.push_back("list");
    ReplyReady = 1;
    PumpReplyNow();
  };
  DataReady = 1;
  ReplyState = kAllSlotsRead;
  NullProcTimerTimer();
  EXPECT_EQ(steps, (std::vector<std::string>{"off", "list", "on"}));
  EXPECT_EQ(ReplyReady, 1);
  steps.clear();
  PumpReplyNow();
  EXPECT_EQ(steps, (std::vector<std::string>{"off", "reply", "on"}));
}

TEST_F(PumpTest, RefusedVersionEndsTheRoad) {
  versionOk = false;
  IdentifyForGetDone = 1;
  NullProcTimerTimer();
  // Neither choose nor save follows, yet the timer comes back on.
  EXPECT_EQ(steps, (std::vector<std::string>{"off", "version get", "on"}));
}

TEST_F(PumpTest, ReadFileGoesIntoTheWorkingCopyOfItsTypeAndOpensTheEditor) {
  SetType = kSetTypeVoice;
  std::memcpy(SetRecordBuffer + record_offset::kSystemName, "VOICE A", 8);
  std::memcpy(SetRecordBuffer + record_offset::kSecondText, "USER DEFINED SYSTEMS", 21);
  // Offset 27 is the last byte of the voice system block. SetType picks the working copy, so the
  // DSL1 cable block must stay 0 where the voice one gets 0x55.
  SetRecordBuffer[record_offset::kSystemBlock + 27] = 0x77;
  SetRecordBuffer[record_offset::kSystemBlock + 28] = 0x99;  // beyond the voice block
  SetRecordBuffer[record_offset::kCableBlock + 308] = 0x55;
  DataReady = 1;
  NullProcTimerTimer();
  EXPECT_EQ(steps, (std::vector<std::string>{"off", "prepare", "show", "editor auto", "on"}));
  EXPECT_STREQ(WorkingSetName, "VOICE A");
  EXPECT_STREQ(WorkingSetText, "USER DEFINED SYSTEMS");
  EXPECT_EQ(VoiceSystemBlock[27], 0x77);
  EXPECT_EQ(VoiceCableBlock[308], 0x55);
  EXPECT_EQ(Dsl1CableBlock[308], 0);
}

}  // namespace
}  // namespace pareditor
