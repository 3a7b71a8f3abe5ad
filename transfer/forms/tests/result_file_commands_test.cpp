/*
 * Drives the load and save commands of the running main window against real files in a temporary
 * directory, with the file dialogs and message boxes answered by script. Test files are put
 * together block by block, loaded through the menu or a drop, and pass the version check and the
 * dispatcher to a counting decoder that opens no window. Saving goes the other way, from the open
 * result to a file that is compared byte for byte. The hooks share the counters at namespace
 * scope, which SetUp resets. Answers have to be queued before the command that asks for them.
 */
#include "transfer/forms/result_file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/forms/error_form.h"
#include "transfer/forms/tests/shell_fixture.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_names.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/store/tests/result_file_fixture.h"

namespace transfer {
namespace {

using Bytes = ResultFileTest::Bytes;

// Written and read by hooks that capture nothing, hence not members of the fixture; SetUp gives
// them their starting values before each test.
int decoderCalls = 0;
int versionAnswer = 1;
std::vector<ErrorCode> errors;

// 5 March 2006, 14:22:10, in seconds since 1 January 2000.
constexpr uint32_t kEntryTime = 194883730;

// A bridge result file of the newest layout (1768 bytes), assembled from
// its blocks; its entry names the object and carries kEntryTime.
Bytes BridgeFile(const std::string& object, const std::string& comment = "comment") {
  Bytes entry = ResultFileTest::Pattern(rec::kResultEntrySize, 9);
  // The rec constants count from the start of the record, while entry holds the entry block alone,
  // so kEntry is taken off.
  const size_t objectAt = rec::kEntryObject - rec::kEntry;
  // The rest of the field is filled with zeros over the pattern: "LINE7" takes five bytes and
  // zeros follow. Without them the name would run on into pattern bytes.
  for (size_t i = 0; i < rec::kEntryObjectSize; ++i) {
    entry[objectAt + i] = i < object.size() ? static_cast<uint8_t>(object[i]) : 0;
  }
  common::WriteU32BE(&entry[rec::kEntryDateTime - rec::kEntry], kEntryTime);
  const Bytes main = ResultFileTest::Section(
      {Bytes{6}, entry, ResultFileTest::Pattern(rec::kBridgeDmmBodySize, 4), ResultFileTest::Info("6.10")});
  return ResultFileTest::Join({main, ResultFileTest::Comment(comment), ResultFileTest::Remark("remark"),
                               ResultFileTest::InfoFields()});
}

std::string ResultNameOf(const ResultRecord& record) {
  return reinterpret_cast<const char*>(&record[rec::kResultName]);
}

class ResultFileCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartAndShow();
    // Done before the counting decoder is registered and again in TearDown, so that this decoder
    // does not stay registered for later tests.
    ResetResultDispatch();
    decoderCalls = 0;
    versionAnswer = 1;
    errors.clear();
    // The program's reporter still shows its box; the codes are noted.
    Shell.ReportError = [](ErrorCode code) {
      errors.push_back(code);
      ReportError(code);
    };
    // Reports success without opening a window. Tests that need the Save command therefore call
    // ShowResultWindow themselves.
    RegisterBridgeDecoder([] {
      ++decoderCalls;
      return true;
    });
    Services.CheckLoadedVersion = [] { return versionAnswer; };
    std::filesystem::create_directories(dir + "results");
  }
  void TearDown() override {
    // ShowResultWindow sets these two by hand and no window takes them back, so they are cleared
    // here before the program is taken down.
    BridgeResultsOpen = 0;
    ResultWindowShown = 0;
    FreeAllSlots();
    ResetResultDispatch();
    ShellTest::TearDown();
  }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = dir + "results/" + name;
    ResultFileTest::WriteBytes(path, bytes);
    return path;
  }
  // What the result window of a loaded result does when it shows: the
  // result commands, Save among them, become available.
  void ShowResultWindow() {
    BridgeResultsOpen = 1;
    ResultWindowShown = 1;
    MainForm->UpdateCommands();
  }
  void Load(const std::string& path) {
    gui::test::AnswerFile(path);
    MainForm->Loadresultfromdisc.Choose();
  }
  const gui::test::Asked& LastAsked() const { return gui::test::Log().back(); }
};

