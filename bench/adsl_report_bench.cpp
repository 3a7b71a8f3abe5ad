// Cost of a long PDF report of an ADSL result of two lines with every
// graph (twenty pictures), from the report's build to the saved file: the
// sections turn the window's pages, open and print each graph window and
// put the window back as it was. The counter "pdf_kb" is the file's size;
// with VKT_BENCH_PDF naming a path the report is written there and kept,
// to compare its text and pictures with another build's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/offscreen_gui.h"
#include "bench/result_program.h"
#include "common/common_init.h"
#include "common/settings_values.h"
#include "testing/record_builder/adsl_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/record/result_record.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_connect.h"
#include "transfer/report/report_driver.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/adsl_views.h"

namespace {

using namespace transfer;
using namespace testing_records::adsl;

void BM_LongPdfReportWithAllGraphs(benchmark::State& state) {
  StartOffscreenGui();
  StartResultProgram();
  auto printForm = std::make_unique<TPrintForm>();
  PrintForm = printForm.get();
  InitReport();
  InitAdslViews();
  testing_records::RecordBuilder b = BaseLine(CurrentRecord.data(), CurrentRecord.size());
  GridValues(b, 0, 1000);
  GridValues(b, 1, 1200);
  OpenResultRecord();
  if (!ActiveAuto() || !ActiveAuto()->Window) {
    state.SkipWithError("the window did not open");
    return;
  }
  common::LongResultOption = 1;
  common::GraphicsOption = 1;
  OutputMode = kOutputPdf;
  const char* kept = std::getenv("VKT_BENCH_PDF");
  const std::string path =
      kept ? kept : (std::filesystem::temp_directory_path() / "vkt_adsl_report_bench.pdf").string();
  uintmax_t size = 0;
  for (auto _ : state) {
    BuildReport(*PrintForm, path.c_str());
    size = std::filesystem::file_size(path);
  }
  state.counters["pdf_kb"] = static_cast<double>(size) / 1024.0;
  ExitingFlag = 1;
  CloseAutoGraphWindows(ActiveAutoSlot);
  ActiveAuto()->Window->Close();
  gui::Application::Instance()->ProcessMessages();
  ClearSlots();
  PrintForm = nullptr;
  if (!kept) std::filesystem::remove(path);
}
BENCHMARK(BM_LongPdfReportWithAllGraphs)->Unit(benchmark::kMillisecond);

}  // namespace
