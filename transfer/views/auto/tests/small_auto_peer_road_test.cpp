// Calibration, quick-test and modem results fetched from the instrument
// peer over a pseudo-terminal open their windows; saved to a result file
// and loaded again each opens the same window with the same texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "auto_view_fixture.h"
#include "common/file_blocks.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/cal_result.h"
#include "transfer/decode/modem_result.h"
#include "transfer/decode/quick_result.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/tests/peer_link.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_names.h"
#include "transfer/views/auto/res_cal_form.h"
#include "transfer/views/auto/res_modem_form.h"
#include "transfer/views/auto/res_quick_form.h"
#include "transfer/views/auto/small_auto_openers.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;
using vkt_testing::PeerFamily;

// One line per row, the caption followed by each sub-item after a "|", so that a changed, missing
// or shifted cell makes two lists compare unequal.
std::string ListTexts(const gui::ListView& list) {
  std::string s;
  for (int i = 0; i < list.ItemCount(); ++i) {
    s += list.Item(i)->Caption();
    for (const std::string& sub : list.Item(i)->SubItems()) s += "|" + sub;
    s += "\n";
  }
  return s;
}

// Joins the texts of a window into one string, so that two windows can be compared with a single
// check. A null window or one of another type gives "", which FetchSaveAndReload reports as a
// failure.
std::string Shown(ResultWindow* window) {
  if (auto* w = dynamic_cast<TResCalForm*>(window)) {
    return w->Caption() + w->Edit1.Text() + w->Edit3.Text() + ListTexts(w->ListView);
  }
  if (auto* w = dynamic_cast<TResQuickForm*>(window)) {
    std::string s = w->Caption() + w->Edit3.Text();
    for (const gui::Edit* e : {&w->Edit11, &w->Edit12, &w->Edit20, &w->Edit21, &w->Edit22, &w->Edit23}) {
      // The visibility is added as 0 or 1, so an edit with the same text but hidden in one of the
      // two windows still counts as a difference.
      s += "|" + e->Text() + std::to_string(e->Visible());
    }
    return s;
  }
  if (auto* w = dynamic_cast<TResModemForm*>(window)) {
    std::string s = w->Caption() + w->Edit1.Text() + ListTexts(w->ListView) + w->Memo.Text();
    // SysModemForm is shared and the call takes no window, so the form is filled anew before its
    // captions are read; otherwise they could be left over from an earlier result.
    FillSysModemForm();
    for (const gui::StaticText* t : {&SysModemForm->StaticText32, &SysModemForm->StaticText41,
                                     &SysModemForm->StaticText47, &SysModemForm->StaticText48,
                                     &SysModemForm->StaticText51}) {
      s += "|" + t->Caption();
    }
    return s;
  }
  return "";
}

// Each round first puts one entry into the peer's memory with Store, then runs it through
// FetchSaveAndReload. The hooks set in SetUp replace the user's choices in between.
class SmallAutoPeerRoadTest : public AutoViewTest {
 public:
  void SetUp() override {
    AutoViewTest::SetUp();
    ResetResultDispatch();
    InitSmallAutoViews();
    InitTransferProtocol();
    InitPortManager();
    InitResultNames();
    ResetNeighbourServices();
    common::LastErrorCode = 0;
    // Answers the choice of a result to fetch: the automatic family is marked in CurrentRecord and
    // the mode set to get before the directory is requested.
    ProtocolHooks.RequestChosenResult = [] {
      CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Auto);
      TransferMode = kTransferGet;
      RequestDirectory();
    };
    // Picks the first directory entry without a window; Store keeps just one entry, so index 0 is
    // the stored one.
    ProtocolHooks.RunDirectoryWindow = [] { return GetSelectedEntry(0); };
    ASSERT_TRUE(link_.Open());
    dir_ = ::testing::TempDir() + "vkt_small_auto_peer_road/";
    // Result files left by an earlier run are deleted, so a load cannot succeed on an old file.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    link_.Close();
    AutoViewTest::TearDown();
  }

  // The instrument's one automatic entry of the directory kind, with the
  // parameter, cable-block and body bytes of the record the builder wrote.
  void Store(uint8_t entryKind, void (*build)(RecordBuilder&)) {
    // The builder is a plain function pointer, so the lambdas passed in cannot capture anything.
    // Only bytes inside the three copied blocks reach the peer; whatever a builder writes
    // elsewhere in the record is dropped.
    ResultRecord record{};
    RecordBuilder b(record.data(), record.size());
    build(b);
    vkt_testing::PeerResult result = vkt_testing::InstrumentPeer::MakeResult(PeerFamily::Auto, entryKind, "", 0, 1);
    // The instrument writes each block's reply code and status itself.
    const size_t places[3] = {rec::kAutoTestParams, rec::kCableLimitBlock, rec::kBody};
    for (int i = 0; i < 3; ++i) {
      auto& block = result.blocks[i];
      std::copy(record.begin() + places[i] + 4, record.begin() + places[i] + block.size(), block.begin() + 4);
    }
    link_.peer.Memory(PeerFamily::Auto).clear();
    link_.peer.Memory(PeerFamily::Auto).push_back(result);
  }

  // Fetches the stored entry, saves and reloads it; both windows show the same.
  ResultWindow* FetchSaveAndReload(const std::string& name) {
    // Slots add up within a test: a round starting at 0 leaves two, so the next starts at 2, with
    // the fetched window at `before` and the loaded one at `before + 1`.
    const int before = AutoSlots.Count();
    SendIdentifyForGet();
    // Waits for the new slot and for the end of the transfer, since either alone could be reached
    // while the other is still pending.
    EXPECT_TRUE(link_.TickUntil([before] { return AutoSlots.Count() == before + 1 && TransferMode == kTransferNone; }));
    EXPECT_TRUE(link_.peer.Violations().empty());
    EXPECT_TRUE(autoCalls.errors.empty());
    // The expectations above do not stop the function, so this return keeps At from being called
    // for a slot that was not added.
    if (AutoSlots.Count() != before + 1) return nullptr;
    ResultWindow* fetched = AutoSlots.At(before)->Window;
    const std::string shown = Shown(fetched);
    EXPECT_FALSE(shown.empty());
    const std::string path = dir_ + name;
    EXPECT_EQ(SaveResultToFile(path.c_str(), false), 1);
    // Cleared so that the reloaded window cannot get its texts from bytes the fetch left behind.
    CurrentRecord.fill(0);
    EXPECT_EQ(LoadResultFromFile(path.c_str()), 1);
    OpenResultRecord();
    EXPECT_EQ(AutoSlots.Count(), before + 2);
    if (AutoSlots.Count() != before + 2) return nullptr;
    ResultWindow* loaded = AutoSlots.At(before + 1)->Window;
    EXPECT_NE(loaded, fetched);
    EXPECT_EQ(Shown(loaded), shown);
    EXPECT_TRUE(autoCalls.errors.empty());
    // Makes the fetched slot active again, because the caller goes on with that window and reads
    // its graph requests through ActiveAuto.
    ActiveAutoSlot = before;
    return fetched;
  }

  PeerLink link_;
  // Ends with a slash, as file names are appended directly.
  std::string dir_;
};

