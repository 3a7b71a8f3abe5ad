// Cost of building a page of the ADSL2+ result window: page 1 of a result
// over the full tone range (512 tones, every column) with its tables and
// rows, and paging 1, 2, 1 between the tone page and the grid page.
#include <benchmark/benchmark.h>

#include "bench/offscreen_gui.h"
#include "common/common_init.h"
#include "gui/application.h"
#include "gui/form.h"
#include "testing/record_builder/adsl2_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/adsl2_views.h"
#include "transfer/views/auto/res_adsl2_form.h"

namespace {

using namespace transfer;
using namespace testing_records::adsl2;

// A full-range result with every tone curve and both ends of the grid.
TResAdsl2Form* OpenFullResult() {
  common::InitCommon();
  InitShellState();
  InitResultRecord();
  ClearSlots();
  ResetShellHooks();
  ResetResultDispatch();
  InitAdsl2Views();
  FullToneRangeSwitch = 1;
  BaseLine(CurrentRecord.data(), CurrentRecord.size()).Word(kDsLast, 511);
  testing_records::RecordBuilder b(CurrentRecord.data(), CurrentRecord.size());
  for (size_t block : kGridBlocks) b.Words(block, 88, 2500);
  OpenResultRecord();
  return ActiveAuto() ? dynamic_cast<TResAdsl2Form*>(ActiveAuto()->Window) : nullptr;
}

void Close(TResAdsl2Form* form) {
  ExitingFlag = 1;
  form->Close();
  gui::Application::Instance()->ProcessMessages();
  ClearSlots();
  ExitingFlag = 0;
}

// Runs the body in the timed loop over an open full-range window.
template <typename Body>
void OverFullResult(benchmark::State& state, Body body) {
  StartOffscreenGui();
  TResAdsl2Form* form = OpenFullResult();
  if (!form) {
    state.SkipWithError("the window did not open");
    return;
  }
  for (auto _ : state) {
    body(*form);
    benchmark::DoNotOptimize(form->ListView.ItemCount());
  }
  Close(form);
}

void BM_BuildTonePage(benchmark::State& state) {
  OverFullResult(state, [](TResAdsl2Form& form) { form.ShowResultPage(); });
}
BENCHMARK(BM_BuildTonePage)->Unit(benchmark::kMillisecond);

// Two page builds an iteration: Next to the grid page, Prev back.
void BM_PageOneTwoOne(benchmark::State& state) {
  OverFullResult(state, [](TResAdsl2Form& form) {
    form.NextButtonClick();
    form.PrevButtonClick();
  });
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_PageOneTwoOne)->Unit(benchmark::kMillisecond);

}  // namespace
