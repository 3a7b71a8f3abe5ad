/*
 * Turns the stored bytes of a reflectometer result into values, texts and a drawable graph block,
 * all held in one TdrResultSlot. DecodeTdrResult checks the setting codes, copies settings and
 * traces out of the record, has the distances built and calls FormatTdrTexts. FillTdrGraphBlock
 * and FillTdrLabels then read the decoded slot, so they need a successful decode first. The range
 * and pulse tables are indexed directly by the codes in the record.
 */
#include "transfer/decode/tdr_result.h"

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/lang_text.h"
#include "transfer/decode/frequency_axes.h"

namespace transfer {

namespace {

const common::MultiLangText kTitleTdr{"TDR"};
const common::MultiLangText kTitleXtalk{"TDR XTALK", " ", "TDR ВНЯТНЫЕ ПЕРЕХОДЫ"};
const common::MultiLangText kTitleLt{"TDR LT"};
const common::MultiLangText kLine1{"Line 1", "Paar 1", "Лини 1"};
const common::MultiLangText kLine2{"Line 2", "Paar 2", "Лини 2"};
const common::MultiLangText kMetre{"m"};
const common::MultiLangText kKilometre{"km"};
const common::MultiLangText kSpecialMode{"Special mode", "Weitere Funktionen", "Спец. режим"};
const common::MultiLangText kCursorPos{"Cursor pos.", "Cursor", "Поз. курсора"};
const common::MultiLangText kObject{"Object:"};
const common::MultiLangText kGain{"Gain"};
const common::MultiLangText kDb{"dB"};
const common::MultiLangText kPulse{"Pulse"};
const common::MultiLangText kNs{"ns"};
const common::MultiLangText kRange{"Range"};
const common::MultiLangText kPvf{"PVF"};
const common::MultiLangText kSpeed{"V"};
const common::MultiLangText kSpeedUnit{"m/us"};
const common::MultiLangText kHalfSpeed{"V/2"};
const common::MultiLangText kMarker{"Marker"};
const common::MultiLangText kDistance{"D: "};
const common::MultiLangText kCursor{"Cursor"};
const common::MultiLangText kZoom{"Zoom"};

// Code 8 is the 10 ns pulse, added after the others.
const char* const kPulseTexts[kTdrPulseCodes] = {"25", "50", "100", "250", "500", "1000", "2500", "5000", "10"};

// Text is the number in the unit that Kilometres selects, while Metres is always the full length:
// code 4 is 2500 m and reads "2.5" with km.
struct TdrRange {
  double Metres;
  const char* Text;
  bool Kilometres;
};
const TdrRange kRanges[kTdrRangeCodes] = {
    {100, "100", false}, {250, "250", false}, {500, "500", false}, {1000, "1", true},
    {2500, "2.5", true}, {5000, "5", true},   {10000, "10", true}, {20000, "20", true},
};

constexpr uint8_t kGainDbPerStep = 6;
// The highest step whose dB value still fits a byte: 255 / 6 = 42, and 42 steps are 252 dB. Step
// 43 would be 258 and wrap to 2.
constexpr int kMaxGainStep = 255 / kGainDbPerStep;
constexpr uint8_t kPlainTdrTestCode = 30;

// Shared by the mode check, the decoder and the graph block, so that all three agree on which
// modes carry a second trace.
bool HasSecondTrace(uint8_t mode) { return mode == 8 || mode == 9; }

}  // namespace

float DecodeRawFloat(const uint8_t* raw) { return common::ReadF32BE(raw); }

float DecodeRawInt16(const uint8_t* raw) { return common::ReadS16BE(raw); }

uint16_t TdrRangeMetres(uint8_t rangeCode) {
  // The largest range, 20000 m, fits the 16-bit result; a new table row must stay below 65536.
  return rangeCode < kTdrRangeCodes ? static_cast<uint16_t>(kRanges[rangeCode].Metres) : 0;
}

bool IsTdrLineMode(uint8_t mode) { return mode == 0 || mode == 1 || mode == 3 || HasSecondTrace(mode); }

bool DecodeTdrResult(TdrResultSlot& slot) {
  const uint8_t* body = &slot.Record[rec::kBody];
  const uint8_t mode = body[tdr_body::kMode];
  const uint8_t pulse = body[tdr_body::kPulseCode];
  const uint8_t range = body[tdr_body::kRangeCode];
  const uint8_t gainStep = body[tdr_body::kGainStep];
  // All four codes are checked before the first write to the slot, because they index tables or
  // are multiplied into a byte further down.
  if (!IsTdrLineMode(mode) || pulse >= kTdrPulseCodes || range >= kTdrRangeCodes || gainStep > kMaxGainStep) {
    return false;
  }
  slot.TdrTestCode = slot.Record[rec::kResultKind];
  slot.LineKind = mode;
  slot.PulseCode = pulse;
  slot.RangeCode = range;
  slot.RangeMeters = TdrRangeMetres(range);
  slot.GainDb = static_cast<uint8_t>(kGainDbPerStep * gainStep);
  slot.VelocityFactor = DecodeRawFloat(body + tdr_body::kVelocityFactor);
  const bool second = HasSecondTrace(mode);
  for (int i = 0; i < kTdrPoints; ++i) {
    // Samples are two bytes apart: 1001 of them from offset 38 end at 2040, where the second trace
    // begins.
    slot.Trace1[i] = DecodeRawInt16(body + tdr_body::kTrace1 + 2 * i);
    // Without a second trace the values are set to zero, so that neither the record's bytes there
    // nor an earlier decode shows through.
    slot.Trace2[i] = second ? DecodeRawInt16(body + tdr_body::kTrace2 + 2 * i) : 0.0f;
  }
  // The distances come before the texts, since FormatTdrTexts prints slot.Distances.
  BuildTdrDistances(slot);
  FormatTdrTexts(slot);
  for (auto& present : slot.StoredPresent) present = 0;
  return true;
}

void FormatTdrTexts(TdrResultSlot& slot) {
  // A code outside its table leaves the text as it was. DecodeTdrResult has already refused such
  // codes, so the checks matter to other callers.
  if (slot.PulseCode < kTdrPulseCodes) common::CopyText(slot.PulseText, kPulseTexts[slot.PulseCode]);
  if (slot.RangeCode < kTdrRangeCodes) {
    const TdrRange& range = kRanges[slot.RangeCode];
    common::CopyText(slot.RangeText, range.Text);
    slot.RangeUnit = common::GetLangText(range.Kilometres ? kKilometre : kMetre);
  }
  common::FormatText(slot.GainText, sizeof slot.GainText, "%d", slot.GainDb);
  const double factor = slot.VelocityFactor;
  common::FormatText(slot.VelocityFactorText, sizeof slot.VelocityFactorText, "%.3f", factor);
  // The pulse travels at factor x 300 m per microsecond; the echo covers the
  // way twice, so distances go at half of it.
  common::FormatText(slot.SpeedText, sizeof slot.SpeedText, "%.1f", 300 * factor);
  // A velocity factor of 0.5 gives 150.0 as the speed and 75.0 as the half speed.
  common::FormatText(slot.HalfSpeedText, sizeof slot.HalfSpeedText, "%.1f", 150 * factor);
  for (int i = 0; i < kTdrPoints; ++i) {
    common::FormatText(slot.DistanceTexts[i], sizeof slot.DistanceTexts[i], "%.1f", slot.Distances[i]);
  }
}

void FillTdrGraphBlock(TdrResultSlot& slot) {
  TdrGraphBlock& g = slot.GraphBlock;
  // The reset clears what an earlier fill left, such as the second trace, which is set below only
  // for modes 8 and 9.
  g = TdrGraphBlock{};
  switch (slot.LineKind) {
    case 0:
      g.Title = common::GetLangText(kTitleTdr);
      g.Subtitle = common::GetLangText(kLine1);
      break;
    case 1:
      g.Title = common::GetLangText(kTitleTdr);
      g.Subtitle = common::GetLangText(kLine2);
      break;
    case 3:
      g.Title = common::GetLangText(kTitleXtalk);
      // The crosstalk title stands without a line name.
      g.Subtitle = common::kEmptyText;
      break;
    case 8:
      g.Title = common::GetLangText(kTitleLt);
      g.Subtitle = common::GetLangText(kLine1);
      break;
    case 9:
      g.Title = common::GetLangText(kTitleLt);
      g.Subtitle = common::GetLangText(kLine2);
      break;
    default: break;
  }
  g.HeaderTexts[0] = slot.Header.ObjectText;
  g.HeaderTexts[1] = slot.Header.OperatorText;
  g.HeaderTexts[2] = slot.Header.DateText;
  g.HeaderTexts[3] = slot.Header.TimeText;
  g.FirstIndex = 0;
  g.PointCount = kTdrPoints;
  // The block points into the slot's own arrays and copies no samples. It is valid only while the
  // slot stays in place, and a copied slot would need its block filled again.
  g.XValues = slot.Distances;
  // The texts are passed as one run of fixed-width cells: text i starts at XTexts + i *
  // XTextWidth.
  g.XTexts = slot.DistanceTexts[0];
  g.XTextWidth = sizeof slot.DistanceTexts[0];
  // Distances are in metres for every range, even where RangeUnit is km.
  g.XUnit = common::GetLangText(kMetre);
  g.Trace1Present = 1;
  g.Trace1Values = slot.Trace1;
  if (HasSecondTrace(slot.LineKind)) {
    g.Trace2Present = 1;
    g.Trace2Values = slot.Trace2;
  }
  // The vertical scale is fixed and does not follow the samples, so traces of different records
  // can be compared by eye.
  g.YMin = -2048;
  g.YMax = 2048;
}

void FillTdrLabels(TdrResultSlot& slot) {
  using common::GetLangText;
  slot.SpecialModeLabel = GetLangText(kSpecialMode);
  // Reads the test code that DecodeTdrResult stored, so the labels must be filled after decoding.
  slot.SpecialModeAllowed = slot.TdrTestCode == kPlainTdrTestCode ? 1 : 0;
  slot.CursorPosLabel = GetLangText(kCursorPos);
  slot.ObjectLabel = GetLangText(kObject);
  slot.GainLabel = GetLangText(kGain);
  slot.GainUnit = GetLangText(kDb);
  slot.PulseLabel = GetLangText(kPulse);
  slot.PulseUnit = GetLangText(kNs);
  slot.RangeLabel = GetLangText(kRange);
  slot.PvfLabel = GetLangText(kPvf);
  slot.SpeedLabel = GetLangText(kSpeed);
  slot.SpeedUnit = GetLangText(kSpeedUnit);
  slot.HalfSpeedLabel = GetLangText(kHalfSpeed);
  slot.HalfSpeedUnit = GetLangText(kSpeedUnit);
  slot.MarkerLabel = GetLangText(kMarker);
  slot.DistanceLabel = GetLangText(kDistance);
  slot.CursorLabel = GetLangText(kCursor);
  slot.ZoomLabel = GetLangText(kZoom);
}

}  // namespace transfer