TEST_F(ResultFileCommandsTest, LoadThroughTheDialogOpensTheResultAndRemembersTheDirectory) {
  const std::string path = Write("LINE7 first.Vkt2PRes", BridgeFile("LINE7"));
  Load(path);

  // The first dialog of the program run; LastAsked gives the most recent one.
  const gui::test::Asked& asked = gui::test::Log().front();
  EXPECT_EQ(asked.kind, gui::test::Kind::OpenFile);
  EXPECT_EQ(asked.caption, "Load result from disc");
  EXPECT_EQ(asked.filter, "Result files (*.Vkt2PRes)|*.Vkt2PRes|All files (*.*)|*.*");
  EXPECT_EQ(asked.defaultExt, "Vkt2PRes");
  EXPECT_EQ(asked.flags, static_cast<unsigned>(gui::ofHideReadOnly));
  EXPECT_EQ(asked.initialDir, dir) << "no directory yet: the program's";
  EXPECT_EQ(asked.fileName, "");

  EXPECT_EQ(decoderCalls, 1);
  EXPECT_EQ(BridgeSlots.Count(), 1);
  // The name comes from the file name without its extension, not from the object "LINE7" in the
  // entry.
  EXPECT_EQ(ResultNameOf(BridgeSlots.At(0)->Record), "LINE7 first");
  EXPECT_EQ(std::string(common::LoadDir), dir + "results/");
  // One of the 20 bridge places is taken, which leaves 19.
  EXPECT_NE(std::string(MainForm->StatusText()).find("Bridge & DMM results - 19 / 20"), std::string::npos);
  EXPECT_TRUE(errors.empty());

  // The second dialog must start where the first file was found, no longer in the program's
  // directory.
  Load(Write("second.Vkt2PRes", BridgeFile("LINE8")));
  EXPECT_EQ(LastAsked().initialDir, dir + "results/");
  EXPECT_EQ(BridgeSlots.Count(), 2);
}

