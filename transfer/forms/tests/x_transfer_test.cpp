// vkt_transfer on a real X server, run as a user runs it: the whole program
// on its own loop and the real clock, COM1 on a pseudo-terminal to the
// instrument peer, and a person on a thread of their own who clicks and
// reads what the server shows. Gets follow one another with result windows
// open, fetched TDR windows are closed by their Close button and their
// close box, a disabled button of the directory window shows greyed, and
// what is typed into the comment dialog reaches the exports, also of a
// result loaded and edited again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"
#include "gui/gui.h"
#include "gui/access_walk.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "testing/record_builder/dsl1_record.h"
#include "testing/sample_instrument/sample_instrument_process.h"
#include "gui/tests/x_person.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/tdr_result.h"
#include "transfer/forms/comment_form.h"
#include "transfer/forms/dir_forms.h"
#include "transfer/forms/error_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/open_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/forms/tests/program_settings.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/protocol/transfer_state.h"
#include "transfer/record/result_record.h"
#include "transfer/report/print_form.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/auto_result_form.h"
#include "transfer/views/gr_tdr_form.h"
#include "transfer/views/res_bridge_form.h"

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
    settingsPath = test::SaveProgramSettings();
    if (HasFailure()) return;
  }
  void TearDown() override {
    if (!settingsPath.empty()) std::filesystem::remove(settingsPath);
    for (const std::string& file : files) std::filesystem::remove(file);
  }

  // Runs the program on this thread while the person follows the script on
  // theirs, then closes the main window as a window manager would.
  int RunWith(const std::function<void()>& script, int argc = programArgc, char** argv = programArgv) {
    return person.RunProgram([argc, argv] { return RunTransferProgram(*gui::Application::Instance(), argc, argv); },
                             Idle, [] { return gui::test::NativeWindowOf(*MainForm); }, script);
  }

  // A file of the program's directory, removed after the test.
  std::string ProgramFile(const std::string& name) {
    files.push_back(std::string(common::ProgramDir) + name);
    std::filesystem::remove(files.back());
    return files.back();
  }
  bool ClickControl(const gui::Control& control) {
    return person.Click([&control] { return gui::test::ScreenRectOf(control); });
  }
  bool Shown(const gui::Form& form) { return person.HasTheKeys(form); }
  // The file dialog of that title answered as a person does: the name
  // typed over the one offered, in the directory offered, and Return.
  // A first Return may only close the completion list of the name.
  void AnswerFileDialog(const std::string& title, const std::string& name) {
    auto shown = [this, &title] {
      for (const auto& w : person.robot.ShownWindows()) {
        if (w.title == title) return true;
      }
      return false;
    };
    ASSERT_TRUE(person.Until(shown)) << title;
    person.Pause(300);
    person.robot.KeyWith("Control_L", "a");
    person.Type(name);
    for (int presses = 0; presses < 3 && shown(); ++presses) {
      person.robot.Key("Return");
      person.Until([&shown] { return !shown(); }, 1500);
    }
    EXPECT_FALSE(shown()) << title;
  }
  // The export of the command's tool button into the file name of the
  // program's directory (its extension added by the save dialog); the
  // options dialog, where it comes, first runs options() and ends with Ok.
  std::vector<std::string> Export(gui::ToolButton& button, const std::string& name, const std::string& ext,
                                   const std::function<void()>& options = nullptr) {
    const std::string path = ProgramFile(name + ext);
    EXPECT_TRUE(person.Click([&button] { return gui::test::ScreenRectOf(button); }));
    if (options) {
      EXPECT_TRUE(Shown(*PrintForm));
      options();
      EXPECT_TRUE(ClickControl(PrintForm->OkButton));
    }
    AnswerFileDialog("Export result to file", name);
    EXPECT_TRUE(person.Until([&path] { return Idle() && std::filesystem::exists(path); })) << path;
    return ReportLines(ReportTest::Read(path));
  }
  // The comment dialog of the active result; the customer name typed over
  // the one shown, and a two-line comment typed with Return.
  void TypeIntoCommentDialog(const std::string& customer) {
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(MainForm->CommentToolButton); }));
    ASSERT_TRUE(Shown(*CommentForm));
    ASSERT_TRUE(ClickControl(CommentForm->CustomerNameEdit));
    ASSERT_TRUE(person.Until([] { return CommentForm->CustomerNameEdit.Focused(); }));
    person.robot.KeyWith("Control_L", "a");
    person.Type(customer);
    person.robot.Key("Tab");
    person.robot.KeyWith("Control_L", "a");
    person.Type("Hall 3");
    // On past the object to the comment.
    person.robot.Key("Tab");
    person.robot.Key("Tab");
    ASSERT_TRUE(person.Until([] { return CommentForm->Memo.Focused(); })) << "Tab from the object reaches the comment";
    person.robot.KeyWith("Control_L", "a");
    person.Type("first");
    person.robot.Key("Return");
    person.Type("second");
    ASSERT_TRUE(person.Until([] { return CommentForm->Memo.Lines() == std::vector<std::string>{"first", "second"}; }))
        << person.Look([] { return CommentForm->Memo.Text(); });
    EXPECT_TRUE(person.Look([] { return CommentForm->Visible(); })) << "Return in the memo does not end the dialog";
    // Tab leaves the memo without typing into it.
    person.robot.Key("Tab");
    EXPECT_TRUE(person.Until([] { return !CommentForm->Memo.Focused(); }));
    EXPECT_EQ(person.Look([] { return CommentForm->Memo.Text(); }), "first\r\nsecond\r\n");
    EXPECT_EQ(person.Look([] { return CommentForm->CustomerNameEdit.Text(); }), customer);
  }
  // A DSL one-pair result of version 5.10, with what fill() writes, saved
  // into a result file of the program's directory: its path.
  std::string Dsl1ResultFile(const std::string& name, const std::function<void()>& fill) {
    CurrentRecord.fill(0);
    testing_records::dsl1::BaseLine(CurrentRecord.data(), CurrentRecord.size());
    memcpy(&CurrentRecord[rec::kSoftwareVersion], "5.10", 4);
    fill();
    std::string file = ProgramFile(name + ".Vkt2PRes");
    EXPECT_EQ(SaveResultToFile(file.c_str(), false), 1);
    CurrentRecord.fill(0);
    return file;
  }
  // A result window with unsaved texts closed by its Close button; the
  // question before the texts are lost answered with Yes.
  void CloseDiscarding(const gui::Button& close) {
    ASSERT_TRUE(ClickControl(close));
    ASSERT_TRUE(Shown(*MBoxForm));
    EXPECT_EQ(person.Look([] { return MBoxForm->Button1.Caption(); }), "Yes");
    ASSERT_TRUE(ClickControl(MBoxForm->Button1));
  }
  // The auxiliary block of exported lines: its title, the three lines and
  // the comment lines; empty when the lines have none.
  static std::vector<std::string> AuxBlock(const std::vector<std::string>& lines) {
    const auto at = std::find(lines.begin(), lines.end(), "Auxilliary information");
    if (lines.end() - at < 7) return {};
    return std::vector<std::string>(at, at + 7);
  }
  static std::vector<std::string> TxtBlock(const std::string& customer, const std::string& object) {
    return {"Auxilliary information",        "    Customer name       " + customer, "    Location of test    Hall 3",
            "    Object under test   " + object, "    Comment             first",   std::string(24, ' ') + "second",
            " "};
  }
  static std::vector<std::string> CsvBlock(char separator, const std::string& customer, const std::string& object) {
    const std::string s(1, separator);
    return {"Auxilliary information", "Customer name" + s + customer, "Location of test" + s + "Hall 3",
            "Object under test" + s + object, "Comment" + s + "first", s + "second", " "};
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
  std::vector<std::string> files;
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

// Two bridge results fetched one after the other open two windows of the
// same size: the second opens cascaded from the first, whose title bar and
// left edge stay in sight.
TEST_F(XTransfer, TwoResultWindowsOpenedOneAfterTheOtherAreBothPartlyVisible) {
  const int exitCode = RunWith([this] {
    Get(kBridgeChoice, 0);
    Get(kBridgeChoice, 1);
    ASSERT_TRUE(person.Until([] { return BridgeSlots.Count() == 2; }));
    auto window = [](int i) { return dynamic_cast<TResBridgeForm*>(BridgeSlots.At(i)->ResultWindow); };
    ASSERT_TRUE(person.Look([&window] { return window(0) && window(1); }));
    person.Pause(300);
    const auto [first, second] = person.Look([&window] {
      return std::pair(gui::test::ScreenRectOf(*window(0)), gui::test::ScreenRectOf(*window(1)));
    });
    ASSERT_GT(first.Width(), 0);
    ASSERT_GT(second.Width(), 0);
    const bool hidden = second.Left <= first.Left && second.Top <= first.Top && second.Right >= first.Right &&
                        second.Bottom >= first.Bottom;
    EXPECT_FALSE(hidden) << "the second window hides the first: " << first.Left << "," << first.Top << " " << first.Width() << "x" << first.Height() << " / " << second.Left << "," << second.Top << " " << second.Width() << "x" << second.Height();
    EXPECT_GT(second.Left, first.Left);
    EXPECT_GT(second.Top, first.Top);
  });
  EXPECT_EQ(exitCode, 0);
}

// Three TDR traces fetched one after the other, windows nearly as high as
// the main window's client area without a window manager: on the screen
// every window stands inside the area between the tool and status bars,
// its close box and bottom rows in sight, and hides none of the others
// completely.
TEST_F(XTransfer, ThreeTdrWindowsFetchedOneAfterTheOtherStandInsideTheClientArea) {
  const int exitCode = RunWith([this] {
    for (int i = 0; i < 3; ++i) Get(kTdrChoice, i % 2);
    ASSERT_TRUE(person.Until([] { return TdrSlots.Count() == 3; }));
    const auto rects = [] {
      std::vector<std::pair<gui::Rect, gui::Rect>> seen;  // window inside, close box
      for (int i = 0; i < TdrSlots.Count(); ++i) {
        const auto* w = dynamic_cast<TGrTdrForm*>(TdrSlots.At(i)->ResultWindow);
        seen.emplace_back(w ? gui::test::ScreenRectOf(*w) : gui::Rect{}, w ? gui::test::CloseBoxOf(*w) : gui::Rect{});
      }
      return seen;
    };
    ASSERT_TRUE(person.Until([&rects] {
      for (const auto& [window, box] : rects()) {
        if (window.Width() == 0 || box.Width() == 0) return false;
      }
      return true;
    }));
    const gui::Rect area = person.Look([] { return gui::test::MdiAreaOf(*MainForm); });
    const auto inside = [&area](const gui::Rect& r) {
      return r.Left >= area.Left && r.Top >= area.Top && r.Right <= area.Right && r.Bottom <= area.Bottom;
    };
    const auto seen = person.Look(rects);
    for (size_t i = 0; i < seen.size(); ++i) {
      const auto& [window, box] = seen[i];
      EXPECT_TRUE(inside(window) && inside(box))
          << "window " << i << " at " << window.Left << "," << window.Top << " " << window.Width() << "x"
          << window.Height() << ", close box at " << box.Left << "," << box.Top << ", area " << area.Left << ","
          << area.Top << " " << area.Width() << "x" << area.Height();
      for (size_t earlier = 0; earlier < i; ++earlier) {
        const gui::Rect& under = seen[earlier].first;
        EXPECT_FALSE(window.Left <= under.Left && window.Top <= under.Top && window.Right >= under.Right &&
                     window.Bottom >= under.Bottom)
            << "window " << i << " hides window " << earlier;
      }
    }
  });
  EXPECT_EQ(exitCode, 0);
}

// A fetched bridge result: the texts typed, the dialog ended by Ctrl+Return,
// TXT and CSV (its list separator set through the accessibility interface)
// hold them; saved, loaded into a second window and edited again, its
// export holds the new customer name.
TEST_F(XTransfer, TextsTypedIntoTheCommentDialogReachTheExportsOfAFetchedAndAReloadedResult) {
  const int exitCode = RunWith([this] {
    Get(kBridgeChoice, 0);
    TypeIntoCommentDialog("Mueller AG");
    person.robot.KeyWith("Control_L", "Return");
    ASSERT_TRUE(person.Until([] { return !CommentForm->Visible() && Idle(); }));
    EXPECT_EQ(person.Look([] { return std::string(reinterpret_cast<const char*>(&CurrentRecord[rec::kComment])); }),
              "first\r\nsecond");
    EXPECT_EQ(AuxBlock(Export(MainForm->TextToolButton, "aux1", ".txt")), TxtBlock("Mueller AG", ""));
    bool separatorSet = false;
    const std::vector<std::string> csv = Export(MainForm->ExcelToolButton, "aux2", ".csv", [&] {
      separatorSet = person.Look([] { return gui::test::AccessSetText(*PrintForm, "List separator", "|"); });
    });
    EXPECT_TRUE(separatorSet);
    EXPECT_EQ(AuxBlock(csv), CsvBlock('|', "Mueller AG", ""));

    const std::string kept = ProgramFile("kept.Vkt2PRes");
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(MainForm->SaveToolButton); }));
    AnswerFileDialog("Save result to disc", "kept");
    ASSERT_TRUE(person.Until([&kept] { return Idle() && std::filesystem::exists(kept); }));
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(MainForm->LoadToolButton); }));
    AnswerFileDialog("Load result from disc", "kept.Vkt2PRes");
    ASSERT_TRUE(person.Until([] { return Idle() && BridgeSlots.Count() == 2; }));
    TypeIntoCommentDialog("Neu Kunde");
    ASSERT_TRUE(ClickControl(CommentForm->OkButton));
    ASSERT_TRUE(person.Until([] { return !CommentForm->Visible() && Idle(); }));
    EXPECT_EQ(AuxBlock(Export(MainForm->TextToolButton, "aux3", ".txt")), TxtBlock("Neu Kunde", ""));
    auto* reloaded = person.Look([] { return dynamic_cast<TResBridgeForm*>(ActiveBridge()->ResultWindow); });
    ASSERT_NE(reloaded, nullptr);
    CloseDiscarding(reloaded->CloseButton);
    ASSERT_TRUE(person.Until([] { return BridgeSlots.Count() == 1; }));
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(peer.Violations().empty());
}

