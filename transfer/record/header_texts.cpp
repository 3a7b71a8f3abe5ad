/*
 * Copies header fields from a raw record into a slot's fixed-width texts, with one filler for
 * automatic results and one for the others. Both take identifiers and version unterminated, bring
 * names through the instrument conversion and split the time stamp into date and time. The offsets
 * are those of the current layout, so an older record must be rearranged first.
 */
#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "transfer/record/auto_result_slot.h"
#include "transfer/record/result_header_texts.h"

namespace transfer {

namespace {

// A text field of the record into a slot text: bounded by both, converted
// from the instrument's characters when asked.
template <size_t N>
void TakeText(const ResultRecord& record, size_t offset, size_t fieldSize, char (&text)[N], bool convert) {
  common::ReadFixedText(&record[offset], fieldSize, text, N);
  // Expansion can cost the tail: 16 characters with one 0x84 need 17 places, so a 17-byte text
  // drops the last.
  if (convert) ConvertInstrumentText(text, N);
}

// A field of exactly N characters that is kept without a terminator.
template <size_t N>
void TakeRaw(const ResultRecord& record, size_t offset, char (&text)[N]) {
  // Readers must bound the text by N, since a full field leaves no terminator.
  memcpy(text, &record[offset], N);
}

}  // namespace

void FillAutoHeaderTexts(const ResultRecord& record, AutoHeaderTexts& header) {
  TakeRaw(record, rec::kInstrument1Serial, header.Instrument1Id);
  TakeRaw(record, rec::kInstrument2Serial, header.Instrument2Id);
  TakeRaw(record, rec::kSoftwareVersion, header.VersionText);
  TakeText(record, rec::kAutoSystemName, rec::kAutoSystemNameSize, header.SystemText, true);
  TakeText(record, rec::kAutoProgramName, rec::kAutoProgramNameSize, header.ProgramText, true);
  TakeText(record, rec::kAutoObject, rec::kAutoObjectSize, header.ObjectText, true);
  TakeText(record, rec::kAutoOperator, rec::kAutoOperatorSize, header.OperatorText, true);
  FormatInstrumentDateTime(common::ReadU32BE(&record[rec::kAutoDateTime]), header.DateText, header.TimeText);
  // The remark is added by the PC, so 0x84 and 0x92 in it must stay as they are.
  TakeText(record, rec::kRemark, rec::kRemarkSize, header.RemarkText, false);
}

void FillResultHeaderTexts(const ResultRecord& record, ResultHeaderTexts& header) {
  TakeRaw(record, rec::kBodySerial, header.InstrumentIdText);
  TakeRaw(record, rec::kSoftwareVersion, header.VersionText);
  TakeText(record, rec::kEntryObject, rec::kEntryObjectSize, header.ObjectText, true);
  TakeText(record, rec::kEntryOperator, rec::kEntryOperatorSize, header.OperatorText, true);
  FormatInstrumentDateTime(common::ReadU32BE(&record[rec::kEntryDateTime]), header.DateText, header.TimeText);
  TakeText(record, rec::kRemark, rec::kRemarkSize, header.RemarkText, false);
}

}  // namespace transfer
