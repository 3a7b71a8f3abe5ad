/*
 * Turns the TOVA value of the system block into a level for each downstream tone.
 * PrepareTransmitMask puts the inputs and the tone where the back-off ends into Setup, and
 * TransmitMaskAt reads them from there, so the first has to run before the second. The page fills
 * TransmitMaskCurve this way and hands it to the summary viewer.
 */
#include "firmware/xdsl/transmit_mask.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/byte_order.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_result_viewer.h"

namespace firmware {

std::int16_t TovaMus = -112;
std::int16_t TransmitMaskCurve[kTransmitMaskWords];

namespace {

constexpr double kToneOffset = 36.35;
constexpr double kMaskTop = -3.6527090;
constexpr double kFloor = -58.65;
constexpr double kRampTop = -43.65;
constexpr double kRampTones = 40.0;
constexpr std::int32_t kLastSearchTone = 556;
constexpr std::int32_t kDefaultEndTone = 554;
constexpr std::int32_t kLastMaskTone = 511;

struct MaskSetup {
  double tova = 0;
  double gain = 0;
  double mus = 0;
  std::int32_t lowest = 0;
  std::int32_t endTone = 0;
};
MaskSetup Setup;

std::int8_t TovaValue() { return static_cast<std::int8_t>(AutoParamsImage[auto_params::kSystemParams + 43]); }

double Mask(std::int32_t t) {
  if (t <= 256) return kMaskTop;
  if (t <= 377) return kMaskTop - 0.0832112 * (t - 256);
  return -13.6527090 - 0.00964348 * (t - 377);
}

// The bracket is very nearly 1 at tone 232, so the loss there is the TOVA value itself.
double CableTerm(std::int32_t t) {
  return (0.0546875 + 0.0600111 * std::sqrt(static_cast<double>(t)) + 0.00013469 * t) * Setup.tova;
}

}  // namespace

void InitTransmitMask() {
  TovaMus = -112;
  Setup = {};
  std::fill(std::begin(TransmitMaskCurve), std::end(TransmitMaskCurve), kNoValue);
}

void PrepareTransmitMask(std::int32_t mode) {
  Setup.tova = TovaValue();
  Setup.lowest = std::max<std::int32_t>(0, common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + 8));
  if (mode == 3) TovaMus = common::ReadS16LE(AutoLimitsImage + cable_limits::kTovaReferenceLevel);
  Setup.gain = 10.0 * std::log10(1.0 + 0.15037594 * Setup.tova);
  Setup.mus = TovaMus + kToneOffset;
  Setup.endTone = kDefaultEndTone;
  for (std::int32_t t = Setup.lowest; t <= kLastSearchTone; ++t) {
    KeyPending();
    if (Mask(t) - CableTerm(t) < Setup.mus) {
      Setup.endTone = t;
      break;
    }
  }
  if (mode == 0) return;
  std::fill(std::begin(TransmitMaskCurve), std::end(TransmitMaskCurve), kNoValue);
  // Elements below the lowest tone and above tone 511 keep kNoValue. The mask top gives (-3.6527 -
  // 36.35) * 100, cut to -4000.
  for (std::int32_t t = std::max(Setup.lowest, 1); t <= kLastMaskTone; ++t)
    TransmitMaskCurve[t - 1] = static_cast<std::int16_t>(std::trunc((TransmitMaskAt(t) - kToneOffset) * 100.0));
}

double TransmitMaskAt(std::int32_t t) {
  const double m = Mask(t);
  const double d = m - CableTerm(t);
  // Where the mask less the cable loss falls below the usable minimum, the full mask applies.
  if (d < Setup.mus) return std::min(m, kMaskTop);
  const double x = std::max(d + Setup.gain, kFloor);
  // The ramp climbs out of the floor over the 40 tones before endTone: -58.65 at its start, -51.15
  // halfway and -43.65 at endTone.
  const double r = Setup.endTone >= t ? std::max(kRampTop + 15.0 * (t - Setup.endTone) / kRampTones, kFloor) : m;
  // The cap matters at low tones: a TOVA of 20 gives a gain of 6.03 but a loss of only 2.30 at
  // tone 1, which would lift the level to about 0.08.
  return std::min(std::max(x, r), kMaskTop);
}

void ShowTransmitMaskPage() {
  if (TovaValue() == 0) return;
  ClearLayer(kPlane0);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(160, 100);
  DrawTextIdCentered(kTextPleaseWaitPlain);
  SpinnerX = 160;
  SpinnerY = 120;
  PrepareTransmitMask(1);
  StopBusySpinner();
  ShowAutoTestSummary(32, 0, TransmitMaskCurve, nullptr);
}

}  // namespace firmware
