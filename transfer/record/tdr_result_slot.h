// One open TDR result: the record copy, its header texts, the decoded
// settings with their texts, the distance axis, the traces, the stored
// comparison traces, the graph block and the window labels.
#pragma once

#include <cstdint>

#include "transfer/record/result_header_texts.h"
#include "transfer/record/result_window.h"

namespace transfer {

inline constexpr int kTdrPoints = 1001;
inline constexpr int kTdrStoredTraces = 4;

struct TdrGraphBlock {
  const char* Title;
  const char* Subtitle;
  const char* HeaderTexts[4];
  uint16_t FirstIndex;
  uint16_t PointCount;
  const float* XValues;
  const char* XTexts;
  uint32_t XTextWidth;
  const char* XUnit;
  uint32_t Trace1Present;
  const float* Trace1Values;
  uint32_t Trace2Present;
  const float* Trace2Values;
  float YMin;
  float YMax;
};

struct TdrResultSlot {
  ResultRecord Record;
  ResultHeaderTexts Header;
  uint8_t TdrTestCode;  // 30 TDR, 31 TDR LT, 32 TDR XTALK
  uint8_t LineKind;     // 0, 1, 3, 8, 9
  uint8_t PulseCode;
  char PulseText[5];
  uint16_t RangeMeters;
  uint8_t RangeCode;
  char RangeText[10];
  uint8_t GainDb;
  char GainText[5];
  float VelocityFactor;
  char VelocityFactorText[10];
  char SpeedText[10];
  char HalfSpeedText[10];
  float Distances[kTdrPoints];
  char DistanceTexts[kTdrPoints][10];
  float Trace1[kTdrPoints];
  float Trace2[kTdrPoints];
  transfer::ResultWindow* ResultWindow;
  TdrGraphBlock GraphBlock;
  float StoredTraces[kTdrStoredTraces][kTdrPoints];
  uint32_t StoredPresent[kTdrStoredTraces];
  const char* SpecialModeLabel;
  uint32_t SpecialModeAllowed;
  const char* CursorPosLabel;
  const char* ObjectLabel;
  const char* GainLabel;
  const char* GainUnit;
  const char* PulseLabel;
  const char* PulseUnit;
  const char* RangeLabel;
  const char* RangeUnit;
  const char* PvfLabel;
  const char* SpeedLabel;
  const char* SpeedUnit;
  const char* HalfSpeedLabel;
  const char* HalfSpeedUnit;
  const char* MarkerLabel;
  const char* DistanceLabel;
  const char* CursorLabel;
  const char* ZoomLabel;
  uint32_t ModifiedFlag;
};

}  // namespace transfer
