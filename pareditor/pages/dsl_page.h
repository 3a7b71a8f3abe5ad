// The page of a DSL one pair, DSL two pair or VOICE FR. set: its edits
// shown from the decoded values, read back into them, checked and
// arranged. The page is any set of edits that offer Text(), SetText(),
// SetFocus() and SetHint() (the window's, a test's stand-ins).
#pragma once

#include <cstdio>
#include <string>

#include "pareditor/pages/dsl_family.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/value_conversions.h"

namespace pareditor {

template <class Edit>
struct DslPage {
  Edit* system[kDslSystemFields];
  Edit* freq[kFrequencyCells];  // rows 1 to 11
  // Per row: loss, impedance minimum and maximum, balance, return loss;
  // then NEXT and FEXT (null where the page has none).
  Edit* cells[kDslRows][kDslCableFields];
  // Never shown: their values pass through the page unseen.
  Edit* loopRes;
  Edit* insRes;
};

namespace dsl_page_detail {

inline std::string Format(const char* format, double value) { return ValueText(format, value); }
inline std::string FormatRate(bool voice, uint32_t rate) {
  char text[16];
  if (voice) {
    std::snprintf(text, sizeof text, "%u", rate);
  } else {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(rate));
  }
  return text;
}
inline bool EmptyDb(float value) { return value == kNoValueDb || value == kListEndDb; }
inline bool EmptyOhm(float value) { return value == NoValue || value == ListEndValue; }
inline bool OhmField(int field) { return field == kImpMinField || field == kImpMaxField; }
inline float& RowField(CableLimitRow& row, int field) {
  float* const fields[kDslCableFields] = {&row.lossMax, &row.impMin,  &row.impMax, &row.balance,
                                          &row.returnLoss, &row.next, &row.fext};
  return *fields[field];
}
inline int Fields(const DslMember& m) { return m.crosstalk ? kDslCableFields : kNextField; }

}  // namespace dsl_page_detail

// Unpacks the system block into the edits; true when the block holds no
// system values (its level is NoValue) and the edits were emptied.
template <class Edit>
bool ShowSystem(const DslMember& m, const DslPage<Edit>& page) {
  using namespace dsl_page_detail;
  UnpackSystem(m);
  const DslSystemValueSet& v = *m.system;
  if (v.systemLevel == kNoValueDb) {
    for (Edit* edit : page.system) edit->SetText("");
    return true;
  }
  page.system[kFreqMinField]->SetText(Format("%.0f", v.freqMin));
  page.system[kFreqMaxField]->SetText(Format("%.0f", v.freqMax));
  page.system[kSystemLevelField]->SetText(Format("%.1f", v.systemLevel));
  page.system[kBitrateField]->SetText(FormatRate(m.voice, v.bitrate));
  page.system[kNoiseMarginField]->SetText(Format("%.1f", v.noiseMargin));
  page.system[kCodingGainField]->SetText(Format("%.1f", v.codingGain));
  return false;
}

// The grid emptied, then written from the decoded rows (unpacked first
// when newData is 1).
template <class Edit>
void FillCable(const DslMember& m, const DslPage<Edit>& page, int newData) {
  using namespace dsl_page_detail;
  for (Edit* cell : page.freq) cell->SetText("");
  for (size_t r = 0; r < kDslRows; ++r) {
    for (int f = 0; f < Fields(m); ++f) page.cells[r][f]->SetText("");
  }
  page.loopRes->SetText("");
  page.insRes->SetText("");
  if (newData == 1) UnpackCable(m);
  DslCableValueSet& v = *m.cable;
  for (size_t r = 0; r < kDslRows; ++r) {
    CableLimitRow& row = v.rows[r];
    if (r < kFrequencyCells && row.freq != 0.0f) page.freq[r]->SetText(Format("%.0f", row.freq));
    for (int f = 0; f < Fields(m); ++f) {
      const float value = RowField(row, f);
      if (OhmField(f) ? EmptyOhm(value) : EmptyDb(value)) continue;
      page.cells[r][f]->SetText(Format(OhmField(f) ? "%.0f" : "%.1f", value));
    }
  }
  if (v.loopResMax >= 0.0f) page.loopRes->SetText(Format("%.1f", v.loopResMax));
  if (v.insulationMin >= 0.0f) page.insRes->SetText(Format("%.1f", v.insulationMin));
}

