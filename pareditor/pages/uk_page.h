// The UK page: its two system edits and the 23 shown rows of its cable
// table (rows 1 to 12 on the first table page, 13 to 23 on the second)
// with the noise level, shown from the decoded values, checked, read back
// and arranged. The page is any set of edits that offer Text(), SetText(),
// SetFocus() and SetHint() (the window's, a test's stand-ins).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "pareditor/pages/field_checks.h"
#include "pareditor/pages/uk_family.h"
#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/value_conversions.h"

namespace pareditor {

// The ParamLimits and LimitHintTexts entries of R Wire max; R Loading
// coil's follow.
inline constexpr size_t kUkSystemLimits = 29;

template <class Edit>
struct UkPage {
  Edit* rWireMax;
  Edit* rLoadingCoil;
  // Per row: frequency, loss maximum, impedance minimum and maximum,
  // return loss and balance minimum.
  Edit* rows[kUkShownRows][kUkColumns];
  Edit* noiseLevel;
};

namespace uk_page_detail {

enum Column { kFreq, kLoss, kImpMin, kImpMax, kReturnLoss, kBalance };

inline std::string Format(const char* format, double value) { return ValueText(format, value); }
inline float& Field(CableLimitRow& row, int column) {
  float* const fields[kUkColumns] = {&row.freq, &row.lossMax, &row.impMin, &row.impMax, &row.returnLoss, &row.balance};
  return *fields[column];
}
inline bool OhmOrFreq(int column) { return column == kFreq || column == kImpMin || column == kImpMax; }
inline bool Empty(int column, float value) {
  if (column == kFreq) return value == kUkNoFreq;
  if (OhmOrFreq(column)) return value == NoValue || value == ListEndValue;
  return value == kNoValueDb || value == kListEndDb;
}
inline const char* FormatOf(int column) {
  switch (column) {
    case kFreq: return "%.1f";
    case kLoss: return "%.2f";
    case kImpMin:
    case kImpMax: return "%.0f";
    default: return "%.1f";
  }
}
inline float EmptyValue(int column) { return OhmOrFreq(column) ? static_cast<float>(ListEndValue) : kListEndDb; }

// A filled cell must be a number whose stored word does not wrap: dB
// values are stored in hundredths, kHz and Ohm as they are. Empty passes.
template <class Edit>
int CheckStorableCell(Edit& edit, double scale) {
  const std::string& text = edit.Text();
  if (text.empty()) return 1;
  if (!CheckNumberText(kDecimalText, text.c_str())) return Failed(edit);
  const double stored = std::trunc(static_cast<double>(TextToFloat(text.c_str())) * scale);
  if (stored >= -32768.0 && stored <= 32767.0) return 1;
  ReportError(kErrorOutOfLimits);
  return Failed(edit);
}

// The widest value a cell shown with format can hold: the lowest stored
// word, in the cell's units (hundredths for dB).
inline std::string WidestStorable(const char* format, double scale) { return Format(format, -32768.0 / scale); }
inline double ScaleOf(int column) { return OhmOrFreq(column) ? 1.0 : 100.0; }

}  // namespace uk_page_detail

template <class Edit>
void ShowUkSystem(const UkPage<Edit>& page) {
  UnpackUkSystem();
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(UkSystemValues.RWireMax));
  page.rWireMax->SetText(text);
  page.rLoadingCoil->SetText(uk_page_detail::Format("%.1f", UkSystemValues.RLoadingCoil));
}

// Both table pages and the noise level emptied, then written from the
// decoded rows (unpacked first when newData is 1).
template <class Edit>
void FillUkCable(const UkPage<Edit>& page, int newData) {
  using namespace uk_page_detail;
  for (auto& row : page.rows) {
    for (Edit* cell : row) cell->SetText("");
  }
  page.noiseLevel->SetText("");
  if (newData == 1) UnpackUkCable();
  for (size_t r = 0; r < kUkShownRows; ++r) {
    CableLimitRow& row = UkCableValues.rows[r];
    for (int c = 0; c < static_cast<int>(kUkColumns); ++c) {
      const float value = Field(row, c);
      if (!Empty(c, value)) page.rows[r][c]->SetText(Format(FormatOf(c), value));
    }
  }
  const float noise = UkCableValues.noiseLevel;
  if (noise != kNoValueDb && noise != kListEndDb) page.noiseLevel->SetText(Format("%.1f", noise));
}

