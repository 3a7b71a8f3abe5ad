// Band limits of the DSL, voice and free-test bands: the edges on the
// measurement grid, the number of grid points, the taper window of the DSL
// band power and the bit-rate estimate. The globals hold the values of the
// last call; a decoder uses them right after its own call.
#pragma once

#include <cstdint>

#include "transfer/record/result_record.h"

namespace transfer {

inline constexpr int kBandAxisPoints = 55;
inline constexpr int kTaperWeights = 52;
inline constexpr uint32_t kBandTopLimitHz = 2080000;

extern uint32_t BandUpperHz;
extern uint32_t BandLowerHz;
extern uint32_t BandStepHz;
extern uint32_t BandTopHz;
extern uint32_t BandBottomHz;
extern uint16_t BandPointCount;
extern double TaperWindow[kTaperWeights];
// The band's average capacity in bit/s per Hz, summed by the caller.
extern double BandBitsPerHz;

void ResetBandGlobals();

// What the band computations take from the slot being decoded.
struct BandContext {
  AutoTestType Type;
  ResultFamily Family;
  uint16_t BandWord;   // DSL one pair, two pair and voice: the body's band word
  uint16_t RangeWord;  // free test: the range word
  uint8_t LineCode;    // the cable block's line code
};

// Sets the band globals from the two edges (kHz, for voice Hz) and returns
// BandPointCount, at most the 55 points of the band axis. A step of 0 (a
// band word of 0) gives no band: count 0.
uint16_t ComputeBandLimits(const BandContext& context, double lowerEdge, double upperEdge);

// The rate of the band of the last ComputeBandLimits in kbit/s.
// maxBitsPerHz is the slot's signed cap byte (0: the cap is 6.0).
uint32_t EstimateBitRate(AutoTestType type, int8_t maxBitsPerHz, uint8_t lineCode);

}  // namespace transfer
