#include "firmware/core/reflectometer_trace.h"

#include <cmath>
#include <numbers>

namespace firmware {

namespace {

// The transmitted pulse as the acquisition samples it: the rising edge, the
// clipped top, the falling edge down to the negative clip level.
constexpr std::int32_t kPulse[] = {-5,   1021, 1363, 1534, 1636, 1705, 1753, 2000, 2000, 2000,
                                   2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000,
                                   2000, 2000, 1462, 877,  292,  -293, -878, -1463};
constexpr int kPulseLength = sizeof kPulse / sizeof kPulse[0];  // value 28 is the first clipped low
constexpr int kClipEnd = 40;            // the receiver stays clipped at -2000 up to here
constexpr double kRecoveryTicks = 12.0; // decay constant of the recovery, near 0 by value 100

// Raised-cosine bump of the given height between first and last.
double Bump(int i, int first, int last, double height) {
  if (i < first || i > last) return 0.0;
  double centre = (first + last) / 2.0;
  double half = (last - first) / 2.0;
  return height * 0.5 * (1.0 + std::cos(std::numbers::pi * (i - centre) / half));
}

ReflectometerTraceData Generate() {
  ReflectometerTraceData trace{};
  for (int i = 0; i < kTraceLength; ++i) {
    double v;
    if (i < kPulseLength) {
      v = kPulse[i];
    } else if (i < kClipEnd) {
      v = -2000.0;
    } else {
      v = -2000.0 * std::exp(-(i - kClipEnd + 1) / kRecoveryTicks);
      v += Bump(i, 200, 250, -300.0);  // a joint of lower impedance
      v += Bump(i, 500, 600, 160.0);   // the far end of a wet section
      if (i >= 620) v += -16.0 * (1.0 - std::exp(-(i - 620) / 60.0));  // line loss tail
    }
    trace[i] = static_cast<std::int32_t>(std::lround(v));
  }
  // The acquisition window closes: the last samples fall back to the rest level.
  trace[kTraceLength - 5] = -14;
  trace[kTraceLength - 4] = -14;
  trace[kTraceLength - 3] = -11;
  trace[kTraceLength - 2] = 0;
  trace[kTraceLength - 1] = 0;
  return trace;
}

}  // namespace

const ReflectometerTraceData& ReflectometerTrace() {
  static const ReflectometerTraceData trace = Generate();
  return trace;
}

}  // namespace firmware
