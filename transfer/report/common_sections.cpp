/*
 * Fills the frame of a report from the current record and the active slot, and prints its opening
 * and closing sections. FillFrameFromSlots comes after the window side has set HasWindow and
 * HeaderPairs, since the header kind depends on both. The sections then read only the frame and
 * write to the engine, and those that use tabs select their own stops first. Most lines go through
 * CaptionTabText, a caption and a text with one tab between them.
 */
#include "transfer/report/common_sections.h"

#include "common/lang_text.h"
#include "transfer/store/result_slots.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/report_texts.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

// This stop also sets how long a piece of remark or comment may be, as TextWidth measures from it.
constexpr TabStopTable kHeaderStops = MakeTabStopTable({24});
constexpr TabStopTable kInstrumentStops = MakeTabStopTable({29});
constexpr TabStopTable kClosingStops = MakeTabStopTable({30});

const MultiLangText kInstrument{"Instrument", "Messgerät", "Прибор"};
const MultiLangText kInstrumentMaster{"Instrument 1 (Master)", "Messgerät 1 (Master)", "Прибор 1 (Ведущий)"};
const MultiLangText kInstrumentSlave{"Instrument 2 (Slave)", "Messgerät 2 (Slave)", "Прибор 2 (Ведомый)"};
const MultiLangText kInstrumentCentral{"Instrument 1 (Central)", "Messgerät 1 (Central)", "Прибор 1 (Центр.)"};
const MultiLangText kInstrumentRemote{"Instrument 2 (Remote)", "Messgerät 2 (Remote)", "Прибор 2 (Дальний)"};
const MultiLangText kAuxInformation{"Auxilliary information", "Weiter Informationen"};
const MultiLangText kCustomerName{"Customer name", "Kundenname"};
const MultiLangText kLocationOfTest{"Location of test", "Messort"};
const MultiLangText kObjectUnderTest{"Object under test", "Objektname", "Объект"};
const MultiLangText kComment{"Comment", "Bemerkungen", "Замечани"};
const MultiLangText kDate{"Date", "Datum", "Дата"};
const MultiLangText kSigning{"Signing:", "Unterschrift:", "Подпись:"};
const MultiLangText kEnd{"End", "Ende", "Конец"};

constexpr char kSecondInstrument[] = "VKT 2M";

bool IsAutoFamily(ResultFamily f) { return f == ResultFamily::Auto || f == ResultFamily::OldAuto; }
bool IsSingleFamily(ResultFamily f) { return f == ResultFamily::Single || f == ResultFamily::OldSingle; }
bool IsBridgeFamily(ResultFamily f) {
  return f == ResultFamily::Dmm || f == ResultFamily::Bridge || f == ResultFamily::OldBridgeDmm;
}

// A text field of a record, read up to its terminator or its end.
std::string RecordText(const ResultRecord& record, size_t offset, size_t size) {
  return FieldText(reinterpret_cast<const char*>(record.data() + offset), size);
}

std::string Id(const ResultRecord& record, size_t offset) { return RecordText(record, offset, rec::kSerialSize); }

// The test type comes from CurrentRecord, the serials from the slot's copy. A type not listed
// leaves the lines untouched, which after the caller's clear means no instrument lines.
void AutoInstruments(const ResultRecord& record, std::vector<ReportTextPair>& lines) {
  const std::string first = Id(record, rec::kInstrument1Serial);
  const std::string second = Id(record, rec::kInstrument2Serial);
  switch (AutoTypeOf(CurrentRecord)) {
    case AutoTestType::Dsl1:
    case AutoTestType::Dsl2:
    case AutoTestType::Voice:
    case AutoTestType::Free:
    case AutoTestType::Uk:
    case AutoTestType::Tova:
    case AutoTestType::Tova2:
    case AutoTestType::Quick:
      lines = {{GetLangText(kInstrumentMaster), first}, {GetLangText(kInstrumentSlave), second}};
      break;
    case AutoTestType::Adsl:
    case AutoTestType::Adsl2:
      lines = {{GetLangText(kInstrumentCentral), first}, {GetLangText(kInstrumentRemote), second}};
      break;
    case AutoTestType::Calibration:
      lines = {{GetLangText(kInstrument), first}};
      break;
    case AutoTestType::Modem:
      lines = {{GetLangText(kInstrument), first}, {kSecondInstrument, second}};
      break;
    default:
      break;
  }
}

