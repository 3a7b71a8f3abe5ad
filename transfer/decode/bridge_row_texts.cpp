/*
 * Gives the row builders their few ways to write into a bridge slot: set, append, clear and mark.
 * Labels and notes come in as text records and are translated here, while values come in as
 * finished text. An index outside the slot's fields is ignored, and text is cut to the size of its
 * field.
 */
#include "transfer/decode/bridge_row_texts.h"

#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "transfer/decode/bridge_body.h"

namespace transfer {

namespace {

const common::MultiLangText kWithFilter{"(WITH FILTER KNR62)"};
const common::MultiLangText kWithoutFilter{"(WITHOUT FILTER KNR62)"};
const char kOverRangeMark[] = "    E";

}  // namespace

// A zero divisor leaves quotient untouched; an overflow stores the infinite result but still
// returns false. A tiny divisor such as 1e-40 is caught that way, since 1 / 1e-40 exceeds the
// float range. Use quotient after a true result only.
bool RecordQuotient(float dividend, float divisor, float& quotient) {
  if (divisor == 0) return false;
  quotient = dividend / divisor;
  return std::isfinite(quotient);
}

void ClearBridgeRows(BridgeResultSlot& slot) {
  // Zero bytes make each text an empty string, the three mark fields among the values included.
  memset(slot.RowLabels, 0, sizeof slot.RowLabels);
  memset(slot.NoteText, 0, sizeof slot.NoteText);
  memset(slot.RowValues, 0, sizeof slot.RowValues);
}

void SetRowLabel(BridgeResultSlot& slot, int label, const char* record) {
  if (label < 0 || label >= kBridgeRowLabels) return;
  common::CopyText(slot.RowLabels[label], common::GetLangText(record));
}

void SetRowValue(BridgeResultSlot& slot, int value, const char* text) {
  if (value < 0 || value >= kBridgeRowValues) return;
  common::CopyText(slot.RowValues[value], text);
}

void AppendRowValue(BridgeResultSlot& slot, int value, const char* text) {
  if (value < 0 || value >= kBridgeRowValues) return;
  char* field = slot.RowValues[value];
  // Counting stops one short of the field size, so at least one byte is left for the terminator. A
  // full field therefore gets nothing appended.
  const size_t used = strnlen(field, sizeof slot.RowValues[value] - 1);
  common::CopyText(field + used, sizeof slot.RowValues[value] - used, text);
}

// Label and value are checked separately: labels run to 21 but values to 19, so row 20 would
// receive its label alone.
void SetRow(BridgeResultSlot& slot, int row, const char* labelRecord, const char* text) {
  SetRowLabel(slot, row, labelRecord);
  SetRowValue(slot, row, text);
}

void SetNoteLine(BridgeResultSlot& slot, const char* record) {
  common::CopyText(slot.NoteText, common::GetLangText(record));
}

void FilterNote(BridgeResultSlot& slot) { SetNoteLine(slot, (MarkBitsOf(slot) & 0x01) ? kWithFilter : kWithoutFilter); }

// Other kinds are left unchanged. Kind 41 marks start at bit 1 because bit 0 tells about the
// filter there.
void MarkOverRange(BridgeResultSlot& slot) {
  const uint8_t bits = MarkBitsOf(slot);
  if (slot.BridgeTestCode == 41) {
    // Bits 1..3 mark the third, second and first insulation row.
    for (int bit = 1; bit <= 3; ++bit) {
      // Bit 3 goes to field 17 and bit 1 to field 19. The mark replaces what the field held.
      if (bits & (1u << bit)) SetRowValue(slot, kFirstMarkField + 3 - bit, kOverRangeMark);
    }
  } else if (slot.BridgeTestCode == 61) {
    for (int bit = 0; bit <= 2; ++bit) {
      // Kind 61 uses bits 0 to 2, with bit 2 going to field 17 and bit 0 to field 19. The mark is
      // added behind text already in the field.
      if (bits & (1u << bit)) AppendRowValue(slot, kFirstMarkField + 2 - bit, kOverRangeMark);
    }
  }
}

}  // namespace transfer
