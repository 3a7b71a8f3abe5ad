// The program started on the virtual clock in a directory of its own: the
// settings file it reads and writes lives there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/bounded_text.h"
#include "common/common_init.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"
#include "gui/gui.h"
#include "link/com_dlc.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/shell/neighbour_services.h"

namespace transfer {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::test::Begin();
    InitTransferProgram();
    ResetNeighbourServices();
    std::string pattern = (std::filesystem::temp_directory_path() / "vkt_shell_XXXXXX").string();
    dir = mkdtemp(pattern.data());
    dir += '/';
  }
  void TearDown() override {
    DestroyStartupForms();
    vkt_link::ComDlcExit();
    ResetNeighbourServices();
    gui::test::Reset();
    std::filesystem::remove_all(dir);
  }

  // A settings file with the given language word and port (0: none).
  void WriteSettings(uint8_t langIndex, uint16_t port = 0) {
    common::CopyText(common::ProgramDir, dir.c_str());
    common::BuildSettingsPath();
    common::SetDefaultSettings();
    common::PortChoice = port;
    common::LangIndex = langIndex;
    ASSERT_EQ(common::SaveSettings(), 1);
    common::InitCommon();
  }

  // Starts the program with commandLine; the settings are those of dir.
  void Start(const char* commandLine = "", bool writeSettings = true, uint8_t langIndex = 0) {
    if (writeSettings) WriteSettings(langIndex);
    ASSERT_TRUE(StartTransferProgram(commandLine));
    common::CopyText(common::ProgramDir, dir.c_str());
  }
  void Ticks(int n) { gui::Clock::Advance(1000LL * n); }
  // Start and the three ticks of the splash.
  void StartAndShow(const char* commandLine = "", uint8_t langIndex = 0) {
    Start(commandLine, true, langIndex);
    Ticks(3);
    ASSERT_TRUE(MainForm->Visible());
  }
  std::string SettingsFile() const { return dir + "DefaultPar.sdb"; }

  std::string dir;
};

}  // namespace transfer
