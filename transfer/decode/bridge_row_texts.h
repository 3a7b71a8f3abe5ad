// Writing the row texts of a bridge slot: labels 0..21 (17..21 are section
// headings), the note line under the rows and values 0..19 (17..19 are the
// three narrow mark fields). Every write is cut to its field.
#pragma once

#include "transfer/decode/eng_value_text.h"
#include "transfer/record/bridge_result_slot.h"

namespace transfer {

inline constexpr int kFirstMarkField = 17;  // values 17, 18 and 19

// A value the record does not hold, or one that cannot be worked out from it.
inline constexpr char kMissingValue[] = "????";

// dividend / divisor, false when the divisor is zero or the quotient is no
// finite number: a zero or a wild value in a record then shows as "????",
// never as the text of an infinite or undefined number.
bool RecordQuotient(float dividend, float divisor, float& quotient);

// Labels, note and values all empty.
void ClearBridgeRows(BridgeResultSlot& slot);

// A label record in the current language.
void SetRowLabel(BridgeResultSlot& slot, int label, const char* record);
void SetRowValue(BridgeResultSlot& slot, int value, const char* text);
inline void SetRowValue(BridgeResultSlot& slot, int value, const EngText& text) { SetRowValue(slot, value, text.Text); }
void AppendRowValue(BridgeResultSlot& slot, int value, const char* text);
// Label and value of one row.
void SetRow(BridgeResultSlot& slot, int row, const char* labelRecord, const char* text);
inline void SetRow(BridgeResultSlot& slot, int row, const char* labelRecord, const EngText& text) {
  SetRow(slot, row, labelRecord, text.Text);
}
// The note line from a text record in the current language.
void SetNoteLine(BridgeResultSlot& slot, const char* record);

// Note line: whether the line filter accessory was used (mark bit 0).
void FilterNote(BridgeResultSlot& slot);
// The over-range marks of the insulation rows of kinds 41 and 61.
void MarkOverRange(BridgeResultSlot& slot);

}  // namespace transfer
