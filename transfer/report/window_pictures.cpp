/*
 * Takes the pixels of a window picture to the running output. For RTF they become metafile bytes,
 * then hex text inside a picture group; for PDF they go straight to the engine; otherwise they are
 * drawn into a cell of a print job. The job keeps its device, the next free cell and an abort flag
 * between calls, so it is started first, given its pictures, then finished. After a failure the
 * flag makes later pictures do nothing and the finish abort the job.
 */
#include "transfer/report/window_pictures.h"

#include <algorithm>
#include <cstdio>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/report/report_texts.h"
#include "transfer/shell/shell_state.h"

namespace transfer {
namespace {

// Used both for the metafile's extent and for the sizes in the RTF group, which have to agree.
// Windows of other proportions than 4:3 are stretched to fit.
constexpr int kPictureTwipsWidth = 8000;
constexpr int kPictureTwipsHeight = 6000;

// Low byte first, as metafiles store numbers: 0x020B becomes 0B 02. Bits above 16 are dropped.
void PutWord(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutDword(std::vector<uint8_t>& out, uint32_t value) {
  PutWord(out, value & 0xFFFF);
  PutWord(out, value >> 16);
}

// The hex text of a picture: a line end before every 39th byte, so the
// first line holds 38 bytes and every later one 39.
std::string HexLines(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2 + bytes.size() / 39 * 2 + 2);
  uint32_t rtfHexCount = 0;
  for (uint8_t b : bytes) {
    if (++rtfHexCount % 39 == 0) text += "\r\n";
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

}  // namespace

// Reads Width x Height x 3 bytes without checking, so the picture must not be empty;
// WriteRtfWindowPicture tests that beforehand.
std::vector<uint8_t> RtfPictureMetafile(const WindowPicture& picture) {
  const auto w = static_cast<uint32_t>(picture.Width);
  const auto h = static_cast<uint32_t>(picture.Height);
  // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored as 16.
  const uint32_t rowBytes = (3 * w + 3) & ~3u;
  const uint32_t s = rowBytes * h;
  std::vector<uint8_t> m;
  m.reserve(112 + s);
  // Header: memory metafile of 9 header words, version 3.
  PutWord(m, 1);
  PutWord(m, 9);
  PutWord(m, 0x0300);
  // Sizes count 16-bit words. The whole file is 112 + s bytes, so 5 x 2 pixels give s = 32 and 56
  // + 16 = 72 words. Adding or removing a field changes this number.
  PutDword(m, 56 + s / 2);
  PutWord(m, 0);
  // The largest record is the bitmap's: 68 bytes of fields and headers plus the pixels. The same
  // number has to open that record below.
  PutDword(m, 34 + s / 2);
  PutWord(m, 0);
  // Window origin and extent of the twips picture.
  PutDword(m, 5);
  PutWord(m, 0x020B);
  PutWord(m, 0);
  PutWord(m, 0);
  PutDword(m, 5);
  PutWord(m, 0x020C);
  // Metafile records store their parameters in reverse, so height comes before width here and in
  // the bitmap record.
  PutWord(m, kPictureTwipsHeight);
  PutWord(m, kPictureTwipsWidth);
  // The bitmap stretched over the extent, copied as it is.
  PutDword(m, 34 + s / 2);
  PutWord(m, 0x0F43);
  for (uint8_t b : {0x20, 0x00, 0xCC, 0x00}) m.push_back(b);
  PutWord(m, 0);
  PutWord(m, h);
  PutWord(m, w);
  PutWord(m, 0);
  PutWord(m, 0);
  PutWord(m, kPictureTwipsHeight);
  PutWord(m, kPictureTwipsWidth);
  PutWord(m, 0);
  PutWord(m, 0);
  PutDword(m, 40);
  PutDword(m, w);
  PutDword(m, h);
  PutWord(m, 1);
  PutWord(m, 24);
  PutDword(m, 0);
  PutDword(m, s);
  PutDword(m, 3780);
  PutDword(m, 3780);
  PutDword(m, 0);
  PutDword(m, 0);
  // The positive height in the bitmap header means bottom row first, while the picture runs from
  // the top down. Testing before the decrement lets the unsigned counter reach row 0 and stop.
  for (uint32_t y = h; y-- > 0;) {
    const uint8_t* row = picture.Rgb.data() + size_t(y) * w * 3;
    for (uint32_t x = 0; x < w; ++x) {
      // Bitmap pixels are blue, green, red, the reverse of the picture's order.
      m.push_back(row[3 * x + 2]);
      m.push_back(row[3 * x + 1]);
      m.push_back(row[3 * x]);
    }
    for (uint32_t pad = 3 * w; pad < rowBytes; ++pad) m.push_back(0);
  }
  PutDword(m, 3);
  PutWord(m, 0);
  return m;
}

std::string RtfWindowPicture(const WindowPicture& picture) {
  char head[96];
  // The line end after the last control word is needed: without it the first hex digits would be
  // read as part of its number.
  std::snprintf(head, sizeof head, "\\qc{\\pict\\wmetafile6\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\r\n",
                kPictureTwipsWidth, kPictureTwipsHeight, kPictureTwipsWidth, kPictureTwipsHeight);
  std::string text = head;
  text += HexLines(RtfPictureMetafile(picture));
  text += "\r\n}\\par\\ql\\par\r\n";
  return text;
}

void WriteRtfWindowPicture(ReportEngine& engine, const WindowPicture& picture) {
  if (!picture.Empty()) engine.WriteControlText(RtfWindowPicture(picture));
}

bool GraphPrintJob::BeginPrintJob(int columns, int rows, bool landscape, const std::string& title) {
  device_.reset();
  if (columns < 1 || rows < 1 || !makeDevice_) return false;
  std::unique_ptr<GraphPrintDevice> device = makeDevice_();
  if (!device || !device->BeginJob(title, landscape)) return false;
  // Kept only once the job has begun, so a held device means an open job. The page size is asked
  // for after that, and the division's remainder stays unused at the right and bottom edges.
  device_ = std::move(device);
  pageOpen_ = false;
  columns_ = columns;
  rows_ = rows;
  cellWidth_ = device_->PageWidth() / columns;
  cellHeight_ = device_->PageHeight() / rows;
  cellColumn_ = 0;
  cellRow_ = 0;
  return true;
}

void GraphPrintJob::EndPrintJob() {
  if (!device_) return;
  device_->EndJob();
  device_.reset();
}

void GraphPrintJob::AbortPrintJob() {
  if (!device_) return;
  device_->AbortJob();
  device_.reset();
}

PrintPictureResult GraphPrintJob::PrintWindowImage(const WindowPicture& picture) {
  if (!device_ || picture.Empty()) return PrintPictureResult::Failed;
  const int w = picture.Width;
  const int h = picture.Height;
  // A cell of 2400 x 1600 and a window of 500 x 400 give min(4, 4) = 4, with margins of 200 and 0.
  // The factor is 0 when the window exceeds the cell either way; that returns before a page is
  // started or a cell used.
  const int s = std::min(cellWidth_ / w, cellHeight_ / h);
  if (s == 0) return PrintPictureResult::TooLarge;
  const int x0 = (cellWidth_ - w * s) / 2;
  const int y0 = (cellHeight_ - h * s) / 2;
  // The enlarged picture is drawn in s x s tiles of about the window's
  // size, never held in memory at once.
  int tw = w / s;
  int th = h / s;
  // Rounded up so that s tiles cover the picture: width 10 at factor 3 gives tiles of 4, and
  // columns 10 and 11 are filled white below.
  if (tw * s < w) ++tw;
  if (th * s < h) ++th;
  // A full page is left open until another picture comes, so no blank page follows the last one.
  if (pageOpen_ && cellColumn_ >= columns_ && cellRow_ >= rows_) pageOpen_ = false;
  if (!pageOpen_) {
    cellColumn_ = 0;
    cellRow_ = 0;
    if (!device_->StartPage()) return PrintPictureResult::Failed;
    pageOpen_ = true;
  }
  WindowPicture tile{tw, th, std::vector<uint8_t>(size_t(tw) * th * 3)};
  for (int tx = 0; tx < s; ++tx) {
    for (int ty = 0; ty < s; ++ty) {
      uint8_t* out = tile.Rgb.data();
      for (int y = 0; y < th; ++y) {
        const int sy = ty * th + y;
        for (int x = 0; x < tw; ++x, out += 3) {
          const int sx = tx * tw + x;
          if (sx < w && sy < h) {
            std::copy_n(picture.Rgb.data() + (size_t(sy) * w + sx) * 3, 3, out);
          } else {
            std::fill_n(out, 3, uint8_t{0xFF});
          }
        }
      }
      // Cell corner, centring margin, then the tile's offset in enlarged pixels.
      if (!device_->DrawTile(cellColumn_ * cellWidth_ + x0 + tx * tw * s, cellRow_ * cellHeight_ + y0 + ty * th * s, s,
                             tile)) {
        return PrintPictureResult::Failed;
      }
    }
  }
  if (++cellColumn_ >= columns_) {
    ++cellRow_;
    // On a full page the column stays at its limit too, which is the state the next call tests
    // for.
    if (cellRow_ < rows_) cellColumn_ = 0;
  }
  return PrintPictureResult::Printed;
}

void GraphPrintJob::StartGraphPrintJob() {
  GraphPrintAborted = 0;
  // The title is the English program title in every language.
  const std::string title = common::GetLangText(kReportProgramTitle);
  bool started = false;
  switch (common::PicturesPerPageIndex) {
    case 1:
      started = BeginPrintJob(1, 2, false, title);
      break;
    case 2:
      started = BeginPrintJob(2, 2, true, title);
      break;
    default:
      started = BeginPrintJob(1, 1, true, title);
      break;
  }
  if (started) return;
  ShellReportError(kErrorPrinting);
  GraphPrintAborted = 1;
}

void GraphPrintJob::FinishGraphPrintJob() {
  if (GraphPrintAborted == 1) {
    // After a failed start there is no device, and this does nothing.
    AbortPrintJob();
  } else {
    EndPrintJob();
  }
}

void GraphPrintJob::OutputPicture(const WindowPicture& picture) {
  if (GraphPrintAborted == 1) return;
  // An empty or too large picture counts as a failure as well and ends the whole job.
  if (PrintWindowImage(picture) == PrintPictureResult::Printed) return;
  ShellReportError(kErrorPrinting);
  GraphPrintAborted = 1;
}

void OutputWindowPicture(ReportEngine& engine, GraphPrintJob& job, const WindowPicture& picture) {
  switch (OutputMode) {
    case kOutputRtf:
      WriteRtfWindowPicture(engine, picture);
      break;
    case kOutputPdf:
      // An empty picture is skipped silently here and for RTF, but fails the printer's job.
      if (!picture.Empty()) engine.WritePdfPicture(picture.Rgb.data(), picture.Width, picture.Height);
      break;
    default:
      job.OutputPicture(picture);
      break;
  }
}

}  // namespace transfer