TEST_F(ResultFileCommandsTest, ALoadThatFailsChangesNeitherTheRecordNorTheOpenResults) {
  Load(Write("open.Vkt2PRes", BridgeFile("OPEN")));
  ASSERT_EQ(BridgeSlots.Count(), 1);
  // Both are copies, so a load that changes a record and then fails is noticed.
  const ResultRecord before = CurrentRecord;
  const ResultRecord slotBefore = BridgeSlots.At(0)->Record;

  Bytes corrupted = BridgeFile("BAD");
  // The comment block starts at 416 with kCommentSize bytes of text, and its sum byte follows. One
  // flipped bit there leaves the text intact but makes the sum wrong.
  corrupted[416 + rec::kCommentSize] ^= 0x01;  // the comment block's sum byte
  struct Case {
    const char* name;
    std::string path;  // empty: the dialog is cancelled
    std::vector<ErrorCode> errors;
  };
  // Cancelling is no error and reports none; the other two fail at different points, while reading
  // the blocks and on opening the file.
  const Case cases[] = {
      {"cancelled", "", {}},
      {"corrupted comment sum", Write("corrupted.Vkt2PRes", corrupted), {kErrorResultFileRead}},
      {"missing file", dir + "results/none.Vkt2PRes", {kErrorFileOpen}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    if (c.path.empty()) {
      gui::test::CancelFile();
    } else {
      gui::test::AnswerFile(c.path);
    }
    MainForm->Loadresultfromdisc.Choose();
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(CurrentRecord, before);
    EXPECT_EQ(BridgeSlots.Count(), 1);
    EXPECT_EQ(BridgeSlots.At(0)->Record, slotBefore);
    // Still the one call from the first load: no failed load gets as far as the decoder.
    EXPECT_EQ(decoderCalls, 1);
  }
}

TEST_F(ResultFileCommandsTest, ARecordTheVersionCheckRefusesIsNotOpened) {
  // The file itself is in order; only the answer of the version check keeps it from the decoder
  // and from a slot.
  versionAnswer = 0;
  Load(Write("refused.Vkt2PRes", BridgeFile("OLD")));
  EXPECT_EQ(decoderCalls, 0);
  EXPECT_EQ(BridgeSlots.Count(), 0);
}

TEST_F(ResultFileCommandsTest, ADroppedFileGoesTheSameRoadWithoutRenaming) {
  const std::string path = Write("dropped.Vkt2PRes", BridgeFile("DROP"));
  MainForm->DropFiles({path});
  // The drop is handled through a posted message, so nothing is loaded until the messages are
  // delivered.
  gui::DeliverPostedMessages();
  EXPECT_EQ(decoderCalls, 1);
  ASSERT_EQ(BridgeSlots.Count(), 1);
  // A load through the dialog would have named the result "dropped"; here the name stays as the
  // file left it.
  EXPECT_EQ(ResultNameOf(BridgeSlots.At(0)->Record), "");
}

TEST_F(ResultFileCommandsTest, SaveOffersTheAutomaticNameAndWritesTheSameFile) {
  const Bytes original = BridgeFile("LINE7");
  Load(Write("loaded.Vkt2PRes", original));
  ASSERT_EQ(BridgeSlots.Count(), 1);
  // Set by hand, so that the save can be seen to clear it.
  BridgeSlots.At(0)->ModifiedFlag = 1;
  ShowResultWindow();

  std::filesystem::create_directories(dir + "saved");
  const std::string target = dir + "saved/kept";
  gui::test::AnswerFile(target);  // the default extension is added
  MainForm->Saveresulttodisc.Choose();

  const gui::test::Asked& asked = LastAsked();
  EXPECT_EQ(asked.kind, gui::test::Kind::SaveFile);
  EXPECT_EQ(asked.caption, "Save result to disc");
  // Object, date and time of the entry: 194883730 seconds are 2255 days and 51730 seconds, which
  // from 1 January 2000 gives 5 March 2006, 14:22:10.
  EXPECT_EQ(asked.fileName, "LINE7_05-03-2006_14-22-10.Vkt2PRes");
  EXPECT_EQ(asked.initialDir, dir) << "no directory yet: the program's";
  EXPECT_EQ(asked.defaultExt, "Vkt2PRes");
  EXPECT_EQ(asked.flags, static_cast<unsigned>(gui::ofOverwritePrompt | gui::ofHideReadOnly));

  const Bytes written = ResultFileTest::ReadBytes(target + ".Vkt2PRes");
  EXPECT_EQ(written.size(), kBridgeFileSize);
  // The result went through the record and back, so equality shows that loading and saving lose or
  // change no byte.
  EXPECT_EQ(written, original);
  EXPECT_EQ(std::string(common::SaveDir), dir + "saved/");
  EXPECT_EQ(BridgeSlots.At(0)->ModifiedFlag, 0u);
  EXPECT_EQ(ResultNameOf(BridgeSlots.At(0)->Record), "kept") << "the save command renames";
  EXPECT_TRUE(errors.empty());

  gui::test::CancelFile();
  MainForm->Saveresulttodisc.Choose();
  EXPECT_EQ(LastAsked().initialDir, dir + "saved/");
}

TEST_F(ResultFileCommandsTest, AFailedOrRefusedOverwriteKeepsTheOldFile) {
  Load(Write("loaded.Vkt2PRes", BridgeFile("LINE7")));
  const std::string target = Write("existing.Vkt2PRes", Bytes{1, 2, 3});
  ShowResultWindow();

  gui::test::AnswerFile(target);
  // With No at the overwrite question the save ends without touching the file and without an
  // error.
  gui::test::AnswerMessageBox(gui::IDNO);
  MainForm->Saveresulttodisc.Choose();
  EXPECT_EQ(ResultFileTest::ReadBytes(target), (Bytes{1, 2, 3}));

  gui::test::AnswerFile(target);
  gui::test::AnswerMessageBox(gui::IDYES);
  // Writing fails at the third block, when earlier blocks are already out; the 0 afterwards
  // switches the failure off again. The old three bytes survive only if the new file is not
  // written straight over the old one.
  common::FailWriteBlockAt(3);
  MainForm->Saveresulttodisc.Choose();
  common::FailWriteBlockAt(0);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorResultFileWrite});
  EXPECT_EQ(ResultFileTest::ReadBytes(target), (Bytes{1, 2, 3}));
  EXPECT_EQ(ResultNameOf(BridgeSlots.At(0)->Record), "loaded") << "a failed save does not rename";

  // A file the user made read-only is refused as writing it would be.
  errors.clear();
  // On POSIX, replacing a file by renaming needs write permission for the directory only. A save
  // by way of a temporary file therefore has to respect the read-only mode of the target itself.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read);
  gui::test::AnswerFile(target);
  gui::test::AnswerMessageBox(gui::IDYES);
  MainForm->Saveresulttodisc.Choose();
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorFileOpen});
  EXPECT_EQ(ResultFileTest::ReadBytes(target), (Bytes{1, 2, 3}));
  // The two files are loaded.Vkt2PRes and existing.Vkt2PRes.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir + "results"), {}), 2) << "no temporary file left";
  EXPECT_EQ(ResultNameOf(BridgeSlots.At(0)->Record), "loaded");
}