TEST_F(SmallAutoPeerRoadTest, CalibrationQuickAndModemEntriesTravelWhole) {
  Store(9, [](RecordBuilder& b) {
    const size_t block = cal::kBlock;
    b.Word(block + cal::kMode, 0).Chars(block + cal::kType, "ANNEX A").SignedWord(block + cal::kNumber, 3);
    b.Words(block + cal::kTxGains, 4, 20).Words(block + cal::kRxGains, 10, -15);
    // The order matters: all 80 frequencies are first set to NoValue, then the first is
    // overwritten with 11040, in tenths of a kHz, which the list shows as 1104 kHz.
    b.Words(block + cal::kFrequencies, 80, NoValue).SignedWord(block + cal::kFrequencies, 11040);
  });
  // The cast passes a null result on, so the assertion below catches both a failed round and a
  // window of the wrong type.
  auto* cal = dynamic_cast<TResCalForm*>(FetchSaveAndReload("cal.Vkt2PRes"));
  ASSERT_NE(cal, nullptr);
  EXPECT_EQ(cal->Caption(), "xDSL YEARLY CALIBRATION - ADJUST MODE");
  EXPECT_EQ(cal->ListView.Item(11)->Caption(), "Freq. resp. 1104 kHz (100)");

  Store(14, [](RecordBuilder& b) {
    b.Word(quick::kFrequency, 1104).Word(quick::kScale, 1).Word(quick::kImpedance, 3);
    for (size_t at : quick::kCrosstalk) b.SignedWord(at, 4875);
  });
  auto* quickForm = dynamic_cast<TResQuickForm*>(FetchSaveAndReload("quick.Vkt2PRes"));
  ASSERT_NE(quickForm, nullptr);
  EXPECT_EQ(quickForm->Edit12.Text(), " 1.10");
  // The stored 4875 is in hundredths of a dB: 48.75, shown with one decimal.
  EXPECT_EQ(quickForm->Edit23.Text(), "48.8");

  Store(15, [](RecordBuilder& b) {
    // Tone 0 keeps its zero byte. The remainder keeps the values even and at most 168, within a
    // byte.
    for (int n = 1; n < 512; ++n) b.Byte(modem::kHlog + n, static_cast<uint8_t>(2 * n % 170));
    b.Word(modem::kSetup + modem::kVci, 35).Byte(modem::kSetup + modem::kConnectionType, 2);
    b.Chars(modem::kSetup + modem::kWanUserName, "line7").Chars(modem::kSetup + modem::kWanPassword, "secret");
    b.Chars(modem::kReport, "Showtime,DS 8128 kbps\nUS 800 kbps");
  });
  auto* modemForm = dynamic_cast<TResModemForm*>(FetchSaveAndReload("modem.Vkt2PRes"));
  ASSERT_NE(modemForm, nullptr);
  // The comma breaks the report as the newline does: "Showtime", "DS 8128 kbps" and "US 800 kbps".
  EXPECT_EQ(modemForm->Memo.Lines().size(), 3u);
  EXPECT_EQ(SysModemForm->StaticText32.Caption(), "35");
  // Six characters were stored and eight stars are shown, so the mask does not give away the
  // length.
  EXPECT_EQ(SysModemForm->StaticText48.Caption(), "********");
  modemForm->HeaderControl1.ClickSection(modemForm->HeaderControl1.Section(1));
  const GraphRequest& hlog = ActiveAuto()->GraphRequests[0];
  ASSERT_NE(hlog.Window, nullptr);
  EXPECT_EQ(hlog.PointCount, 511);
  // The graph starts at tone 1, so index 510 is tone 511: 1022 % 170 = 2, and 0.5 * 2 - 6 = -5.0.
  EXPECT_EQ(hlog.Result1Values[510], 0.5f * (2 * 511 % 170) - 6.0f);
}

}  // namespace
}  // namespace transfer
