// vkt_transfer on an X server with an accessibility bus, read as a screen
// reader reads it while a person works the program: every window and
// control drawn on the screen is visible and showing on the bus, where the
// screen shows it. The test runs inside a session bus of its own
// (dbus-run-session) and starts the accessibility bus in it before the
// program joins it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/program_dir.h"
#include "gui/gui.h"
#include "gui/tests/x_person.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "testing/record_builder/adsl_record.h"
#include "testing/x_robot/access_bus.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/forms/tests/program_settings.h"
#include "transfer/protocol/transfer_state.h"
#include "transfer/record/result_record.h"
#include "transfer/report/print_form.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/auto_result_form.h"
#include "transfer/views/auto/gr_auto_form.h"

namespace transfer {
namespace {

using vkt_testing::AccessBus;

char programName[] = "vkt_transfer";
// Deep enough for a control inside a dialog or an MDI child's window.
constexpr int kDepth = 12;

bool Idle() {
  return TransferMode == kTransferNone && PendingCommand == 0 && MainForm && MainForm->Visible() &&
         MainForm->GetToolButton.Enabled();
}

class XTransferBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!person.robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus";
    // A runtime folder of its own: the single-instance lock of a copy
    // another test left behind on this display does not end the program.
    runtime = std::filesystem::temp_directory_path() / ("vkt_transfer_bus_" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // One bus for the whole run: the toolkit joins the bus once a process.
    static std::string why;
    static const bool started = bus.Start(&why);
    ASSERT_TRUE(started) << why;
    gui::Init();
    ASSERT_TRUE(peer.Open());
    setenv("VKT_COM1", peer.PortPath().c_str(), 1);
    settingsPath = test::SaveProgramSettings();
    if (HasFailure()) return;
    // An ADSL result of two measured lines, saved as the user keeps it.
    CurrentRecord.fill(0);
    testing_records::adsl::BaseLine(CurrentRecord.data(), CurrentRecord.size());
    memcpy(&CurrentRecord[rec::kSoftwareVersion], "5.10", 4);
    file = std::string(common::ProgramDir) + "bus_adsl.Vkt2PRes";
    ASSERT_EQ(SaveResultToFile(file.c_str(), false), 1);
    CurrentRecord.fill(0);
  }
  // The bus's socket lies in the runtime folder: it goes with the last test.
  static void TearDownTestSuite() {
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("vkt_transfer_bus_" + std::to_string(getpid())));
  }
  void TearDown() override {
    if (!settingsPath.empty()) std::filesystem::remove(settingsPath);
    if (!file.empty()) std::filesystem::remove(file);
  }

  // Runs the program with the result file on its command line while the
  // person follows the script.
  int RunWith(const std::function<void()>& script) {
    char* argv[] = {programName, file.data(), nullptr};
    return person.RunProgram([&argv] { return RunTransferProgram(*gui::Application::Instance(), 2, argv); },
                             [] { return Idle() && AutoSlots.Count() == 1; },
                             [] { return gui::test::NativeWindowOf(*MainForm); }, script);
  }
  // Until the element named name is visible and showing on the bus with a
  // size: what the bus last said of it, and the element (its path).
  AccessBus::Seen SeenOnTheBus(const std::string& name, AccessBus::Node& node) {
    AccessBus::Seen seen;
    vkt_testing::WaitUntil(
        [&] {
          node = bus.Find(name, kDepth);
          if (node.path.empty()) return false;
          seen = bus.Look(node);
          return seen.visible && seen.showing && seen.width > 0 && seen.height > 0;
        },
        10000);
    return seen;
  }
  // The element named name is visible and showing on the bus where the
  // screen shows it: its extents start at the control's top left (an MDI
  // child's at its frame, around its inside) and reach into it. The
  // element's path on the bus.
  std::string ExpectShownAt(const std::string& name, const gui::Rect& onScreen, int frame = 0) {
    SCOPED_TRACE(name);
    AccessBus::Node node;
    const AccessBus::Seen seen = SeenOnTheBus(name, node);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.showing);
    EXPECT_NEAR(seen.left, onScreen.Left - frame, frame);
    EXPECT_NEAR(seen.top, onScreen.Top - frame, frame);
    EXPECT_GT(seen.left + seen.width, onScreen.Left);
    EXPECT_GT(seen.top + seen.height, onScreen.Top);
    return node.path;
  }
  bool ClickControl(const gui::Control& control) {
    return person.Click([&control] { return gui::test::ScreenRectOf(control); });
  }

  static inline AccessBus bus;
  vkt_testing::InstrumentPeer peer;
  vkt_testing::XPerson person{[this] { peer.Serve(20); }};
  std::string settingsPath, file;
  std::filesystem::path runtime;
};

