// The checks of the editor's edits: one edit at a time, one cable row, and
// the frequency column against the raster band. A check reports the first
// fault through the error reporter and puts the focus into the faulty edit;
// it never changes a text.
//
// The checks take any edit that offers Text() and SetFocus() (the window's
// edits, a test's stand-in); a row's missing cell is a null pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

// The text tests behind the checks; each reports its fault (176 for a
// missing required value, 177, 178) and answers whether the text passed.
// Whole numbers are compared as typed, before anything narrows them.
bool CheckWholeText(const std::string& text, bool required, uint32_t min, uint32_t max);
bool IsWholeTextInRange(const std::string& text, uint32_t min, uint32_t max);
// A value in hundredths, typed in units: 12.34 is compared as 1234.
bool CheckCentiText(const std::string& text, bool required, int32_t min, int32_t max);
bool CheckFloatText(const std::string& text, float min, float max);

template <class Edit>
int Failed(Edit& edit) {
  edit.SetFocus();
  return 0;
}

template <class Edit>
int CheckIntEdit(Edit& edit, uint16_t min, uint16_t max) {
  return CheckWholeText(edit.Text(), true, min, max) ? 1 : Failed(edit);
}
template <class Edit>
int CheckOptionalIntEdit(Edit& edit, uint16_t min, uint16_t max) {
  return CheckWholeText(edit.Text(), false, min, max) ? 1 : Failed(edit);
}
// Silent: no message, no focus.
template <class Edit>
int IsIntEditInRange(const Edit& edit, uint16_t min, uint16_t max) {
  return IsWholeTextInRange(edit.Text(), min, max) ? 1 : 0;
}
template <class Edit>
int CheckUIntEdit(Edit& edit, uint32_t min, uint32_t max) {
  return CheckWholeText(edit.Text(), true, min, max) ? 1 : Failed(edit);
}
template <class Edit>
int CheckCentiEdit(Edit& edit, int16_t min, int16_t max) {
  return CheckCentiText(edit.Text(), true, min, max) ? 1 : Failed(edit);
}
template <class Edit>
int CheckOptionalCentiEdit(Edit& edit, int16_t min, int16_t max) {
  return CheckCentiText(edit.Text(), false, min, max) ? 1 : Failed(edit);
}
template <class Edit>
int CheckOptionalFloatEdit(Edit& edit, float min, float max) {
  return CheckFloatText(edit.Text(), min, max) ? 1 : Failed(edit);
}

// The limits of one cable table's row check: frequency, loss maximum,
// impedance minimum and maximum, balance, return loss, NEXT and FEXT
// minimum (in hundredths where the value is in dB).
struct CableRowLimits {
  uint16_t freqMin, freqMax;
  int16_t lossMax;
  uint16_t impedanceMax;
  int16_t balanceMax, returnLossMax, nextMax, fextMax;
};
extern const CableRowLimits kAdslRowLimits;
extern const CableRowLimits kDsl1RowLimits;
extern const CableRowLimits kDsl2RowLimits;
extern const CableRowLimits kVoiceRowLimits;

// After the cell checks: the rule that frequencies and values belong
// together. The fault to report (179 or 180, the focus then on the row's
// frequency cell) or 0.
ErrorCode CableRowFault(bool hasFreqCell, bool freqEmpty, bool hasPrevFreqCell, bool prevFreqEmpty, bool anyValue);

template <class Edit>
bool Empty(const Edit* cell) {
  return !cell || cell->Text().empty();
}

