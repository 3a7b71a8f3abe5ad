// The page of an ADSL set: its system edits (Down and Up per line) and its
// cable table shown from the decoded values, read back into them, checked
// and arranged; and the frequency beside every tone number. The page is
// any set of edits that offer Text(), SetText(), SetFocus() and SetHint()
// (the window's, a test's stand-ins).
#pragma once

#include <string>

#include "common/bounded_text.h"
#include "pareditor/pages/adsl_family.h"
#include "pareditor/pages/dsl_page.h"

namespace pareditor {

template <class Edit>
struct AdslPage {
  Edit* system[kAdslFields];
  // The frequency of each system tone, in the order of the tones.
  Edit* systemFreq[kAdslToneFields];
  Edit* name;
  // The tone level line is not shown: its edits cannot take the focus.
  bool toneLevelHidden;
  // The tone numbers of rows 1 to 11 stand in freq; no system edits.
  DslPage<Edit> cable;
  Edit* cableFreq[kFrequencyCells];
};

// Tone kinds of the companions: a system tone shows "????" while it is
// typed, a cable tone shows nothing.
inline constexpr int kCableTone = 0;
inline constexpr int kSystemTone = 1;

// What a system block showed.
enum class AdslShown { kEmpty, kToneLevelShown, kToneLevelHidden };

namespace adsl_page_detail {

inline std::string ToneFrequencyText(int32_t tone) {
  char text[24];
  common::FormatText(text, sizeof text, "%.3f", static_cast<double>(ToneToKHz(static_cast<uint16_t>(tone))));
  return text;
}
inline std::string WholeText(uint16_t value) {
  char text[16];
  common::FormatText(text, sizeof text, "%d", static_cast<int>(value));
  return text;
}
inline bool IsToneLevel(int field) { return field == kToneLevelDown || field == kToneLevelUp; }

// Every tone number of the cable table with its frequency beside it.
template <class Edit>
void WriteCableToneFrequencies(const AdslPage<Edit>& page) {
  for (size_t r = 0; r < kFrequencyCells; ++r) {
    const std::string& tone = page.cable.freq[r]->Text();
    if (!tone.empty()) page.cableFreq[r]->SetText(ToneFrequencyText(TextToInt(tone.c_str())));
  }
}

}  // namespace adsl_page_detail

template <class Edit>
void MarkToneCompanion(Edit& companion, int toneKind) {
  companion.SetText(toneKind == kSystemTone ? "????" : "");
}

// The frequency of a tone number that lies in its range. Unless the focus
// went to "Close", a wrong number is reported and takes the focus back;
// either way its companion keeps what it showed.
template <class Edit>
void UpdateToneCompanion(Edit& tone, Edit& companion, int toneKind, bool towardsClose) {
  const uint16_t min = toneKind == kSystemTone ? static_cast<uint16_t>(AdslLimitMin(kTonesMinDown)) : kAdslRowLimits.freqMin;
  const uint16_t max = toneKind == kSystemTone ? static_cast<uint16_t>(AdslLimitMax(kTonesMinDown)) : kAdslRowLimits.freqMax;
  if (!towardsClose && !CheckOptionalIntEdit(tone, min, max)) return;
  if (!IsIntEditInRange(tone, min, max)) return;
  companion.SetText(adsl_page_detail::ToneFrequencyText(TextToInt(tone.Text().c_str())));
}

// Unpacks the system block into the edits. A block without a tone level
// down (NoValue) empties every edit, the companions and the name, and
// leaves the tone level line as it was.
template <class Edit>
AdslShown ShowAdslSystem(const AdslPage<Edit>& page) {
  using dsl_page_detail::Format;
  using namespace adsl_page_detail;
  UnpackAdslSystem();
  const AdslSystemValueSet& v = AdslSystemValues;
  if (v.toneLevelDown == kNoValueDb) {
    for (Edit* edit : page.system) edit->SetText("");
    for (Edit* edit : page.systemFreq) edit->SetText("");
    page.name->SetText("");
    return AdslShown::kEmpty;
  }
  const float tones[kAdslToneFields] = {v.tonesMinDown, v.tonesMinUp, v.tonesMaxDown, v.tonesMaxUp};
  // Each companion after its tone: the tone's own change marks it stale.
  for (int f = 0; f < kAdslToneFields; ++f) {
    page.system[f]->SetText(Format("%.0f", tones[f]));
    page.systemFreq[f]->SetText(ToneFrequencyText(static_cast<int32_t>(tones[f])));
  }
  page.system[kToneLevelDown]->SetText(Format("%.2f", v.toneLevelDown));
  page.system[kToneLevelUp]->SetText(Format("%.2f", v.toneLevelUp));
  page.system[kBitrateDown]->SetText(WholeText(v.bitrateDown));
  page.system[kBitrateUp]->SetText(WholeText(v.bitrateUp));
  page.system[kNoiseMarginDown]->SetText(Format("%.1f", v.noiseMarginDown));
  page.system[kNoiseMarginUp]->SetText(Format("%.1f", v.noiseMarginUp));
  page.system[kBitloadDown]->SetText(WholeText(v.bitloadDown));
  page.system[kBitloadUp]->SetText(WholeText(v.bitloadUp));
  page.system[kCodingGainDown]->SetText(Format("%.1f", v.codingGainDown));
  page.system[kCodingGainUp]->SetText(Format("%.1f", v.codingGainUp));
  return HidesToneLevel(v.LineStandardCode) ? AdslShown::kToneLevelHidden : AdslShown::kToneLevelShown;
}

// The cable table emptied, then written from the decoded rows (unpacked
// first when newData is 1), each tone's frequency after the tone.
template <class Edit>
void FillAdslCable(const AdslPage<Edit>& page, int newData) {
  for (Edit* companion : page.cableFreq) companion->SetText("");
  FillCable(kAdslMember, page.cable, newData);
  adsl_page_detail::WriteCableToneFrequencies(page);
}

template <class Edit, class Hint>
void ShowAdslHints(const AdslPage<Edit>& page, Hint hint) {
  for (int f = 0; f < kAdslFields; ++f) {
    const size_t entry = AdslHintOf(static_cast<AdslField>(f));
    hint(page.system[f], std::string(LimitHintTexts[entry]), std::string(LimitWidestTexts[entry]));
  }
  ShowCableHints(kAdslMember, page.cable, hint);
}

// The check of one system value as the page is validated and as the
// value is left: 1 when it passes. A hidden tone level reports its fault
// without taking the focus.
template <class Edit>
int CheckAdslField(AdslField field, Edit& edit, bool hidden = false) {
  const int32_t min = AdslLimitMin(field);
  const int32_t max = AdslLimitMax(field);
  if (KindOfAdslField(field) != AdslFieldKind::kCenti) {
    return CheckIntEdit(edit, static_cast<uint16_t>(min), static_cast<uint16_t>(max));
  }
  if (hidden) return CheckCentiText(edit.Text(), true, min, max) ? 1 : 0;
  return CheckCentiEdit(edit, static_cast<int16_t>(min), static_cast<int16_t>(max));
}

// The values in page order, then the down tones' interval and only then
// the up tones'.
template <class Edit>
int ValidateAdslSystem(const AdslPage<Edit>& page) {
  for (int f = 0; f < kAdslFields; ++f) {
    const bool hidden = page.toneLevelHidden && adsl_page_detail::IsToneLevel(f);
    if (!CheckAdslField(static_cast<AdslField>(f), *page.system[f], hidden)) return 0;
  }
  auto tone = [&](AdslField f) { return static_cast<uint16_t>(TextToInt(page.system[f]->Text().c_str())); };
  for (AdslField min : {kTonesMinDown, kTonesMinUp}) {
    const auto max = static_cast<AdslField>(min + 2);
    if (tone(min) <= tone(max)) continue;
    ReportError(kErrorInvalidInterval);
    return Failed(*page.system[min]);
  }
  return 1;
}

// Row by row without any band or interval of the tones, then the two
// unseen resistance values.
template <class Edit>
int ValidateAdslCable(const AdslPage<Edit>& page) {
  return ValidateCable(kAdslMember, page.cable);
}

// The system edits into the values and the block; the page passed its
// check, so no edit is empty. Whole numbers keep their low 16 bits.
template <class Edit>
void ReadAdslSystem(const AdslPage<Edit>& page) {
  AdslSystemValueSet& v = AdslSystemValues;
  auto real = [&](AdslField f) { return TextToFloat(page.system[f]->Text().c_str()); };
  auto word = [&](AdslField f) { return static_cast<uint16_t>(TextToInt(page.system[f]->Text().c_str())); };
  v.tonesMinDown = real(kTonesMinDown);
  v.tonesMinUp = real(kTonesMinUp);
  v.tonesMaxDown = real(kTonesMaxDown);
  v.tonesMaxUp = real(kTonesMaxUp);
  v.toneLevelDown = real(kToneLevelDown);
  v.toneLevelUp = real(kToneLevelUp);
  v.bitrateDown = word(kBitrateDown);
  v.bitrateUp = word(kBitrateUp);
  v.noiseMarginDown = real(kNoiseMarginDown);
  v.noiseMarginUp = real(kNoiseMarginUp);
  v.bitloadDown = word(kBitloadDown);
  v.bitloadUp = word(kBitloadUp);
  v.codingGainDown = real(kCodingGainDown);
  v.codingGainUp = real(kCodingGainUp);
  PackAdslSystem();
}

// Row 12's tone word stays as loaded.
template <class Edit>
void ReadAdslCable(const AdslPage<Edit>& page) {
  ReadCable(kAdslMember, page.cable);
}

// After the table passed its check: the rows shown in tone order with
// their frequencies.
template <class Edit>
void ArrangeAdslChecked(const AdslPage<Edit>& page) {
  for (Edit* companion : page.cableFreq) companion->SetText("");
  ArrangeChecked(kAdslMember, page.cable);
  adsl_page_detail::WriteCableToneFrequencies(page);
}

}  // namespace pareditor
