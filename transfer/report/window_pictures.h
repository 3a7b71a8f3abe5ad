// Graphs enter a report as pictures of their windows: a hand-built
// metafile in hexadecimal text for RTF, an image in one half of a page for
// PDF, a picture cell of a print job of its own for the printer. The window
// side captures the picture; everything here works on its pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "transfer/report/report_engine.h"
#include "transfer/shell/error_messages.h"

namespace transfer {

// A window's image: Width x Height pixels, rows from the top down, three
// bytes red, green, blue a pixel, no padding.
struct WindowPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;
  bool Empty() const { return Width <= 0 || Height <= 0 || Rgb.size() < size_t(Width) * size_t(Height) * 3; }
};

// The RTF picture group of a window: a centred paragraph holding the
// metafile of the picture stretched to 8000 x 6000 twips, in hex lines of
// 38 bytes first and 39 after.
std::string RtfWindowPicture(const WindowPicture& picture);
// The metafile alone (112 bytes plus the padded bottom-up pixel rows).
std::vector<uint8_t> RtfPictureMetafile(const WindowPicture& picture);
// Into the running RTF report; an empty picture writes nothing.
void WriteRtfWindowPicture(ReportEngine& engine, const WindowPicture& picture);

// The printer that takes the pictures of a graph print job. Sizes and
// positions are printer pixels; a tile is drawn scale-fold, each source
// pixel a square, without smoothing.
class GraphPrintDevice {
 public:
  virtual ~GraphPrintDevice() = default;
  virtual bool BeginJob(const std::string& title, bool landscape) = 0;
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual bool StartPage() = 0;
  virtual bool DrawTile(int x, int y, int scale, const WindowPicture& tile) = 0;
  virtual void EndJob() = 0;
  virtual void AbortJob() = 0;
};

enum class PrintPictureResult { Printed = 0, Failed = 1, TooLarge = 2 };

// One graph print job at a time: pages of columns x rows cells filled left
// to right, then top to bottom; each picture scaled by the largest whole
// factor that fits its cell and centred there.
class GraphPrintJob {
 public:
  using DeviceMaker = std::unique_ptr<GraphPrintDevice> (*)();
  // The printer of every job; none: no job starts.
  void SetDeviceMaker(DeviceMaker makeDevice) { makeDevice_ = makeDevice; }

  // False when the job cannot start (nothing is left open).
  bool BeginPrintJob(int columns, int rows, bool landscape, const std::string& title);
  void EndPrintJob();
  void AbortPrintJob();
  PrintPictureResult PrintWindowImage(const WindowPicture& picture);

  // The job of a printed report's graphs, laid out by PicturesPerPageIndex
  // (0 one landscape, 1 two portrait in a column, 2 four landscape; any
  // other value as 0); a failure is reported and marks the job aborted.
  void StartGraphPrintJob();
  // The job's pictures, or nothing after a failure.
  void FinishGraphPrintJob();
  // The printer case of a picture: skipped after a failure; a failure
  // reports error 14 once and aborts the job.
  void OutputPicture(const WindowPicture& picture);

  bool GraphJobOpen() const { return device_ != nullptr; }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  uint32_t GraphPrintAborted = 0;

 private:
  DeviceMaker makeDevice_ = nullptr;
  std::unique_ptr<GraphPrintDevice> device_;
  bool pageOpen_ = false;
  int columns_ = 0, rows_ = 0;
  int cellWidth_ = 0, cellHeight_ = 0;
  int cellColumn_ = 0, cellRow_ = 0;
};

// A picture into the output of the running report by OutputMode: RTF,
// PDF, or else the printer's graph job.
void OutputWindowPicture(ReportEngine& engine, GraphPrintJob& job, const WindowPicture& picture);

}  // namespace transfer
