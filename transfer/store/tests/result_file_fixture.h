// Shared set-up of the result file tests: a clean pipeline, recorded
// errors, a scratch directory, and result files assembled block by block
// from the file layouts, independently of the writer under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/common_init.h"
#include "common/tests/temp_dir.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_names.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

inline std::vector<ErrorCode> reportedErrors;

class ResultFileTest : public ::testing::Test {
 public:
  void SetUp() override {
    common::InitCommon();
    InitResultRecord();
    InitResultNames();
    ClearSlots();
    ResetShellHooks();
    reportedErrors.clear();
    Shell.ReportError = [](ErrorCode code) { reportedErrors.push_back(code); };
    dir_ = common_test::ScratchPath("vkt_results_") + "/";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { ClearSlots(); }

  std::string Path(const std::string& name) const { return dir_ + name; }

  static std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  using Bytes = std::vector<uint8_t>;

  static Bytes Pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
  }
  static Bytes Text(const std::string& text, size_t n) {
    Bytes b(n, 0);
    for (size_t i = 0; i < text.size() && i < n; ++i) b[i] = static_cast<uint8_t>(text[i]);
    return b;
  }
  // The identity block with a software version at its offset 36.
  static Bytes Info(const std::string& version) {
    Bytes b = Pattern(rec::kInstrumentInfoSize, 0x31);
    for (size_t i = 0; i < 8; ++i) b[36 + i] = i < version.size() ? static_cast<uint8_t>(version[i]) : ' ';
    return b;
  }
  // The parts one after the other, closed by the 8-bit sum of their bytes.
  static Bytes Section(std::initializer_list<Bytes> parts) {
    Bytes out;
    uint8_t sum = 0;
    for (const Bytes& part : parts) {
      for (uint8_t b : part) sum = static_cast<uint8_t>(sum + b);
      out.insert(out.end(), part.begin(), part.end());
    }
    out.push_back(sum);
    return out;
  }
  static Bytes Join(std::initializer_list<Bytes> sections) {
    Bytes out;
    for (const Bytes& s : sections) out.insert(out.end(), s.begin(), s.end());
    return out;
  }
  static Bytes Comment(const std::string& text) { return Section({Text(text, rec::kCommentSize)}); }
  static Bytes Remark(const std::string& text) { return Section({Text(text, rec::kRemarkSize)}); }
  static Bytes InfoFields() {
    return Section({Text("Customer", 81), Text("Location", 81), Text("Object", 81)});
  }

  std::string dir_;
};

}  // namespace transfer