// The range of every cable table edit, through hint(edit, text, widest):
// its hint and the widest value it can hold as the page shows it.
template <class Edit, class Hint>
void ShowCableHints(const DslMember& m, const DslPage<Edit>& page, Hint hint) {
  using namespace dsl_page_detail;
  for (Edit* cell : page.freq) {
    hint(cell, std::string(CableLimitHintTexts[m.cableHints]), std::string(CableLimitWidestTexts[m.cableHints]));
  }
  // The two pair table's hints name FEXT before NEXT.
  static constexpr int kHintOf[kDslCableFields] = {1, 2, 3, 4, 5, 7, 6};
  for (size_t r = 0; r < kDslRows; ++r) {
    for (int f = 0; f < Fields(m); ++f) {
      const size_t entry = m.cableHints + kHintOf[f];
      hint(page.cells[r][f], std::string(CableLimitHintTexts[entry]), std::string(CableLimitWidestTexts[entry]));
    }
  }
  auto range = [](float min, float max, const common::MultiLangText& unit) {
    return Format("%.1f", min) + " - " + Format("%.1f", max) + " " + common::GetLangText(unit);
  };
  auto widest = [](float min, float max) {
    const std::string low = Format("%.1f", min);
    const std::string high = Format("%.1f", max);
    return low.size() > high.size() ? low : high;
  };
  static const common::MultiLangText kKohm{"kOhm", " ", "кОм"};
  static const common::MultiLangText kMohm{"MOhm", " ", "МОм"};
  hint(page.loopRes, range(LoopResLimit(m, false), LoopResLimit(m, true), kKohm),
       widest(LoopResLimit(m, false), LoopResLimit(m, true)));
  hint(page.insRes, range(InsulationLimit(m, false), InsulationLimit(m, true), kMohm),
       widest(InsulationLimit(m, false), InsulationLimit(m, true)));
}

// The range of every edit of the page.
template <class Edit, class Hint>
void ShowHints(const DslMember& m, const DslPage<Edit>& page, Hint hint) {
  for (int f = 0; f < kDslSystemFields; ++f) {
    const size_t entry = m.systemHints + f;
    hint(page.system[f], std::string(LimitHintTexts[entry]), std::string(LimitWidestTexts[entry]));
  }
  ShowCableHints(m, page, hint);
}

// The check of one system edit as it is left and as the page is
// validated: 1 when it passes.
template <class Edit>
int CheckSystemEdit(const DslMember& m, DslSystemField field, Edit& edit) {
  const bool whole = field == kFreqMinField || field == kFreqMaxField || field == kBitrateField;
  if (whole && m.voice) return CheckUIntEdit(edit, SystemLimitMin(m, field), SystemLimitMax(m, field));
  if (whole) {
    return CheckIntEdit(edit, static_cast<uint16_t>(SystemLimitMin(m, field)),
                        static_cast<uint16_t>(SystemLimitMax(m, field)));
  }
  return CheckCentiEdit(edit, static_cast<int16_t>(SignedSystemLimit(m, field, false)),
                        static_cast<int16_t>(SignedSystemLimit(m, field, true)));
}

// The check of one value cell as it is left; an empty cell passes.
template <class Edit>
int CheckCableEdit(const DslMember& m, DslCableField field, Edit& edit) {
  const int16_t max = CableFieldMax(m, field);
  if (dsl_page_detail::OhmField(field)) return CheckOptionalIntEdit(edit, 0, static_cast<uint16_t>(max));
  return CheckOptionalCentiEdit(edit, 0, max);
}

// The system edits in page order, then the frequency interval.
template <class Edit>
int ValidateSystem(const DslMember& m, const DslPage<Edit>& page) {
  for (int f = 0; f < kDslSystemFields; ++f) {
    if (!CheckSystemEdit(m, static_cast<DslSystemField>(f), *page.system[f])) return 0;
  }
  const char* minText = page.system[kFreqMinField]->Text().c_str();
  const char* maxText = page.system[kFreqMaxField]->Text().c_str();
  const bool inverted = m.voice ? TextToUInt(minText) > TextToUInt(maxText)
                                : static_cast<uint16_t>(TextToInt(minText)) > static_cast<uint16_t>(TextToInt(maxText));
  if (!inverted) return 1;
  ReportError(kErrorInvalidInterval);
  return Failed(*page.system[kFreqMinField]);
}