// The two system edits' ranges and widest values through
// hint(edit, text, widest); the table and the noise level have no range to
// show, only the widest value their stored words hold.
template <class Edit, class Hint>
void ShowUkHints(const UkPage<Edit>& page, Hint hint) {
  using namespace uk_page_detail;
  for (size_t entry : {kUkSystemLimits, kUkSystemLimits + 1}) {
    Edit* edit = entry == kUkSystemLimits ? page.rWireMax : page.rLoadingCoil;
    hint(edit, std::string(LimitHintTexts[entry]), std::string(LimitWidestTexts[entry]));
  }
  for (auto& row : page.rows) {
    for (int c = 0; c < static_cast<int>(kUkColumns); ++c) {
      hint(row[c], std::string(), WidestStorable(FormatOf(c), ScaleOf(c)));
    }
  }
  hint(page.noiseLevel, std::string(), WidestStorable("%.1f", 100.0));
}

// R Wire max as a whole number, then R Loading coil as a required decimal
// in the range its hint shows.
template <class Edit>
int ValidateUkSystem(const UkPage<Edit>& page) {
  const ParamLimit& wire = ParamLimits[kUkSystemLimits];
  if (!CheckIntEdit(*page.rWireMax, static_cast<uint16_t>(wire.min), static_cast<uint16_t>(wire.max))) return 0;
  Edit& coil = *page.rLoadingCoil;
  if (coil.Text().empty()) {
    ReportError(kErrorValueMissing);
    return Failed(coil);
  }
  const ParamLimit& limit = ParamLimits[kUkSystemLimits + 1];
  return CheckOptionalFloatEdit(coil, static_cast<float>(limit.min), static_cast<float>(limit.max));
}

// The table has no limits; a cell is only refused when it is not a number
// or its stored word would wrap.
template <class Edit>
int ValidateUkCable(const UkPage<Edit>& page) {
  using namespace uk_page_detail;
  for (auto& row : page.rows) {
    if (!CheckUkRow<Edit>(row)) return 0;
    for (int c = 0; c < static_cast<int>(kUkColumns); ++c) {
      if (!CheckStorableCell(*row[c], ScaleOf(c))) return 0;
    }
  }
  return CheckStorableCell(*page.noiseLevel, 100.0);
}

// The page passed its check, so neither edit is empty.
template <class Edit>
void ReadUkSystem(const UkPage<Edit>& page) {
  UkSystemValues.RWireMax = static_cast<uint16_t>(TextToInt(page.rWireMax->Text().c_str()));
  UkSystemValues.RLoadingCoil = TextToFloat(page.rLoadingCoil->Text().c_str());
  PackUkSystem();
}

// Rows 1 to 23 and the noise level from the page; rows 24 and 25 stay.
template <class Edit>
void ReadUkCable(const UkPage<Edit>& page) {
  using namespace uk_page_detail;
  for (size_t r = 0; r < kUkShownRows; ++r) {
    for (int c = 0; c < static_cast<int>(kUkColumns); ++c) {
      const std::string& t = page.rows[r][c]->Text();
      Field(UkCableValues.rows[r], c) = t.empty() ? EmptyValue(c) : TextToFloat(t.c_str());
    }
  }
  const std::string& noise = page.noiseLevel->Text();
  UkCableValues.noiseLevel = noise.empty() ? kListEndDb : TextToFloat(noise.c_str());
  PackUkCable();
}

// After the table passed its check: the rows shown sorted by frequency.
// Rows 1 to 23 of the values keep what they held, the sorted ones reach
// the block at the next read; rows 24 and 25 keep their sorted contents,
// as the page cannot hold them, so that read gives the 25 sorted rows.
template <class Edit>
void ArrangeUkChecked(const UkPage<Edit>& page) {
  CableLimitRow saved[kUkShownRows];
  std::copy_n(UkCableValues.rows, kUkShownRows, saved);
  ReadUkCable(page);
  SortUkRows();
  FillUkCable(page, 0);
  std::copy(std::begin(saved), std::end(saved), UkCableValues.rows);
}

}  // namespace pareditor
