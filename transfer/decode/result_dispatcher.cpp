/*
 * Opens the record in CurrentRecord. OpenResultRecord either hands it to a waiting TDR comparison
 * or reserves a slot for its family, converts an old layout, and lets OpenAuto or OpenOther copy
 * it into the slot, commit the slot and run the registered decoder. Decoders take no arguments and
 * report success as a bool, so the active slot index must be set before they run. A slot whose
 * decoder is absent or fails is freed again.
 */
#include "transfer/decode/result_dispatcher.h"

#include "transfer/decode/alt_record_layout.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

TdrComparisonHook TdrComparison{};
void (*ShowUk40Result)() = nullptr;

namespace {

// Indexed by the AutoTestType value; null until a decoder is registered.
ResultDecoder AutoDecoders[kAutoTestTypeCount] = {};
ResultDecoder SingleDecoder = nullptr;
ResultDecoder BridgeDecoder = nullptr;
ResultDecoder TdrDecoder = nullptr;

bool ComparisonWaiting() { return TdrComparison.IsWaiting && TdrComparison.IsWaiting(); }

// The automatic types that have a decoder; Uk40's decoder does nothing.
bool HasAutoDecoder(AutoTestType type) {
  switch (type) {
    case AutoTestType::Dsl1: case AutoTestType::Adsl: case AutoTestType::Dsl2: case AutoTestType::Voice:
    case AutoTestType::Free: case AutoTestType::Calibration: case AutoTestType::Adsl2: case AutoTestType::Uk:
    case AutoTestType::Tova: case AutoTestType::Tova2: case AutoTestType::Quick: case AutoTestType::Modem:
      return true;
    default:
      return false;
  }
}

// Runs the decoder of a filled slot; without one the slot is given up.
template <typename FreeSlot>
void RunDecoder(ResultDecoder decoder, FreeSlot freeSlot) {
  // The two failures are told apart by their error code: kErrorNoMemory for a decoder that was not
  // registered, kErrorResultNotAvailable for one that returned false.
  if (!decoder) {
    freeSlot();
    ShellReportError(kErrorNoMemory);
    return;
  }
  if (!decoder()) {
    freeSlot();
    ShellReportError(kErrorResultNotAvailable);
  }
}

void OpenAuto() {
  ActiveAutoSlot = NewAutoSlot;
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return;
  // The kind is rewritten in CurrentRecord before the copy, so the slot's record and its header
  // texts are made from the same changed record.
  if (AutoTypeOf(CurrentRecord) == AutoTestType::None && VersionBeginsWith(CurrentRecord, "5.01")) {
    CurrentRecord[rec::kKind] = static_cast<uint8_t>(AutoTestType::Uk);
  }
  slot->Record = CurrentRecord;
  FillAutoHeaderTexts(slot->Record, slot->Header);
  CommitNewSlotForFamily();
  const AutoTestType type = AutoTypeOf(CurrentRecord);
  // An Uk40 result is shown modally once the busy state has ended.
  if (type == AutoTestType::Uk40 && FamilyOf(CurrentRecord) == ResultFamily::Auto) return;
  auto freeSlot = [] { FreeAutoSlot(ActiveAutoSlot); };
  if (!HasAutoDecoder(type)) {
    // Nothing can show this type; the slot is not kept without a window.
    freeSlot();
    ShellReportError(kErrorResultNotAvailable);
    return;
  }
  RunDecoder(AutoDecoders[static_cast<int>(type)], freeSlot);
}

// Takes the slot getter rather than a slot pointer, because the getter gives the right slot only
// after the active index has been set.
template <typename Slot, typename FreeSlot>
void OpenOther(int& active, int reserved, Slot* (*activeSlot)(), ResultDecoder decoder, FreeSlot freeSlot) {
  active = reserved;
  Slot* slot = activeSlot();
  if (!slot) return;
  slot->Record = CurrentRecord;
  FillResultHeaderTexts(slot->Record, slot->Header);
  CommitNewSlotForFamily();
  RunDecoder(decoder, freeSlot);
}

}  // namespace

void RegisterAutoDecoder(AutoTestType type, ResultDecoder decoder) {
  const int index = static_cast<int>(type);
  // A type outside the table is ignored, and a later registration replaces an earlier one.
  if (index >= 0 && index < kAutoTestTypeCount) AutoDecoders[index] = decoder;
}
void RegisterSingleDecoder(ResultDecoder decoder) { SingleDecoder = decoder; }
void RegisterBridgeDecoder(ResultDecoder decoder) { BridgeDecoder = decoder; }
void RegisterTdrDecoder(ResultDecoder decoder) { TdrDecoder = decoder; }

void ResetResultDispatch() {
  for (auto& d : AutoDecoders) d = nullptr;
  SingleDecoder = BridgeDecoder = TdrDecoder = nullptr;
  TdrComparison = TdrComparisonHook{};
  ShowUk40Result = nullptr;
}

void OpenResultRecord() {
  ShellSetBusyState(kBusyWorking);
  const bool comparison = ComparisonWaiting();
  // A comparison reserves no slot, as its trace goes to the hook; a record of another family is
  // refused before anything is converted.
  if (comparison) {
    ShellHideWaitForm();
    if (FamilyOf(CurrentRecord) != ResultFamily::Tdr) {
      ShellReportError(kErrorNotTdrResult);
      ShellSetBusyState(kBusyIdle);
      return;
    }
  } else if (!TryAllocSlotForFamily()) {
    ShellHideCurtain();
    ShellSetBusyState(kBusyIdle);
    return;
  }

  // Taken once before the conversion, so the switch follows the family the record arrived with.
  // The conversion must precede the switch, where the record is copied.
  const ResultFamily family = FamilyOf(CurrentRecord);
  if (IsOldLayout(family)) ConvertAltRecordLayout();
  switch (family) {
    case ResultFamily::Auto:
    case ResultFamily::OldAuto:
      OpenAuto();
      break;
    case ResultFamily::Single:
    case ResultFamily::OldSingle:
      OpenOther(ActiveSingleSlot, NewSingleSlot, &ActiveSingle, SingleDecoder,
                [] { FreeSingleSlot(ActiveSingleSlot); });
      break;
    case ResultFamily::Dmm:
    case ResultFamily::Bridge:
    case ResultFamily::OldBridgeDmm:
      OpenOther(ActiveBridgeSlot, NewBridgeSlot, &ActiveBridge, BridgeDecoder,
                [] { FreeBridgeSlot(ActiveBridgeSlot); });
      break;
    case ResultFamily::Tdr:
      if (comparison) {
        if (TdrComparison.TakeTrace) TdrComparison.TakeTrace(CurrentRecord);
      } else {
        OpenOther(ActiveTdrSlot, NewTdrSlot, &ActiveTdr, TdrDecoder, [] { FreeTdrSlot(ActiveTdrSlot); });
      }
      break;
  }
  ShellSetBusyState(kBusyIdle);

  // Runs after the idle state is set because the Uk40 view is modal. The slot is discarded whether
  // or not a view was registered.
  if (family == ResultFamily::Auto && AutoTypeOf(CurrentRecord) == AutoTestType::Uk40) {
    if (ShowUk40Result) {
      ShowUk40Result();
    } else {
      ShellReportError(kErrorNoMemory);
    }
    DiscardLastAutoSlot();
    ShellSetBusyState(kBusyIdle);
  }
}

}  // namespace transfer
