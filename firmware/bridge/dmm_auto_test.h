// The DMM step of the automatic tests, its results, the packing of the
// insulation range codes into the automatic-test record and the DMM page of
// the result viewer.
#pragma once

#include <cstdint>

namespace firmware {

// Per line (0 L1, 1 L2); -20000.0 = not measured, range codes 5-10 or -1.
struct DmmAutoTestValues {
  float capacitance[2];
  float loopResistance[2];
  float insulation[2][3];  // a-b, b-earth, a-earth
  std::int8_t rangeCodes[6];  // line 1 a-b, b-earth, a-earth, then line 2
};
extern DmmAutoTestValues DmmAutoTestResults;
// Set while the automatic test takes DMM readings.
extern std::uint8_t DmmAutoTestBusy;

// Mask bits: 1 loop resistance L1, 2 insulation L1, 4 capacitance L1,
// 8/16/32 the same on L2.
inline constexpr std::uint8_t kDmmLoopL1 = 1;
inline constexpr std::uint8_t kDmmInsulationL1 = 2;
inline constexpr std::uint8_t kDmmCapacitanceL1 = 4;

void InitDmmAutoTest();
// The readings of the mask, every other value not measured. 0 done, 3
// cancelled by Start (CurrentKey Start, the previous results kept).
std::uint8_t DmmAutoTestMeasure(std::uint8_t mask);
// The three range codes of one line (0 line 1, else line 2) into the
// record's 3-byte field: line 1 in the high nibbles, line 2 in the low ones.
void PackDmmRangeCodes(std::uint8_t* field, std::uint8_t line);
// The six range codes back from the field; a nibble outside 5-10 gives -1.
void UnpackDmmRangeCodes(const std::uint8_t* field);
// The DMM page of the line the mask names; a mask of both lines draws only
// the title row, one of neither nothing.
void ShowDmmAutoTestPage(std::uint8_t mask);
// The screen row of insulation value k (a-b, b-earth, a-earth) on that page,
// which lists a-b, a-earth, b-earth.
std::int32_t DmmInsulationRowY(int k);

}  // namespace firmware
