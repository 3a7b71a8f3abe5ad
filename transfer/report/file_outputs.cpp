/*
 * Writes the lines of a report to a file as plain text or RTF. The calls run from Begin through
 * the line and control texts to Finish, which alone commits the file. All bytes pass through
 * Write, and the first failure sets a flag that turns each later write and the commit into a
 * refusal.
 */
#include "transfer/report/file_outputs.h"

#include <cstdio>

#include "common/file_blocks.h"
#include "common/file_replacement.h"
#include "common/lang_text.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/report/report_texts.h"

namespace transfer {
namespace {

class FileOutput : public ReportOutput {
 public:
  FileOutput(const char* fileName, FileOutputKind kind) : file_(fileName), kind_(kind) {}

  // The constructor cannot report a file that did not open, so a negative handle is first noticed
  // here.
  bool Begin() override {
    if (file_.Handle() < 0) return Failed();
    return kind_ == FileOutputKind::Rtf ? Write(RtfProlog()) : true;
  }

  bool WriteLine(const std::string& line) override {
    if (kind_ == FileOutputKind::Rtf) return Write(RtfEscaped(line)) && Write("\\par\n");
    return Write(line) && Write("\r\n");
  }

  // Plain text drops control text and still returns true, so callers need not know the kind of
  // output. RTF takes it unescaped.
  bool WriteControlText(std::string_view text) override { return kind_ != FileOutputKind::Rtf || Write(text); }

  bool Finish() override {
    if (failed_) return false;
    if (!Write(kind_ == FileOutputKind::Rtf ? "}\n" : "\r\n")) return false;
    return file_.Commit() ? true : Failed();
  }

 private:
  bool Write(std::string_view bytes) {
    if (failed_) return false;
    // Empty text counts as written without a call to WriteBlock, so an empty report line still
    // gets its line end.
    if (bytes.empty() || common::WriteBlock(file_.Handle(), bytes.data(), bytes.size())) return true;
    return Failed();
  }

  // Reported once; the temporary file goes when the output does.
  bool Failed() {
    if (!failed_) ShellReportError(kErrorFileOpen);
    failed_ = true;
    return false;
  }

  // The document's font, footer, paper and information; the author's
  // version word and the company are texts, escaped as line texts are.
  static std::string RtfProlog() {
    std::string prolog = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset";
    // The character set of the font decides how a reader shows the \'hh bytes, so it follows the
    // language of the texts.
    prolog += common::LangIndex == 1 ? "204" : "0";
    prolog += " courier new;}}\n{\\footer\\f0\\fs16\\qc\\chpgn\\par}\n";
    // RTF measures in twips, 1440 to the inch, and font sizes in half points: an A4 page,
    // half-inch margins except 0.75 inch on the left, and 8-point type.
    prolog += "\\paperw11907\\paperh16840\\margt720\\margb720\\margl1080\\margr720\\f0\\fs16 ";
    prolog += "{\\info{\\author ";
    prolog += kReportProductName;
    prolog += ' ';
    prolog += RtfEscaped(common::GetLangText(kReportVersionWord));
    prolog += kReportProgramVersion;
    prolog += "}{\\company ";
    prolog += RtfEscaped(ReportCompanyName);
    prolog += "}}";
    return prolog;
  }

  common::FileReplacement file_;
  FileOutputKind kind_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<ReportOutput> MakeFileOutput(const char* fileName, FileOutputKind kind) {
  return std::make_unique<FileOutput>(fileName, kind);
}

std::string RtfEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Plain char may be signed, and a byte such as 0xE4 would then be negative and miss the test
    // for values above 127.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (byte > 127) {
      // Room for the backslash, the quote, two hex digits and the closing zero: 0xE4 becomes \'e4.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\'%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace transfer
