// Fixture of the firmware tests: a clean layer on a fresh headless host, and a
// scratch folder for the files the shell reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "firmware/core/hardware.h"
#include "firmware/headless/headless_host.h"

namespace firmware::testing {

// SetUp resets the hardware layer before it creates the host, and names the folder after suite and
// test so that tests with different names do not share files. A derived fixture that overrides
// SetUp or TearDown has to call these too, or host stays null and the folder is not made.
// WriteBytes and ReadBytes take full paths, which Path builds from a name inside the folder.
class FirmwareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitHardwareLayer();
    host = std::make_unique<headless::HeadlessHost>();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("vkt_fw_" + std::string(info->test_suite_name()) + "_" + info->name());
    // Files left by a run that ended before TearDown would otherwise still be there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    host.reset();
    std::filesystem::remove_all(dir);
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
  static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
  static std::vector<std::uint8_t> ReadBytes(const std::string& path);
  // Takes every queued key without pumping.
  static std::vector<PanelKeyIndex> DrainRing();

  std::unique_ptr<headless::HeadlessHost> host;
  std::filesystem::path dir;
};

inline void FirmwareTest::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // A failed assertion returns from this helper only; the calling test goes on.
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
inline std::vector<std::uint8_t> FirmwareTest::ReadBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    // c is an int so that the byte 0xFF stays distinct from EOF.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

inline std::vector<PanelKeyIndex> FirmwareTest::DrainRing() {
  std::vector<PanelKeyIndex> keys;
  while (KeyRingCount() > 0) keys.push_back(WaitKey());
  return keys;
}

}  // namespace firmware::testing