// The result window's header cell of that text clicked: its graph opens.
TGrAutoForm* OpenGraph(vkt_testing::XPerson& person, TAutoResultForm* window, const std::string& text) {
  // The result window comes to the front first, as a click on it brings it.
  person.Look([window] { window->BringToFront(); return 0; });
  person.Until([window] { return MainForm->ActiveMDIChild() == window; });
  const gui::Form* before = person.Look([] { return MainForm->ActiveMDIChild(); });
  const bool clicked = person.Click([window, &text] {
    for (int r = 0; r < kHeaderRows; ++r) {
      gui::Rect row = gui::test::ScreenRectOf(window->HeaderRow(r));
      int left = row.Left;
      for (gui::HeaderSection* s : window->SectionTable[r]) {
        if (!s) break;
        if (s->Text() == text) return gui::Rect{left, row.Top, left + s->Width(), row.Bottom};
        left += s->Width();
      }
    }
    return gui::Rect{};
  });
  if (!clicked) return nullptr;
  gui::Form* graph = nullptr;
  if (!person.Until([&] {
    graph = MainForm->ActiveMDIChild();
    return graph && graph != before && graph != window;
  })) return nullptr;
  return dynamic_cast<TGrAutoForm*>(graph);
}

// An ADSL result of two lines: the loss of line 1, the next page, the loss
// and the noise of line 2; each graph window is read as the screen shows
// it.
TEST_F(XTransferBus, EveryGraphWindowOpenedIsShowingOnTheBus) {
  const int exitCode = RunWith([this] {
    auto* window = person.Look([] { return dynamic_cast<TAutoResultForm*>(AutoSlots.At(0)->Window); });
    ASSERT_NE(window, nullptr);
    auto readAsShown = [this](TGrAutoForm* graph) {
      ASSERT_NE(graph, nullptr);
      // The frame's border and title bar lie above and left of the inside.
      ExpectShownAt(person.Look([graph] { return graph->Caption(); }),
                    person.Look([graph] { return gui::test::ScreenRectOf(*graph); }), 30);
    };
    readAsShown(OpenGraph(person, window, "Loss"));
    // Next, behind the graph window: line 2's tone page follows line 1's.
    EXPECT_EQ(person.Look([window] {
                window->NextButtonClick();
                return window->OwnArea()->ViewPage();
              }),
              4u);
    readAsShown(OpenGraph(person, window, "Loss"));
    readAsShown(OpenGraph(person, window, "Noise"));
  });
  EXPECT_EQ(exitCode, 0);
}

// With graphs chosen the options dialog opens with its economy box and its
// choice of pictures per page showing on the bus, at the first opening and
// at the next, when its window is made anew; the items stay the elements
// they were.
TEST_F(XTransferBus, TheOptionsDialogsGraphOptionsAreShowingOnTheBusAtOpening) {
  const int exitCode = RunWith([this] {
    // Graphs ticked, the dialog left by Ok: the file dialog of the export
    // that follows is cancelled.
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(MainForm->PdfToolButton); }));
    ASSERT_TRUE(person.HasTheKeys(*PrintForm));
    if (!person.Look([] { return PrintForm->GraphCheckBox.Checked(); })) {
      ASSERT_TRUE(ClickControl(PrintForm->GraphCheckBox));
    }
    ASSERT_TRUE(person.Until([] { return PrintForm->GraphCheckBox.Checked(); }));
    ASSERT_TRUE(ClickControl(PrintForm->OkButton));
    ASSERT_TRUE(person.Until([] { return !PrintForm->Visible(); }));
    auto fileDialogShown = [this] {
      for (const auto& w : person.robot.ShownWindows()) {
        if (w.title == "Export result to file") return true;
      }
      return false;
    };
    ASSERT_TRUE(person.Until(fileDialogShown));
    for (int presses = 0; presses < 3 && fileDialogShown(); ++presses) {
      person.robot.Key("Escape");
      person.Until([&] { return !fileDialogShown(); }, 1500);
    }
    ASSERT_TRUE(person.Until([] { return Idle(); }));
    // The items of the pictures' choice a screen reader read at the first
    // opening are the ones it reads at the next.
    std::string picturesItem;
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE(opening);
      ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(MainForm->PrintToolButton); }));
      ASSERT_TRUE(person.HasTheKeys(*PrintForm));
      ASSERT_TRUE(person.Look([] { return PrintForm->GraphCheckBox.Checked(); }));
      ExpectShownAt("Pr. economy mode", person.Look([] { return gui::test::ScreenRectOf(PrintForm->EcoCheckBox); }));
      const std::string item = ExpectShownAt("2 pictures / page", person.Look([] {
        return gui::test::ScreenRectOfItem(PrintForm->PictureRadioGroup, 1);
      }));
      if (opening == 0) picturesItem = item;
      EXPECT_EQ(item, picturesItem);
      ASSERT_TRUE(ClickControl(PrintForm->CancelButton));
      ASSERT_TRUE(person.Until([] { return !PrintForm->Visible() && Idle(); }));
    }
  });
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace transfer