// An automatic result named on the command line with the texts of its
// file: edited in the dialog, its TXT and CSV hold what was typed.
TEST_F(XTransfer, TextsTypedIntoTheCommentDialogReachTheExportsOfALoadedAutomaticResult) {
  std::string file = Dsl1ResultFile("dsl1", [] {
    common::WriteFixedText(&CurrentRecord[rec::kCustomerName], rec::kInfoFieldSize, "Old customer");
    common::WriteFixedText(&CurrentRecord[rec::kObjectUnderTest], rec::kInfoFieldSize, "Pair 4");
    common::WriteFixedText(&CurrentRecord[rec::kComment], rec::kCommentSize, "old comment");
  });
  char* argv[] = {programName, file.data(), nullptr};
  const int exitCode = RunWith(
      [this] {
        ASSERT_TRUE(person.Until([] { return Idle() && AutoSlots.Count() == 1; }));
        TypeIntoCommentDialog("Neu Kunde");
        ASSERT_TRUE(ClickControl(CommentForm->OkButton));
        ASSERT_TRUE(person.Until([] { return !CommentForm->Visible() && Idle(); }));
        EXPECT_EQ(AuxBlock(Export(MainForm->TextToolButton, "auto1", ".txt", [] {})), TxtBlock("Neu Kunde", "Pair 4"));
        EXPECT_EQ(AuxBlock(Export(MainForm->ExcelToolButton, "auto2", ".csv", [] {})),
                  CsvBlock(person.Look([] { return common::CsvListSeparator; }), "Neu Kunde", "Pair 4"));
        auto* window = person.Look([] { return dynamic_cast<TAutoResultForm*>(AutoSlots.At(0)->Window); });
        ASSERT_NE(window, nullptr);
        CloseDiscarding(window->CloseButton);
        ASSERT_TRUE(person.Until([] { return AutoSlots.Count() == 0; }));
      },
      2, argv);
  EXPECT_EQ(exitCode, 0);
}