// The record copy of the active slot of the current result's pool; null
// when the pool has no active slot.
const ResultRecord* ActiveRecordCopy(ResultFamily family) {
  if (IsAutoFamily(family)) return ActiveAuto() ? &ActiveAuto()->Record : nullptr;
  if (IsSingleFamily(family)) return ActiveSingle() ? &ActiveSingle()->Record : nullptr;
  if (family == ResultFamily::Tdr) return ActiveTdr() ? &ActiveTdr()->Record : nullptr;
  if (IsBridgeFamily(family)) return ActiveBridge() ? &ActiveBridge()->Record : nullptr;
  return nullptr;
}

// The comment's lines, each cut into pieces of at most width characters;
// the CR LF that ends a line (or directly follows a cut) is skipped.
std::vector<std::string> CommentLines(const std::string& comment, size_t width) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < comment.size()) {
    std::string line;
    while (i < comment.size() && comment[i] != '\r' && line.size() < width) line += comment[i++];
    lines.push_back(line);
    if (i < comment.size() && comment[i] == '\r') {
      ++i;
      if (i < comment.size() && comment[i] == '\n') ++i;
    }
  }
  return lines;
}

// Measures the room from the first selected tab stop to the end of the line, so the stops must be
// selected before the call. The comparison keeps the unsigned subtraction from wrapping when the
// stop lies at or beyond the line's end.
size_t TextWidth(const ReportEngine& engine) {
  const uint8_t first = engine.TabStops()[0];
  return first < kReportLineWidth ? kReportLineWidth - first : 0;
}

void CaptionTabText(ReportEngine& engine, const std::string& caption, const std::string& text) {
  engine.SetLine(caption);
  engine.AppendChar('\t');
  engine.AppendLine(text);
  engine.PrintLine(4);
}

}  // namespace

void FillFrameFromSlots(ReportFrame& frame) {
  const ResultFamily family = FamilyOf(CurrentRecord);
  frame.Tdr = family == ResultFamily::Tdr;
  // Cleared first so that a pool without an active slot leaves no lines of an earlier result.
  frame.Instruments.clear();
  if (const ResultRecord* copy = ActiveRecordCopy(family)) {
    if (IsAutoFamily(family)) {
      AutoInstruments(*copy, frame.Instruments);
    } else {
      frame.Instruments = {{GetLangText(kInstrument), Id(*copy, rec::kBodySerial)}};
    }
  }
  // The texts the user adds, as the record holds them now: the comment
  // dialog stores into CurrentRecord, not into the texts the slot took
  // when the result was opened.
  const size_t auxFields[3] = {rec::kCustomerName, rec::kLocation, rec::kObjectUnderTest};
  // The last byte of each field is left out, so a text has at most one character less than its
  // field.
  for (int i = 0; i < 3; ++i) frame.AuxLines[i] = RecordText(CurrentRecord, auxFields[i], rec::kInfoFieldSize - 1);
  frame.Comment = RecordText(CurrentRecord, rec::kComment, rec::kCommentSize - 1);
  // The families are told apart before the window is looked at: a bridge result without a window
  // gets BlankLine, while a family outside all these groups gets EmptyLine even with one.
  if (frame.Tdr) {
    frame.Header = ReportHeaderKind::Nothing;
  } else if (IsAutoFamily(family) || IsSingleFamily(family) || IsBridgeFamily(family)) {
    frame.Header = frame.HasWindow && !frame.HeaderPairs.empty() ? ReportHeaderKind::Pairs : ReportHeaderKind::BlankLine;
  } else {
    frame.Header = ReportHeaderKind::EmptyLine;
  }
}

