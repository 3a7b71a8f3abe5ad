// The inputs of the report lines fuzz target: byte 0 the language (modulo
// 3) and the header kind (the rest modulo 4), byte 1 the result the report
// is of, then the remark (up to 80 bytes), the comment (up to 1024), the
// three auxiliary lines (80 each) and a list row (400), each ended by 0xFF,
// through the sections' line rules into every file output: nothing may
// overrun, CSV records split back into their cells and RTF braces balance.
// The result (byte 1): bits 0-2 none, an automatic type with row verdicts
// or a single test; bits 3-5 the page its window shows; bits 6-7 the row of
// the list row, which shifts the verdicts the rows keep (pass, fail, none
// and a value that is no verdict, in turn).
#pragma once

#include <unistd.h>

#include <algorithm>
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
#include "transfer/record/result_record.h"
#include "transfer/store/result_slots.h"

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
  const size_t steering = size < 2 ? size : 2;
  data += steering;
  size -= steering;
  t.frame.HasWindow = true;
  t.frame.RemarkCaption = "Remark";
  t.frame.Remark = Take(data, size, 80);
  t.frame.Comment = Take(data, size, 1024);
  for (auto& line : t.frame.AuxLines) line = Take(data, size, 80);
  t.row = Take(data, size, 400);
  return t;
}

// The results byte 1 picks, by bits 0-2: none, the types whose rows carry
// verdict marks, a single test.
inline constexpr transfer::AutoTestType kMarkedTypes[] = {
    transfer::AutoTestType::Dsl1, transfer::AutoTestType::Voice, transfer::AutoTestType::Dsl2,
    transfer::AutoTestType::Adsl, transfer::AutoTestType::Adsl2, transfer::AutoTestType::Uk};
inline uint32_t shownPage = 1;
inline int verdictShift = 0;

inline double RowVerdict(const transfer::AutoResultSlot&, int line, transfer::VerdictColumn column, int row) {
  static constexpr double kVerdicts[4] = {0.0, 1.0, -1.0, 0.5};
  return kVerdicts[(line + static_cast<int>(column) + row + verdictShift) % 4];
}

// The result of the report as an open slot, its window on the page the
// input names, and the frame's record side as the slots give it.
inline void OpenResult(uint8_t choice, transfer::ReportFrame& frame) {
  using namespace transfer;
  InitResultRecord();
  ClearSlots();
  ResetAutoVerdictReaders();
  const int pick = choice & 7;
  shownPage = 1u + (choice >> 3 & 7) % 5;
  verdictShift = choice >> 6;
  if (pick == 0) return;
  const bool automatic = pick <= 6;
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(automatic ? ResultFamily::Auto : ResultFamily::Single);
  if (automatic) {
    CurrentRecord[rec::kKind] = static_cast<uint8_t>(kMarkedTypes[pick - 1]);
    SetAutoVerdictReader(kMarkedTypes[pick - 1],
                         {[](const AutoResultSlot&) { return shownPage; }, &report_lines_fuzz::RowVerdict});
  }
  std::copy_n("5.10", 4, CurrentRecord.begin() + rec::kSoftwareVersion);
  if (!TryAllocSlotForFamily()) return;
  if (automatic) {
    ActiveAutoSlot = NewAutoSlot;
    ActiveAuto()->Record = CurrentRecord;
  } else {
    ActiveSingleSlot = NewSingleSlot;
    ActiveSingle()->Record = CurrentRecord;
  }
  CommitNewSlotForFamily();
  ReportFrame slots = frame;
  FillFrameFromSlots(slots);
  frame.Instruments = slots.Instruments;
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
  texts.frame.Header = static_cast<ReportHeaderKind>(size > 0 ? data[0] / 3 % 4 : 1);
  OpenResult(size > 1 ? data[1] : 0, texts.frame);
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
    BuildRowMarks(engine, verdictShift);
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
  FreeAllSlots();
}

}  // namespace report_lines_fuzz