// With graphs chosen in the settings the options dialog of the printer
// and of a PDF export opens with its economy box and its choice of
// pictures per page on the screen.
TEST_F(XTransfer, TheOptionsDialogOpensWithTheGraphOptionsOfItsTickedBox) {
  common::GraphicsOption = 1;
  ASSERT_EQ(common::SaveSettings(), 1);
  std::string file = Dsl1ResultFile("graphs", [] {});
  char* argv[] = {programName, file.data(), nullptr};
  const int exitCode = RunWith(
      [this] {
        ASSERT_TRUE(person.Until([] { return Idle() && AutoSlots.Count() == 1; }));
        for (gui::ToolButton* button : {&MainForm->PrintToolButton, &MainForm->PdfToolButton}) {
          ASSERT_TRUE(person.Click([button] { return gui::test::ScreenRectOf(*button); }));
          ASSERT_TRUE(Shown(*PrintForm));
          EXPECT_TRUE(person.Look([] { return PrintForm->GraphCheckBox.Checked(); }));
          for (const gui::Control* c : {static_cast<const gui::Control*>(&PrintForm->EcoCheckBox),
                                        static_cast<const gui::Control*>(&PrintForm->PictureRadioGroup)}) {
            EXPECT_TRUE(person.Until([c] { return gui::test::ShowsWhole(*c); }))
                << person.Look([] { return PrintForm->Caption(); });
          }
          ASSERT_TRUE(ClickControl(PrintForm->CancelButton));
          ASSERT_TRUE(person.Until([] { return !PrintForm->Visible() && Idle(); }));
        }
      },
      2, argv);
  EXPECT_EQ(exitCode, 0);
}

