// Decoding of a reflectometer (TDR) result into its slot: the settings with
// their texts, one or two traces of 1001 samples and the distance axis; and
// the graph block and window labels that the trace window draws from. The
// opener of the trace window calls DecodeTdrResult, creates the window,
// then fills the graph block and the labels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "transfer/record/tdr_result_slot.h"

namespace transfer {

// TdrBody, 4042 bytes from the record's body offset; offsets count from the
// start of the body.
namespace tdr_body {

inline constexpr size_t kMode = 30;  // 0 line 1, 1 line 2, 3 crosstalk, 8 and 9 line 1 and 2 LT
inline constexpr size_t kPulseCode = 31;
inline constexpr size_t kRangeCode = 32;
inline constexpr size_t kGainStep = 33;  // 6 dB per step
inline constexpr size_t kVelocityFactor = 34;
inline constexpr size_t kTrace1 = 38;    // 1001 signed 16-bit samples
inline constexpr size_t kTrace2 = 2040;  // the second trace of the LT modes

}  // namespace tdr_body

inline constexpr int kTdrPulseCodes = 9;  // 0..8
inline constexpr int kTdrRangeCodes = 8;  // 0..7

// The big-endian IEEE single at raw.
float DecodeRawFloat(const uint8_t* raw);
// The big-endian signed 16-bit sample at raw, as a float.
float DecodeRawInt16(const uint8_t* raw);

// The range of a range code in metres; 0 for a code outside the table.
uint16_t TdrRangeMetres(uint8_t rangeCode);

// True for the modes the instrument stores: 0, 1, 3, 8 and 9.
bool IsTdrLineMode(uint8_t mode);

// Decodes the slot's record copy: settings, traces, distances and texts,
// with no comparison trace stored. False, with the slot left unusable, for
// a record whose mode, pulse or range is outside its table or whose gain
// does not fit the slot's dB byte: such a record cannot be shown.
bool DecodeTdrResult(TdrResultSlot& slot);

// The pulse, range, gain, velocity and distance texts from the decoded
// settings, and the range unit.
void FormatTdrTexts(TdrResultSlot& slot);

// The graph block of the whole trace: title and subtitle by mode, the
// header texts, the distances and the traces present.
void FillTdrGraphBlock(TdrResultSlot& slot);
// The window's label texts in the current language and whether the special
// mode is offered (plain TDR results only).
void FillTdrLabels(TdrResultSlot& slot);

}  // namespace transfer
