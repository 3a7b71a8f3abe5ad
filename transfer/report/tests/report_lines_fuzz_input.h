// The inputs of the report lines fuzz target: byte 0 the language, then the
// remark (up to 80 bytes), the comment (up to 1024), the three auxiliary
// lines (80 each) and a list row (400), each ended by 0xFF, through the
// sections' line rules into every file output: nothing may overrun, CSV
// records split back into their cells and RTF braces balance.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/common_init.h"
#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/shell/shell_state.h"
#include "transfer/report/common_sections.h"
#include "transfer/report/report_lines.h"

namespace report_lines_fuzz {

inline constexpr uint8_t kEnd = 0xFF;

inline std::string Take(const uint8_t*& data, size_t& size, size_t most) {
  size_t n = 0;
  while (n < size && n < most && data[n] != kEnd) ++n;
  std::string piece(reinterpret_cast<const char*>(data), n);
  const size_t used = n < size ? n + 1 : n;
  data += used;
  size -= used;
  return piece;
}

inline std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The cells of a CSV record, quotes undone.
inline size_t CsvCells(const std::string& record, char separator) {
  size_t cells = 1;
  bool quoted = false;
  for (char c : record) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted) ++cells;
  }
  if (quoted) std::abort();
  return cells;
}

// The frame's texts and the row the input holds.
struct ReportTexts {
  transfer::ReportFrame frame;
  std::string row;
};
inline ReportTexts TextsOf(const uint8_t* data, size_t size) {
  ReportTexts t;
  if (size > 0) ++data, --size;
  t.frame.HasWindow = true;
  t.frame.RemarkCaption = "Remark";
  t.frame.Remark = Take(data, size, 80);
  t.frame.Comment = Take(data, size, 1024);
  for (auto& line : t.frame.AuxLines) line = Take(data, size, 80);
  t.row = Take(data, size, 400);
  return t;
}

inline void RunReportLinesInput(const uint8_t* data, size_t size) {
  using namespace transfer;
  static const std::string dir = std::filesystem::temp_directory_path().string() + "/vkt_report_fuzz_" +
                                 std::to_string(getpid()) + "/";
  std::filesystem::create_directories(dir);
  common::InitCommon();
  common::LangIndex = size > 0 ? data[0] % 3 : 0;
  common::CsvDecimalSymbol = ',';
  common::CsvListSeparator = ',';
  ReportTexts texts = TextsOf(data, size);
  const ReportFrame& frame = texts.frame;
  const std::string& row = texts.row;
  for (uint16_t mode : {kOutputTxt, kOutputRtf, kOutputCsv, kOutputPdf}) {
    OutputMode = mode;
    const std::string path = dir + "out";
    ReportEngine engine;
    if (!engine.BeginDocument(path.c_str())) continue;
    engine.CsvDecimalConvert = 1;
    ReportOpeningSections(engine, frame);
    engine.SetLine(row);
    ListRowToLine(engine);
    const std::string cells = engine.LineBuffer;
    engine.PrintLine(4);
    ReportClosing(engine, frame);
    engine.EndDocument();
    const std::string out = Read(path);
    if (mode == kOutputCsv) {
      // The row's record is the one after the auxiliary block's lines.
      size_t tabs = 0;
      for (char c : cells) tabs += c == '\t';
      size_t found = 0;
      for (size_t at = 0; at < out.size();) {
        size_t end = at;
        bool quoted = false;
        while (end < out.size() && (quoted || out.compare(end, 2, "\r\n") != 0)) quoted ^= out[end++] == '"';
        if (CsvCells(out.substr(at, end - at), ',') == tabs + 1) ++found;
        at = end + 2;
      }
      if (found == 0) std::abort();
    }
    if (mode == kOutputRtf) {
      long depth = 0;
      for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\\') {
          ++i;
          continue;
        }
        depth += out[i] == '{' ? 1 : out[i] == '}' ? -1 : 0;
        if (depth < 0) std::abort();
      }
      if (depth != 0) std::abort();
    }
    std::filesystem::remove(path);
  }
}

}  // namespace report_lines_fuzz
