// One open single-test result: the record copy, its header texts, the
// settings, curves and texts the single-test decoder writes, the result
// window of its test kind and the graph blocks its windows fill.
#pragma once

#include <cstdint>

#include "transfer/record/result_header_texts.h"
#include "transfer/record/result_window.h"

namespace transfer {

inline constexpr int kSingleCurvePoints = 505;
inline constexpr int kSingleTextCells = 503;
inline constexpr int kBreakIntervals = 240;
inline constexpr int kBreakCategories = 5;
inline constexpr int kBreakGraphs = 6;
inline constexpr int kGroupGraphs = 2;
inline constexpr int kSweepParamTexts = 14;

using ValueCell = char[9];
using RowCell = char[20];

struct SweepGraphRequest {
  uint8_t TestCode;
  const char* Title;
  const char* ModeText;
  const char* LineName;
  ResultWindow* Window;
  const char* HeaderTexts[4];
  uint16_t PointCount;
  const float* XValues;
  const char* XTexts;
  uint32_t XTextWidth;
  const char* XAxisTitle;
  const float* YValues;
  const char* YTexts;
  uint32_t YTextWidth;
  const char* YAxisTitle;
  float YMin;
  float YMax;
  const float* ReferenceValues;
  const char* ReferenceTexts;
  const char* ObjectLabel;
  const char* CursorLabel;
};

struct BreakGraphRequest {
  const char* Title;
  const char* LineName;
  ResultWindow* Window;
  const char* HeaderTexts[4];
  uint16_t RowCount;
  const uint32_t* XValues;
  const char* XTexts;
  uint32_t XTextWidth;
  const char* XAxisTitle;
  const uint32_t* CountValues;
  const float* RelValues;
  const char* YTexts;
  uint32_t YTextWidth;
  const char* YAxisTitle;
  float YMin;
  float YMax;
  const char* SeriesTitle;
  const char* ObjectLabel;
  const char* CursorLabel;
};

struct GroupGraphRequest {
  const char* Title;
  const char* Subtitle;
  const char* LineName;
  ResultWindow* Window;
  const char* HeaderTexts[4];
  uint16_t PointCount;
  const float* XValues;
  const char* XTexts;
  uint32_t XTextWidth;
  const char* XAxisTitle;
  const float* YValues;
  const char* YTexts;
  uint32_t YTextWidth;
  const char* YAxisTitle;
  float YMin;
  float YMax;
  const char* ObjectLabel;
  const char* CursorLabel;
};

// The micro-interruption block: its header values with their texts, the raw
// interval records and the interval table built from them.
struct BreakBlock {
  uint16_t MeasTimeMinutes;
  char MeasTimeText[3];
  const char* MeasTimeUnit;
  uint16_t TestSignal;  // 100 Hz units
  char TestSignalText[3];
  int16_t Threshold;
  char BreakThresholdText[3];
  int16_t RefLevel;
  char RefLevelText[6];
  uint16_t Impedance;
  char BreakImpedanceText[6];
  uint32_t StartTime;    // seconds since 2000-01-01
  uint32_t ElapsedTime;  // 1/10000 s
  struct {
    int32_t Count;
    char Text[10];
  } CategoryTotals[kBreakCategories];
  uint32_t TotalBreakTime;
  uint32_t ErroredSeconds;
  char RelDurationText[10];
  char ErroredSecText[10];
  char BreakTimeLeftText[20];
  uint32_t IntervalWords[kBreakIntervals];  // w0 + 65536 x w1 of each interval record
  uint32_t EventTimes[kBreakIntervals];
  RowCell EventTimeTexts[kBreakIntervals];
  uint32_t CategoryCounts[kBreakCategories][kBreakIntervals];
  RowCell CategoryCountTexts[kBreakCategories][kBreakIntervals];
  float RelDurations[kBreakIntervals];
  RowCell RelDurationTexts[kBreakIntervals];
};

struct SingleResultSlot {
  ResultRecord Record;
  ResultHeaderTexts Header;
  uint8_t SingleTestCode;      // 10..28
  uint16_t TestLine;           // 0 line 1, else line 2
  uint16_t InputTermination;   // 0 high impedance
  uint16_t RefImpedance;       // ohms
  char RefImpedanceText[6];
  float TestFrequency;  // Hz
  char TestFrequencyText[9];  // kHz
  uint16_t SweepStepCode;
  uint16_t TenFreqStepCode;
  uint16_t WeightingFilter;  // 0..10
  uint16_t MeasureTime;      // seconds
  char MeasureTimeText[6];
  char MeasureTimeUnit[4];
  uint16_t TimeLeft;  // seconds
  char TimeLeftText[6];
  char TimeLeftUnit[4];
  float ThresholdLevel;  // dBm
  char ThresholdLevelText[9];
  float ThresholdVoltage;  // mV
  char ThresholdVoltageText[9];
  uint16_t SpanCode;
  uint16_t ResolutionCode;
  uint16_t SpanStart;
  uint8_t LevelUnit;  // 0 dBm, 2 dBm/Hz
  uint8_t DetectorMode;  // 0 normal, 1 peak, 2 average
  uint8_t FineFrequency;
  uint8_t TerminationVariant;  // 0..5
  uint8_t FrequencyPairs;
  uint16_t UserImpedance;
  double FrequencyStep;  // kHz
  float RbwCorrection;   // dB
  const char* RbwText;
  const char* RbwUnit;
  uint16_t MaxFrequency;  // kHz
  uint32_t CoilDetected;
  char PeakFrequencyText[9];
  char PeakValueText[9];
  float YValues[kSingleCurvePoints];
  ValueCell YTexts[kSingleTextCells];
  float XValues[kSingleCurvePoints];  // kHz; positions 1..381 also serve as the frequency axis
  ValueCell XTexts[kSingleTextCells];
  struct {
    uint32_t Present;
    uint8_t Flag;
    float Values[kSingleCurvePoints];
    ValueCell Texts[kSingleTextCells];
  } RefCurve;
  BreakBlock Break;
  uint16_t IntervalRows;  // at most 240
  uint16_t PointCount;
  const char* TestName;
  const char* ModeText;
  char ValueText[20];
  const char* SweepParamTexts[kSweepParamTexts];
  ResultWindow* OneFreqWindow;
  ResultWindow* SweepWindow;
  ResultWindow* BreakWindow;
  ResultWindow* GroupWindow;
  SweepGraphRequest SweepGraph;
  BreakGraphRequest BreakGraphs[kBreakGraphs];
  GroupGraphRequest GroupGraphs[kGroupGraphs];
  uint32_t ModifiedFlag;
};

// The window kinds of single tests, chosen by the test code.
enum class SingleWindowKind { None, OneFrequency, Sweep, Group, Break };
SingleWindowKind SingleWindowKindOf(uint8_t singleTestCode);
// The result window of the slot's kind, or null.
ResultWindow* SingleResultWindow(const SingleResultSlot& slot);

}  // namespace transfer
