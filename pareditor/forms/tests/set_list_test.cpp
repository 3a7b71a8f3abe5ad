// The set list against the instrument peer on a pseudo-terminal, offscreen
// on the virtual clock: the get from the main window through the type
// dialog and the list, the list's buttons, and the banners' time-outs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/settings_values.h"
#include "gui/access_walk.h"
#include "gui/gui.h"
#include "link/com_dlc.h"
#include "pareditor/forms/banners.h"
#include "pareditor/forms/error_form.h"
#include "pareditor/forms/instr_form.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/mbox_form.h"
#include "pareditor/forms/par_edit1_form.h"
#include "pareditor/forms/tests/editor_fixture.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/slot_list.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "testing/sample_instrument/sample_instrument.h"

namespace pareditor {
namespace {

using ::testing::ElementsAre;
using vkt_testing::InstrumentPeer;
using vkt_testing::PeerFault;

// Tests the way a parameter set takes between the instrument and the editor, with a simulated
// instrument as the other end. Modal forms are answered by Respond, which takes the next scripted
// step from the queues declared here, while Pump moves the virtual clock and lets the peer serve
// the link. A test queues its steps first, starts a transfer, pumps, and then compares what the
// steps saw with the peer's requests and slots. The queues, recorded boxes and counter are shared
// by the whole file, so SetUp must reset them before a test fills them.
std::deque<std::function<void()>> listActions;
// Texts of the message boxes in the order they came up. Tests compare the whole list, so an
// unexpected box fails them too.
std::vector<std::string> boxes;
// One answer serves all message boxes of a test; it can't differ from box to box.
int boxAnswer = gui::mrYes;
// Counted by the Editor.ShowEditorWindow replacements, not by Respond, so a run that opens no real
// form counts as well.
int editorRuns = 0;
// In place of OK on the type dialog.
std::function<void()> typeAction;
// Steps inside the editor's modal runs; without one it is cancelled.
std::deque<std::function<void()>> editorActions;
// Likewise for the standard-system chooser.
std::deque<std::function<void()>> chooserActions;

// Picks the answer by comparing the form's address with the global form pointers, which are read
// at the time of the call. A queued step is used once; when a queue is empty its form is closed or
// cancelled, so an unplanned opening ends instead of waiting for input.
void Respond(gui::Form& form) {
  if (&form == DirTypeForm) {
    if (typeAction) return typeAction();
    DirTypeForm->OkButton.Click();
  } else if (&form == InstrForm) {
    if (listActions.empty()) {
      InstrForm->CloseButton.Click();
      return;
    }
    // The step leaves the queue before it runs. It may open another modal form, which enters
    // Respond again, and the queue must then already stand at the following step.
    auto action = std::move(listActions.front());
    listActions.pop_front();
    action();
  } else if (&form == ParEdit2Form && !editorActions.empty()) {
    auto action = std::move(editorActions.front());
    editorActions.pop_front();
    action();
  } else if (&form == ParEdit1Form && !chooserActions.empty()) {
    auto action = std::move(chooserActions.front());
    chooserActions.pop_front();
    action();
  } else if (&form == MBoxForm) {
    // The text is taken before the result is set, while the box still shows it.
    boxes.push_back(MBoxForm->StaticText.Caption());
    form.SetModalResult(boxAnswer);
  } else {
    // Also reached by the editor and the chooser once their queues are empty, since their
    // conditions above include the check for a step.
    form.SetModalResult(gui::mrCancel);
  }
}

class SetListTest : public EditorFixture {
 protected:
  // Brings the program to the state the tests start from: peer open and filled, main window
  // showing, port open, and a stub in place of the editor window. The peer has to exist before the
  // port is opened, because its path is what COM1 is made to stand for.
  void SetUp() override {
    EditorFixture::SetUp();
    listActions.clear();
    boxes.clear();
    boxAnswer = gui::mrYes;
    editorRuns = 0;
    typeAction = nullptr;
    editorActions.clear();
    chooserActions.clear();
    ASSERT_TRUE(peer.Open());
    // Set before ComOpenSaved runs below, so that port choice 1 leads to the pseudo-terminal.
    setenv("VKT_COM1", peer.PortPath().c_str(), 1);
    peer.SetSoftwareVersion("5.10");
    peer.SetFrequencyLimit(2208);
    peer.SetParamSlotCount(36);
    // ADSL sets occur under two type bytes, 10 and 1, and both belong in the ADSL list. The set of
    // type 2 in slot 3 must stay out of it, and slot 4 is the first free one.
    auto& slots = peer.ParamSlots();
    slots[0] = InstrumentPeer::MakeParamSet(10, "ADSL ONE", 1);
    slots[1] = InstrumentPeer::MakeParamSet(10, "ADSL TWO", 2);
    slots[2] = InstrumentPeer::MakeParamSet(1, "ADSL THREE", 3);
    slots[3] = InstrumentPeer::MakeParamSet(2, "PAIR", 4);
    // One queued answer serves one modal run. The longest test here needs about forty: seven for
    // each of five sets (type dialog, list, editor, list, two boxes, editor) and five for the set
    // from a file.
    for (int i = 0; i < 60; ++i) gui::test::AnswerModal(Respond);
    Start("");
    // The main window appears on the third second of the virtual clock, so the port is opened only
    // after this.
    Pump(3000);
    ASSERT_TRUE(MainForm->Visible());
    common::PortChoice = 1;
    ComOpenSaved();
    ASSERT_GE(PortId, 0);
    // Counts the run and returns at once without showing a form. Tests that work on the real pages
    // put a ShowModal call in its place.
    Editor.ShowEditorWindow = [] {
      ++editorRuns;
      return static_cast<int>(gui::mrCancel);
    };
  }
  // The variable belongs to the process, so it is removed here; otherwise the next fixture would
  // inherit the path of a terminal that is gone.
  void TearDown() override {
    EditorFixture::TearDown();
    unsetenv("VKT_COM1");
  }
  // Advances in steps of 100 ms and serves the peer after each, so replies reach the program
  // between its timer ticks. A time that is no multiple of 100 is rounded up: 250 gives three
  // steps, 300 ms.
  void Pump(int ms) {
    for (int t = 0; t < ms; t += 100) {
      gui::Clock::Advance(100);
      const int32_t status = vkt_link::ComDlcStatus(PortId);
      // The sign is tested first, because the bits of a negative status could contain the sending
      // flag by chance. While the link is still sending, the peer is served with 1000 instead of
      // 0.
      peer.Serve(status >= 0 && (status & vkt_link::kEventSending) ? 1000 : 0);
    }
  }
  // Slot numbers of the read requests (0x219) in the order the peer got them. Repeats are kept, so
  // a read back after a save shows as a second entry.
  std::vector<uint16_t> Reads() const {
    std::vector<uint16_t> s;
    for (const auto& r : peer.Requests())
      if (r.command == 0x219) s.push_back(r.index);
    return s;
  }
  // Must be called from a list step, while the list is filled for the transfer under test.
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < InstrForm->ListView.ItemCount(); ++i) lines.push_back(InstrForm->ListView.Item(i)->Caption());
    return lines;
  }
  // The peer's set in slot with the blocks of valid, its sum made good
  // again; the editor then opens for real.
  void PutValidBlocks(size_t slot, const std::vector<uint8_t>& valid) {
    auto& set = peer.ParamSlots()[slot];
    // The bytes before 70 stay as the peer's set has them, type byte included; valid supplies only
    // what follows. Both records must have the same length, or the copy would run past the slot.
    std::copy(valid.begin() + 70, valid.end(), set.begin() + 70);
    // Cleared first so that the old sum is not counted in the new one.
    set[record_offset::kChecksum] = 0;
    uint8_t sum = 0;
    for (uint8_t b : set) sum = static_cast<uint8_t>(sum + b);
    // The stored byte is the negative of the sum, so all bytes of the set together give 0 modulo
    // 256: a sum of 0x30 stores 0xD0.
    set[record_offset::kChecksum] = static_cast<uint8_t>(-sum);
    Editor.ShowEditorWindow = [] {
      ++editorRuns;
      return ParEdit2Form->ShowModal();
    };
  }
  // Takes the wording from the program's own message builder, so a test names the error code and
  // not the text.
  static std::string ErrorText(ErrorCode code) {
    char text[kErrorMessageSize];
    BuildErrorMessage(code, false, text, sizeof text);
    return text;
  }