// An empty caption still leaves its trailing space before the padding of equals signs.
void ReportTitle(ReportEngine& engine, const ReportFrame& frame) {
  engine.SetLine("==== ");
  engine.AppendLine(kReportProductName);
  engine.AppendChar(' ');
  engine.AppendLine(GetLangText(kReportVersionWord));
  engine.AppendLine(kReportProgramVersion);
  engine.AppendLine(" ==== ");
  engine.AppendLine(frame.WindowCaption);
  engine.AppendChar(' ');
  PadLine(engine, '=');
  engine.PrintLine(0);
  engine.EmptyLines(1);
}

void ReportResultHeader(ReportEngine& engine, const ReportFrame& frame) {
  engine.SelectTabStops(kHeaderStops);
  switch (frame.Header) {
    case ReportHeaderKind::Nothing:
      // Returns past the closing empty line, which EmptyLine reaches by its break.
      return;
    case ReportHeaderKind::EmptyLine:
      break;
    case ReportHeaderKind::BlankLine:
      engine.SetLine(" ");
      engine.PrintLine(4);
      break;
    case ReportHeaderKind::Pairs:
      for (const ReportTextPair& pair : frame.HeaderPairs) CaptionTabText(engine, pair.Caption, pair.Text);
      break;
  }
  engine.EmptyLines(1);
}

// The empty line follows even when there are no instruments. A TDR result has its single
// instrument line here, although it skips header, remark and auxiliary information.
void ReportInstruments(ReportEngine& engine, const ReportFrame& frame) {
  engine.SelectTabStops(kInstrumentStops);
  for (const ReportTextPair& pair : frame.Instruments) CaptionTabText(engine, pair.Caption, pair.Text);
  engine.EmptyLines(1);
}

void ReportRemark(ReportEngine& engine, const ReportFrame& frame) {
  engine.SelectTabStops(kHeaderStops);
  if (frame.Tdr || !frame.HasWindow || frame.Remark.empty()) return;
  // The remark takes two lines at most, and the second holds all that is left. With a width of 50,
  // a remark of 120 characters is split into 50 and 70.
  const size_t width = TextWidth(engine);
  CaptionTabText(engine, frame.RemarkCaption, frame.Remark.substr(0, width));
  if (frame.Remark.size() > width) CaptionTabText(engine, "", frame.Remark.substr(width));
  engine.EmptyLines(1);
}

// The three fields are printed even when empty, while an empty comment adds no line. Only the
// first comment line carries the caption; the others start with an empty one, which keeps the text
// in its column.
void ReportAuxInfo(ReportEngine& engine, const ReportFrame& frame) {
  if (frame.Tdr) return;
  engine.SelectTabStops(kHeaderStops);
  engine.SetLine(GetLangText(kAuxInformation));
  engine.PrintLine(0);
  const MultiLangText* captions[3] = {&kCustomerName, &kLocationOfTest, &kObjectUnderTest};
  for (int i = 0; i < 3; ++i) CaptionTabText(engine, GetLangText(*captions[i]), frame.AuxLines[i]);
  const std::vector<std::string> lines = CommentLines(frame.Comment, TextWidth(engine));
  for (size_t i = 0; i < lines.size(); ++i) CaptionTabText(engine, i == 0 ? GetLangText(kComment) : "", lines[i]);
  engine.EmptyLines(1);
}

void ReportClosing(ReportEngine& engine, const ReportFrame& frame) {
  engine.SelectTabStops(kClosingStops);
  engine.SetLine(GetLangText(kDate));
  engine.AppendLine(": ");
  engine.AppendLine(frame.ClosingDate);
  engine.AppendChar('\t');
  engine.AppendLine(GetLangText(kSigning));
  engine.PrintLine(0);
  engine.EmptyLines(1);
  engine.SetLine("==== ");
  engine.AppendLine(GetLangText(kEnd));
  engine.AppendChar(' ');
  PadLine(engine, '=');
  engine.PrintLine(0);
  engine.EmptyLines(1);
}

void ReportOpeningSections(ReportEngine& engine, const ReportFrame& frame) {
  ReportTitle(engine, frame);
  ReportResultHeader(engine, frame);
  ReportInstruments(engine, frame);
  ReportRemark(engine, frame);
  ReportAuxInfo(engine, frame);
}

}  // namespace transfer
