// The fixed-width header texts that follow the record copy in the single,
// TDR and bridge/DMM slots, taken from the record when the result is opened.
#pragma once

#include "transfer/record/instrument_text.h"
#include "transfer/record/result_record.h"

namespace transfer {

struct ResultHeaderTexts {
  char ObjectText[17];
  char OperatorText[21];
  char DateText[kDateTextSize];
  char TimeText[kTimeTextSize];
  char InstrumentIdText[16];  // 16 characters, not terminated when full
  char VersionText[8];        // 8 characters, not terminated when full
  char RemarkText[81];
};

// Fills the header texts from a record of the single, TDR or bridge/DMM
// families.
void FillResultHeaderTexts(const ResultRecord& record, ResultHeaderTexts& header);

}  // namespace transfer