  // Destroyed only after TearDown has run, so the instrument's end of the line still exists while
  // the base fixture tears down.
  InstrumentPeer peer;
};

TEST_F(SetListTest, GetListsTheAdslSetsAndLoadsTheChosenOneIntoTheWorkingCopy) {
  std::vector<std::string> lines;
  std::vector<std::string> problems;
  std::string role;
  // The step runs inside Pump, so the locals it captures by reference are still alive. What it
  // stores there is checked after the list has closed.
  listActions.push_back([&] {
    lines = Lines();
    problems = gui::test::AccessProblems(*InstrForm);
    role = gui::test::AccessWindowRole(*InstrForm);
    EXPECT_EQ(InstrForm->Caption(), "User defined Adsl systems");
    // No line is chosen yet, and the button depends on a chosen set.
    EXPECT_FALSE(InstrForm->LoadSaveButton.Enabled());
    // A blank line enables nothing and a double click on it does nothing.
    InstrForm->ListView.ClickItem(20);
    EXPECT_FALSE(InstrForm->LoadSaveButton.Enabled());
    EXPECT_FALSE(InstrForm->DelButton.Enabled());
    InstrForm->ListView.DoubleClickItem(20);
    // A result of mrNone means the list is still open; a double click that loaded something would
    // have ended it.
    EXPECT_EQ(InstrForm->ModalResult(), gui::mrNone);
    InstrForm->ListView.ClickItem(2);
    EXPECT_TRUE(InstrForm->DelButton.Enabled());
    InstrForm->LoadSaveButton.Click();
  });
  MainForm->GetDataButton.Click();
  Pump(3000);
  // Slots 0 to 3 are filled and slot 4 is empty. Reading the empty one ends the scan, so there are
  // five reads and not 36.
  EXPECT_EQ(Reads(), (std::vector<uint16_t>{0, 1, 2, 3, 4}));
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[0], "ADSL ONE");
  EXPECT_EQ(lines[2], "ADSL THREE");
  EXPECT_EQ(lines[3], " ");
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(role, "Dialog");
  EXPECT_STREQ(WorkingSetName, "ADSL THREE");
  // Byte 114 of the record is where the cable block starts; loading must copy it unaltered.
  EXPECT_EQ(0, std::memcmp(AdslCableBlock, &peer.ParamSlots()[2][114], kCableBlockSize));
  EXPECT_EQ(editorRuns, 1);
  EXPECT_TRUE(boxes.empty());
}

