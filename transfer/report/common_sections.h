// The frame every report shares: title, result header, instruments, remark,
// auxiliary information and closing. The texts come from the result's
// window (gathered into a ReportFrame by the window side), its slot and the
// report's own three-language literals; the sections here only lay them
// out into lines.
#pragma once

#include <string>
#include <vector>

#include "transfer/report/report_engine.h"

namespace transfer {

struct ReportTextPair {
  std::string Caption;
  std::string Text;
};

// What the header block holds for the current result.
enum class ReportHeaderKind {
  Nothing,    // TDR: no line, no empty line
  EmptyLine,  // a family without header: only the empty line
  BlankLine,  // a result without window: one blank line, then the empty line
  Pairs,      // the window's label and edit pairs
};

struct ReportFrame {
  bool Tdr = false;
  bool HasWindow = false;
  std::string WindowCaption;  // empty: the title has no caption
  ReportHeaderKind Header = ReportHeaderKind::EmptyLine;
  std::vector<ReportTextPair> HeaderPairs;
  std::vector<ReportTextPair> Instruments;
  std::string RemarkCaption;
  std::string Remark;
  std::string AuxLines[3];  // customer name, location of test, object under test
  std::string Comment;      // lines separated by CR LF
  std::string ClosingDate;  // the status bar's date
};

// The record side of the frame: header kind, the instrument lines from the
// record copy of the active slot of the current result's pool, and the
// auxiliary lines and comment of CurrentRecord as they stand when the
// report runs; the window side adds captions, header pairs and remark.
void FillFrameFromSlots(ReportFrame& frame);

void ReportTitle(ReportEngine& engine, const ReportFrame& frame);
void ReportResultHeader(ReportEngine& engine, const ReportFrame& frame);
void ReportInstruments(ReportEngine& engine, const ReportFrame& frame);
void ReportRemark(ReportEngine& engine, const ReportFrame& frame);
void ReportAuxInfo(ReportEngine& engine, const ReportFrame& frame);
void ReportClosing(ReportEngine& engine, const ReportFrame& frame);

// The five that open every report, in order; ReportClosing follows the
// result's own sections.
void ReportOpeningSections(ReportEngine& engine, const ReportFrame& frame);

}  // namespace transfer
