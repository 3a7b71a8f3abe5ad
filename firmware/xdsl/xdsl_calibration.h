// The xDSL front end's calibration image: its layout, its transfer to and
// from the signal processor, the evaluation of its state for the status
// lines, the board set-up of power-on, the quick self calibration, and the
// calibration record (ResultKind 9) that a save of the yearly adjustment
// stores and STORED RESULTS shows again.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr int kXdslImageWords = 3325;
// Word numbers of the image.
namespace xdsl_image {
inline constexpr int kTxHigh = 0;      // Tx frequency response, 10-kHz steps
inline constexpr int kTxMid = 256;     // 1-kHz steps
inline constexpr int kTxLow = 512;     // 0.1-kHz steps
inline constexpr int kRxHigh = 1024;
inline constexpr int kRxMid = 1280;
inline constexpr int kRxLow = 1536;
inline constexpr int kBandWords = 256;
inline constexpr int kRxGain = 2048;   // 12 words
inline constexpr int kRxGainWords = 12;
inline constexpr int kTxLevel = 0x80C;
inline constexpr int kRxLevel = 0x80D;
inline constexpr int kBandwidthMarker = 2062;
inline constexpr int kVariantMarker = 2071;
inline constexpr int kRxReference = 2072;
inline constexpr int kDate = 2073;
inline constexpr int kDateHigh = 2074;
inline constexpr int kCompletion = 2075;
inline constexpr int kAutoTxLow = 2077;    // 50 words
inline constexpr int kAutoTxHigh = 2333;   // 100 words
inline constexpr int kAutoTxLevels = 2588;  // 3 words
inline constexpr int kAutoTxMarker = 2604;
inline constexpr int kSaveCounter = 2605;
inline constexpr int kOrigin = 2606;
inline constexpr int kReferenceFlag = 2607;
inline constexpr int kSaveInfoMarker = 2608;
inline constexpr int kSelfCalOffset = 2614;
inline constexpr int kSelfCalMarker = 2617;
inline constexpr int kRxExtra = 2618;      // 512 words, two tables
inline constexpr int kRxExtraWords = 512;
inline constexpr int kSavedMarker = 3130;
inline constexpr int kTxGain = 3131;       // 192 words
inline constexpr int kTxGainWords = 192;
inline constexpr int kTxGainReference = 3195;
inline constexpr int kTxGainMarker = 3323;
inline constexpr int kFormat = 3324;
inline constexpr std::int32_t kValid = 0x55AA;
inline constexpr std::int32_t kPartial = 0x55AB;
inline constexpr std::int32_t kFormatWord = 0x5A01;
}  // namespace xdsl_image

// The six parts of an adjustment, in the order of their done flags.
enum XdslAdjustmentPart : int {
  kPartTxLevel = 0,
  kPartRxLevel = 1,
  kPartRxGain = 2,
  kPartTxResponse = 3,
  kPartRxResponse = 4,
  kPartTxGain = 5,
  kXdslPartCount = 6,
};

struct XdslAdjustmentState {
  std::uint8_t done[kXdslPartCount];
  std::uint8_t status;      // of the last evaluation: 0 good, 1 none, 2/3 bad
  std::uint8_t partial;
  std::uint8_t checkMode;   // 1 Check, 0 Adjust
  std::uint8_t origin;      // 0 factory, 1 user
  std::uint8_t reference;
  std::uint8_t showAutomatic;
  char statusText[64];
};

// The working copy of the image and the adjustment state.
extern std::int32_t XdslCalibrationImage[kXdslImageWords];
extern XdslAdjustmentState XdslAdjustment;

void InitXdslCalibrationState();

void ReadXdslCalibrationImage();
void WriteXdslCalibrationImage();
// Tells the signal processor the board variant and the termination.
void SendXdslBoardSetup();
// Power-on hook of the calibration image.
void InitXdslCalibration();
// ClockSeconds of the last xDSL adjustment, 0 when the image records none.
std::uint32_t GetXdslAdjustmentDate();
// The adjustment date at (x, y) as every page shows it: a bridge-card unit
// never adjusted shows the build date of its calibration instead of 0.
void DrawXdslAdjustmentDate(std::int32_t x, std::uint8_t y);
// The image's state as SOFTWARE INFO shows it.
const char* GetXdslCalibrationStatusText();
// Status and text of the working image; with draw the status line at y 38.
void EvaluateXdslCalibration(bool draw);
// The record of the working image in the given mode (0 Adjust, 1 Check).
void BuildXdslCalibrationBody();
// Lets the user pick a slot and stores the record built before.
void StoreXdslCalibrationRecord();
// The stored calibration record (ResultKind 9) loaded into the images.
void ShowXdslCalibrationRecord();
void EraseXdslCalibration();
// Before a save: the parts not adjusted are taken back from the processor.
void ReloadUnchangedImageParts();
// 1: leave the adjustment (nothing done, or Yes).
std::uint8_t ConfirmLeaveCalibration();
void PrepareAutomaticTxTables();

// The termination the board set-up and the self calibration use: the
// identity's highest transmit level word and its user impedance value.
std::int32_t XdslTerminationWord();
std::int32_t XdslTerminationValue();

}  // namespace firmware
