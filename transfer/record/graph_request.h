// The description of one graph of an automatic result, written by a result
// window when a table cell is clicked and read by the graph window. It owns
// nothing: every pointer points into the same slot or into constant texts.
#pragma once

#include <cstdint>

#include "transfer/record/result_window.h"

namespace transfer {

inline constexpr int kGraphRequestsPerSlot = 20;

struct GraphRequest {
  uint8_t ResultFamily;
  uint8_t AutoTestType;
  const char* Title;
  const char* Subtitle;
  ResultWindow* Window;  // the graph window showing this request, null when none
  const char* HeaderTexts[6];
  uint16_t PointCount;
  const float* XValues;
  const char* XTexts;
  uint32_t XTextWidth;
  const uint16_t* ToneIndexes;
  const char* ToneTexts;
  uint32_t ToneTextWidth;
  const char* FreqAxisTitle;
  const char* ToneAxisTitle;
  const uint32_t* UpperTolerFlags;
  uint32_t Result1Present;
  const float* Result1Values;
  const char* Result1Texts;
  uint32_t Result1TextWidth;
  const char* Result1Legend;
  const uint32_t* LowerTolerFlags;
  uint32_t Result2Present;
  const float* Result2Values;
  const char* Result2Texts;
  uint32_t Result2TextWidth;
  const char* Result2Legend;
  const char* YAxisTitle;
  float YMin;
  float YMax;
  uint32_t UpperTolerPresent;
  const float* UpperTolerValues;
  uint32_t LowerTolerPresent;
  const float* LowerTolerValues;
  uint8_t PlotMode;
  uint32_t ReadoutVisible;
  const char* ObjectLabel;
  const char* CursorLabel;
  const char* TonePrefix;
};

}  // namespace transfer
