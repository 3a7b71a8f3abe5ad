// Time per graph picture of a report (a report carries up to 20): one
// 640 x 480 window into a printer cell, an RTF and a PDF.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "common/common_init.h"
#include "gui/gui.h"
#include "gui/printer.h"
#include "transfer/report/graph_output.h"
#include "transfer/report/report_texts.h"
#include "transfer/shell/shell_state.h"

namespace {

// The application object and its arguments are static because this function runs again for each
// benchmark argument, while Qt allows one application object in a process. The form is local; the
// returned picture is all that the caller keeps.
transfer::WindowPicture Window640x480() {
  // The last argument 0 leaves a platform already set in the environment as it is. It must be set
  // before the application is constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "window_picture_bench";
  static char* argv[] = {name, nullptr};
  static gui::Application app(argc, argv);
  gui::Form form;
  form.SetBounds(0, 0, 640, 480);
  form.SetCaption("Graph");
  return transfer::CaptureWindowPicture(form);
}

// The window is captured once, before the loop, so the time covers the output of the picture and
// not its capture.
void PictureInto(benchmark::State& state) {
  common::InitCommon();
  transfer::InitReportSettings();
  const transfer::WindowPicture picture = Window640x480();
  const std::string path = (std::filesystem::temp_directory_path() / "vkt_picture_bench").string();
  gui::Printer::Get().SetPdfTarget(path + ".printed.pdf");
  transfer::OutputMode = static_cast<uint16_t>(state.range(0));
  transfer::ReportEngine engine;
  transfer::GraphPrintJob job;
  job.SetDeviceMaker(transfer::MakePrinterGraphDevice);
  for (auto _ : state) {
    // The printer takes its start and finish from the job; the file outputs take theirs from the
    // engine, with the picture between the two PDF picture calls.
    if (transfer::OutputMode == transfer::kOutputPrinter) {
      job.StartGraphPrintJob();
      transfer::OutputWindowPicture(engine, job, picture);
      job.FinishGraphPrintJob();
    } else {
      engine.BeginDocument(path.c_str());
      engine.BeginPdfPictures();
      transfer::OutputWindowPicture(engine, job, picture);
      engine.FinishPdfPictures();
      engine.EndDocument();
    }
  }
  gui::Printer::Get().SetPdfTarget("");
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".printed.pdf");
}
BENCHMARK(PictureInto)->Arg(transfer::kOutputPrinter)->Arg(transfer::kOutputRtf)->Arg(transfer::kOutputPdf)
    ->Unit(benchmark::kMillisecond);

}  // namespace
