// Cost of building a page of the ADSL2+ result window: page 1 of a result
// over the full tone range (512 tones, every column) with its tables and
// rows, and paging 1, 2, 1 between the tone page and the grid page.
#include <benchmark/benchmark.h>

#include "bench/adsl2_full_result.h"

namespace {

using namespace transfer;

// Runs the body in the timed loop over an open full-range window.
template <typename Body>
void OverFullResult(benchmark::State& state, Body body) {
  TResAdsl2Form* form = OpenFullAdsl2Result();
  if (!form) {
    state.SkipWithError("the window did not open");
    return;
  }
  for (auto _ : state) {
    body(*form);
    benchmark::DoNotOptimize(form->ListView.ItemCount());
  }
  CloseResults({form});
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
