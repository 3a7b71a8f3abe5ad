/*
 * Connects single-test results to their windows: it registers the decoder that prepares a result,
 * then one creator function for each of the four window kinds, with each creator an instance of
 * the same template.
 */
#include "transfer/views/single/single_result_views.h"

#include "transfer/decode/result_dispatcher.h"
#include "transfer/decode/single_result.h"
#include "transfer/decode/single_result_open.h"
#include "transfer/views/result_header.h"
#include "transfer/views/single/res_break_form.h"
#include "transfer/views/single/res_group_form.h"
#include "transfer/views/single/res_one_form.h"
#include "transfer/views/single/res_sweep_form.h"

namespace transfer {
namespace {

// The slot is not used; the parameter gives each instance the signature that RegisterSingleView
// takes.
template <typename T>
SingleResultView* CreateSingleForm(SingleResultSlot&) {
  return CreateResultForm<T>();
}

}  // namespace

void InitSingleViews() {
  RegisterSingleDecoder(PrepareSingleResult);
  ResetSingleViews();
  RegisterSingleView(SingleWindowKind::OneFrequency, CreateSingleForm<TResOneForm>);
  RegisterSingleView(SingleWindowKind::Sweep, CreateSingleForm<TResSweepForm>);
  RegisterSingleView(SingleWindowKind::Break, CreateSingleForm<TResBreakForm>);
  RegisterSingleView(SingleWindowKind::Group, CreateSingleForm<TResGroupForm>);
}

}  // namespace transfer
