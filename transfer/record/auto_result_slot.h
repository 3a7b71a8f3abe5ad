// One open automatic-test result (families 0 and 16): the record copy, the
// header texts every view shows, the decoded area of its type, its result
// window and the graphs its views can open.
#pragma once

#include <cstdint>
#include <memory>

#include "transfer/record/graph_request.h"
#include "transfer/record/instrument_text.h"
#include "transfer/record/result_record.h"
#include "transfer/record/result_window.h"

namespace transfer {

struct AutoHeaderTexts {
  char SystemText[34];
  char ProgramText[21];
  char ObjectText[17];
  char OperatorText[21];
  char DateText[kDateTextSize];
  char TimeText[kTimeTextSize];
  char Instrument1Id[16];  // 16 characters, not terminated when full
  char Instrument2Id[16];
  char VersionText[8];  // 8 characters, not terminated when full
  char RemarkText[81];
};

// What the graph window reads of a type's area besides its graph request:
// the first tone and the marker of the Tova loss graph, the nominal band
// limit (kHz) of the free test, whose narrow bands keep Hz.
struct AutoGraphExtras {
  uint16_t TovaFirstTone;
  uint16_t TovaMarkerTone;
  const char* TovaMarkerToneText;
  uint16_t FreeFreqRange;
};

// The values and texts of one automatic-test type. Each type's decoder keeps
// its own area behind this base; the result window's frame reaches the
// words every type has through it: the verdict, the page shown and which
// pages hold data.
struct AutoTypeArea {
  virtual ~AutoTypeArea() = default;
  virtual uint32_t& OverallVerdict() = 0;  // 1 when the result passed
  virtual uint32_t& ViewPage() = 0;        // the page shown, 1-based
  virtual int PageCount() const = 0;
  // Page 1..PageCount has data; any other page has none.
  virtual bool PagePresent(int page) const = 0;
  virtual AutoGraphExtras GraphExtras() const { return {}; }
};

struct AutoResultSlot {
  ResultRecord Record;
  AutoHeaderTexts Header;
  std::unique_ptr<AutoTypeArea> TypeArea;
  // The result window of the slot's type; null until the opener has created it.
  ResultWindow* Window;
  GraphRequest GraphRequests[kGraphRequestsPerSlot];
  uint32_t ModifiedFlag;  // 1 when the remark, comment or auxiliary texts were edited since opening or saving
};

// Fills the header texts from an automatic record, in their fixed widths.
void FillAutoHeaderTexts(const ResultRecord& record, AutoHeaderTexts& header);

}  // namespace transfer
