// A demo window with its host on the virtual clock, over a freshly reset
// firmware layer, and what the tests read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "demo/demo_host.h"
#include "demo/main_window.h"
#include "firmware/core/hardware.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/shell_state.h"
#include "gui/test_seam.h"

namespace demo::testing {

// SetUp opens no window, because the mode differs from test to test: a test calls Open first, and
// only then are window and host non-null.
class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::test::Begin();
    firmware::InitHardwareLayer();
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("demo_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // Points the firmware at the test's own directory, where neither file exists until a test or
    // the firmware writes it.
    std::snprintf(firmware::MovieFileName, sizeof firmware::MovieFileName, "%s", Path("movie.dat").c_str());
    std::snprintf(firmware::InitKeyFileName, sizeof firmware::InitKeyFileName, "%s", Path("init.dat").c_str());
  }
  void TearDown() override {
    // The host was built on a reference to the window, so it has to go first.
    host.reset();
    window.reset();
    gui::test::Reset();
    std::filesystem::remove_all(dir_);
  }

  void Open(bool displayMode) {
    firmware::DisplayMode = displayMode;
    window = std::make_unique<MainWindow>(displayMode);
    host = std::make_unique<DemoHost>(*window, nullptr);
  }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  void WriteFile(const char* name, const std::vector<std::uint8_t>& bytes) const {
    std::FILE* f = std::fopen(Path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  // The keys waiting in the ring, oldest first, left in place.
  static std::vector<firmware::PanelKeyIndex> QueuedKeys() {
    std::vector<firmware::PanelKeyIndex> keys;
    // readIndex is the entry taken last and writeIndex the one written last, so the index steps
    // before it reads, and equal indexes mean an empty ring. With 2 and 4, entries 3 and 4 are
    // returned.
    for (int i = firmware::KeyRing.readIndex; i != firmware::KeyRing.writeIndex;) {
      i = (i + 1) % firmware::kKeyRingSize;
      keys.push_back(firmware::KeyRing.entries[static_cast<std::size_t>(i)]);
    }
    return keys;
  }

  std::unique_ptr<MainWindow> window;
  std::unique_ptr<DemoHost> host;

 private:
  std::filesystem::path dir_;
};

}  // namespace demo::testing
