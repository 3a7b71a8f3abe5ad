/*
 * Collects the texts that frame a report from the current result's window and slot.
 * ResultWindowTexts finds the active slot by result family and lets a reader pick the window's
 * components; automatic and single results use the registered tables, bridge and TDR windows are
 * handled directly. GatherReportFrame then copies the captions and texts into a ReportFrame and
 * adds the slot's texts and the status date.
 */
#include "transfer/report/report_windows.h"

#include "transfer/store/result_slots.h"
#include "transfer/views/res_bridge_form.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {
namespace {

constexpr int kSingleWindowKinds = 5;

// A null entry means no reader is registered; the frame then gets no window texts for that type.
ReportWindowReader autoReaders[kAutoTestTypeCount];
ReportWindowReader singleReaders[kSingleWindowKinds];

// Test codes 47 and 51 have a window caption the title leaves out.
bool BridgeTitleHasCaption(uint8_t code) { return code >= 40 && code <= 77 && code != 47 && code != 51; }

ReportWindowTexts ResultWindowTexts(ResultWindow*& window, bool& titleCaption) {
  titleCaption = true;
  switch (FamilyOf(CurrentRecord)) {
    case ResultFamily::Auto:
    case ResultFamily::OldAuto: {
      const AutoResultSlot* slot = ActiveAuto();
      const auto type = static_cast<size_t>(AutoTypeOf(CurrentRecord));
      window = slot ? slot->Window : nullptr;
      return window && type < kAutoTestTypeCount && autoReaders[type] ? autoReaders[type](window) : ReportWindowTexts{};
    }
    case ResultFamily::Single:
    case ResultFamily::OldSingle: {
      const SingleResultSlot* slot = ActiveSingle();
      window = slot ? SingleResultWindow(*slot) : nullptr;
      // Without a slot, kind 0 is a mere filler: window is null then, so no reader is called.
      const auto kind = slot ? static_cast<size_t>(SingleWindowKindOf(slot->SingleTestCode)) : 0;
      return window && kind < kSingleWindowKinds && singleReaders[kind] ? singleReaders[kind](window) : ReportWindowTexts{};
    }
    case ResultFamily::Dmm:
    case ResultFamily::Bridge:
    case ResultFamily::OldBridgeDmm: {
      const BridgeResultSlot* slot = ActiveBridge();
      window = slot ? slot->ResultWindow : nullptr;
      // Code 45, for example, keeps the caption in the title; codes 39 and 47 or a missing slot
      // leave it out.
      titleCaption = slot && BridgeTitleHasCaption(slot->BridgeTestCode);
      return ReadReportWindow<TResBridgeForm, SingleLayoutTexts<TResBridgeForm>>(window);
    }
    case ResultFamily::Tdr: {
      const TdrResultSlot* slot = ActiveTdr();
      window = slot ? slot->ResultWindow : nullptr;
      // The window alone is handed back, so a TDR frame takes no header pairs or remark from it.
      return {dynamic_cast<const gui::Form*>(window), {}, nullptr, nullptr};
    }
    default:
      window = nullptr;
      return {};
  }
}

}  // namespace

void SetAutoReportWindow(AutoTestType type, ReportWindowReader reader) {
  if (static_cast<size_t>(type) < kAutoTestTypeCount) autoReaders[static_cast<size_t>(type)] = reader;
}

void SetSingleReportWindow(SingleWindowKind kind, ReportWindowReader reader) {
  if (static_cast<size_t>(kind) < kSingleWindowKinds) singleReaders[static_cast<size_t>(kind)] = reader;
}

void ResetReportWindows() {
  for (auto& reader : autoReaders) reader = nullptr;
  for (auto& reader : singleReaders) reader = nullptr;
}

ReportFrame GatherReportFrame() {
  ReportFrame frame;
  ResultWindow* window = nullptr;
  bool titleCaption = true;
  const ReportWindowTexts texts = ResultWindowTexts(window, titleCaption);
  // Goes by the reader's answer, so an open window with no reader, or one its reader does not
  // recognise, counts as none.
  frame.HasWindow = texts.Window != nullptr;
  if (texts.Window && titleCaption) frame.WindowCaption = texts.Window->Caption();
  for (const auto& [label, edit] : texts.Header) frame.HeaderPairs.push_back({label->Caption(), edit->Text()});
  if (texts.RemarkLabel && texts.RemarkEdit) {
    frame.RemarkCaption = texts.RemarkLabel->Caption();
    frame.Remark = texts.RemarkEdit->Text().substr(0, 80);
  }
  FillFrameFromSlots(frame);
  frame.ClosingDate = ViewStatusDateText();
  return frame;
}

}  // namespace transfer
