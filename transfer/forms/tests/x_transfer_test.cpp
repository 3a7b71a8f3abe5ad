// vkt_transfer on a real X server, run as a user runs it: the whole program
// on its own loop and the real clock, COM1 on a pseudo-terminal to the
// instrument peer, and a person on a thread of their own who clicks and
// reads what the server shows. Gets follow one another with result windows
// open, fetched TDR windows are closed by their Close button and their
// close box, and a disabled button of the directory window shows greyed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/common_init.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"
#include "gui/gui.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "gui/tests/x_person.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/tdr_result.h"
#include "transfer/forms/dir_forms.h"
#include "transfer/forms/error_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/protocol/transfer_state.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/gr_tdr_form.h"

namespace transfer {
namespace {

using vkt_testing::InstrumentPeer;
using vkt_testing::PeerBytes;
using vkt_testing::PeerFamily;

int programArgc = 1;
char programName[] = "vkt_transfer";
char* programArgv[] = {programName, nullptr};

constexpr int kBridgeChoice = 2;
constexpr int kTdrChoice = 4;

bool Idle() {
  return TransferMode == kTransferNone && PendingCommand == 0 && MainForm && MainForm->Visible() &&
         MainForm->GetToolButton.Enabled() && !DirForm->Visible() && !DirTypeForm->Visible();
}

PeerBytes EntryOf(const ResultRecord& record) {
  return PeerBytes(record.begin() + rec::kEntry, record.begin() + rec::kEntry + InstrumentPeer::kOtherEntrySize);
}

class XTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!person.robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    gui::Init();
    ASSERT_TRUE(peer.Open());
    setenv("VKT_COM1", peer.PortPath().c_str(), 1);
    // Results the windows can show: a bridge measurement and a TDR trace,
    // two of each, told apart by their object texts.
    for (uint8_t i = 0; i < 2; ++i) {
      vkt_testing::PeerResult bridge = InstrumentPeer::MakeResult(PeerFamily::Bridge, 46, "BRIDGE" + std::to_string(i),
                                                                  3600u * i, static_cast<uint8_t>(40 + i));
      bridge.blocks[0][bridge_body::kResultKind] = 46;
      bridge.blocks[0][bridge_body::kSubCode] = 100;
      peer.Memory(PeerFamily::Bridge).push_back(bridge);
      vkt_testing::PeerResult tdr =
          InstrumentPeer::MakeResult(PeerFamily::Tdr, 30, "TDR" + std::to_string(i), 3600u * i, static_cast<uint8_t>(i));
      uint8_t* body = tdr.blocks[0].data();
      body[tdr_body::kMode] = 0;
      body[tdr_body::kPulseCode] = 3;
      body[tdr_body::kRangeCode] = 3;
      body[tdr_body::kGainStep] = 12;
      common::WriteF32BE(body + tdr_body::kVelocityFactor, 0.66f);
      for (int p = 0; p < kTdrPoints; ++p) common::WriteU16BE(body + tdr_body::kTrace1 + 2 * p, static_cast<uint16_t>(p));
      peer.Memory(PeerFamily::Tdr).push_back(tdr);
    }
    peer.SetSoftwareVersion("5.10");
    // The settings beside the program choose COM1, in English.
    common::InitCommon();
    ASSERT_EQ(common::SetProgramDir(), 1);
    common::BuildSettingsPath();
    common::SetDefaultSettings();
    common::PortChoice = 1;
    common::LangIndex = 0;
    ASSERT_EQ(common::SaveSettings(), 1);
    settingsPath = common::SettingsPath;
  }
  void TearDown() override {
    if (!settingsPath.empty()) std::filesystem::remove(settingsPath);
  }

  // Runs the program on this thread while the person follows the script on
  // theirs, then closes the main window as a window manager would.
  int RunWith(const std::function<void()>& script) {
    return person.RunProgram([] { return RunTransferProgram(*gui::Application::Instance(), programArgc, programArgv); },
                             Idle, [] { return gui::test::NativeWindowOf(*MainForm); }, script);
  }

  // A get through the tool button, the result-type dialog and the
  // directory window, as clicked by the person; what the get brought.
  void Get(int choice, int row, bool checkDisabledLook = false) {
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(MainForm->GetToolButton); }));
    ASSERT_TRUE(person.ClickItem(DirTypeForm->RadioGroup, choice));
    ASSERT_TRUE(person.Until([choice] { return DirTypeForm->RadioGroup.ItemIndex() == choice; }));
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(DirTypeForm->OkButton); }));
    ASSERT_TRUE(person.Until([] { return DirForm->Visible(); }));
    if (checkDisabledLook) CheckDisabledLook();
    ASSERT_TRUE(person.Click([row] { return gui::test::ScreenRectOfItem(DirForm->ListView, row); }));
    ASSERT_TRUE(person.Until([row] { return DirForm->ListView.ItemIndex() == row; }));
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(DirForm->LoadSaveButton); }));
    ASSERT_TRUE(person.Until([] { return !DirForm->Visible(); }));
    ASSERT_TRUE(person.Until([] { return Idle(); }));
  }

  // Inside a button's frame only its text is dark: black while enabled,
  // the style's grey while disabled.
  void CheckDisabledLook() {
    gui::Button* disabled = person.Look([]() -> gui::Button* {
      for (gui::Button* b : {&DirForm->LoadSaveButton, &DirForm->TransferButton, &DirForm->TransferAllButton, &DirForm->DelButton,
                             &DirForm->DelAllButton}) {
        if (b->Visible() && !b->Enabled()) return b;
      }
      return nullptr;
    });
    ASSERT_NE(disabled, nullptr) << "the directory of a get shows a disabled button";
    person.Pause(300);
    EXPECT_LT(person.Darkest([] { return gui::test::ScreenRectOf(DirForm->CancelButton); }), 60);
    EXPECT_GT(person.Darkest([disabled] { return gui::test::ScreenRectOf(*disabled); }), 100);
  }

  // The fetched entry of the newest window of a pool against the peer's.
  template <typename Pool>
  void ExpectNewestShows(const Pool& pool, int count, PeerFamily family, int row) {
    const PeerBytes shown = person.Look([&pool, count]() -> PeerBytes {
      if (pool.Count() != count) return {};
      return EntryOf(pool.At(count - 1)->Record);
    });
    EXPECT_EQ(shown, peer.Memory(family)[static_cast<size_t>(row)].entry) << person.Look([&pool] {
      std::string seen = "windows " + std::to_string(pool.Count());
      if (MBoxForm->Visible()) seen += ", message \"" + MBoxForm->StaticText1.Caption() + '"';
      if (ErrorForm->Visible()) seen += ", error banner";
      return seen;
    });
  }

  InstrumentPeer peer;
  vkt_testing::XPerson person{[this] { peer.Serve(20); }};
  std::string settingsPath;
};