// The sample instrument one tries the suite with: its whole parameter
// memory is read; each of its sets is opened, saved to disc and sent back
// into its own slot, and every one goes through unchanged. The UK set,
// which a get does not offer, is opened from the slots read as a set from
// a file is.
TEST_F(SetListTest, EverySetOfTheSampleInstrumentOpensSavesAndGoesBackUnchanged) {
  vkt_testing::InstrumentPeer sample;
  vkt_testing::FillSampleInstrument(sample);
  // Replaces all slots at once, so the four sets from SetUp are gone for this test.
  peer.ParamSlots() = sample.ParamSlots();
  const std::vector<uint8_t> ukFile = vkt_testing::SampleUkParamFile(sample);
  Editor.ShowEditorWindow = [] {
    ++editorRuns;
    return ParEdit2Form->ShowModal();
  };
  struct Case {
    int typeItem;  // of the type dialog; -1: the UK set, from the sample's parameter file
    int line;      // of its list
    size_t slot;
    // Page family the editor must open on, compared with ParEdit2Form->PageKind.
    int pageKind;
    const char* name;
  };
  const Case cases[] = {{0, 0, 0, 2, "ADSL A 6M EXCHANGE NORTH"}, {0, 1, 1, 2, "ADSL2+ A 16M CABINET 7"},
                        {1, 0, 2, 1, "ISDN BA LONG PAIR"},       {2, 0, 3, 3, "ISDN PRA 2 PAIR"},
                        {3, 0, 4, 7, "MODEM 14K4 ALARM LINE"},   {-1, 0, 5, 12, "UK 3 KM 0.5 MM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The peer's frame log runs on through all cases; the search for the written set below starts
    // here, so it can't find a write of an earlier case.
    const size_t framesBefore = peer.Frames().size();
    const std::string file = (dir / (std::to_string(c.slot) + ".Vkt2PPar")).string();
    boxes.clear();
    editorRuns = 0;
    typeAction = [item = c.typeItem] {
      DirTypeForm->DirRadioGroup.ClickItem(item);
      DirTypeForm->OkButton.Click();
    };
    if (c.typeItem >= 0) {
      // Queued ahead of the save step further down, because a get opens the list twice: first to
      // load, then to save. The set from a file skips this one and opens the list only for saving.
      listActions.push_back([line = c.line] {
        InstrForm->ListView.ClickItem(line);
        InstrForm->LoadSaveButton.Click();
      });
    }
    std::string opened;
    editorActions.push_back([&] {
      opened = std::to_string(ParEdit2Form->PageKind) + " " + ParEdit2Form->Edit300.Text();
      // The file name must be waiting before the click, which asks for it at once.
      gui::test::AnswerFile(file);
      ParEdit2Form->SaveToDiscButton.Click();
      ParEdit2Form->SaveToInstrButton.Click();
    });
    // Chooses the line the set came from, which is occupied; that brings up the overwrite question
    // expected below.
    listActions.push_back([line = c.line] {
      InstrForm->ListView.ClickItem(line);
      InstrForm->LoadSaveButton.Click();
    });
    // The editor opens again after the save, and this step closes that second run.
    editorActions.push_back([] { ParEdit2Form->CloseButton.Click(); });
    if (c.typeItem >= 0) {
      MainForm->GetDataButton.Click();
    } else {
      const std::string sampleFile = (dir / vkt_testing::kSampleUkParamFileName).string();
      // The stream is a temporary and closes at the end of this statement, so the file is complete
      // before it is dropped on the window.
      std::ofstream(sampleFile, std::ios::binary)
          .write(reinterpret_cast<const char*>(ukFile.data()), static_cast<std::streamsize>(ukFile.size()));
      MainForm->DropFiles({sampleFile});
    }
    Pump(8000);
    EXPECT_EQ(opened, std::to_string(c.pageKind) + " " + c.name);
    EXPECT_THAT(boxes, ElementsAre("This entry already exist ! Overwrite it ?", "The parameters saved into the instrument !"));
    EXPECT_FALSE(ErrorForm->Visible());
    EXPECT_EQ(editorRuns, 2);
    // Empty queues prove that the planned forms all came up. A step left over would also be taken
    // by the next case and upset it.
    EXPECT_TRUE(listActions.empty());
    EXPECT_TRUE(editorActions.empty());

    // The set as the instrument held it, from its type byte on: the write
    // that fills the slot again, and the record of the file.
    const std::vector<uint8_t>& held = sample.ParamSlots()[c.slot];
    std::vector<uint8_t> written;
    for (size_t i = framesBefore; i < peer.Frames().size(); ++i) {
      const std::vector<uint8_t>& frame = peer.Frames()[i];
      // The frame starts with the command and the slot, both big-endian: 02 1B 00 03 is a write to
      // slot 3. A save sends two writes to its slot, and the test for a type byte other than 0
      // passes over one that carries no set.
      if (frame.size() == kParamSetRecordSize && common::ReadU16BE(frame.data()) == 0x21B &&
          common::ReadU16BE(frame.data() + 2) == c.slot && frame[record_offset::kSetType] != 0) {
        written = frame;
      }
    }
    // If no frame matched, written is still empty and the comparison below would read past its
    // end.
    ASSERT_EQ(written.size(), kParamSetRecordSize);
    // Compared from the type byte on, because the frame's first bytes hold the command and slot of
    // this transfer.
    EXPECT_TRUE(std::equal(held.begin() + record_offset::kSetType, held.end(),
                           written.begin() + record_offset::kSetType));
    EXPECT_TRUE(std::equal(held.begin() + record_offset::kSetType, held.end(),
                           peer.ParamSlots()[c.slot].begin() + record_offset::kSetType));
    std::ifstream saved(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // The file has four bytes in front of the record, hence the 4 added to the record offset
    // below. The size is asserted first so that the comparison stays within the data.
    ASSERT_EQ(bytes.size(), 538u);
    EXPECT_TRUE(std::equal(held.begin() + record_offset::kSystemName, held.end(),
                           bytes.begin() + 4 + record_offset::kSystemName));
    // The sample's file is the one the editor saves of it.
    if (c.typeItem < 0) {
      EXPECT_EQ(bytes, ukFile);
    }
  }
  // The sample fills slots 0 to 5. The others must still be all zero, which shows that no save
  // strayed into another slot.
  for (size_t slot = 6; slot < peer.ParamSlots().size(); ++slot) {
    EXPECT_EQ(peer.ParamSlots()[slot], std::vector<uint8_t>(kParamSetRecordSize, 0)) << slot;
  }
  EXPECT_TRUE(peer.Violations().empty());
}

TEST_F(SetListTest, SaveWritesTheWorkingSetIntoTheFirstFreeSlotAndReadsItBack) {
  // Fills the working copy directly, without the editor pages, so only the transfer itself is
  // under test.
  SetType = kSetTypeAdsl;
  std::memset(WorkingSetName, 0, sizeof WorkingSetName);
  // Copies at most one byte less than the field after it was cleared, so the name keeps its
  // terminating zero.
  std::strncpy(WorkingSetName, "MY SAVE", sizeof WorkingSetName - 1);
  // Neighbouring bytes differ, so a shifted block would not compare equal. The values wrap at 256:
  // byte 37 gets 259 - 256 = 3.
  for (size_t i = 0; i < kCableBlockSize; ++i) AdslCableBlock[i] = static_cast<uint8_t>(i * 7);
  int selected = -1;
  std::string button;
  bool saveEnabled = false;
  // Nothing is clicked before the selection is read, so it shows the line the program chose itself
  // on opening for a save.
  listActions.push_back([&] {
    selected = InstrForm->ListView.ItemIndex();
    button = InstrForm->LoadSaveButton.Caption();
    saveEnabled = InstrForm->LoadSaveButton.Enabled();
    EXPECT_FALSE(InstrForm->DelButton.Visible());
    InstrForm->LoadSaveButton.Click();
  });
  // The mode is set ahead of the identify request, as it decides that the list opens with Save
  // instead of loading.
  TransferMode = kTransferSave;
  SendIdentifyForPut();
  Pump(4000);
  // Three ADSL sets: the first blank line, whose set goes into slot 4, the
  // first free one after the one pair set in slot 3.
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(button, "Save");
  EXPECT_TRUE(saveEnabled);
  std::vector<uint16_t> writes;
  for (const auto& r : peer.Requests())
    if (r.command == 0x21B) writes.push_back(r.index);
  // One save makes two writes to the same slot. The read that follows them is the second 4 in the
  // next check.
  EXPECT_EQ(writes, (std::vector<uint16_t>{4, 4}));
  EXPECT_EQ(Reads(), (std::vector<uint16_t>{0, 1, 2, 3, 4, 4}));
  const auto& stored = peer.ParamSlots()[4];
  EXPECT_EQ(stored[record_offset::kSetType], 10);  // the ADSL type byte as stored
  EXPECT_STREQ(reinterpret_cast<const char*>(&stored[record_offset::kSystemName]), "MY SAVE");
  EXPECT_EQ(0, std::memcmp(AdslCableBlock, &stored[record_offset::kCableBlock], kCableBlockSize));
  EXPECT_THAT(boxes, ElementsAre("The parameters saved into the instrument !"));
  EXPECT_FALSE(ErrorForm->Visible());
  // Zero means that no reply is being waited for, so the transfer has really ended.
  EXPECT_EQ(ReplyState, 0);
}

TEST_F(SetListTest, AOnePairSetFromTheInstrumentIsEditedAndSavedBack) {
  // The editor's pages need blocks with usable values, which this puts into slot 3 behind the
  // existing type byte.
  PutValidBlocks(3, ValidRecord(kSetTypeDsl1, "PAIR"));
  typeAction = [] {
    DirTypeForm->DirRadioGroup.ClickItem(1);
    DirTypeForm->OkButton.Click();
  };
  listActions.push_back([] {
    InstrForm->ListView.ClickItem(0);
    InstrForm->LoadSaveButton.Click();
  });
  std::vector<std::string> opened;
  editorActions.push_back([&] {
    TParEdit2Form& f = *ParEdit2Form;
    // Read before the cell is changed, so these are the values as loaded from the instrument.
    opened = {std::to_string(f.PageKind), f.Edit300.Text(), f.SysRows[1]->Edit.Text(), f.CableFreq[2]->Text(),
              f.CableCells[2][0]->Text()};
    // The cell is stored in hundredths: 25.5 becomes 2550 in the expected record below.
    f.CableCells[1][0]->SetText("25.5");
    f.SaveToInstrButton.Click();
  });
  int selected = -1;
  listActions.push_back([&] {
    selected = InstrForm->ListView.ItemIndex();
    InstrForm->LoadSaveButton.Click();
  });
  std::string reopened;
  editorActions.push_back([&] {
    reopened = std::to_string(ParEdit2Form->PageKind) + " " + ParEdit2Form->CableCells[1][0]->Text();
    ParEdit2Form->CloseButton.Click();
  });
  MainForm->GetDataButton.Click();
  Pump(8000);
  EXPECT_THAT(opened, ElementsAre("1", "PAIR", "1100", "300", "30.0"));
  // The one pair set is the first of its list; the first blank line is
  // the next, its set goes into slot 4.
  EXPECT_EQ(selected, 1);
  std::vector<uint16_t> identifies;
  for (const auto& r : peer.Requests())
    if (r.command == 0) identifies.push_back(r.index);
  // The get and the save each identify the instrument anew.
  EXPECT_EQ(identifies.size(), 2u);
  const auto& stored = peer.ParamSlots()[4];
  EXPECT_EQ(stored[record_offset::kSetType], kSetTypeDsl1);
  // Starts from the record that was loaded and changes one word only, so any other difference in
  // the blocks fails the test. That word is the second one of the column starting at byte 29 of
  // the cable block, hence 29 + 2.
  std::vector<uint8_t> expected = ValidRecord(kSetTypeDsl1, "PAIR");
  common::WriteU16BE(&expected[record_offset::kCableBlock + 29 + 2], 2550);
  EXPECT_EQ(0, std::memcmp(&expected[record_offset::kSystemBlock], &stored[record_offset::kSystemBlock], 28));
  EXPECT_EQ(0, std::memcmp(&expected[record_offset::kCableBlock], &stored[record_offset::kCableBlock],
                           kCableBlockSize));
  EXPECT_STREQ(reinterpret_cast<const char*>(&stored[record_offset::kSecondText]), "USER DEFINED SYSTEMS");
  // No overwrite question, because the preselected line was blank: the save makes a copy in slot 4
  // and does not replace the set in slot 3.
  EXPECT_THAT(boxes, ElementsAre("The parameters saved into the instrument !"));
  EXPECT_EQ(reopened, "1 25.5");
  EXPECT_EQ(editorRuns, 2);
}

TEST_F(SetListTest, AUkSetFromAFileIsSavedIntoTheChosenSlotAsItsType) {
  const std::string path = (dir / "uk.Vkt2PPar").string();
  WriteRecordFile(path, kSetTypeUk, UkRecord("UK LINE"));
  Editor.ShowEditorWindow = [] {
    ++editorRuns;
    return ParEdit2Form->ShowModal();
  };
  editorActions.push_back([] {
    // Losses are stored in hundredths, so 4.25 is expected as 425 in the third loss word below.
    ParEdit2Form->UkRows[0][0][1]->SetText("4.25");
    ParEdit2Form->SaveToInstrButton.Click();
  });
  int lines = -1;
  listActions.push_back([&] {
    lines = InstrForm->ListView.ItemCount();
    InstrForm->ListView.ClickItem(2);
    InstrForm->LoadSaveButton.Click();
  });
  MainForm->DropFiles({path});
  Pump(8000);
  ASSERT_GE(lines, 3);
  std::vector<uint16_t> writes;
  for (const auto& r : peer.Requests())
    if (r.command == 0x21B) writes.push_back(r.index);
  // No UK set is stored: a blank line takes the first free slot, 4.
  EXPECT_EQ(writes, (std::vector<uint16_t>{4, 4}));
  const auto& stored = peer.ParamSlots()[4];
  EXPECT_EQ(stored[record_offset::kSetType], kSetTypeUk);
  EXPECT_STREQ(reinterpret_cast<const char*>(&stored[record_offset::kSystemName]), "UK LINE");
  std::vector<uint8_t> expected = UkRecord("UK LINE");
  // Arranged: 100, 200 and 300 kHz with their losses; R Wire max in whole
  // Ohm/km; the carried words as loaded.
  const uint16_t freqs[] = {100, 200, 300};
  const uint16_t losses[] = {200, 300, 425};
  // Frequencies start at byte 9 of the cable block and losses at byte 59, two bytes a row: row 2
  // lies at 13 and 63.
  for (size_t row = 0; row < 3; ++row) {
    common::WriteU16BE(&expected[record_offset::kCableBlock + 9 + 2 * row], freqs[row]);
    common::WriteU16BE(&expected[record_offset::kCableBlock + 59 + 2 * row], losses[row]);
  }
  common::WriteU16BE(&expected[record_offset::kSystemBlock + 20], 120);
  EXPECT_EQ(0, std::memcmp(&expected[record_offset::kCableBlock], &stored[record_offset::kCableBlock],
                           kCableBlockSize));
  std::vector<uint16_t> system;
  // Reads the ten words from byte 12 to byte 30 of the system block. The word at byte 20 is the
  // fifth, the 120 in the list.
  for (size_t i = 12; i < 32; i += 2) system.push_back(common::ReadU16BE(&stored[record_offset::kSystemBlock + i]));
  EXPECT_THAT(system, ElementsAre(70, 80, 4, 100, 120, 35, 9, 10, 3, 250));
  EXPECT_THAT(boxes, ElementsAre("The parameters saved into the instrument !"));
  // The editor comes back on the set after the save.
  EXPECT_EQ(editorRuns, 2);
}

TEST_F(SetListTest, AnAdslSetFromTheInstrumentIsEditedAndSavedBackIntoItsSlot) {
  // Slot 2 holds the editor's own ADSL type 1.
  PutValidBlocks(2, ValidAdslRecord(kSetTypeAdsl, "ADSL THREE"));
  listActions.push_back([] {
    InstrForm->ListView.ClickItem(2);
    InstrForm->LoadSaveButton.Click();
  });
  std::vector<std::string> opened;
  editorActions.push_back([&] {
    TParEdit2Form& f = *ParEdit2Form;
    opened = {std::to_string(f.PageKind), f.Edit300.Text(), f.AdslDown[TParEdit2Form::kToneMinRow]->Text(),
              f.AdslDown[TParEdit2Form::kToneMinFreqRow]->Text(), f.AdslTone[1]->Text(), f.AdslToneFreq[1]->Text(),
              f.AdslCableCells[1][0]->Text()};
    f.AdslCableCells[1][0]->SetText("25.5");
    f.SaveToInstrButton.Click();
  });
  // The same line is chosen again, so the set goes over itself after the overwrite question is
  // answered with Yes.
  listActions.push_back([] {
    InstrForm->ListView.ClickItem(2);
    InstrForm->LoadSaveButton.Click();
  });
  std::string reopened;
  editorActions.push_back([&] {
    reopened = std::to_string(ParEdit2Form->PageKind) + " " + ParEdit2Form->AdslCableCells[1][0]->Text();
    ParEdit2Form->CloseButton.Click();
  });
  MainForm->GetDataButton.Click();
  Pump(8000);
  // Tones lie 4.3125 kHz apart: tone 6 is at 25.875 kHz and tone 64 at 276.000 kHz.
  EXPECT_THAT(opened, ElementsAre("2", "ADSL THREE", "6", "25.875", "64", "276.000", "20.0"));
  std::vector<uint16_t> writes;
  for (const auto& r : peer.Requests())
    if (r.command == 0x21B) writes.push_back(r.index);
  // Both writes go to the occupied slot; no free slot is used when a filled line is chosen.
  EXPECT_THAT(writes, ElementsAre(2, 2));
  const auto& stored = peer.ParamSlots()[2];
  // The slot held type 1 before; a save writes ADSL sets with type byte 10, whichever of the two
  // they were loaded with.
  EXPECT_EQ(stored[record_offset::kSetType], 10);
  std::vector<uint8_t> expected = ValidAdslRecord(kSetTypeAdsl, "ADSL THREE");
  common::WriteU16BE(&expected[record_offset::kCableBlock + 29 + 2], 2550);
  EXPECT_EQ(0, std::memcmp(&expected[record_offset::kSystemBlock], &stored[record_offset::kSystemBlock], 44));
  EXPECT_EQ(0, std::memcmp(&expected[record_offset::kCableBlock], &stored[record_offset::kCableBlock],
                           kCableBlockSize));
  EXPECT_THAT(boxes, ElementsAre("This entry already exist ! Overwrite it ?", "The parameters saved into the instrument !"));
  EXPECT_EQ(reopened, "2 25.5");
  EXPECT_EQ(editorRuns, 2);
}

// A new set: the chooser's Modify, a name, "Save to instr."; the chooser
// ends with OK, the identify request goes out, and the set is written into
// the slot chosen in the list of its type.
TEST_F(SetListTest, ANewSetFromTheChooserIsSavedToTheInstrument) {
  // Set to the opposite of what is expected later, so the check for kTransferSave proves that the
  // chooser's path switched it.
  TransferMode = kTransferGet;
  chooserActions.push_back([] {
    ParEdit1Form->RadioGroup1.ClickItem(7);  // ISDN basic rate
    // Opens the editor while the chooser is still modal, so the editor step runs nested inside
    // this one.
    ParEdit1Form->ModifyButton.Click();
  });
  editorActions.push_back([] {
    EXPECT_EQ(ParEdit2Form->PageKind, 1);
    ParEdit2Form->Edit300.SetText("NEW LINE");
    ParEdit2Form->SaveToInstrButton.Click();
  });
  std::vector<std::string> lines;
  listActions.push_back([&] {
    lines = Lines();
    InstrForm->ListView.ClickItem(1);
    InstrForm->LoadSaveButton.Click();
  });
  // Returns once the chooser has closed, so its result and the new mode can be checked before the
  // clock moves. The transfer itself runs in the Pump below.
  MainForm->ParametereditorClick(nullptr);
  EXPECT_EQ(ParEdit1Form->ModalResult(), gui::mrOk);
  EXPECT_FALSE(ParEdit1Form->Visible());
  EXPECT_EQ(TransferMode, kTransferSave);
  EXPECT_EQ(SetType, kSetTypeDsl1);
  Pump(4000);
  ASSERT_FALSE(peer.Requests().empty());
  EXPECT_EQ(peer.Requests()[0].command, 0) << "the identify request comes first";
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find("PAIR"), std::string::npos);
  const auto& stored = peer.ParamSlots()[4];
  EXPECT_EQ(stored[record_offset::kSetType], kSetTypeDsl1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&stored[record_offset::kSystemName]), "NEW LINE");
  EXPECT_EQ(0, std::memcmp(Dsl1CableBlock, &stored[record_offset::kCableBlock], kCableBlockSize));
  EXPECT_THAT(boxes, ElementsAre("The parameters saved into the instrument !"));
  EXPECT_TRUE(chooserActions.empty());
  EXPECT_TRUE(editorActions.empty());
}