// Row by row, then the two unseen resistance values. These cannot take
// the focus: a fault in them leaves it where the check was started.
template <class Edit>
int ValidateCable(const DslMember& m, const DslPage<Edit>& page) {
  for (size_t r = 0; r < kDslRows; ++r) {
    Edit* const* c = page.cells[r];
    Edit* freq = r < kFrequencyCells ? page.freq[r] : nullptr;
    Edit* prev = r > 0 ? page.freq[r - 1] : nullptr;
    Edit* next = m.crosstalk ? c[kNextField] : nullptr;
    Edit* fext = m.crosstalk ? c[kFextField] : nullptr;
    if (!CheckCableRow<Edit>(*m.rowLimits, freq, c[kLossField], prev, c[kReturnLossField], next, fext,
                             c[kBalanceField], c[kImpMaxField], c[kImpMinField])) {
      return 0;
    }
  }
  if (!CheckFloatText(page.loopRes->Text(), LoopResLimit(m, false), LoopResLimit(m, true))) return 0;
  return CheckFloatText(page.insRes->Text(), InsulationLimit(m, false), InsulationLimit(m, true)) ? 1 : 0;
}

// The system edits into the values and the block; the page passed its
// check, so no edit is empty.
template <class Edit>
void ReadSystem(const DslMember& m, const DslPage<Edit>& page) {
  DslSystemValueSet& v = *m.system;
  auto text = [&](DslSystemField f) { return page.system[f]->Text().c_str(); };
  v.freqMin = TextToFloat(text(kFreqMinField));
  v.freqMax = TextToFloat(text(kFreqMaxField));
  v.systemLevel = TextToFloat(text(kSystemLevelField));
  v.bitrate = TextToUInt(text(kBitrateField));
  if (m.voice) v.bitrate = (v.bitrate + 5) / 10 * 10;
  v.noiseMargin = TextToFloat(text(kNoiseMarginField));
  v.codingGain = TextToFloat(text(kCodingGainField));
  PackSystem(m);
}

// The grid into the rows and the block; an empty cell reads as
// ListEndValue, which the pack turns into NoValue at a column's end.
template <class Edit>
void ReadCable(const DslMember& m, const DslPage<Edit>& page) {
  using namespace dsl_page_detail;
  DslCableValueSet& v = *m.cable;
  for (size_t r = 0; r < kDslRows; ++r) {
    CableLimitRow& row = v.rows[r];
    // Row 12 has no frequency cell: its frequency stays.
    if (r < kFrequencyCells) {
      const std::string& t = page.freq[r]->Text();
      row.freq = t.empty() ? 0.0f : TextToFloat(t.c_str());
    }
    for (int f = 0; f < Fields(m); ++f) {
      const std::string& t = page.cells[r][f]->Text();
      const float empty = OhmField(f) ? static_cast<float>(ListEndValue) : kListEndDb;
      RowField(row, f) = t.empty() ? empty : TextToFloat(t.c_str());
    }
  }
  const std::string& loop = page.loopRes->Text();
  const std::string& ins = page.insRes->Text();
  v.loopResMax = loop.empty() ? -20.0f : TextToFloat(loop.c_str());
  v.insulationMin = ins.empty() ? -0.02f : TextToFloat(ins.c_str());
  PackCable(m);
}

// After the grid passed its check: the rows shown sorted by frequency.
// The decoded rows keep what they held; the sorted ones reach the block
// at the next read.
template <class Edit>
void ArrangeChecked(const DslMember& m, const DslPage<Edit>& page) {
  CableLimitRow saved[kDslRows];
  std::copy(std::begin(m.cable->rows), std::end(m.cable->rows), saved);
  ReadCable(m, page);
  SortRows(m);
  FillCable(m, page, 0);
  std::copy(std::begin(saved), std::end(saved), m.cable->rows);
}

}  // namespace pareditor
