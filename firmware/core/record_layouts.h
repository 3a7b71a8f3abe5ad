// Sizes and field offsets of the records the firmware stores and the PC
// programs fetch: result directory entries and bodies, and the parameter set
// of a user-defined system. Records are byte arrays of these sizes; multi-byte
// fields are little-endian in the demo (common/byte_order.h, LE functions).
#pragma once

#include <cstddef>
#include <cstdint>

namespace firmware {

// A missing 16-bit value (0xB1E0) and a missing 32-bit float.
inline constexpr std::int16_t kNoValue = -20000;
inline constexpr std::uint16_t kNoValueWord = 0xB1E0;
inline constexpr float kNoFloat = -20000.0f;
// Ends a column of a CableLimitBlock; inside a column: no limit there.
inline constexpr std::int16_t kListEndValue = -21000;

// AutoTestEntry: directory entry of an automatic-test result.
namespace auto_entry {
inline constexpr std::size_t kSize = 101;
inline constexpr std::size_t kKind = 0;
inline constexpr std::size_t kSystemName = 1;     // char[34]
inline constexpr std::size_t kSystemNameSize = 34;
inline constexpr std::size_t kProgramName = 35;   // char[21]
inline constexpr std::size_t kProgramNameSize = 21;
inline constexpr std::size_t kObjectName = 56;    // char[17]
inline constexpr std::size_t kObjectNameSize = 17;
inline constexpr std::size_t kOperator = 73;      // char[21]
inline constexpr std::size_t kOperatorSize = 21;
inline constexpr std::size_t kStartTime = 94;     // 32-bit ClockSeconds
inline constexpr std::size_t kLineFlag = 99;
inline constexpr std::size_t kChecksum = 100;     // two's complement of the sum of bytes 0-99
}  // namespace auto_entry

// AutoTestBody: the measured values of an automatic test.
namespace auto_body {
inline constexpr std::size_t kSize = 4234;
inline constexpr std::size_t kVersion = 4;        // char[8]
inline constexpr std::size_t kVersionSize = 8;
inline constexpr std::size_t kBandWord = 12;
inline constexpr std::size_t kValues = 14;        // 16-bit words
inline constexpr std::size_t kAdslValueWords = 2088;
inline constexpr std::size_t kOtherValueWords = 1239;
// ADSL layout: return loss, impedance and balance, two 88-value slots each.
inline constexpr std::size_t kAdslPointArrays = 3086;
inline constexpr std::size_t kAdslPointArrayCount = 6;
inline constexpr std::size_t kAdslPointArrayWords = 88;
inline constexpr std::size_t kAdslDmmFloats = 4142;  // capacitance, loop resistance, insulation
inline constexpr std::size_t kAdslDmmFloatCount = 10;
inline constexpr std::size_t kAdslDmmRangeCodes = 4182;
inline constexpr std::size_t kToneResolutionFlag = 4185;
inline constexpr std::size_t kIdentityWord = 4190;
inline constexpr std::size_t kSerialNumber = 4192;  // char[16]
inline constexpr std::size_t kFarEndIdentityWord = 4208;
inline constexpr std::size_t kFarEndSerialNumber = 4210;  // char[16]
inline constexpr std::size_t kClearedOnSave = 4226;       // 8 bytes
}  // namespace auto_body

// AutoTestParams: +4 holds the SystemParamBlock.
namespace auto_params {
inline constexpr std::size_t kSize = 48;
inline constexpr std::size_t kSystemParams = 4;
inline constexpr std::size_t kSystemParamsAdslSize = 44;
inline constexpr std::size_t kSystemParamsOtherSize = 28;
}  // namespace auto_params

// CableLimitBlock: limits of an automatic test or a parameter set.
namespace cable_limits {
inline constexpr std::size_t kSize = 309;
inline constexpr std::size_t kRuleCode = 4;        // 8-bit signed
inline constexpr std::size_t kWords = 5;           // 16-bit words from here
inline constexpr std::size_t kFrequencies = 5;     // 12 breakpoints
inline constexpr std::size_t kColumnWords = 12;
inline constexpr std::size_t kLossMaximum = 29;
inline constexpr std::size_t kReturnLossMinimum = 77;
inline constexpr std::size_t kImpedanceMinimum = 101;
inline constexpr std::size_t kImpedanceMaximum = 125;
inline constexpr std::size_t kBalanceMinimum = 149;
inline constexpr std::size_t kNextMinimum = 173;
inline constexpr std::size_t kFextMinimum = 197;
inline constexpr std::size_t kLoopResistanceMaximum = 221;  // 32-bit float
inline constexpr std::size_t kInsulationMinimum = 225;      // 32-bit float
inline constexpr std::size_t kTovaReferenceLevel = 229;
inline constexpr std::size_t kAdluTone = 231;
}  // namespace cable_limits

// ResultEntry: directory entry of single-test, TDR and bridge/DMM results.
namespace result_entry {
inline constexpr std::size_t kSize = 45;
inline constexpr std::size_t kKind = 0;
inline constexpr std::size_t kObjectName = 1;     // char[17]
inline constexpr std::size_t kObjectNameSize = 17;
inline constexpr std::size_t kOperator = 18;      // char[21]
inline constexpr std::size_t kOperatorSize = 21;
inline constexpr std::size_t kSaveTime = 40;      // 32-bit ClockSeconds
inline constexpr std::size_t kChecksum = 44;      // two's complement of the sum of bytes 0-43
}  // namespace result_entry

// SingleTestBody: one single-test result; 16-bit fields hold the low half of
// the firmware's 32-bit settings.
namespace single_body {
inline constexpr std::size_t kSize = 1083;
inline constexpr std::size_t kTestCode = 30;
inline constexpr std::size_t kLine = 31;
inline constexpr std::size_t kTermination = 33;
inline constexpr std::size_t kImpedance = 35;
inline constexpr std::size_t kTxFrequency = 37;
inline constexpr std::size_t kTransmitLevel = 39;
inline constexpr std::size_t kFrequency = 41;
inline constexpr std::size_t kSweepRange = 43;
inline constexpr std::size_t kTransmitRange = 45;
inline constexpr std::size_t kFilter = 47;
inline constexpr std::size_t kDuration = 49;
inline constexpr std::size_t kThreshold = 51;
inline constexpr std::size_t kSpan = 53;
inline constexpr std::size_t kZoomIndex = 55;
inline constexpr std::size_t kZoomStart = 57;
inline constexpr std::size_t kUnit = 59;           // density flag of code 34, else the display unit
inline constexpr std::size_t kSpectrumMode = 60;
inline constexpr std::size_t kVoiceBand = 61;
inline constexpr std::size_t kSpectrumInput = 62;
inline constexpr std::size_t kTenFrequencyFlag = 63;
inline constexpr std::size_t kUserImpedance = 64;  // only with impedance choice 5
inline constexpr std::size_t kBaseline = 66;
inline constexpr std::size_t kZeroed = 67;         // 8 bytes
inline constexpr std::size_t kZeroedSize = 8;
inline constexpr std::size_t kValues = 75;         // 480 16-bit words
inline constexpr std::size_t kValueWords = 480;
}  // namespace single_body
// TdrBody: one reflectometer trace; LT records hold the minimum envelope at
// kTrace and the maximum envelope at kMaximum.
namespace tdr_body {
inline constexpr std::size_t kSize = 4042;
inline constexpr std::size_t kMode = 30;            // 0 L1, 1 L2, 3 XTALK, 8 L1 LT, 9 L2 LT
inline constexpr std::size_t kPulse = 31;           // 0-8
inline constexpr std::size_t kRange = 32;           // 0-7
inline constexpr std::size_t kGain = 33;            // 0-12
inline constexpr std::size_t kVelocityFactor = 34;  // 32-bit float
inline constexpr std::size_t kTrace = 38;           // 16-bit signed[1001]
inline constexpr std::size_t kMaximum = 2040;       // 16-bit signed[1001]
}  // namespace tdr_body
// BridgeDmmBody: one bridge or DMM result.
namespace bridge_body {
inline constexpr std::size_t kSize = 275;
inline constexpr std::size_t kKind = 30;
inline constexpr std::size_t kSubCode = 31;
inline constexpr std::size_t kReadings = 32;  // 32-bit float[9]
inline constexpr std::size_t kCableTemperature = 68;
inline constexpr std::size_t kCable = 72;     // the 158-byte current cable
inline constexpr std::size_t kResolution = 230;
inline constexpr std::size_t kFlags = 231;
inline constexpr std::size_t kLineLength = 232;
inline constexpr std::size_t kCapacitancePerKm = 236;
inline constexpr std::size_t kCalibrationState = 240;
inline constexpr std::size_t kCalibrationMode = 241;
inline constexpr std::size_t kTemperatureTaken = 242;  // calibration records: the flag they need
inline constexpr std::size_t kDmmCalibratedFlags = 243;  // 6 bytes: 200 mV .. 180 V
inline constexpr std::size_t kDmm100nFFlag = 253;
inline constexpr std::size_t kTimeDigits = 249;  // 4 bytes, one 4-bit digit each
inline constexpr std::size_t kInsulationSequence = 254;
inline constexpr std::size_t kCleared = 255;     // to the end of the body
}  // namespace bridge_body

// ParamSetRecord: one user-defined system.
namespace param_set {
inline constexpr std::size_t kSize = 439;
inline constexpr std::size_t kChecksum = 4;       // makes the whole record sum to 0
inline constexpr std::size_t kSetType = 5;        // 0 = empty, end of the stored list
inline constexpr std::size_t kSystemName = 14;    // char[34]
inline constexpr std::size_t kSystemNameSize = 34;
inline constexpr std::size_t kSystemParams = 70;
inline constexpr std::size_t kCableLimits = 114;
}  // namespace param_set

// The 8-bit sum of count bytes.
std::uint8_t ByteSum(const std::uint8_t* bytes, std::size_t count);
// The byte that makes count bytes plus itself sum to 0.
std::uint8_t ChecksumOf(const std::uint8_t* bytes, std::size_t count);

}  // namespace firmware
