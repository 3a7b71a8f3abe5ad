// The single-test body and the converters and tables that turn its words
// into values: the conversion by test code, the measurement-time codes, the
// level factors of the line impedances and the resolution bandwidths of the
// spectrum analyzer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/lang_text.h"
#include "transfer/record/single_result_slot.h"

namespace transfer {

// Record offsets of the single-test body (from rec::kBody on); words are
// big-endian.
namespace single_body {

inline constexpr size_t kTestLine = 915;
inline constexpr size_t kInputTermination = 917;
inline constexpr size_t kImpedanceCode = 919;
inline constexpr size_t kTestFrequency = 925;  // 100 Hz units, or Hz with the fine flag
inline constexpr size_t kSweepStepCode = 927;
inline constexpr size_t kTenFreqStepCode = 929;
inline constexpr size_t kWeightingFilter = 931;
inline constexpr size_t kMeasureTimeCode = 933;
inline constexpr size_t kThresholdLevel = 935;  // int16, 0.01 dBm
inline constexpr size_t kSpanCode = 937;
inline constexpr size_t kResolutionCode = 939;
inline constexpr size_t kSpanStart = 941;
inline constexpr size_t kLevelUnit = 943;
inline constexpr size_t kDetectorMode = 944;
inline constexpr size_t kFineFrequency = 945;
inline constexpr size_t kTerminationVariant = 946;
inline constexpr size_t kFrequencyPairs = 947;
inline constexpr size_t kUserImpedance = 948;
inline constexpr size_t kReferenceFlag = 950;
inline constexpr size_t kValueWords = 959;
inline constexpr int kValueWordCount = 504;

// The micro-interruption block over the value words.
inline constexpr size_t kBreakDuration = 959;    // minutes
inline constexpr size_t kBreakTestSignal = 961;  // 100 Hz units
inline constexpr size_t kBreakThreshold = 963;   // 0.01 dB
inline constexpr size_t kBreakRefLevel = 965;    // 0.01 dBm
inline constexpr size_t kBreakImpedanceCode = 967;
inline constexpr size_t kBreakStartTime = 971;  // seconds since 2000-01-01
inline constexpr size_t kBreakElapsed = 975;    // 0.1 ms
inline constexpr size_t kBreakCounts = 979;     // five longs
inline constexpr size_t kBreakTotalTime = 999;  // 0.1 ms
inline constexpr size_t kBreakErroredSeconds = 1003;
inline constexpr size_t kBreakIntervalRecords = 1007;  // two words each

// Record offset of value word w (0..503).
constexpr size_t ValueWord(int w) { return kValueWords + 2 * static_cast<size_t>(w); }

}  // namespace single_body

// A value word of the given test code as a value; a NoValue word is -20000.
float ConvertSingleValue(uint8_t singleTestCode, const uint8_t* word);
// Seconds of a measurement-time code 0..10; any other code counts as 0.
uint16_t MeasureTimeSeconds(const uint8_t* word);
// int16 x 0.001.
float ThousandthSigned(const uint8_t* word);
// uint16 x 0.001; a NoValue word is -20000.
float ThousandthUnsigned(const uint8_t* word);

// The square root of 600 / Z of an impedance code (code 5: of the user
// impedance); 0 when the code has no impedance or the user impedance is 0.
float LevelFactor(uint16_t userImpedance, uint16_t impedanceCode);
// 775 x 10^(0.05 x level) / LevelFactor in mV; -20000 without a factor.
float LevelToMillivolt(uint16_t userImpedance, uint16_t impedanceCode, float levelDbm);

// One resolution bandwidth of the spectrum analyzer.
struct RbwEntry {
  const char* Text;
  const common::MultiLangText* Unit;  // null for none
  float CorrectionDb;
};
inline constexpr int kRbwEntries = 11;
extern const RbwEntry RbwTable[kRbwEntries];
// The row of the slot's span and resolution codes; a row past the table
// and a resolution code above 2 give row 0.
int SpectrumRbwIndex(const SingleResultSlot& slot);

}  // namespace transfer
