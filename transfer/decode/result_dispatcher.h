// The one entry into result decoding: OpenResultRecord takes the complete
// record in CurrentRecord, reserves a slot of its family, copies the record
// and its header texts into it and runs the decoder of its family and type,
// which ends by opening the result window.
//
// The decoders come with their result types and register here. A family or
// type whose decoder is not registered is not shown half-built: its slot is
// freed and error 24 is reported, as when its window cannot be created.
#pragma once

#include "transfer/record/result_record.h"

namespace transfer {

// Decodes the active slot of its family and opens its window. Returns false
// when the record holds no usable result (error 26 follows).
using ResultDecoder = bool (*)();

void RegisterAutoDecoder(AutoTestType type, ResultDecoder decoder);
void RegisterSingleDecoder(ResultDecoder decoder);
void RegisterBridgeDecoder(ResultDecoder decoder);
void RegisterTdrDecoder(ResultDecoder decoder);

// The TDR comparison: while its dialog waits for a trace, a TDR record goes
// to it instead of into a slot.
struct TdrComparisonHook {
  bool (*IsWaiting)();  // a TDR graph window is active and its comparison waits
  void (*TakeTrace)(const ResultRecord& record);
};
extern TdrComparisonHook TdrComparison;

// Shows the modal qualification window of an Uk40 result.
extern void (*ShowUk40Result)();

// Empties the decoder registry and the hooks.
void ResetResultDispatch();

void OpenResultRecord();

}  // namespace transfer
