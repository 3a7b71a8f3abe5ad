/*
 * Copies the tone range ends, line parameters and cable limit table of a record into
 * ToneSystemParams, then places the tone ranges on a decoder's own axes. ReadToneSystemParams must
 * run before FindToneSystemRanges, which takes the kHz ends and first counts from the same struct
 * and replaces the counts with clipped ones. ReadToneSystemLimits depends on neither and fills the
 * breakpoint rows. Texts are not written here.
 */
#include "transfer/decode/tone_system_params.h"

#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/frequency_axes.h"
#include "transfer/decode/raw_values.h"
#include "transfer/decode/record_blocks.h"

namespace transfer {

namespace {

// Record offsets of the parameters.
constexpr size_t kDsFirstTone = 310;
constexpr size_t kUsFirstTone = 312;
constexpr size_t kDsLastTone = 314;
constexpr size_t kUsLastTone = 316;
constexpr size_t kDsToneLevel = 318;
constexpr size_t kUsToneLevel = 320;
constexpr size_t kDsBitRate = 322;
constexpr size_t kUsBitRate = 324;
constexpr size_t kDsNoiseMargin = 326;
constexpr size_t kUsNoiseMargin = 328;
constexpr size_t kDsMaxBitload = 330;
constexpr size_t kUsMaxBitload = 332;
constexpr size_t kDsCodingGain = 334;
constexpr size_t kUsCodingGain = 336;
constexpr size_t kLineImpedanceCode = 338;
constexpr size_t kFilterCode = 340;
// An odd offset, so the breakpoint words are not aligned and are read through byte pointers; with
// two bytes per row, row 2 starts at 355.
constexpr size_t kLimitTone = 351;

uint16_t Word(const ResultRecord& r, size_t offset) { return ReadRawWord(r.data() + offset); }
float Hundredths(const ResultRecord& r, size_t offset) { return static_cast<float>(ReadHundredths(r.data() + offset)); }

}  // namespace

double ToneToKHz(uint16_t tone) { return tone * kToneSpacingKhz; }

void ReadToneSystemParams(const ResultRecord& r, bool fullToneRange, int tones, ToneSystemParams& p) {
  p.DsFirstTone = Word(r, kDsFirstTone);
  p.UsFirstTone = Word(r, kUsFirstTone);
  p.DsLastTone = Word(r, kDsLastTone);
  p.UsLastTone = Word(r, kUsLastTone);
  p.DsFirstKHz = static_cast<float>(ToneToKHz(p.DsFirstTone));
  p.UsFirstKHz = static_cast<float>(ToneToKHz(p.UsFirstTone));
  p.DsLastKHz = static_cast<float>(ToneToKHz(p.DsLastTone));
  p.UsLastKHz = static_cast<float>(ToneToKHz(p.UsLastTone));
  // Both range ends belong to the range: tones 33 to 255 give 255 - 33 + 1 = 223.
  p.DsToneCount = static_cast<uint16_t>(p.DsLastTone - p.DsFirstTone + 1);
  p.UsToneCount = static_cast<uint16_t>(p.UsLastTone - p.UsFirstTone + 1);
  // Comes after the counts from the range ends because it overrides them; the first and last tones
  // keep the record's values.
  if (fullToneRange) p.DsToneCount = p.UsToneCount = static_cast<uint16_t>(tones);

  p.DsToneLevel = Hundredths(r, kDsToneLevel);
  p.UsToneLevel = Hundredths(r, kUsToneLevel);
  p.DsBitRate = Word(r, kDsBitRate);
  p.UsBitRate = Word(r, kUsBitRate);
  p.DsNoiseMargin = Hundredths(r, kDsNoiseMargin);
  p.UsNoiseMargin = Hundredths(r, kUsNoiseMargin);
  p.DsMaxBitload = Word(r, kDsMaxBitload);
  p.UsMaxBitload = Word(r, kUsMaxBitload);
  p.DsCodingGain = Hundredths(r, kDsCodingGain);
  p.UsCodingGain = Hundredths(r, kUsCodingGain);
  p.LineImpedance = LineImpedanceFromCode(r.data() + kLineImpedanceCode);
  p.FilterIndex = FilterIndexFromCode(r.data() + kFilterCode);
}

void ReadToneSystemLimits(const ResultRecord& r, ToneSystemParams& p) {
  for (int i = 0; i < kLimitRows; ++i) {
    p.LimitTone[i] = static_cast<uint16_t>(ReadUnsignedValue(r.data() + kLimitTone + 2 * i));
    p.LimitKHz[i] = static_cast<float>(ToneToKHz(p.LimitTone[i]));
  }
  ReadCableLimitColumns(r.data(), p);
  // These results carry no DC limits, so both flags are cleared and the matching values are left
  // unwritten; readers must test the flag first.
  p.LoopResistanceMaxPresent = 0;
  p.InsulationMinPresent = 0;
}

void FindToneSystemRanges(const float* toneKHz, int tones, const float* gridKHz, int gridPoints, bool fullToneRange,
                          ToneSystemParams& p) {
  // Takes the kHz ends and counts as they were read, before the lines below overwrite the counts
  // in p. Calling this again without reading the record anew would start from clipped counts.
  const ToneBandEdges edges{p.DsFirstKHz, p.DsLastKHz, p.UsFirstKHz, p.UsLastKHz, p.DsToneCount, p.UsToneCount};
  const ToneBandIndices b = ComputeToneBandIndices(toneKHz, tones, gridKHz, gridPoints, edges, fullToneRange);
  p.DsFirstIndex = static_cast<uint16_t>(b.DsStart);
  p.UsFirstIndex = static_cast<uint16_t>(b.UsStart);
  // Needs the first index stored just above, since the clipping depends on where the range starts
  // on the axis. The larger count is taken only after both are clipped.
  p.DsToneCount = ClippedToneCount(p.DsFirstTone, p.DsLastTone, p.DsToneCount, p.DsFirstIndex, tones, fullToneRange);
  p.UsToneCount = ClippedToneCount(p.UsFirstTone, p.UsLastTone, p.UsToneCount, p.UsFirstIndex, tones, fullToneRange);
  p.LowestFirstIndex = static_cast<uint16_t>(b.LowestStart);
  p.HighestToneCount = std::max(p.DsToneCount, p.UsToneCount);
  p.GridFirst = static_cast<uint16_t>(b.GridStart);
  p.GridCount = static_cast<uint16_t>(b.GridCount);
}

}  // namespace transfer
