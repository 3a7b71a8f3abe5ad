/*
 * The setups here turn a measurement request into a complete command for the far end. Each one
 * writes words 0 to 17 of the shared LinkCommandBlock in full, so no setting of an earlier
 * exchange remains in them, while the words behind keep their contents. Set, SetImpedances and
 * SetEnds do the writing, the last one deciding which end gets the measuring and which the sending
 * role. Once the block is filled, the result area is cleared and the first result word is read,
 * turned into a loss where the measurement calls for one.
 */
#include "firmware/xdsl/link_measurement_setups.h"

#include <algorithm>

#include "firmware/core/device_identity.h"
#include "firmware/core/dsp_port.h"
#include "firmware/xdsl/master_slave_link.h"

namespace firmware {

namespace {

// There is no range check, so word must be one of the link_word indices.
void Set(int word, std::int32_t value) { LinkCommandBlock.word[word] = value; }

void SetImpedances(std::int32_t impedance) {
  Set(link_word::kMasterImp, impedance);
  Set(link_word::kSlaveImp, impedance);
}

// The measuring end's and the other end's fields by side.
void SetEnds(std::int32_t side, std::int32_t measuringCircuit, std::int32_t otherCircuit, std::int32_t measuringCommand,
             std::int32_t otherCommand) {
  // Side 0 makes the master the measuring end, and any other value makes it the slave.
  Set(side == 0 ? link_word::kMasterCirc : link_word::kSlaveCirc, measuringCircuit);
  Set(side == 0 ? link_word::kSlaveCirc : link_word::kMasterCirc, otherCircuit);
  Set(side == 0 ? link_word::kMasterCmd : link_word::kSlaveCmd, measuringCommand);
  Set(side == 0 ? link_word::kSlaveCmd : link_word::kMasterCmd, otherCommand);
}

// The results of an exchange as losses below the transmit level.
void ResultsToLosses(std::int32_t count, std::int32_t txlevel) {
  // The caller's count may exceed the result area or be negative, so it is cut to 0 to 520 before
  // the words are changed in place. With txlevel 600, a received level of -1400 becomes a loss of
  // 2000.
  const std::int32_t n = std::clamp(count, 0, kLinkResultWords);
  for (std::int32_t k = 0; k < n; ++k) LinkResultArea[k] = txlevel - LinkResultArea[k];
}

std::int32_t FirstResult() { return LinkResultCount == 0 ? kNoLinkResult : LinkResultArea[0]; }

struct LevelKind {
  std::int32_t measuringBase;  // circuit = base + sign x line
  std::int32_t measuringSign;
  std::int32_t otherBase;      // -1: no other end
  std::int32_t otherSign;
  bool twoEnded;
  bool noise;
  bool loss;
};
constexpr LevelKind kLevelKinds[7] = {
    {0, 1, 2, 1, true, false, true},     // 1 two-ended
    {0, 1, 3, -1, true, false, true},    // 2 two-ended, crossed pair
    {5, -1, 0, 0, false, false, true},   // 3 one-ended with own generator
    {0, 1, 0, 0, false, true, false},    // 4 noise, no generator
    {8, 1, 0, 0, false, false, true},    // 5 one-ended, no transmit level
    {6, 1, 0, 0, false, false, true},    // 6 one-ended
    {10, 1, 0, 0, false, false, false},  // 7 one-ended level at -6 dBm
};

}  // namespace

std::int32_t SetupLinkLevelMeasurement(int kind, std::int32_t frequency, std::int32_t line, std::int32_t side,
                                       std::int32_t impedance) {
  // Kinds outside 1 to 7 take the nearest row, which keeps the index inside the table.
  const LevelKind& k = kLevelKinds[std::clamp(kind, 1, 7) - 1];
  Set(link_word::kNum, 1);
  Set(link_word::kStep, 0);
  Set(link_word::kNum1, 1);
  Set(link_word::kAvg, 5);
  Set(link_word::kFreq, frequency);
  Set(link_word::kResolution, 0);
  // Levels are in hundredths of a dBm, as -600 for -6 dBm shows. The kinds with a fixed level
  // override this value afterwards, so the order matters.
  std::int32_t txlevel = impedance > 3 ? 0 : FarEndCommonWord + 600;
  if (kind == 5) txlevel = 0;
  if (kind == 7) txlevel = -600;
  Set(link_word::kTxLevel, txlevel);
  Set(link_word::kFilter, 0);
  SetImpedances(impedance);
  Set(link_word::kLoFreq, 0);
  Set(link_word::kHiFreq, 0);
  // Generator, receive and transmission commands change together, so both ends work in the same
  // range: below 100 low, 100 to 1000 mid, above that high.
  std::int32_t generator = kDspGeneratorHigh, receive = kDspReceiveLevelHigh, transmission = kDspTransmissionHigh;
  if (frequency < 100) {
    generator = kDspGeneratorLow, receive = kDspReceiveLevelLow, transmission = kDspTransmissionLow;
  } else if (frequency <= 1000) {
    generator = kDspGeneratorMid, receive = kDspReceiveLevelMid, transmission = kDspTransmissionMid;
  }
  Set(link_word::kTxSetCmd, k.noise ? 0 : generator);
  // A one-ended loss needs the transmission command, as no other end supplies the tone.
  const std::int32_t measuring = k.twoEnded || k.noise ? receive : transmission;
  SetEnds(side, k.measuringBase + k.measuringSign * line, k.otherBase + k.otherSign * line, measuring,
          k.twoEnded ? kDspStartGenerator : 0);
  // The id names the far end's part, so it transmits or listens when this unit measures.
  Set(link_word::kId, k.twoEnded ? (side == 0 ? kLinkTimedTransmit : kLinkTimedReceive)
                                 : (side == 0 ? kLinkListen : kLinkMeasure));
  ClearLinkResults();
  if (LinkResultCount == 0) return kNoLinkResult;
  if (k.loss) ResultsToLosses(1, txlevel);
  return LinkResultArea[0];
}

std::int32_t SetupLinkLossSweep(std::int32_t bandFlag, std::int32_t start, std::int32_t step, std::int32_t count,
                                std::int32_t line, std::int32_t direction, std::int32_t impedance) {
  Set(link_word::kNum, count);
  Set(link_word::kStep, step);
  // One level is taken per cycle, so count cycles give count results.
  Set(link_word::kNum1, 1);
  Set(link_word::kAvg, 20);
  Set(link_word::kFreq, start);
  Set(link_word::kResolution, 0);
  const std::int32_t txlevel = FarEndCommonWord + 600;
  Set(link_word::kTxLevel, txlevel);
  Set(link_word::kTxSetCmd, bandFlag == 0 ? kDspGeneratorHigh : 8725);
  Set(link_word::kFilter, 0);
  SetImpedances(impedance);
  Set(link_word::kLoFreq, 0);
  Set(link_word::kHiFreq, 0);
  // The receiving end measures on circuit 0 (L1) or 1 (L2), the sending end
  // transmits on 2 or 3.
  SetEnds(direction, line, 2 + line, bandFlag == 0 ? 2867 : 2869, kDspStartGenerator);
  Set(link_word::kId, direction == 0 ? kLinkTimedTransmit : kLinkTimedReceive);
  ClearLinkResults();
  if (LinkResultCount == 0) return kNoLinkResult;
  ResultsToLosses(count, txlevel);
  return LinkResultArea[0];
}

std::int32_t SetupLinkNoiseMeasurement(std::int32_t bandFlag, std::int32_t frequency, std::int32_t resolution,
                                       std::int32_t count, std::int32_t line, std::int32_t side, std::int32_t impedance) {
  Set(link_word::kNum, 1);
  Set(link_word::kStep, 0);
  // A value of zero or less asks for memory words instead of levels, so 100 words go out as -100.
  Set(link_word::kNum1, -count);
  Set(link_word::kAvg, 50);
  if (bandFlag == 0) {
    resolution /= 25;
    frequency /= 25;
  } else {
    resolution *= 2;
    frequency *= 2;
  }
  Set(link_word::kResolution, resolution);
  // The frequency is sent as a multiple of the resolution. With bandFlag 0, 10000 and 250 become
  // 400 and 10, giving 40. A resolution below 25 divides down to 0 there, hence the guard.
  Set(link_word::kFreq, resolution != 0 ? frequency / resolution : 0);
  for (const int word : {link_word::kTxLevel, link_word::kTxSetCmd, link_word::kFilter, link_word::kLoFreq,
                         link_word::kHiFreq})
    Set(word, 0);
  SetImpedances(impedance);
  SetEnds(side, line, 0, bandFlag == 0 ? kDspSpectrumFilter3 : 8708, 0);
  Set(link_word::kId, side == 0 ? kLinkListen : kLinkMeasure);
  ClearLinkResults();
  return FirstResult();
}

}  // namespace firmware