// In German with COM1 chosen but absent and a file that holds no result on
// the command line: the port's box and then the file's come up above every
// other window of the program and hold the keyboard, from when each is
// mapped until the person answers it by Return.
TEST_F(XTransfer, EachStartUpBoxIsTopmostAndHasTheFocusUntilItIsAnswered) {
  common::LangIndex = 2;
  ASSERT_EQ(common::SaveSettings(), 1);
  const std::string absentPort = ProgramFile("absent-port");
  setenv("VKT_COM1", absentPort.c_str(), 1);
  std::string garbage = ProgramFile("garbage.Vkt2PRes");
  {
    std::ofstream out(garbage, std::ios::binary);
    out << std::string(300, 'x');
  }
  char* argv[] = {programName, garbage.data(), nullptr};
  bool answered = false;
  auto boxShown = [] { return MBoxForm && MBoxForm->Visible(); };
  auto idle = [&answered, &boxShown] {
    return answered ? MainForm->Visible() && !boxShown() : boxShown();
  };
  // The port's box (over the splash and its picture), else the one after
  // it, is the topmost shown window (above the main window, shown
  // meanwhile) and has the focus at each look until the person
  // answers it by Return.
  const std::string portText = "Kein Anschluss !";
  auto checkBoxHolds = [&](const std::string& what) {
    auto shows = [&] {
      if (!boxShown()) return false;
      const bool port = MBoxForm->StaticText1.Caption().find(portText) != std::string::npos;
      return what == portText ? port : !port;
    };
    ASSERT_TRUE(person.Until(shows)) << what;
    const unsigned long box = person.Look([] { return gui::test::NativeWindowOf(*MBoxForm); });
    ASSERT_NE(box, 0u);
    EXPECT_EQ(person.Look([] { return MBoxForm->Caption(); }), "Achtung !");
    auto mapped = [this, box] {
      for (const auto& w : person.robot.ShownWindows()) {
        if (w.window == box) return true;
      }
      return false;
    };
    ASSERT_TRUE(person.Until(mapped));
    if (what == portText) {
      // The splash under the port's box keeps its deep blue picture.
      person.Pause(200);
      const gui::Rect splash = person.Look([] { return gui::test::ScreenRectOf(*OpenForm); });
      ASSERT_GT(splash.Width(), 0) << "the splash shows under the port's box";
      EXPECT_LT(person.robot.DarkestLuminance(splash.Left + 5, splash.Top + 5, 20, 20), 100);
      EXPECT_GT(person.robot.DarkestLuminance(splash.Left + 5, splash.Top + 5, 20, 20), 30);
    }
    for (int look = 0; look < 40; ++look) {
      const auto shown = person.robot.ShownWindows();
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back().window, box) << what << ": topmost is '" << shown.back().title << "' at look " << look;
      EXPECT_EQ(person.robot.FocusWindow(), box) << what << ": focus at look " << look;
      EXPECT_TRUE(person.Look([] { return MBoxForm->Active(); })) << what << ": active at look " << look;
      if (HasFailure()) return;
      person.Pause(25);
    }
    person.robot.Key("Return");
    ASSERT_TRUE(person.Until([&] { return !shows(); })) << what << ": Return answers the box";
  };
  const int exitCode = person.RunProgram(
      [argv] { return RunTransferProgram(*gui::Application::Instance(), 2, const_cast<char**>(argv)); }, idle,
      [] { return gui::test::NativeWindowOf(*MainForm); },
      [&] {
        checkBoxHolds(portText);
        checkBoxHolds("the file's box");
        answered = true;
      });
  EXPECT_TRUE(answered);
  EXPECT_EQ(exitCode, 0);
}

