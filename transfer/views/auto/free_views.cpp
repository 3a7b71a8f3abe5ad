#include "transfer/views/auto/free_views.h"

#include <initializer_list>
#include <string>

#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/dsl1_views.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/result_header.h"
#include "transfer/views/slot_text.h"

namespace transfer {

namespace {

// The decoder of type 9 as the dispatcher calls it. Every record decodes;
// a window that cannot be created is reported by the opener.
bool DecodeFreeResult() {
  PrepareFreeResult();
  OpenFreeResultForm();
  return true;
}

// One row of a band point: the frequency without an image, then the
// texts, each with image 0 (the free test marks nothing).
template <typename... Blocks>
void AddRow(gui::ListView& list, const FreeResultArea& a, int k, const Blocks&... curves) {
  gui::ListItem* item = list.AddItem();
  item->SetCaption(SlotText(a.FreeFreqTexts[k]));
  item->SetImageIndex(-1);
  for (const std::string& text : {SlotText(curves.Texts[k])...}) item->SetSubItemImage(item->AddSubItem(text), 0);
}

}  // namespace

void FillFreeResultList(TResFreeForm& form, const FreeResultArea& a, int mode) {
  const bool linePage = a.Page == 1 || a.Page == 3;
  if (!linePage && a.Page != 5) return;
  const int end = a.FreeFirstPoint + a.FreePointCount;
  for (int k = a.FreeFirstPoint; k < end && k < kFreePoints; ++k) {
    if (linePage) {
      const FreeLine& l = a.Lines[mode == 1 ? 1 : 0];
      AddRow(form.ListView, a, k, l.Loss, l.NoiseMaster, l.NoiseSlave, l.ReturnLossMaster, l.ReturnLossSlave,
             l.ImpedanceMaster, l.ImpedanceSlave, l.BalanceMaster, l.BalanceSlave);
    } else {
      AddRow(form.ListView, a, k, a.FextMaster, a.FextSlave, a.NextMaster, a.NextSlave);
    }
  }
}

void FillSysFreeForm(TSysParamForm& form) {
  form.SetSysParamLabels();
  const FreeResultArea* a = ActiveFreeArea();
  if (!a) return;
  const std::string texts[] = {SlotText(a->FreqMinText), SlotText(a->FreqMaxText), SlotText(a->LineImpedanceText)};
  for (int i = 0; i < 3; ++i) {
    if (gui::Edit* edit = form.Edit(i + 1)) edit->SetText(texts[i]);
  }
}

void ShowSysFreeForm() { ShowDslParamView<TSysParamForm>(SysFreeForm, FillSysFreeForm); }

bool OpenFreeResultForm() {
  return OpenAutoResultWindow({[](AutoResultSlot&) -> AutoResultView* { return CreateResultForm<TResFreeForm>(); },
                               HeaderEditSet::Standard, nullptr, nullptr});
}

void InitFreeViews() {
  RegisterAutoDecoder(AutoTestType::Free, DecodeFreeResult);
  CreateParamViews();
}

}  // namespace transfer
