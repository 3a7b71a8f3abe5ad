// The automatic test's measurement engine: for one step of one line and one
// end it chooses the band, fills the link block and delivers the step's
// values in the link's result area; it maps curve points to frequencies or
// tones and judges curves against the cable limits of the record image.
#pragma once

#include <array>
#include <cstdint>

namespace firmware {

// Steps handed to the engine.
inline constexpr std::uint8_t kStepLoss = 1;
inline constexpr std::uint8_t kStepNoise = 2;
inline constexpr std::uint8_t kStepReturnLoss = 4;
inline constexpr std::uint8_t kStepImpedance = 5;
inline constexpr std::uint8_t kStepBalance = 6;
inline constexpr std::uint8_t kStepFext = 7;
inline constexpr std::uint8_t kStepNext = 8;
inline constexpr std::uint8_t kStepAdslLoss = 18;
inline constexpr std::uint8_t kStepAdslNoiseRemote = 19;
inline constexpr std::uint8_t kStepAdslNoiseCentral = 21;
inline constexpr std::uint8_t kStepAdslReturnLoss = 23;
inline constexpr std::uint8_t kStepAdslImpedance = 24;
inline constexpr std::uint8_t kStepAdslBalance = 25;
inline constexpr std::uint8_t kStepDmmCapacitance = 27;
inline constexpr std::uint8_t kStepDmmInsulation = 28;
inline constexpr std::uint8_t kStepDmmLoopResistance = 29;

bool IsAdslStep(std::uint8_t step);
// Values a step delivers per part: 55, 511 (128 kept of the central-end
// noise), 88.
int StepWordCount(std::uint8_t step);

// Band top (100 Hz), 1 unused, fine generator, generator, two level
// commands, noise command, filter code, 8 unused; then a row of zeros.
inline constexpr int kBandRows = 8;
inline constexpr int kBandColumns = 9;
extern const std::int32_t BandTable[kBandRows + 1][kBandColumns];
extern std::int32_t CurrentBandRow;

// The table has the DMM rows (capacitance, insulation, loop resistance) in
// place of the second rows of return loss, impedance and balance.
extern std::uint8_t DmmLayout;

// Pass flags of the evaluation: row 0 line L1, row 1 line L2.
extern std::uint8_t VerdictFlags[2][10];

// The range of curve points inside the system's frequency or tone range.
extern std::int16_t CurveFirst;
extern std::int16_t CurveCount;
extern std::int16_t CurveStep;

void InitMeasurementEngine();

// frequency in units of 100 Hz.
void SelectBand(std::int32_t frequency);
void SetupAutoMeasurement(std::uint8_t step, std::uint8_t line, std::uint8_t part);
// 128, 255 or 511 by the highest downstream tone of the ADSL system.
std::int32_t ToneCountClass();
// The tone of point i of the 44-point ADSL curves.
std::int32_t PointTone(std::int32_t point);
void SetCurveRange(std::uint8_t step);

// A limit column of the cable limits (12 little-endian words) with its
// ListEndValue words turned into NoValue.
std::array<std::int16_t, 12> LimitColumn(const std::uint8_t* column);
// The limit at frequency (NoValue = none): limits[i] holds between
// breakpoints i - 1 and i, the stricter of the two on a breakpoint.
std::int32_t LimitAt(std::int32_t frequency, const std::int16_t* breakpoints, const std::int16_t* limits,
                     std::int32_t count, std::int32_t lower);
// 1 = pass. lower 0: the limits are maxima, else minima.
int CheckLimit(std::int32_t frequency, std::int32_t value, const std::int16_t* breakpoints,
               const std::int16_t* limits, std::int32_t count, std::int32_t lower);
std::uint8_t CheckCurveValue(std::uint8_t step, std::int32_t frequency, std::int32_t value);
// Clears the verdict flags of the line whose curves fail their limits.
void EvaluateCurveLimits(std::int8_t line, std::uint8_t rows);

}  // namespace firmware
