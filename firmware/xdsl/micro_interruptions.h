// MICRO INTERRUPTIONS: a test signal from the far end watched over 4 minutes
// to 72 hours; drops below the start level by more than a threshold are
// counted in five duration categories per 1/240 of the measuring time. The
// result is a single-test body this test fills itself, shown as a summary,
// a list of intervals and a bar graph.
#pragma once

#include <cstdint>

#include "firmware/core/text_ids.h"

namespace firmware {

// A choice list entry with 16-bit fields; a TextId of 0 ends a list.
struct Choice16 {
  std::uint16_t value;
  std::uint16_t id;
};

// The measuring times (minutes), test signals (100 Hz) and thresholds
// (0.01 dB; 20 dB only with the 2 kHz signal).
extern const Choice16 kInterruptionTimes[];
extern const Choice16 kInterruptionSignals[];
extern const Choice16 kThresholds2kHz[];
extern const Choice16 kThresholds82kHz[];

// A setting that is none of the list's values becomes its first.
void NormalizeChoice16(std::uint16_t* setting, const Choice16* list);
// The text of the entry with that value at the text position.
void DrawChoice16Text(std::uint16_t value, const Choice16* list);
// Up and down step through the list with wrap, Enter takes, Esc keeps value.
std::uint16_t EditChoice16(std::int32_t x, std::int32_t y, std::int32_t width, std::uint16_t value,
                           const Choice16* list);

// Body of a micro-interruption result.
namespace interruption_body {
inline constexpr std::size_t kMinutes = 75;
inline constexpr std::size_t kSignal = 77;
inline constexpr std::size_t kThreshold = 79;
inline constexpr std::size_t kStartLevel = 81;
inline constexpr std::size_t kImpedance = 83;
inline constexpr std::size_t kStartTime = 87;
inline constexpr std::size_t kElapsed = 91;      // 0.1 ms
inline constexpr std::size_t kCounts = 95;       // 5 x 32-bit
inline constexpr std::size_t kTotalTime = 115;   // 0.1 ms
inline constexpr std::size_t kErroredSeconds = 119;
inline constexpr std::size_t kIntervals = 123;   // 240 x 4 bytes
inline constexpr int kIntervalCount = 240;
inline constexpr int kCategories = 5;
}  // namespace interruption_body

// The count of category k of interval i as stored (mantissa x 10^decade),
// and whether the interval is flagged.
std::uint32_t IntervalCount(int interval, int category);
bool IntervalFlagged(int interval);
// Stores count as a 4-bit mantissa and a 2-bit decade: 175 becomes 15 x 10,
// 2000 2 x 1000, anything from 15000 on 15 x 1000.
void SetIntervalCount(int interval, int category, std::uint32_t count);
// The share of interval i lost to interruptions, at most 1.0; a flagged
// interval gives 1.0.
double IntervalLossRatio(int interval, double seconds);
// The intervals the stored elapsed time covers, never more than the body holds.
int IntervalsShown();

// Called with 0 on every wait for a key and with 1 after a measurement is
// stopped; the event recorder is not part of this program.
void InterruptionRecorderHook(int phase);
// Asks before an unsaved result is dropped: 1 go on, 0 keep it.
int ConfirmDiscard();
// The list (mode 0 counts, 1 relative duration) and the graph of the
// intervals: 2 after Esc, else the mode the other view starts with.
int ShowInterruptionList(int mode);
int ShowInterruptionGraph(int mode);

}  // namespace firmware
