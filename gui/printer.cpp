#include "gui/printer.h"

#include "gui/bitmap_impl.h"
#include "gui/printer_impl.h"
#include "gui/qt_bridge.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>

#include <cstdio>

namespace gui {

struct Printer::Impl {
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  Canvas canvas;
};

Printer& Printer::Get() {
  static Printer printer;
  return printer;
}

Printer::Printer() : impl_(std::make_unique<Impl>()) {}
Printer::~Printer() = default;

QPrinter& PrinterImpl::QtPrinter(Printer& p) {
  if (!p.impl_->printer) {
    p.impl_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p.impl_->printer->setResolution(Printer::kDpi);
  }
  return *p.impl_->printer;
}

bool Printer::Present() const {
  if (!pdfTarget_.empty()) return true;
  return !QPrinterInfo::defaultPrinter().isNull();
}

void Printer::SetPdfTarget(const std::string& path) { pdfTarget_ = path; }

void Printer::SetOrientation(PrinterOrientation orientation) {
  orientation_ = orientation;
  if (impl_->printer && !printing_) {
    impl_->printer->setPageOrientation(orientation == PrinterOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait);
  }
}

void Printer::SetColorMode(bool color) { color_ = color; }

bool Printer::BeginDoc() {
  if (printing_) return false;
  QPrinter& q = PrinterImpl::QtPrinter(*this);
  if (!pdfTarget_.empty()) {
    q.setOutputFormat(QPrinter::PdfFormat);
    q.setOutputFileName(QString::fromStdString(pdfTarget_));
    q.setPageSize(QPageSize(QPageSize::A4));
    q.setFullPage(true);
  } else {
    if (QPrinterInfo::defaultPrinter().isNull()) return false;
    q.setOutputFormat(QPrinter::NativeFormat);
    q.setOutputFileName(QString());
    // A PDF job before this one drew on the whole sheet; a printer page is
    // the printable area inside its margins.
    q.setFullPage(false);
    if (q.printerName().isEmpty()) q.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
  }
  q.setResolution(kDpi);
  q.setPageOrientation(orientation_ == PrinterOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  q.setColorMode(color_ ? QPrinter::Color : QPrinter::GrayScale);
  q.setDocName(detail::ToScreen(title_, ANSI_CHARSET));
  if (!impl_->painter.begin(&q)) return false;
  impl_->canvas.impl().external = &impl_->painter;
  impl_->canvas.impl().dpi = kDpi;
  printing_ = true;
  aborted_ = false;
  page_ = 1;
  return true;
}

void Printer::NewPage() {
  if (!printing_) return;
  impl_->printer->newPage();
  ++page_;
}

void Printer::EndDoc() {
  if (!printing_) return;
  impl_->painter.end();
  impl_->canvas.impl().external = nullptr;
  printing_ = false;
}

void Printer::Abort() {
  if (!printing_) return;
  impl_->printer->abort();
  impl_->painter.end();
  impl_->canvas.impl().external = nullptr;
  printing_ = false;
  aborted_ = true;
  // A PDF engine cannot abort: the partial file is removed instead.
  if (!pdfTarget_.empty()) std::remove(pdfTarget_.c_str());
}

namespace {
// The printable area; a PDF page is printable to its edges.
QRect PrintableRect(const QPrinter& q) {
  const QPageLayout layout = q.pageLayout();
  if (!q.fullPage()) return layout.paintRectPixels(Printer::kDpi);
  // From the paper's millimetres, as a printer driver counts its dots (Qt's
  // own pixel size goes through whole points and comes out a dot short).
  QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
  if (layout.orientation() == QPageLayout::Landscape) mm.transpose();
  return QRect(0, 0, qRound(mm.width() / 25.4 * Printer::kDpi), qRound(mm.height() / 25.4 * Printer::kDpi));
}
}  // namespace

int Printer::PageWidth() const { return impl_->printer ? PrintableRect(*impl_->printer).width() : 0; }

int Printer::PageHeight() const { return impl_->printer ? PrintableRect(*impl_->printer).height() : 0; }

Canvas& Printer::GetCanvas() { return impl_->canvas; }

}  // namespace gui
