// One open bridge or DMM result: the record copy, its header texts, the
// decoded body and the finished row texts its window shows.
#pragma once

#include <cstdint>

#include "transfer/record/result_header_texts.h"
#include "transfer/record/result_window.h"

namespace transfer {

inline constexpr int kCableSections = 11;
inline constexpr int kBridgeRowLabels = 22;
inline constexpr int kBridgeRowValues = 20;

// The instrument's cable as the bridge body carries it, in host order.
struct CableRecord {
  char Name[9];
  uint8_t Group;
  uint8_t Index;
  float WireDiameter;
  float ResistancePerMetre;
  uint8_t ResistanceValid;
  float VelocityFactor;
  uint8_t VelocityFactorValid;
  float SectionLengths[kCableSections];
  float SectionDiameters[kCableSections];
  float SectionResistances[kCableSections];
  uint8_t SectionCount;
};

struct BridgeResultSlot {
  ResultRecord Record;
  ResultHeaderTexts Header;
  uint8_t BridgeTestCode;  // 40..77
  uint8_t SubCode;         // 100..104
  float BridgeValues[9];
  float CableTemperature;
  CableRecord Cable;  // not filled for the calibration and DMM codes 55..75
  struct {
    uint8_t Flags[2];
    float Factors[2];
    uint8_t CalibrationBytes[15];
  } BodyTail;
  const char* BridgeTitle;
  char RowLabels[kBridgeRowLabels][25];
  char NoteText[40];
  char RowValues[kBridgeRowValues][20];
  transfer::ResultWindow* ResultWindow;
  uint32_t ModifiedFlag;
};

}  // namespace transfer
