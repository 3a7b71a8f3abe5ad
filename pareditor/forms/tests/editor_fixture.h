// Runs the editor's forms on the virtual clock with a program directory of
// its own, and scripts their answers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/byte_order.h"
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
    common::WriteU32LE(b.data(), static_cast<uint32_t>(type));
    std::memcpy(&b[4 + record_offset::kSystemName], "MY SET", 7);
    std::memset(&b[4 + record_offset::kCableBlock], 0x42, kCableBlockSize);
    uint8_t sum = 0;
    for (size_t i = 0; i + 1 < b.size(); ++i) sum = static_cast<uint8_t>(sum + b[i]);
    b.back() = sum;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), 538);
  }
  // A record of a valid DSL one pair, DSL two pair or voice set: three
  // cable rows with their losses, the other cells and the unseen
  // resistances empty.
  static std::vector<uint8_t> ValidRecord(int32_t type, const char* name) {
    std::vector<uint8_t> r(kParamSetRecordSize, 0);
    r[record_offset::kSetType] = static_cast<uint8_t>(type);
    std::memcpy(&r[record_offset::kSystemName], name, std::strlen(name));
    const bool voice = type == kSetTypeVoice;
    uint8_t* s = &r[record_offset::kSystemBlock];
    const uint16_t system[] = {static_cast<uint16_t>(voice ? 240 : 2048), static_cast<uint16_t>(voice ? 300 : 100),
                               static_cast<uint16_t>(voice ? 3400 : 1100), static_cast<uint16_t>(voice ? -1000 : 1050),
                               300, 250, static_cast<uint16_t>(voice ? 4 : 2), 100};
    for (size_t i = 0; i < std::size(system); ++i) common::WriteU16BE(s + 8 + 2 * i, system[i]);
    uint8_t* c = &r[record_offset::kCableBlock];
    for (size_t column = 29; column < 221; column += 24) {
      for (size_t row = 0; row < 12; ++row) common::WriteU16BE(c + column + 2 * row, static_cast<uint16_t>(-20000));
    }
    const uint16_t freqs[] = {static_cast<uint16_t>(voice ? 300 : 100), static_cast<uint16_t>(voice ? 1000 : 200),
                              static_cast<uint16_t>(voice ? 3400 : 300)};
    for (size_t row = 0; row < 12; ++row) common::WriteU16BE(c + 5 + 2 * row, row < 3 ? freqs[row] : 0);
    for (size_t row = 0; row < 3; ++row) common::WriteU16BE(c + 29 + 2 * row, static_cast<uint16_t>(1000 * (row + 1)));
    common::WriteF32BE(c + 221, -20000.0f);
    common::WriteF32BE(c + 225, -20000.0f);
    return r;
  }
  // A record of a UK set: 600 Ohm, filter "SYSTEM", R Wire max 125, R
  // Loading coil 35, carried words 7 to 10 behind them; the rows 300, 100
  // and 200 kHz with the losses 1.00, 2.00 and 3.00 dB/km, the noise level
  // 12.5 dB, every other cell empty.
  static std::vector<uint8_t> UkRecord(const char* name, uint16_t impedanceCode = 4, uint16_t filterCode = 100) {
    std::vector<uint8_t> r(kParamSetRecordSize, 0);
    r[record_offset::kSetType] = static_cast<uint8_t>(kSetTypeUk);
    std::memcpy(&r[record_offset::kSystemName], name, std::strlen(name));
    uint8_t* s = &r[record_offset::kSystemBlock];
    const uint16_t system[] = {70, 80, impedanceCode, filterCode, 125, 35, 9, 10, 3, 250};
    for (size_t i = 0; i < std::size(system); ++i) common::WriteU16BE(s + 12 + 2 * i, system[i]);
    uint8_t* c = &r[record_offset::kCableBlock];
    for (size_t i = 7; i + 1 < kCableBlockSize; i += 2) common::WriteU16BE(c + i, static_cast<uint16_t>(-21000));
    common::WriteU16BE(c + 7, 1250);
    const uint16_t freqs[] = {300, 100, 200};
    for (size_t row = 0; row < 3; ++row) {
      common::WriteU16BE(c + 9 + 2 * row, freqs[row]);
      common::WriteU16BE(c + 59 + 2 * row, static_cast<uint16_t>(100 * (row + 1)));
    }
    return r;
  }
  // A record of a valid ADSL set of the given type byte: tones 6 to 255
  // down and 6 to 32 up, levels -3.65 and -1.50 (each comes back from a
  // save as it was), line standard 147 (the tone level shown), three
  // cable rows at the tones 32, 64 and 100 with their losses, the other
  // cells and the unseen resistances empty.
  static std::vector<uint8_t> ValidAdslRecord(uint8_t type, const char* name) {
    std::vector<uint8_t> r(kParamSetRecordSize, 0);
    r[record_offset::kSetType] = type;
    std::memcpy(&r[record_offset::kSystemName], name, std::strlen(name));
    uint8_t* s = &r[record_offset::kSystemBlock];
    const int16_t system[] = {6, 6, 255, 32, -365, -150, 8000, 800, 600, 600, 15, 15, 300, 300, 0, 100};
    for (size_t i = 0; i < std::size(system); ++i) common::WriteU16BE(s + 8 + 2 * i, static_cast<uint16_t>(system[i]));
    s[42] = 147;
    uint8_t* c = &r[record_offset::kCableBlock];
    for (size_t column = 29; column < 221; column += 24) {
      for (size_t row = 0; row < 12; ++row) common::WriteU16BE(c + column + 2 * row, static_cast<uint16_t>(-20000));
    }
    const uint16_t tones[] = {32, 64, 100};
    for (size_t row = 0; row < 3; ++row) {
      common::WriteU16BE(c + 5 + 2 * row, tones[row]);
      common::WriteU16BE(c + 29 + 2 * row, static_cast<uint16_t>(1000 * (row + 1)));
    }
    common::WriteF32BE(c + 221, -20000.0f);
    common::WriteF32BE(c + 225, -20000.0f);
    return r;
  }
  static void WriteRecordFile(const std::string& path, int32_t type, const std::vector<uint8_t>& record) {
    std::vector<uint8_t> b(538, 0);
    b[0] = static_cast<uint8_t>(type);
    std::memcpy(&b[4], record.data(), kParamSetRecordSize);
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
