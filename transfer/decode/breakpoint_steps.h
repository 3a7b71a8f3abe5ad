// The step expansion of a cable limit column onto an axis of tones or
// frequencies. A limit table has twelve rows separated by breakpoints: row
// r holds below breakpoint r, row r + 1 above it. Each point of the axis
// takes the limit of the row it falls in; a point exactly on a breakpoint
// takes the stricter of the two rows by the curve's tie rule.
#pragma once

#include <cstdint>

#include "transfer/decode/curve_block.h"
#include "transfer/decode/raw_values.h"
#include "transfer/record/result_record.h"

namespace transfer {

enum class LimitUnit { Decibel, Ohm };
// A row without a limit: 200 or 210 in a dB column, 20000 or 21000 in an
// ohm column.
bool IsNoLimit(float value, LimitUnit unit);
// At least one row of the column carries a limit.
bool AnyLimit(const float (&column)[kLimitRows], LimitUnit unit);

// Reads `rows` signed words at words: a no-limit mark comes with its sign
// inverted, so that 200, 210, 20000 and 21000 read as no limit.
void ReadLimitValues(const uint8_t* words, int rows, double (*convert)(const uint8_t*), float* values);
// The same for a column of twelve rows, with its present flag.
void ReadLimitColumn(const uint8_t* words, double (*convert)(const uint8_t*), LimitUnit unit, LimitColumn& column);
// The text of each row: the value in format, or one blank for no limit.
void FormatLimitTexts(LimitColumn& column, LimitUnit unit, const char* format);

// The five limit columns of the record's cable limit table into an area that
// names them LossMax, ReturnLossMin, ImpedanceMin, ImpedanceMax, BalanceMin.
template <typename Area>
void ReadCableLimitColumns(const uint8_t* record, Area& a) {
  ReadLimitColumn(record + rec::LimitCell(1, 0), ReadHundredths, LimitUnit::Decibel, a.LossMax);
  ReadLimitColumn(record + rec::LimitCell(3, 0), ReadHundredths, LimitUnit::Decibel, a.ReturnLossMin);
  ReadLimitColumn(record + rec::LimitCell(4, 0), ReadSignedValue, LimitUnit::Ohm, a.ImpedanceMin);
  ReadLimitColumn(record + rec::LimitCell(5, 0), ReadSignedValue, LimitUnit::Ohm, a.ImpedanceMax);
  ReadLimitColumn(record + rec::LimitCell(6, 0), ReadHundredths, LimitUnit::Decibel, a.BalanceMin);
}
// Their texts: losses to a tenth of a dB, impedances to the ohm.
template <typename Area>
void FormatCableLimitTexts(Area& a) {
  FormatLimitTexts(a.LossMax, LimitUnit::Decibel, "%.1f");
  FormatLimitTexts(a.ReturnLossMin, LimitUnit::Decibel, "%.1f");
  FormatLimitTexts(a.BalanceMin, LimitUnit::Decibel, "%.1f");
  FormatLimitTexts(a.ImpedanceMin, LimitUnit::Ohm, "%.0f");
  FormatLimitTexts(a.ImpedanceMax, LimitUnit::Ohm, "%.0f");
}

enum class TieRule { Smaller, Larger };

struct LimitExpansion {
  const float* Column;  // kLimitRows values
  LimitUnit Unit;
  float Substitute;     // stands for every row without a limit
  TieRule Tie;
};

// The walk: rows are consumed as the rising axis passes their breakpoints;
// a breakpoint of 0 or the twelfth row ends it, and the points left over
// take the row after the next one (rows beyond the table are the
// substitute). Breakpoints and axis are tone numbers or frequencies.
void ExpandBreakpointSteps(const uint16_t (&breakpoints)[kLimitRows], const LimitExpansion& limit,
                           const uint16_t* axis, int points, float* curve);
void ExpandBreakpointSteps(const float (&breakpoints)[kLimitRows], const LimitExpansion& limit, const float* axis,
                           int points, float* curve);

// The carry-on variant for a table that lists its own frequencies, one limit
// a row: a row without a limit carries the previous row's limit on, so only
// the first row and the end of the table fall back to the substitute. Each
// point on a row's frequency takes the stricter of that row's limit and the
// next one's by the tie rule; a frequency of 0 ends the table.
void ExpandCarriedSteps(const float* frequencies, int rows, const LimitExpansion& limit, const float* axis,
                        int points, float* curve);

}  // namespace transfer