// The sample instrument that scripts/instrument-peer starts, in a process
// of its own on the real clock as a user runs it beside the program: COM1
// is the terminal it names.
class XSampleInstrument : public XTransfer {
 protected:
  void SetUp() override {
    XTransfer::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(sample.StartAsCom1(VKT_INSTRUMENT_PEER)) << "the sample instrument names its terminal";
    folder = common::ProgramDir;
  }
  void TearDown() override {
    RemoveSaved();
    XTransfer::TearDown();
  }
  // The result files of the sample's bridge result beside the program,
  // named by its object.
  static std::vector<std::filesystem::path> Saved() {
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().rfind("SAMPLE MURRAY", 0) == 0) saved.push_back(entry.path());
    }
    return saved;
  }
  static void RemoveSaved() {
    for (const auto& path : Saved()) std::filesystem::remove(path);
  }

  vkt_testing::SampleInstrumentProcess sample;
  static inline std::string folder;
};

TEST_F(XSampleInstrument, AGetAndASaveAllFetchTheSampleResults) {
  const int exitCode = RunWith([this] {
    Get(kTdrChoice, 0);
    const std::string object = person.Look([]() -> std::string {
      if (TdrSlots.Count() != 1) return "";
      return reinterpret_cast<const char*>(&TdrSlots.At(0)->Record[rec::kEntryObject]);
    });
    EXPECT_EQ(object, "SAMPLE TDR");
    // Save all of the bridge memory: the save dialog proposes the file
    // name, which Return takes.
    RemoveSaved();
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(MainForm->GetToolButton); }));
    ASSERT_TRUE(person.ClickItem(DirTypeForm->RadioGroup, kBridgeChoice));
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(DirTypeForm->OkButton); }));
    ASSERT_TRUE(person.Until([] { return DirForm->Visible(); }));
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(DirForm->TransferAllButton); }));
    ASSERT_TRUE(person.Until([this] {
      for (const auto& w : person.robot.ShownWindows()) {
        if (w.title == "Save result to disc") return true;
      }
      return false;
    }));
    person.Pause(500);
    person.robot.Key("Return");
    ASSERT_TRUE(person.Until([] { return Saved().size() == 1; }, 20000)) << "a result file is saved";
    // The directory shows again after the transfer; Cancel closes it.
    ASSERT_TRUE(person.Until([] { return DirForm->Visible() && DirForm->CancelButton.Enabled(); }));
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(DirForm->CancelButton); }));
    ASSERT_TRUE(person.Until([] { return Idle(); }));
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