TEST_F(ResultFileCommandsTest, SaveAllWithAutomaticNamesAsksOnceAndNeverOverwrites) {
  Load(Write("loaded.Vkt2PRes", BridgeFile("LINE7")));
  std::filesystem::create_directories(dir + "series");
  common::TransferAllNaming = 1;
  TransferAllMode = kTransferSaveAllAsking;

  // The load above has already logged a dialog, so the counts below are taken relative to this
  // size.
  const size_t logged = gui::test::Log().size();
  gui::test::AnswerFile(dir + "series/first.Vkt2PRes");
  EXPECT_EQ(SaveResultToDisc(0), 1);
  // The first answer settles the directory for the series, and the mode moves from asking to
  // automatic.
  EXPECT_EQ(TransferAllMode, kTransferSaveAllAutomatic);
  // The same record is saved twice more, so both saves arrive at the same automatic name; the
  // second of them gets " (2)" and leaves the earlier file in place.
  EXPECT_EQ(SaveResultToDisc(0), 1);
  EXPECT_EQ(SaveResultToDisc(0), 1);
  EXPECT_EQ(gui::test::Log().size(), logged + 1) << "one dialog for the series";
  for (const char* name : {"first.Vkt2PRes", "LINE7_05-03-2006_14-22-10.Vkt2PRes",
                           "LINE7_05-03-2006_14-22-10 (2).Vkt2PRes"}) {
    EXPECT_EQ(ResultFileTest::ReadBytes(dir + "series/" + name).size(), kBridgeFileSize) << name;
  }
  EXPECT_EQ(ResultNameOf(CurrentRecord), "loaded") << "a transfer's save does not rename";

  // The user's own save after the series asks for a name again.
  gui::test::CancelFile();
  // The mode is still automatic from the series, but the argument 1 of the user's own save brings
  // the dialog up regardless. Cancelling it returns 0.
  EXPECT_EQ(SaveResultToDisc(1), 0);
  EXPECT_EQ(gui::test::Log().size(), logged + 2);

  // Asking for every name: a dialog for each result, and a cancel stops.
  common::TransferAllNaming = 0;
  TransferAllMode = kTransferSaveAllAsking;
  gui::test::AnswerFile(dir + "series/second.Vkt2PRes");
  EXPECT_EQ(SaveResultToDisc(0), 1);
  gui::test::CancelFile();
  EXPECT_EQ(SaveResultToDisc(0), 0);
  // With naming set to 0 the mode does not move on after a successful save, which is why the next
  // result asks again.
  EXPECT_EQ(TransferAllMode, kTransferSaveAllAsking);
  // Four dialogs since the load: one for the series, one for the user's own save and two for the
  // names asked one by one.
  EXPECT_EQ(gui::test::Log().size(), logged + 4);
}

}  // namespace
}  // namespace transfer
