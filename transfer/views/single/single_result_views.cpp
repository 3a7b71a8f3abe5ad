#include "transfer/views/single/single_result_views.h"

#include "transfer/decode/result_dispatcher.h"
#include "transfer/decode/single_result.h"
#include "transfer/decode/single_result_open.h"
#include "transfer/views/result_header.h"
#include "transfer/views/single/res_one_form.h"

namespace transfer {
namespace {

template <typename T>
SingleResultView* CreateSingleForm(SingleResultSlot&) {
  return CreateResultForm<T>();
}

}  // namespace

void InitSingleViews() {
  RegisterSingleDecoder(PrepareSingleResult);
  ResetSingleViews();
  RegisterSingleView(SingleWindowKind::OneFrequency, CreateSingleForm<TResOneForm>);
}

}  // namespace transfer
