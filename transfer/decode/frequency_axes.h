// The frequency axes of the result types and the band indices on them. The
// axes live in each type's slot area; these functions fill the arrays they
// are given and derive the start and count of a band from its edges.
#pragma once

#include <cstdint>

#include "transfer/decode/band_limits.h"
#include "transfer/record/single_result_slot.h"
#include "transfer/record/tdr_result_slot.h"

namespace transfer {

inline constexpr double kToneSpacingKhz = 4.3125;
inline constexpr int kAdslTones = 250;  // tones 6..255
inline constexpr int kAdslGridPoints = 43;
inline constexpr int kAdsl2Tones = 512;  // tones 1..512
inline constexpr int kAdsl2GridPoints = 88;
inline constexpr int kTovaTones = 512;
inline constexpr int kModemTones = 512;  // tones 1..511 at positions 1..511
inline constexpr int kUkFrequencies = 25;
inline constexpr int kUkLimitFlags = 6;

// DSL one and two pair: point i = (i + 1) x (band word / 50) kHz.
void BuildDslAxis(uint16_t bandWord, float (&axis)[kBandAxisPoints]);
// Voice: point i = (i + 1) x band word x 20 Hz.
void BuildVoiceAxis(uint16_t bandWord, float (&axis)[kBandAxisPoints]);
// Free test: the step is range / 50 above 20, else range x 20.
void BuildFreeAxis(uint16_t rangeWord, float (&axis)[kBandAxisPoints]);

// ADSL: the tones 6..255 and the 43-point grid 6, 12, ... 252, 255.
void BuildAdslAxes(uint16_t (&tones)[kAdslTones], float (&toneKhz)[kAdslTones],
                   uint16_t (&grid)[kAdslGridPoints], float (&gridKhz)[kAdslGridPoints]);
// ADSL2: the tones 1..512 and the grid chosen by the downstream last tone:
// 1, step, 2 x step, ... up to the last tone, then zeros.
// Returns the number of grid points in use (44 with each of the three steps).
int BuildAdsl2Axes(uint16_t dsLastTone, uint16_t (&tones)[kAdsl2Tones], float (&toneKhz)[kAdsl2Tones],
                    uint16_t (&grid)[kAdsl2GridPoints], float (&gridKhz)[kAdsl2GridPoints]);
// Tova: the tones 1..512.
void BuildTovaAxis(uint16_t (&tones)[kTovaTones], float (&toneKhz)[kTovaTones]);
// Modem: the tones 1..511 at positions 1..511; position 0 is left alone.
void BuildModemAxis(uint16_t (&tones)[kModemTones], float (&toneKhz)[kModemTones]);

// Single tests: XValues from position 1 by the slot's test code and settings.
void BuildSingleTestAxis(SingleResultSlot& slot);
// TDR: 1001 distances in metres, point i = i x range x 0.001.
void BuildTdrDistances(TdrResultSlot& slot);

// Start rule: the highest grid point not above the edge (0 below the first
// point; the last point when the edge lies beyond the grid).
int BandStartIndex(const float* grid, int points, double edge);
// Count rule: the grid points from start on that lie below the edge, plus one
// when the point where counting stopped equals the edge.
int BandCountFrom(const float* grid, int points, int start, double edge);

struct BandIndices {
  int Start;
  int Count;
};
// DSL one pair, two pair, voice and free test over their 55-point axis; the
// count is that of ComputeBandLimits.
BandIndices ComputeSweepBandIndices(const BandContext& context, const float (&axis)[kBandAxisPoints],
                                    double startFrequency, double stopFrequency);

struct ToneBandEdges {
  double DsLower, DsUpper, UsLower, UsUpper;
  int DsToneCount, UsToneCount;  // as the decoder stored them
};
struct ToneBandIndices {
  int DsStart, UsStart, LowestStart, HighestCount, GridStart, GridCount;
};
// ADSL and ADSL2 over their tones and grid. With the full tone range both
// start tone indices are 0.
ToneBandIndices ComputeToneBandIndices(const float* toneKhz, int tones, const float* gridKhz, int gridPoints,
                                       const ToneBandEdges& edges, bool fullToneRange);

// UK: for each of the 25 frequencies the six limit-present flags (the first
// always 0; then the three dB lists whose no-limit values are 200 and 210
// and the two ohm lists whose no-limit values are 20000 and 21000) and the
// any-limit flag; returns the number of frequencies that are not 0.
int ComputeUkLimitFlags(const float (&frequencies)[kUkFrequencies], const float* const (&dbLists)[3],
                        const float* const (&ohmLists)[2], uint32_t (&flags)[kUkFrequencies][kUkLimitFlags],
                        uint32_t (&anyLimit)[kUkFrequencies]);

// Tova (13): the first tone whose value is not -20000 in the first present
// of the three curves; -1 when no curve is present or every value is absent.
int FirstPresentTone(const float* const (&curves)[3], const uint32_t (&present)[3], int tones);
// Tova (14): start and count from the first and last tone words, clamped to
// the 512 tones; an empty or reversed range gives count 0.
BandIndices TovaToneRange(uint16_t firstTone, uint16_t lastTone);

}  // namespace transfer
