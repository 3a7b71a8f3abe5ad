// The program's printer: the desktop's default printer, or a PDF file when
// a target is set (tests, and printing to a file). Positions and sizes are
// device units of a fixed 300 dots per inch.
#pragma once

#include "gui/canvas.h"

#include <memory>
#include <string>

namespace gui {

enum class PrinterOrientation { Portrait, Landscape };

class Printer {
 public:
  static Printer& Get();
  ~Printer();

  // A default printer exists (or a PDF target is set).
  bool Present() const;
  void SetPdfTarget(const std::string& path);
  const std::string& PdfTarget() const { return pdfTarget_; }

  void SetTitle(const std::string& title) { title_ = title; }
  PrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(PrinterOrientation orientation);
  bool ColorMode() const { return color_; }
  void SetColorMode(bool color);

  // False when no printer can be opened.
  bool BeginDoc();
  void NewPage();
  void EndDoc();
  // Ends the job and throws its output away.
  void Abort();
  bool Printing() const { return printing_; }
  bool Aborted() const { return aborted_; }
  int PageNumber() const { return page_; }
  int PageWidth() const;
  int PageHeight() const;
  static constexpr int kDpi = 300;
  // Valid between BeginDoc and EndDoc.
  Canvas& GetCanvas();

  struct Impl;

 private:
  Printer();
  friend struct PrinterImpl;
  std::string pdfTarget_;
  std::string title_;
  PrinterOrientation orientation_ = PrinterOrientation::Portrait;
  bool color_ = true;
  bool printing_ = false;
  bool aborted_ = false;
  int page_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gui