// One row: its cells' limits in the order frequency, loss, impedance
// minimum and maximum, balance, return loss (then NEXT and FEXT), then the
// row rule. next and fext are null outside the DSL 2 pair table.
template <class Edit>
int CheckCableRow(const CableRowLimits& l, Edit* freq, Edit* loss, Edit* prevFreq, Edit* returnLoss, Edit* next,
                  Edit* fext, Edit* balance, Edit* impMax, Edit* impMin) {
  if (freq && !CheckOptionalIntEdit(*freq, l.freqMin, l.freqMax)) return 0;
  if (!CheckOptionalCentiEdit(*loss, 0, l.lossMax)) return 0;
  if (!CheckOptionalIntEdit(*impMin, 0, l.impedanceMax)) return 0;
  if (!CheckOptionalIntEdit(*impMax, 0, l.impedanceMax)) return 0;
  if (!CheckOptionalCentiEdit(*balance, 0, l.balanceMax)) return 0;
  if (!CheckOptionalCentiEdit(*returnLoss, 0, l.returnLossMax)) return 0;
  if (next && !CheckOptionalCentiEdit(*next, 0, l.nextMax)) return 0;
  if (fext && !CheckOptionalCentiEdit(*fext, 0, l.fextMax)) return 0;
  const bool anyValue = !Empty(loss) || !Empty(impMin) || !Empty(impMax) || !Empty(balance) || !Empty(returnLoss) ||
                        !Empty(next) || !Empty(fext);
  const ErrorCode fault = CableRowFault(freq != nullptr, Empty(freq), prevFreq != nullptr, Empty(prevFreq), anyValue);
  if (fault == 0) return 1;
  ReportError(fault);
  return Failed(*freq);
}

template <class Edit>
int CheckVoiceRow(Edit* freq, Edit* loss, Edit* prevFreq, Edit* returnLoss, Edit* balance, Edit* impMax,
                  Edit* impMin) {
  return CheckCableRow<Edit>(kVoiceRowLimits, freq, loss, prevFreq, returnLoss, nullptr, nullptr, balance, impMax,
                             impMin);
}
template <class Edit>
int CheckDsl1Row(Edit* freq, Edit* loss, Edit* prevFreq, Edit* returnLoss, Edit* balance, Edit* impMax,
                 Edit* impMin) {
  return CheckCableRow<Edit>(kDsl1RowLimits, freq, loss, prevFreq, returnLoss, nullptr, nullptr, balance, impMax,
                             impMin);
}
template <class Edit>
int CheckAdslRow(Edit* freq, Edit* loss, Edit* prevFreq, Edit* returnLoss, Edit* balance, Edit* impMax,
                 Edit* impMin) {
  return CheckCableRow<Edit>(kAdslRowLimits, freq, loss, prevFreq, returnLoss, nullptr, nullptr, balance, impMax,
                             impMin);
}
template <class Edit>
int CheckDsl2Row(Edit* freq, Edit* loss, Edit* prevFreq, Edit* returnLoss, Edit* next, Edit* fext, Edit* balance,
                 Edit* impMax, Edit* impMin) {
  return CheckCableRow<Edit>(kDsl2RowLimits, freq, loss, prevFreq, returnLoss, next, fext, balance, impMax, impMin);
}
// The UK rows are checked by the UK page's own validation: every row passes.
template <class Edit>
int CheckUkRow(Edit* const (&)[6]) {
  return 1;
}

inline constexpr size_t kFrequencyCells = 11;

// The first cell (in row order) whose frequency lies above the raster
// band; kFrequencyCells when none. The column ends at its first empty or
// zero cell. Voice frequencies are in Hz, the others in kHz.
size_t FirstCellAboveBand(bool voice, const std::string* const (&texts)[kFrequencyCells]);

// 1 when the frequency column of the DSL and voice cable table lies inside
// the band; else error 185 with the focus on the first cell above it. The
// ADSL and UK pages pass at once.
template <class Edit>
int CheckFrequencyColumn(int32_t pageKind, Edit* const (&cells)[kFrequencyCells]) {
  if (pageKind != 1 && pageKind != 3 && pageKind != 7) return 1;
  const std::string* texts[kFrequencyCells];
  for (size_t i = 0; i < kFrequencyCells; ++i) texts[i] = &cells[i]->Text();
  const size_t cell = FirstCellAboveBand(pageKind == 7, texts);
  if (cell == kFrequencyCells) return 1;
  cells[cell]->SetFocus();
  ReportError(kErrorOutOfFreqRange);
  return 0;
}

}  // namespace pareditor
