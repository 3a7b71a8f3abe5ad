// Runs the editor's forms on the virtual clock with a program directory of
// its own, and scripts their answers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/program_dir.h"
#include "gui/gui.h"
#include "pareditor/forms/mbox_form.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/forms/startup.h"

namespace pareditor {

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::test::Begin();
    gui::Application::Instance()->ResetTermination();
    dir = std::filesystem::temp_directory_path() / ("vkt_editor_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    Stop();
    gui::test::Reset();
    std::filesystem::remove_all(dir);
  }
  void Start(const char* commandLine) {
    InitEditorProgram();
    started = StartEditorProgram(commandLine);
    // The program's directory is that of the test's own files.
    common::CopyText(common::ProgramDir, (dir.string() + "/").c_str());
  }
  void Stop() {
    // The driver posts to the forms: it ends before they go.
    if (started) ComShutdown();
    if (started) DestroyEditorForms();
    started = false;
    gui::Application::Instance()->ResetTermination();
  }
  // A parameter file of type with the name "MY SET" and cable bytes 0x42.
  static void WriteParamFile(const std::string& path, int32_t type) {
    std::vector<uint8_t> b(538, 0);
    b[0] = static_cast<uint8_t>(type);
    std::memcpy(&b[4 + record_offset::kSystemName], "MY SET", 7);
    std::memset(&b[4 + record_offset::kCableBlock], 0x42, kCableBlockSize);
    uint8_t sum = 0;
    for (size_t i = 0; i + 1 < b.size(); ++i) sum = static_cast<uint8_t>(sum + b[i]);
    b.back() = sum;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), 538);
  }
  static std::string MBoxText() { return MBoxForm->StaticText.Caption(); }

  std::filesystem::path dir;
  bool started = false;
};

}  // namespace pareditor
