// The PDF output of a report, written with libharu: A4 portrait pages, text
// pages of up to 84 lines in 9-point Courier (WinAnsiEncoding) or, for
// Russian, the embedded DejaVu Sans Mono in CP1251; a footer with the file
// name and the page number on every page; the document information and
// page labels of the current language; no compression.
//
// Any libharu error goes to PdfErrorHandler, which stores its numbers and
// raises a flag that is tested after every library call; the first one
// frees the document, reports error 32 once and ends all output: no file
// is saved. Nothing is thrown through the library.
#pragma once

#include <hpdf.h>

#include <cstdint>
#include <string>

#include "transfer/report/report_output.h"

namespace transfer {

inline constexpr int kPdfLinesPerPage = 84;

class PdfOutput : public ReportOutput {
 public:
  explicit PdfOutput(const char* fileName);
  ~PdfOutput() override;

  bool Begin() override;
  bool WriteLine(const std::string& line) override;
  bool Finish() override;

  // A new page when none is open; with text its font is set and a text
  // object begun.
  bool EnsurePage(bool withText);
  // The footer of the open page; ownText opens and ends a text object for it.
  bool PageFooter(bool ownText);
  // Ends an open text page with its footer.
  bool FinishTextPage();
  // A window picture (rows top down, RGB) stretched into the upper half of
  // a new page or, when the page holds one already, into its lower half;
  // a full page gets its footer and is closed.
  bool DrawWindowPicture(const uint8_t* rgb, int width, int height);
  // The footer of a picture page that holds one picture only.
  bool FinishPicturePage();

  HPDF_Doc Doc() const { return doc_; }
  HPDF_Page Page() const { return page_; }
  float PageWidth() const { return pageWidth_; }
  float PageHeight() const { return pageHeight_; }
  bool Failed() const { return failed_; }

  // 1 while the open picture page holds one picture (its upper half).
  uint32_t PdfPictureSlot = 0;
  // The number the next footer prints.
  int PdfPageNumber = 1;

  uint32_t PdfErrorNo = 0;
  uint32_t PdfErrorDetail = 0;

  // Test seam: the nth text line from now (1 is the next) makes libharu
  // fail with a real error of its own; 0 turns this off.
  static void FailAtLine(int nth);
  // The same for the nth picture from now.
  static void FailAtPicture(int nth);

 private:
  friend void PdfErrorHandler(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void* userData);
  // False once an error was raised; the first one ends the document.
  bool Check();
  HPDF_Font TextFont();
  void SetDate(bool modification);

  std::string fileName_;
  HPDF_Doc doc_ = nullptr;
  HPDF_Page page_ = nullptr;
  HPDF_Font font_ = nullptr;
  float pageWidth_ = 0;
  float pageHeight_ = 0;
  int lineCount_ = 0;
  bool raised_ = false;
  bool failed_ = false;
};

void PdfErrorHandler(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void* userData);

}  // namespace transfer
