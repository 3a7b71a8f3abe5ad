// The image of the DMM option card's record (identity, type, date stamp and
// the nine calibration factors as text, then a plain 8-bit sum), its byte
// access and the update of one field; the DMM insulation reading step; and
// the two picture-drawing wrappers of the result pages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "firmware/core/hardware.h"

namespace firmware {

namespace dmm_card {
inline constexpr std::size_t kSize = 128;          // 127 bytes and the sum
inline constexpr std::size_t kIdentity = 0;        // 8 bytes: "DMM1.0", NUL, 0xFF
inline constexpr std::size_t kIdentitySize = 8;
inline constexpr std::size_t kCardType = 8;        // 16 bytes, NUL-terminated
inline constexpr std::size_t kCardTypeSize = 16;
inline constexpr std::size_t kTimeStamp = 24;      // raw real-time clock value
inline constexpr std::size_t kDate = 28;           // 12 bytes: "dd.mm.yyyy", NUL, 0xFF
inline constexpr std::size_t kDateSize = 12;
inline constexpr std::size_t kFirstFactor = 40;    // 40, 48, ..., 104: "%6.4f"
inline constexpr std::size_t kLastFactor = 104;
inline constexpr std::size_t kFactorSize = 8;
inline constexpr std::size_t kSum = 127;
}  // namespace dmm_card

extern std::uint8_t DmmCardRecord[dmm_card::kSize];
extern char DmmCardIdentity[7];
// Time stamp of the last update (shown on the status page) and its date text.
extern std::uint32_t DmmCardCalibrationDate;
extern char DmmCardDateText[11];
extern bool DmmCardRecordChanged;

void InitDmmCardRecord();

// count bytes out of or into the image at offset; a copy is cut at the
// image's end.
void ReadDmmCardBytes(std::uint8_t* destination, std::uint8_t count, std::uint8_t offset);
void WriteDmmCardBytes(const std::uint8_t* source, std::uint8_t count, std::uint8_t offset);

// Writes one field (0 identity, 8 card type, 24 only the stamp, 40-104 a
// factor), stamps the date, and recomputes the sum; other field codes only
// recompute the sum.
void UpdateDmmCardRecord(int field, double value = 0.0);

// The MEAS LED of the DMM card readings (bit 2 of the LED port).
void SetDmmMeasLed(bool on);

// One reading step t of the DMM insulation test on wire 1-3: 1 read (2 with a
// foreign voltage), or the key that ended it: 3 Start, 7 F1, 6 Esc, 8 Enter.
int MeasureDmmInsulationStep(int wire, int step);
// Hooks of the insulation test that do nothing in the demo.
int DmmInsulationAux();
float DmmInsulationCorrect(float reading);

void DrawImage(PackedImage picture, std::int32_t column, std::int32_t row, std::int32_t plane);
void DrawImageB(PackedImage picture, std::int32_t column, std::int32_t row, std::int32_t plane);

}  // namespace firmware
