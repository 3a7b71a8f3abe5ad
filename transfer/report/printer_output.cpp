/*
 * Sends report lines to the printer as one job: Begin opens it, WriteLine places each line and
 * turns the page, and Finish ends it. WriteLine and Finish rely on a Begin that returned true.
 */
#include "transfer/report/printer_output.h"

#include <cstdint>

#include "gui/printer.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

class PrinterOutput : public ReportOutput {
 public:
  bool Begin() override {
    PrinterLineY = kPrinterFirstLineY;
    PrinterLineCount = 0;
    gui::Printer& printer = gui::Printer::Get();
    printer.SetOrientation(gui::PrinterOrientation::Portrait);
    // On failure the user is told here, and false tells the caller that no job is open.
    if (printer.BeginDoc()) return true;
    ShellReportError(kErrorPrinting);
    return false;
  }

  bool WriteLine(const std::string& line) override {
    gui::Printer& printer = gui::Printer::Get();
    SetPrinterFont("Courier New", 0, 9);
    gui::Canvas& canvas = printer.GetCanvas();
    // The font is set first because the line height is measured with it. At a height of 40, the
    // third line (count 2) lands at 200 + 80 = 280.
    PrinterLineY = static_cast<uint16_t>(kPrinterFirstLineY + PrinterLineCount * canvas.TextHeight("Hi There!"));
    canvas.TextOut(kPrinterLineX, PrinterLineY, line);
    if (++PrinterLineCount == kPrinterLinesPerPage) {
      printer.NewPage();
      PrinterLineCount = 0;
      PrinterLineY = kPrinterFirstLineY;
    }
    return true;
  }

  bool Finish() override {
    gui::Printer::Get().EndDoc();
    return true;
  }

 private:
  uint16_t PrinterLineY = kPrinterFirstLineY;
  uint16_t PrinterLineCount = 0;
};

}  // namespace

std::unique_ptr<ReportOutput> MakePrinterOutput() { return std::make_unique<PrinterOutput>(); }

// An empty name or size 0 keeps the current value, but the styles are always replaced: 5 sets bold
// and underline and clears italic.
void SetPrinterFont(const std::string& name, unsigned styles, int size) {
  gui::Font& font = gui::Printer::Get().GetCanvas().Font;
  if (!name.empty()) font.Name = name;
  if (size != 0) font.Size = size;
  font.Bold = (styles & 1) != 0;
  font.Italic = (styles & 2) != 0;
  font.Underline = (styles & 4) != 0;
}

}  // namespace transfer
