// The DMM step of the automatic tests, its results and its page of the
// result viewer. They come with the DMM option card's functions; until then
// the step measures nothing (its results stay not measured), packing writes
// no range code and the page draws nothing.
#pragma once

#include <cstdint>

namespace firmware {

// Per line (0 L1, 1 L2); -20000.0 = not measured, range codes 5-10 or -1.
struct DmmAutoTestValues {
  float capacitance[2];
  float loopResistance[2];
  float insulation[2][3];  // a-b, b-earth, a-earth
  std::int8_t rangeCodes[6];
};
extern DmmAutoTestValues DmmAutoTestResults;

// Mask bits: 1 loop resistance L1, 2 insulation L1, 4 capacitance L1,
// 8/16/32 the same on L2.
inline constexpr std::uint8_t kDmmLoopL1 = 1;
inline constexpr std::uint8_t kDmmInsulationL1 = 2;
inline constexpr std::uint8_t kDmmCapacitanceL1 = 4;

void InitDmmAutoTest();
// 0 done, 3 cancelled by Start (CurrentKey Start).
std::uint8_t DmmAutoTestMeasure(std::uint8_t mask);
// The three range codes of one line into the record's 3-byte field.
void PackDmmRangeCodes(std::uint8_t* field, std::uint8_t line);
void ShowDmmAutoTestPage(std::uint8_t mask);

}  // namespace firmware
