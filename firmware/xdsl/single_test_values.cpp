/*
 * Converts between levels, voltages and impedance corrections, and prints one measured value in
 * the format of the current test. Drawing enters at DrawSingleValue, which picks the font and
 * either formats the value itself or hands it to DrawServiceValue when ServiceDisplay is set; both
 * finish with the unit from DrawUnit. The conversions read ImpedanceIndex and UserImpedance and
 * the drawing reads CurrentTestCode, so these globals must be set before a call.
 */
#include "firmware/xdsl/single_test_values.h"

#include <cmath>

#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware {

namespace {

// sqrt(600 / Z) for choices 0 to 4: 2.449489 squared is 6, hence 100 ohm; the others are 120, 135,
// 150 and 600 ohm.
constexpr double kImpedanceFactors[] = {2.449489, 2.236067, 2.108185, 2.0, 1.0};
constexpr std::uint8_t kUnitGap = 4;  // the LARGE font's gap before the unit

bool LargeFontCode(std::int32_t code) {
  return code == 21 || code == 23 || code == 25 || code == 27 || code == 29 || code == 31 || code == 38;
}

// Picks the impedance scale: up to 1600 ohm when true, up to 400 ohm otherwise.
bool VoiceOrLowBand() { return VoiceBandMode != 0 || SingleFrequency < 100; }

void DrawUnit(std::int32_t code) {
  switch (code) {
    case kCodeReceiving:
      DrawLevelUnit();
      LcdPrintf("  ");
      break;
    case kCodeLoss:
    case kCodeBalance:
    case kCodeReturnLoss:
    case kCodeNext: DrawTextId(kTextDb); break;
    case kCodeImpedance:
      DrawTextId(kTextOhm);
      LcdPrintf(" ");
      break;
    case kCodeNoise:
      DrawTextId(kTextDbm);
      LcdPrintf(" ");
      break;
    default: break;
  }
}

// Readings beyond the scale: the mark and the scale's end in whole units.
void DrawRangeMark(char mark, std::int32_t limit) { LcdPrintf("%c%d", mark, limit); }

// Keeps the sign and adds a decimal for most codes, without range marks: -1234 prints -12.34 even
// for a loss. The font must already be selected, as the box takes its height from CurrentFont; the
// caller restores it.
void DrawServiceValue(std::int32_t x, std::uint8_t y, std::int32_t value, bool large) {
  FillBox(x - 4, y, large ? 90 : 40, CurrentFont.height, 0);
  SetTextPosition(x - 4, y);
  const std::int32_t code = CurrentTestCode;
  if (value != kNoValue) {
    if (code == 29 || code == 30)
      LcdPrintf("%5.1f", value * 0.1);
    else
      LcdPrintf("%5.2f", value * 0.01);
    PutChar(kUnitGap);
    DrawUnit(code);
  }
}

}  // namespace

double ImpedanceFactor(std::int32_t choice) {
  if (choice >= 0 && choice <= 4) return kImpedanceFactors[choice];
  // A user impedance of 0 (or a damaged one) counts as 600 ohm.
  if (choice == 5 && UserImpedance > 0) return std::sqrt(600.0 / UserImpedance);
  return 1.0;
}

// Choice 0 gives 2000 * log10(2.449489) = 778.15, cut to 778, that is 7.78 dB.
std::int16_t ImpedanceCorrection(std::int32_t choice) {
  return static_cast<std::int16_t>(2000.0 * std::log10(ImpedanceFactor(choice)));
}

// 775 mV is 0 dBm across 600 ohm. Level 0 at 150 ohm (factor 2) gives 387.5 mV.
double LevelToMillivolts(std::int32_t level) {
  return 775.0 * std::pow(10.0, level * 0.0005) / ImpedanceFactor(ImpedanceIndex);
}

std::int32_t MillivoltsToLevel(double millivolts) {
  // Written as a negated comparison so that NaN is caught together with zero and negative input;
  // log10 needs a positive argument.
  if (!(millivolts >= 0.001)) millivolts = 0.001;
  return static_cast<std::int32_t>(
      2000.0 * std::log10(millivolts * 0.0012903225806451613 * ImpedanceFactor(ImpedanceIndex)));
}

// 4500 (450 ohm) is over range on the 400 ohm scale but becomes 450 on the other. Codes other than
// kCodeImpedance are capped at 1600 and not marked.
ShownImpedance ImpedanceShown(std::int32_t value) {
  const double z = value * 0.1;
  if (CurrentTestCode == kCodeImpedance) {
    if (VoiceOrLowBand() && z > 1600) return {1600, true};
    if (!VoiceOrLowBand() && z > 400) return {1600, true};
  }
  return {static_cast<std::int32_t>(std::fmin(z, 1600.0)), false};
}

// The font comes first because the cleared box uses its height. Each way out selects kFontNormal
// again.
void DrawSingleValue(std::int32_t x, std::uint8_t y, std::int32_t value) {
  const std::int32_t code = CurrentTestCode;
  const bool large = LargeFontCode(code);
  if (large) SelectLcdFont(kFontLarge);
  if (ServiceDisplay != 0) {
    DrawServiceValue(x, y, value, large);
    SelectLcdFont(kFontNormal);
    return;
  }
  FillBox(x, y, large ? 84 : 34, CurrentFont.height, 0);
  SetTextPosition(x, y);
  if (value == kNoValue) {
    SelectLcdFont(kFontNormal);
    return;
  }
  switch (code) {
    case kCodeReceiving:
    case kCodeNoise:
      // MaxLevel itself already gets the mark, while -9200 still prints as -92.0.
      if (value >= MaxLevel)
        DrawRangeMark('>', MaxLevel / 100);
      else if (value < -9200)
        DrawRangeMark('<', -92);
      else
        LcdPrintf("%5.1f", value * 0.01);
      break;
    case kCodeTenReceiving: LcdPrintf("%5.1f", value * 0.01); break;
    case kCodeLoss:
    case kCodeNext:
    case kCodeSingleEndLoss:
      // Losses are held as negative levels and shown positive: -1234 prints 12.3, and -8201 prints
      // >82.
      if (value < -8200)
        DrawRangeMark('>', 82);
      else
        LcdPrintf("%5.1f", -value * 0.01);
      break;
    case kCodeBalance:
    case kCodeReturnLoss:
      if (value < -6200)
        DrawRangeMark('>', 62);
      else
        LcdPrintf("%5.1f", -value * 0.01);
      break;
    case 24:
    case 26:
    case 28:
    case kCodeSweptNext: LcdPrintf("%5.1f", -value * 0.01); break;
    case kCodeImpedance: {
      // Only overRange is used here. The text is formatted from value and rounds, where ohms
      // truncates: 1239 prints 124, but ohms is 123.
      const ShownImpedance z = ImpedanceShown(value);
      if (z.overRange)
        DrawRangeMark('>', VoiceOrLowBand() ? 1600 : 400);
      else
        LcdPrintf("%5.0f", value * 0.1);
      break;
    }
    case 30:
    // Capped without a mark: 20000 (2000 ohm) prints 1600.
    case kCodeLoadCoil: LcdPrintf("%5.0f", std::fmin(value * 0.1, 1600.0)); break;
    case kCodeNoiseSpectrum:
    case kCodeSpectrum:
      PutChar(3);
      LcdPrintf("%6.1f", value * 0.01);
      break;
    default: break;
  }
  if (large) PutChar(kUnitGap);
  DrawUnit(code);
  SelectLcdFont(kFontNormal);
}

}  // namespace firmware
