/*
 * Answers questions about the result in CurrentRecord: its family byte is mapped to one of four
 * slot pools, and the answer then comes from the record itself or from that pool's active slot.
 * The options decision, the modified flag and the comment copy all take this path, so
 * CurrentRecord and the active slot must belong to the same result when they are called.
 * AnyResultModified does not look at CurrentRecord and scans the pools instead.
 */
#include "transfer/shell/result_operations.h"

#include <algorithm>
#include <cstring>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

using common::MultiLangText;

// The texts stand in the order English, German, Russian. Each is a row of label and pattern pairs
// split by bars, so a changed label must keep the bars and patterns intact.
const MultiLangText kTxtFilter{"Txt files (*.txt)|*.txt|All files (*.*)|*.*",
                               "Txt-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*",
                               "Файлы Txt (*.txt)|*.txt|Все файлы (*.*)|*.*"};
const MultiLangText kRtfFilter{"Rtf files (*.rtf)|*.rtf|All files (*.*)|*.*",
                               "Rtf-Dateien (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*",
                               "Файлы Rtf (*.rtf)|*.rtf|Все файлы (*.*)|*.*"};
const MultiLangText kCsvFilter{"Csv files (*.csv)|*.csv|All files (*.*)|*.*",
                               "Csv-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*",
                               "Файлы Csv (*.csv)|*.csv|Все файлы (*.*)|*.*"};
const MultiLangText kPdfFilter{"Pdf files (*.pdf)|*.pdf|All files (*.*)|*.*",
                               "Pdf-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*",
                               "Файлы Pdf (*.pdf)|*.pdf|Все файлы (*.*)|*.*"};
const MultiLangText kExportTitle{"Export result to file", "Messergebnis in Datei exportieren",
                                 "Перенос результата в файл"};

enum class Pool { None, Auto, Single, Bridge, Tdr };

// Current and old layouts of a family share a pool, as do DMM and bridge results. The switch has
// no default, so a family byte that matches no case drops through to None.
Pool PoolOfFamily(uint8_t family) {
  switch (static_cast<ResultFamily>(family)) {
    case ResultFamily::Auto:
    case ResultFamily::OldAuto: return Pool::Auto;
    case ResultFamily::Single:
    case ResultFamily::OldSingle: return Pool::Single;
    case ResultFamily::Dmm:
    case ResultFamily::Bridge:
    case ResultFamily::OldBridgeDmm: return Pool::Bridge;
    case ResultFamily::Tdr: return Pool::Tdr;
  }
  return Pool::None;
}

Pool CurrentPool() { return PoolOfFamily(CurrentRecord[rec::kFamily]); }

bool IsOneFrequencyCode(uint8_t code) {
  return SingleWindowKindOf(code) == SingleWindowKind::OneFrequency;
}

}  // namespace

// Integer division drops the remainder, so adding 3 first lifts any partial group: 401 gives 404 /
// 4 * 4 = 404, while 300 gives 303 / 4 = 75 and stays 300.
void RoundUpTo4(int& width, int& height) {
  width = (width + 3) / 4 * 4;
  height = (height + 3) / 4 * 4;
}

bool OutputOptionsNeeded(uint16_t outputMode) {
  const bool txt = outputMode == kOutputTxt;
  const bool csv = outputMode == kOutputCsv;
  switch (CurrentPool()) {
    case Pool::Auto: {
      const auto type = static_cast<AutoTestType>(CurrentRecord[rec::kKind]);
      switch (type) {
        case AutoTestType::Free:
        case AutoTestType::Tova2:
        case AutoTestType::Modem: return !txt;
        case AutoTestType::Calibration:
        case AutoTestType::Quick: return false;
        // The service is asked only for printer, RTF and PDF output, because text and CSV settle
        // the answer before the call is reached.
        case AutoTestType::Tova:
          // Summary-only access has nothing to choose but the CSV layout.
          return !txt && (csv || AnswerService(Services.TovaAccessLevel) != 0);
        // Any other automatic test type asks the dialog in every mode, text output included.
        default: return true;
      }
    }
    case Pool::Single: {
      if (txt) return false;
      const SingleResultSlot* slot = ActiveSingle();
      // CSV asks whatever the test code is. In the other modes only a known one-frequency result
      // skips the dialog, so a missing active slot gives true.
      return csv || !(slot && IsOneFrequencyCode(slot->SingleTestCode));
    }
    case Pool::Bridge: return csv;
    case Pool::Tdr: return false;
    case Pool::None: return true;
  }
  return true;
}

// The default case serves text output and also kOutputPrinter or an unknown mode. The filter is in
// the language that is set at the time of the call.
ExportFileKind ExportFileKindOf(uint16_t outputMode) {
  switch (outputMode) {
    case kOutputRtf: return {"rtf", common::GetLangText(kRtfFilter)};
    case kOutputCsv: return {"csv", common::GetLangText(kCsvFilter)};
    case kOutputPdf: return {"pdf", common::GetLangText(kPdfFilter)};
    default: return {"txt", common::GetLangText(kTxtFilter)};
  }
}

const char* ExportDialogTitle() { return common::GetLangText(kExportTitle); }

// The pointer leads into the slot, so a write through it is what AnyResultModified sees later.
// Fetch it again after the family or the active slot changes.
uint32_t* ActiveSlotModifiedFlag() {
  switch (CurrentPool()) {
    case Pool::Auto: return ActiveAuto() ? &ActiveAuto()->ModifiedFlag : nullptr;
    case Pool::Single: return ActiveSingle() ? &ActiveSingle()->ModifiedFlag : nullptr;
    case Pool::Bridge: return ActiveBridge() ? &ActiveBridge()->ModifiedFlag : nullptr;
    case Pool::Tdr: return ActiveTdr() ? &ActiveTdr()->ModifiedFlag : nullptr;
    case Pool::None: return nullptr;
  }
  return nullptr;
}

void CopyCommentToActiveSlot() {
  ResultRecord* copy = nullptr;
  switch (CurrentPool()) {
    case Pool::Auto: copy = ActiveAuto() ? &ActiveAuto()->Record : nullptr; break;
    case Pool::Single: copy = ActiveSingle() ? &ActiveSingle()->Record : nullptr; break;
    case Pool::Bridge: copy = ActiveBridge() ? &ActiveBridge()->Record : nullptr; break;
    case Pool::Tdr: copy = ActiveTdr() ? &ActiveTdr()->Record : nullptr; break;
    case Pool::None: break;
  }
  // With an unknown family or no active slot the texts stay in CurrentRecord only.
  if (!copy) return;
  // Both records have the same layout, so one offset serves both. Copying the full field width
  // also overwrites the tail of a longer earlier comment.
  std::memcpy(copy->data() + rec::kComment, CurrentRecord.data() + rec::kComment, rec::kCommentSize);
  for (size_t field : {rec::kCustomerName, rec::kLocation, rec::kObjectUnderTest}) {
    std::memcpy(copy->data() + field, CurrentRecord.data() + field, rec::kInfoFieldSize);
  }
}

// Scans slot by slot and stops at the first hit; null entries are skipped, and only the exact
// value 1 counts as modified. The lambda is generic because the pools hold different slot types.
bool AnyResultModified() {
  auto modified = [](const auto& pool) {
    for (int i = 0; i < pool.kSize; ++i) {
      if (pool.At(i) && pool.At(i)->ModifiedFlag == 1) return true;
    }
    return false;
  };
  return modified(AutoSlots) || modified(SingleSlots) || modified(BridgeSlots) || modified(TdrSlots);
}

}  // namespace transfer