// Answers No to the questions of both delete buttons. The list must stay open after each, and no
// delete request may reach the peer.
TEST_F(SetListTest, DeclinedDeletesKeepTheListOpenAndSendNothing) {
  boxAnswer = gui::mrNo;
  listActions.push_back([] {
    InstrForm->ListView.ClickItem(0);
    InstrForm->DelButton.Click();
    EXPECT_EQ(InstrForm->ModalResult(), gui::mrNone);
    InstrForm->DelAllButton.Click();
    EXPECT_EQ(InstrForm->ModalResult(), gui::mrNone);
    InstrForm->CloseButton.Click();
  });
  MainForm->GetDataButton.Click();
  Pump(3000);
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(peer.Deletes().empty());
}

TEST_F(SetListTest, TheTypeDialogIsNamedForScreenReadersAndMapsItsItems) {
  std::vector<std::string> problems;
  typeAction = [&] {
    problems = gui::test::AccessProblems(*DirTypeForm);
    EXPECT_EQ(DirTypeForm->DirRadioGroup.ItemIndex(), 0);
    // Item 3 stands for the voice sets. None of the peer's four sets is of that type, so the get
    // ends with the empty-directory message and not with a list.
    DirTypeForm->DirRadioGroup.ClickItem(3);
    DirTypeForm->OkButton.Click();
  };
  MainForm->GetDataButton.Click();
  Pump(3000);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(SetType, kSetTypeVoice);
  EXPECT_THAT(boxes, ElementsAre(ErrorText(kErrorDirectoryEmpty)));
}

