/*
 * Takes a window's rendering as RGB bytes and sends it either into the running report's output or
 * into a print job of its own. Both routes use the engine and graph job held by PrintForm, and
 * both do nothing when the window or PrintForm is null. PrinterGraphDevice maps the steps of a
 * print job onto the one shared gui::Printer, so the job's state lives in that printer and not in
 * the device, apart from the page count.
 */
#include "transfer/report/graph_output.h"

#include "common/settings_values.h"
#include "gui/bitmap_pixels.h"
#include "gui/printer.h"
#include "transfer/report/print_form.h"
#include "transfer/shell/busy_state.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

class PrinterGraphDevice : public GraphPrintDevice {
 public:
  bool BeginJob(const std::string& title, bool landscape) override {
    gui::Printer& printer = gui::Printer::Get();
    printer.SetTitle(title);
    printer.SetOrientation(landscape ? gui::PrinterOrientation::Landscape : gui::PrinterOrientation::Portrait);
    printer.SetColorMode(true);
    return printer.BeginDoc();
  }
  int PageWidth() const override { return gui::Printer::Get().PageWidth(); }
  int PageHeight() const override { return gui::Printer::Get().PageHeight(); }
  // The document opens on its first page.
  bool StartPage() override {
    if (pages_++ > 0) gui::Printer::Get().NewPage();
    return gui::Printer::Get().Printing();
  }
  bool DrawTile(int x, int y, int scale, const WindowPicture& tile) override {
    // The cast widens the product before it is formed. The buffer is a member, so successive tiles
    // reuse its storage. Rgb must hold three bytes for each pixel.
    pixels_.resize(size_t(tile.Width) * tile.Height);
    const uint8_t* p = tile.Rgb.data();
    for (uint32_t& pixel : pixels_) {
      // Packs red highest: bytes 12, 34, 56 (hex) become 0x00123456.
      pixel = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
      p += 3;
    }
    gui::Bitmap bitmap;
    gui::SetBitmapPixels(bitmap, tile.Width, tile.Height, pixels_.data());
    gui::Printer& printer = gui::Printer::Get();
    if (!printer.Printing()) return false;
    // A 100 by 50 tile at scale 3 placed at (10, 20) is stretched to the corner (310, 170).
    printer.GetCanvas().StretchDraw(gui::Rect{x, y, x + tile.Width * scale, y + tile.Height * scale}, bitmap);
    return true;
  }
  void EndJob() override { gui::Printer::Get().EndDoc(); }
  void AbortJob() override { gui::Printer::Get().Abort(); }

 private:
  int pages_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace

WindowPicture CaptureWindowPicture(const gui::Form& window) {
  gui::Bitmap image;
  window.WindowImage(image);
  return {image.Width(), image.Height(), image.RgbBytes()};
}

std::unique_ptr<GraphPrintDevice> MakePrinterGraphDevice() { return std::make_unique<PrinterGraphDevice>(); }

void OutputWindowImage(gui::Form* window) {
  if (!window || !PrintForm) return;
  OutputWindowPicture(PrintForm->Engine, PrintForm->GraphJob, CaptureWindowPicture(*window));
}

void PrintWindowStandalone(gui::Form* window) {
  if (!window || !PrintForm || ReportRunning) return;
  // No path leaves between here and the reset below; a new early return would have to undo the
  // flag, the pictures-per-page setting and the busy state.
  ReportRunning = 1;
  ShellSetBusyState(kBusyPrint);
  const uint16_t kept = common::PicturesPerPageIndex;
  common::PicturesPerPageIndex = 0;
  GraphPrintJob& job = PrintForm->GraphJob;
  job.StartGraphPrintJob();
  job.OutputPicture(CaptureWindowPicture(*window));
  job.FinishGraphPrintJob();
  common::PicturesPerPageIndex = kept;
  ReportRunning = 0;
  ShellSetBusyState(kBusyStateIdle);
}

}  // namespace transfer
