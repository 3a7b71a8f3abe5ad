/*
 * Turns the line composed in LineBuffer into output lines and owns the one ReportOutput they go
 * to. BeginDocument picks that output by OutputMode, the writing calls pass text to it, and
 * EndDocument finishes and releases it. A false answer from the output leads to Fail, which drops
 * the output and sets aborted_, so later writing calls stop at their guards. The free functions at
 * the end do the tab, decimal and CSV conversions on plain strings.
 */
#include "transfer/report/report_engine.h"

#include <algorithm>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/shell/shell_state.h"
#include "transfer/report/file_outputs.h"
#include "transfer/report/pdf_output.h"

namespace transfer {
namespace {

constexpr size_t kLineLimit = kLineBufferSize - 1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ReportPlatform ReportPlatformHooks;

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

// mode_ keeps the OutputMode of this moment; PrintLine and Pdf go by that copy until the next
// call.
bool ReportEngine::BeginDocument(const char* fileName) {
  output_.reset();
  aborted_ = false;
  mode_ = OutputMode;
  switch (mode_) {
    case kOutputPrinter:
      if (ReportPlatformHooks.MakePrinterOutput) output_ = ReportPlatformHooks.MakePrinterOutput();
      break;
    case kOutputTxt:
    case kOutputCsv:
      output_ = MakeFileOutput(fileName, FileOutputKind::Text);
      break;
    case kOutputRtf:
      output_ = MakeFileOutput(fileName, FileOutputKind::Rtf);
      break;
    case kOutputPdf:
      output_ = std::make_unique<PdfOutput>(fileName);
      break;
    default:
      return true;
  }
  if (output_ && output_->Begin()) return true;
  Fail();
  return false;
}

void ReportEngine::EndDocument() {
  if (!output_ || aborted_) return;
  FinishTextPage();
  // FinishTextPage may have failed and released output_, so it is tested again.
  if (output_ && !output_->Finish()) Fail();
  output_.reset();
}

void ReportEngine::Fail() {
  aborted_ = true;
  output_.reset();
}

PdfOutput* ReportEngine::Pdf() const {
  // The cast holds because mode_ and output_ are set together in BeginDocument, and the PDF mode
  // creates nothing but a PdfOutput.
  return mode_ == kOutputPdf && output_ ? static_cast<PdfOutput*>(output_.get()) : nullptr;
}

void ReportEngine::FinishTextPage() {
  if (PdfOutput* pdf = Pdf(); pdf && !pdf->FinishTextPage()) Fail();
}

void ReportEngine::BeginPdfPictures() {
  if (PdfOutput* pdf = Pdf(); pdf && !aborted_) pdf->PdfPictureSlot = 0;
}

void ReportEngine::WritePdfPicture(const uint8_t* rgb, int width, int height) {
  if (PdfOutput* pdf = Pdf(); pdf && !aborted_ && !pdf->DrawWindowPicture(rgb, width, height)) Fail();
}

void ReportEngine::FinishPdfPictures() {
  if (PdfOutput* pdf = Pdf(); pdf && !aborted_ && pdf->PdfPictureSlot == 1 && !pdf->FinishPicturePage()) Fail();
}

void ReportEngine::WriteControlText(std::string_view text) {
  if (output_ && !aborted_ && !output_->WriteControlText(text)) Fail();
}

void ReportEngine::PrintLine(uint8_t indent) {
  if (!output_ || aborted_) return;
  std::string line;
  if (mode_ == kOutputCsv) {
    line = LineBuffer;
    // Decimals are converted before quoting: with a comma as both symbol and separator, 1.5
    // becomes 1,5 and CsvRecord then sees the comma and quotes the cell.
    if (CsvDecimalConvert != 0 && common::CsvDecimalSymbol != '.') ConvertDecimalPoints(line, common::CsvDecimalSymbol);
    line = CsvRecord(line, common::CsvListSeparator);
  } else {
    line.assign(indent, ' ');
    line += LineBuffer;
    ExpandTabs(line, tabStops_);
  }
  if (!output_->WriteLine(line)) Fail();
}

void ReportEngine::EmptyLines(uint8_t count) {
  for (uint8_t i = 0; i < count; ++i) {
    SetLine(" ");
    PrintLine(0);
  }
}

// A language index outside 0 to 2 leaves the previous stops in place.
void ReportEngine::SelectTabStops(const TabStopTable& table) {
  switch (common::LangIndex) {
    case 0:
      std::copy_n(table.data() + kEnglishStops, kTabStopListSize, tabStops_);
      break;
    case 1:
      std::copy_n(table.data() + kRussianStops, kTabStopListSize, tabStops_);
      break;
    case 2:
      std::copy_n(table.data() + kGermanStops, kTabStopListSize, tabStops_);
      break;
    default:
      break;
  }
}

void ReportEngine::SetLine(std::string_view text) {
  // The text may be part of LineBuffer itself.
  const std::string copy(text.substr(0, std::min(text.size(), kLineLimit)));
  LineBuffer[0] = '\0';
  AppendLine(copy);
}

// Text past the limit is dropped without an error, and a NUL inside text ends the copy there.
void ReportEngine::AppendLine(std::string_view text) {
  size_t n = LineLength();
  for (char c : text) {
    if (n >= kLineLimit || c == '\0') break;
    LineBuffer[n++] = c;
  }
  LineBuffer[n] = '\0';
}

void ReportEngine::AppendChar(char c) { AppendLine(std::string_view(&c, 1)); }

size_t ReportEngine::LineLength() const { return std::find(LineBuffer, LineBuffer + kLineLimit, '\0') - LineBuffer; }

// With stops 10, 20, 0 the line abc TAB de TAB f has its first TAB at 3, replaced by 7 blanks up
// to 10. The second then stands at 12, so stop 10 is passed over and 8 blanks lead to 20. s need
// not move back because p only grows.
void ExpandTabs(std::string& line, const uint8_t* stops) {
  size_t s = 0;
  size_t p = 0;
  while ((p = line.find('\t', p)) != std::string::npos) {
    while (s + 1 < kTabStopListSize && stops[s] != 0 && stops[s] <= p) ++s;
    if (stops[s] == 0 || stops[s] <= p) return;
    const size_t t = stops[s];
    line.replace(p, 1, t - p, ' ');
  }
}

void ConvertDecimalPoints(std::string& line, char symbol) {
  size_t i = 0;
  while (i < line.size()) {
    if (!IsDigit(line[i]) && line[i] != '.') {
      ++i;
      continue;
    }
    // A run of digits and points: a number has one point between digits;
    // more make a date (dd.mm.yyyy), a time or a version, whose points stay.
    const size_t start = i;
    while (i < line.size() && (IsDigit(line[i]) || line[i] == '.')) ++i;
    size_t decimal = 0;
    size_t inner = 0;
    // The bounds keep both neighbours of k inside the run, so a point at either end is not
    // counted: "3.5." has one inner point and becomes "3,5." with a comma as symbol.
    for (size_t k = start + 1; k + 1 < i; ++k) {
      if (line[k] == '.' && IsDigit(line[k - 1]) && IsDigit(line[k + 1])) {
        decimal = k;
        ++inner;
      }
    }
    if (inner == 1) line[decimal] = symbol;
  }
}

std::string CsvRecord(std::string_view line, char separator) {
  std::string record;
  record.reserve(line.size() + 2);
  size_t start = 0;
  while (true) {
    // The last cell has no TAB after it, so npos is clipped to the line's size; a trailing TAB
    // thus yields an empty last cell.
    const size_t end = std::min(line.find('\t', start), line.size());
    const std::string_view cell = line.substr(start, end - start);
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
      record += cell;
    } else {
      record += '"';
      for (char c : cell) {
        if (c == '"') record += '"';
        record += c;
      }
      record += '"';
    }
    if (end == line.size()) break;
    record += separator;
    start = end + 1;
  }
  return record;
}

}  // namespace transfer