// Checks both waits from either side, and that a reply arriving after its wait has expired does
// not take the abandoned transfer further. The peer holds its reply back until SendHeld.
TEST_F(SetListTest, ASilentPeerTimesOutAndALateReplyThenChangesNothing) {
  peer.SetFault(PeerFault::Late, 0, false, 0, true);
  MainForm->GetDataButton.Click();
  // 4.9 s pass without the banner and 5.2 s bring it, which places the identify wait at 5 s.
  Pump(4900);
  EXPECT_FALSE(ErrorForm->Visible());
  Pump(300);
  EXPECT_TRUE(ErrorForm->Visible());
  EXPECT_EQ(ReplyState, 0);
  peer.SendHeld();
  Pump(1000);
  // The late identify reply must not count as an answer; if it did, the reads would start.
  EXPECT_EQ(IdentifyForGetDone, 0);
  EXPECT_TRUE(Reads().empty());
  Pump(3000);  // the banner's three seconds

  // The read step waits 10 s.
  peer.SetFault(PeerFault::Late, 0x219, false, 0, true);
  MainForm->GetDataButton.Click();
  Pump(5000);
  // A single read is out and stays unanswered, so the scan can't go on to slot 1.
  EXPECT_EQ(Reads(), std::vector<uint16_t>{0});
  EXPECT_FALSE(ErrorForm->Visible());
  // Eleven seconds in all since the click, which is past the ten allowed for the read.
  Pump(6000);
  EXPECT_TRUE(ErrorForm->Visible());
  peer.SendHeld();
  Pump(2000);
  // Still the one read: the held reply came after the time-out and must not restart the scan.
  EXPECT_EQ(Reads(), std::vector<uint16_t>{0});
  EXPECT_EQ(DataReady, 0);
  EXPECT_EQ(ReplyState, 0);
}

}  // namespace
}  // namespace pareditor