TEST_F(XTransfer, EachGetWithAResultWindowOpenShowsTheFetchedResult) {
  const int exitCode = RunWith([this] {
    Get(kTdrChoice, 0);
    ExpectNewestShows(TdrSlots, 1, PeerFamily::Tdr, 0);
    Get(kBridgeChoice, 1, true);
    ExpectNewestShows(BridgeSlots, 1, PeerFamily::Bridge, 1);
    Get(kBridgeChoice, 0);
    ExpectNewestShows(BridgeSlots, 2, PeerFamily::Bridge, 0);
    Get(kTdrChoice, 1);
    ExpectNewestShows(TdrSlots, 2, PeerFamily::Tdr, 1);
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(peer.Violations().empty());
}

TEST_F(XTransfer, FetchedTdrWindowsCloseByTheirCloseButtonAndTheirCloseBox) {
  const int exitCode = RunWith([this] {
    Get(kTdrChoice, 0);
    Get(kTdrChoice, 1);
    auto newestTdrWindow = [] {
      const int n = TdrSlots.Count();
      return n ? dynamic_cast<TGrTdrForm*>(TdrSlots.At(n - 1)->ResultWindow) : nullptr;
    };
    TGrTdrForm* second = person.Look(newestTdrWindow);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(person.Click([second] { return gui::test::ScreenRectOf(second->CloseButton); }));
    ASSERT_TRUE(person.Until([] { return TdrSlots.Count() == 1; }));
    TGrTdrForm* first = person.Look(newestTdrWindow);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(person.Click([first] { return gui::test::CloseBoxOf(*first); }));
    ASSERT_TRUE(person.Until([] { return TdrSlots.Count() == 0 && MainForm->MDIChildCount() == 0; }));
  });
  EXPECT_EQ(exitCode, 0);
}

// The Russian captions are longer than the English ones the buttons were
// sized for: each visible button shows its whole caption, as wide on the
// screen as the font draws it, with the button's margins around it.
TEST_F(XTransfer, TheRussianDirectoryWindowShowsEachButtonsWholeCaption) {
  common::LangIndex = 1;
  ASSERT_EQ(common::SaveSettings(), 1);
  const int exitCode = RunWith([this] {
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(MainForm->GetToolButton); }));
    ASSERT_TRUE(person.ClickItem(DirTypeForm->RadioGroup, kBridgeChoice));
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(DirTypeForm->OkButton); }));
    ASSERT_TRUE(person.Until([] { return DirForm->Visible(); }));
    person.Pause(300);
    const gui::Rect window = person.Look([] { return gui::test::ScreenRectOf(*DirForm); });
    for (gui::Button* b : {&DirForm->LoadSaveButton, &DirForm->TransferButton, &DirForm->TransferAllButton,
                           &DirForm->DelButton, &DirForm->DelAllButton, &DirForm->CancelButton}) {
      const gui::Rect r = person.Look([b] { return gui::test::ScreenRectOf(*b); });
      const int textWidth = person.Look([b] { return gui::test::CaptionTextWidth(*b); });
      SCOPED_TRACE("button at " + std::to_string(r.Left - window.Left));
      EXPECT_TRUE(r.Left >= window.Left && r.Right <= window.Right);
      // The columns where the caption's strokes show inside the frame: darker
      // than the face, black while enabled, grey while disabled.
      const int frame = 3, w = r.Width() - 2 * frame, h = r.Height() - 2 * frame;
      const std::vector<uint8_t> shown = person.robot.Luminances(r.Left + frame, r.Top + frame, w, h);
      ASSERT_EQ(shown.size(), static_cast<size_t>(w * h));
      const int face = *std::max_element(shown.begin(), shown.end());
      int first = -1, last = -1;
      for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
          if (shown[static_cast<size_t>(y * w + x)] > face - 35) continue;
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
      ASSERT_GE(first, 0) << "no caption shows";
      EXPECT_GE(last - first + 3, textWidth) << "the caption is cut";
      EXPECT_GE(first, 1) << "the caption runs into the left edge";
      EXPECT_LE(last, w - 2) << "the caption runs into the right edge";
    }
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(DirForm->CancelButton); }));
    ASSERT_TRUE(person.Until([] { return !DirForm->Visible(); }));
  });
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace transfer
