// Shared set-up of the report tests: a clean engine state, recorded errors,
// a scratch directory and the bytes of the files a report wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/tests/temp_dir.h"
#include "common/common_init.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/shell/shell_state.h"
#include "transfer/record/result_record.h"
#include "transfer/report/pdf_output.h"
#include "transfer/report/report_engine.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/report_texts.h"

namespace transfer {

inline std::vector<ErrorCode> reportErrors;

// The output of a poppler tool run on a file.
inline std::string Tool(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

// The CR LF lines of a report file; a last line without CR LF is left out.
inline std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at + 2 < text.size();) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The value of "key:" in the output of pdfinfo.
inline std::string Field(const std::string& info, const std::string& key) {
  const size_t at = info.find(key + ":");
  if (at == std::string::npos) return {};
  const size_t start = info.find_first_not_of(' ', at + key.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

class ReportTest : public ::testing::Test {
 public:
  void SetUp() override {
    common::InitCommon();
    common::LangIndex = 0;
    common::CsvDecimalSymbol = ',';
    common::CsvListSeparator = ';';
    InitShellState();
    InitResultRecord();
    InitReportSettings();
    ClearSlots();
    ResetShellHooks();
    ResetAutoVerdictReaders();
    ReportPlatformHooks = {};
    ReportPlatformHooks.LocalNow = [] { return LocalTime{2024, 3, 5, 14, 7, 9}; };
    common::FailWriteBlockAt(0);
    PdfOutput::FailAtLine(0);
    PdfOutput::FailAtPicture(0);
    reportErrors.clear();
    Shell.ReportError = [](ErrorCode code) { reportErrors.push_back(code); };
    dir_ = common_test::ScratchPath("vkt_report_") + "/";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    ClearSlots();
    common::FailWriteBlockAt(0);
    PdfOutput::FailAtLine(0);
    PdfOutput::FailAtPicture(0);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string Path(const std::string& name) const { return dir_ + name; }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // One report of the given lines (each printed with indent) to mode.
  std::string Report(uint16_t mode, const std::vector<std::string>& lines, uint8_t indent = 0,
                     const std::string& name = "out") {
    OutputMode = mode;
    const std::string path = Path(name);
    if (!engine.BeginDocument(path.c_str())) return {};
    for (const std::string& line : lines) {
      engine.SetLine(line);
      engine.PrintLine(indent);
    }
    engine.EndDocument();
    return Read(path);
  }

  ReportEngine engine;
  std::string dir_;
};

}  // namespace transfer
