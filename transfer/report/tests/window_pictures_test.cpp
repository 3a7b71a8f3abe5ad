/*
 * Checks how a captured window picture ends up in each report output: as a hex metafile in RTF, as
 * scaled tiles on a printer page, and as an image box in PDF. Input pictures are mostly computed
 * gradients, so an expected byte can be worked out from its pixel position. Printer tests go
 * through a job whose device writes into one global record, which is reset before each test.
 * Engine tests set the output mode before opening the document, and read the file back only after
 * it is closed. PDF results are judged with command line tools and by inflating the page streams.
 */
#include "transfer/report/window_pictures.h"

#include <regex>

#include <zlib.h>

#include "common/byte_order.h"
#include "transfer/report/tests/report_fixture.h"

namespace transfer {
namespace {

// A picture whose pixel (x, y) is (x, y, 7), so every byte tells where it came from.
WindowPicture Gradient(int w, int h) {
  // Rows run from the top down with three bytes per pixel and no padding. Coordinates wrap at 256,
  // so column 552 is stored as 40, and expected values need the same cast.
  WindowPicture p{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      p.Rgb.push_back(static_cast<uint8_t>(x));
      p.Rgb.push_back(static_cast<uint8_t>(y));
      p.Rgb.push_back(7);
    }
  }
  return p;
}

// Position is in device units, while width and height count image pixels before scaling. The
// picture is kept as a copy so that pixels can be checked after the job has ended.
struct Tile {
  int x, y, scale, w, h;
  WindowPicture picture;
};

// A printer that notes what it is asked.
struct Recorded {
  std::vector<std::string> calls;
  std::vector<Tile> tiles;
  // Read by the device as the page size for both orientations, so the cell origins expected below
  // all derive from 4800 x 3400.
  int pageWidth = 4800, pageHeight = 3400;
  bool failBegin = false;
};
// Global because the job gets its device from a maker and the tests hold no pointer to it; what
// was recorded stays readable after the device is gone.
Recorded rec;

class RecordingDevice : public GraphPrintDevice {
 public:
  bool BeginJob(const std::string& title, bool landscape) override {
    rec.calls.push_back(std::string("begin ") + (landscape ? "landscape " : "portrait ") + title);
    // The call is noted even when the start is refused.
    return !rec.failBegin;
  }
  int PageWidth() const override { return rec.pageWidth; }
  int PageHeight() const override { return rec.pageHeight; }
  bool StartPage() override {
    rec.calls.push_back("page");
    return true;
  }
  bool DrawTile(int x, int y, int scale, const WindowPicture& tile) override {
    rec.tiles.push_back({x, y, scale, tile.Width, tile.Height, tile});
    return true;
  }
  void EndJob() override { rec.calls.push_back("end"); }
  void AbortJob() override { rec.calls.push_back("abort"); }
};

class WindowPictureTest : public ReportTest {
 public:
  void SetUp() override {
    ReportTest::SetUp();
    rec = Recorded{};
    job.SetDeviceMaker([]() -> std::unique_ptr<GraphPrintDevice> { return std::make_unique<RecordingDevice>(); });
  }
  GraphPrintJob job;
};

TEST_F(WindowPictureTest, MetafileOfAnOddWidthPadsItsRows) {
  const WindowPicture p = Gradient(101, 2);
  const std::vector<uint8_t> m = RtfPictureMetafile(p);
  // A row of 101 pixels takes 303 bytes and is padded to 304, the next multiple of four; two rows
  // give 608.
  const uint32_t s = 304 * 2;
  // The pixels start at byte 106 and a closing record of 6 bytes follows them, hence 112 bytes
  // besides the pixels.
  ASSERT_EQ(m.size(), 112 + s);
  EXPECT_EQ(common::ReadU16LE(&m[0]), 1);
  EXPECT_EQ(common::ReadU16LE(&m[2]), 9);
  EXPECT_EQ(common::ReadU16LE(&m[4]), 0x0300);
  // Metafile sizes count 16-bit words: 112 + 608 bytes are 720, or 360 words, which is 56 + 304.
  EXPECT_EQ(common::ReadU32LE(&m[6]), 56 + s / 2);
  EXPECT_EQ(common::ReadU32LE(&m[12]), 34 + s / 2);
  EXPECT_EQ(common::ReadU16LE(&m[22]), 0x020B);
  // Height comes before width. The values match the picture size in the RTF group and do not
  // depend on the pixel size.
  EXPECT_EQ(common::ReadU16LE(&m[34]), 6000);
  EXPECT_EQ(common::ReadU16LE(&m[36]), 8000);
  EXPECT_EQ(common::ReadU32LE(&m[38]), 34 + s / 2);
  EXPECT_EQ(common::ReadU16LE(&m[42]), 0x0F43);
  EXPECT_EQ(common::ReadU32LE(&m[44]), 0x00CC0020u);
  EXPECT_EQ(common::ReadU16LE(&m[50]), 2);
  EXPECT_EQ(common::ReadU16LE(&m[52]), 101);
  EXPECT_EQ(common::ReadU32LE(&m[66]), 40u);
  EXPECT_EQ(common::ReadU32LE(&m[70]), 101u);
  EXPECT_EQ(common::ReadU32LE(&m[74]), 2u);
  EXPECT_EQ(common::ReadU16LE(&m[80]), 24);
  EXPECT_EQ(common::ReadU32LE(&m[86]), s);
  EXPECT_EQ(common::ReadU32LE(&m[90]), 3780u);
  // The bottom row first, blue green red, then one zero byte of padding.
  EXPECT_EQ((std::vector<uint8_t>(m.begin() + 106, m.begin() + 112)), (std::vector<uint8_t>{7, 1, 0, 7, 1, 1}));
  EXPECT_EQ(m[106 + 303], 0);
  EXPECT_EQ((std::vector<uint8_t>(m.begin() + 106 + 304, m.begin() + 106 + 307)), (std::vector<uint8_t>{7, 0, 0}));
  EXPECT_EQ(common::ReadU32LE(&m[106 + s]), 3u);
  EXPECT_EQ(common::ReadU16LE(&m[110 + s]), 0);
}

TEST_F(WindowPictureTest, RtfPictureGroupAndItsHexLines) {
  const WindowPicture p = Gradient(20, 10);
  const std::string text = RtfWindowPicture(p);
  const std::string head = "\\qc{\\pict\\wmetafile6\\picw8000\\pich6000\\picwgoal8000\\pichgoal6000\r\n";
  ASSERT_EQ(text.substr(0, head.size()), head);
  const std::string tail = "\r\n}\\par\\ql\\par\r\n";
  ASSERT_EQ(text.substr(text.size() - tail.size()), tail);
  std::vector<std::string> lines;
  std::string hex = text.substr(head.size(), text.size() - head.size() - tail.size());
  // The last line has no line break after it, so a failed search is cut to the end of the text;
  // the step of two then passes the end and stops the loop.
  for (size_t at = 0; at <= hex.size();) {
    const size_t end = std::min(hex.find("\r\n", at), hex.size());
    lines.push_back(hex.substr(at, end - at));
    at = end + 2;
  }
  EXPECT_EQ(lines[0].size(), 76u);
  EXPECT_EQ(lines[1].size(), 78u);
  EXPECT_EQ(lines[0].substr(0, 8), "01000900");
  std::string all;
  for (const auto& l : lines) all += l;
  // Two digits per byte: joining the lines must give back the whole metafile, with nothing lost or
  // doubled at a line break.
  EXPECT_EQ(all.size(), 2 * RtfPictureMetafile(p).size());
}

TEST_F(WindowPictureTest, RtfReportHoldsOnePictureGroupPerPictureAndNoneForAnEmptyWindow) {
  OutputMode = kOutputRtf;
  ASSERT_TRUE(engine.BeginDocument(Path("g.rtf").c_str()));
  OutputWindowPicture(engine, job, Gradient(8, 6));
  OutputWindowPicture(engine, job, WindowPicture{0, 6, {}});
  OutputWindowPicture(engine, job, Gradient(9, 3));
  engine.EndDocument();
  const std::string text = Read(Path("g.rtf"));
  size_t count = 0;
  // Stepping one past each hit keeps the search from finding the same group again.
  for (size_t at = 0; (at = text.find("{\\pict\\wmetafile6", at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, 2u);
  // In RTF mode the pictures go into the document, so the print job passed along must never reach
  // its device.
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_TRUE(reportErrors.empty());
}

TEST_F(WindowPictureTest, APictureIsScaledCentredAndDrawnInTilesWithWhiteOutsideTheImage) {
  common::PicturesPerPageIndex = 0;
  job.StartGraphPrintJob();
  ASSERT_TRUE(job.GraphJobOpen());
  const WindowPicture p = Gradient(640, 480);
  job.OutputPicture(p);
  job.FinishGraphPrintJob();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"begin landscape VKT2+ Transfer Program", "page", "end"}));
  ASSERT_EQ(rec.tiles.size(), 49u);
  for (const Tile& t : rec.tiles) {
    // The scale is the largest whole factor that fits both ways: 4800 / 640 is 7.5 and 3400 / 480
    // is 7.08, so 7. The picture then covers 4480 x 3360, which leaves margins of 160 and 20.
    EXPECT_EQ(t.scale, 7);
    EXPECT_EQ(t.w, 92);
    EXPECT_EQ(t.h, 69);
  }
  // Tile column outer, row inner; offsets (160, 20) in the cell.
  EXPECT_EQ(rec.tiles[0].x, 160);
  EXPECT_EQ(rec.tiles[0].y, 20);
  EXPECT_EQ(rec.tiles[1].x, 160);
  EXPECT_EQ(rec.tiles[1].y, 20 + 69 * 7);
  EXPECT_EQ(rec.tiles[7].x, 160 + 92 * 7);
  // The last tile: column 6 holds image columns 552..643, 640 on are white.
  const Tile& last = rec.tiles.back();
  const auto px = [&](int x, int y) {
    const uint8_t* b = last.picture.Rgb.data() + (size_t(y) * last.w + x) * 3;
    return std::vector<uint8_t>{b[0], b[1], b[2]};
  };
  EXPECT_EQ(px(0, 0), (std::vector<uint8_t>{static_cast<uint8_t>(552), static_cast<uint8_t>(414), 7}));
  EXPECT_EQ(px(87, 65), (std::vector<uint8_t>{static_cast<uint8_t>(639), static_cast<uint8_t>(479), 7}));
  EXPECT_EQ(px(88, 0), (std::vector<uint8_t>{255, 255, 255}));
  // Seven tile rows of 69 cover 483 image rows but the picture has 480, so rows 66 to 68 of the
  // last tile lie outside it.
  EXPECT_EQ(px(0, 66), (std::vector<uint8_t>{255, 255, 255}));
  EXPECT_TRUE(reportErrors.empty());
}

TEST_F(WindowPictureTest, CellsFollowThePicturesPerPageChoice) {
  struct Case {
    uint16_t index;
    const char* begin;
    int pictures;
    std::vector<std::pair<int, int>> origins;  // cell origin of each picture's first tile
    int pages;
  };
  // 100 x 100 pictures on 4800 x 3400 pages, scale and offsets within each cell.
  const std::vector<Case> cases = {
      {0, "begin landscape VKT2+ Transfer Program", 2, {{700, 0}, {700, 0}}, 2},
      {1, "begin portrait VKT2+ Transfer Program", 3, {{1550, 0}, {1550, 1700}, {1550, 0}}, 2},
      {2, "begin landscape VKT2+ Transfer Program", 5, {{350, 0}, {2750, 0}, {350, 1700}, {2750, 1700}, {350, 0}}, 2},
      {7, "begin landscape VKT2+ Transfer Program", 1, {{700, 0}}, 1},
  };
  for (const Case& c : cases) {
    rec = Recorded{};
    common::PicturesPerPageIndex = c.index;
    job.StartGraphPrintJob();
    for (int i = 0; i < c.pictures; ++i) {
      // A picture may be drawn as several tiles, so the count before the call finds its first one.
      const size_t first = rec.tiles.size();
      job.OutputPicture(Gradient(100, 100));
      ASSERT_GT(rec.tiles.size(), first);
      EXPECT_EQ(rec.tiles[first].x, c.origins[i].first) << c.index << " picture " << i;
      EXPECT_EQ(rec.tiles[first].y, c.origins[i].second) << c.index << " picture " << i;
    }
    job.FinishGraphPrintJob();
    EXPECT_EQ(rec.calls.front(), c.begin);
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "page"), c.pages) << c.index;
    EXPECT_EQ(rec.calls.back(), "end");
  }
  EXPECT_TRUE(reportErrors.empty());
}

TEST_F(WindowPictureTest, AFailedPictureReportsOnceSkipsTheRestAndDiscardsTheJob) {
  common::PicturesPerPageIndex = 2;
  job.StartGraphPrintJob();
  job.OutputPicture(Gradient(100, 100));
  // One pixel too wide for even a scale of 1, so this picture fails instead of being shrunk.
  job.OutputPicture(Gradient(2401, 10));  // wider than a cell of 2400
  job.OutputPicture(Gradient(100, 100));
  job.OutputPicture(WindowPicture{});
  job.FinishGraphPrintJob();
  // The later good picture and the empty one add no second error.
  EXPECT_EQ(reportErrors, std::vector<ErrorCode>{kErrorPrinting});
  EXPECT_EQ(rec.calls.back(), "abort");
  EXPECT_EQ(job.GraphPrintAborted, 1u);

  // The next job starts clean; an empty window takes the same road.
  reportErrors.clear();
  rec = Recorded{};
  job.StartGraphPrintJob();
  EXPECT_EQ(job.GraphPrintAborted, 0u);
  job.OutputPicture(WindowPicture{0, 0, {}});
  job.FinishGraphPrintJob();
  EXPECT_EQ(reportErrors, std::vector<ErrorCode>{kErrorPrinting});
  EXPECT_TRUE(rec.tiles.empty());
}

TEST_F(WindowPictureTest, AJobThatCannotStartIsReportedAndItsPicturesSkipped) {
  rec.failBegin = true;
  job.StartGraphPrintJob();
  EXPECT_FALSE(job.GraphJobOpen());
  job.OutputPicture(Gradient(10, 10));
  job.FinishGraphPrintJob();
  // Neither the skipped picture nor finishing a job that never opened reports again.
  EXPECT_EQ(reportErrors, std::vector<ErrorCode>{kErrorPrinting});
  EXPECT_TRUE(rec.tiles.empty());
}

// The PDF with every deflated stream replaced by its inflated bytes, so
// that page contents can be read as text.
inline std::string InflatedStreams(const std::string& pdf) {
  std::string out;
  size_t at = 0;
  while (true) {
    const size_t filter = pdf.find("/FlateDecode", at);
    // A failed search is passed down the chain, so the single test on the end position covers the
    // missing filter and keyword too.
    const size_t begin = filter == std::string::npos ? filter : pdf.find("stream", filter);
    const size_t data = begin == std::string::npos ? begin : pdf.find('\n', begin) + 1;
    const size_t end = data == std::string::npos ? data : pdf.find("endstream", data);
    if (end == std::string::npos) break;
    out.append(pdf, at, data - at);
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + data));
    z.avail_in = static_cast<uInt>(end - data);
    char buffer[16384];
    int status = Z_OK;
    // Inflating goes on in buffer-sized pieces until zlib reports the end of the data or an error;
    // bytes left before the end keyword are then ignored.
    while (status == Z_OK) {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      status = inflate(&z, Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    at = end;
  }
  return out + pdf.substr(at);
}

// The picture boxes of a PDF report: x, y, width and height of each image.
std::vector<std::vector<double>> ImageBoxes(const std::string& pdf) {
  std::vector<std::vector<double>> boxes;
  // An image fills the unit square in PDF, so the matrix of an unrotated one holds width and
  // height first and the position last.
  const std::regex cm(R"(([\d.]+) 0 0 ([\d.]+) ([\d.]+) ([\d.]+) cm)");
  for (std::sregex_iterator it(pdf.begin(), pdf.end(), cm), end; it != end; ++it) {
    boxes.push_back({std::stod((*it)[3]), std::stod((*it)[4]), std::stod((*it)[1]), std::stod((*it)[2])});
  }
  return boxes;
}

TEST_F(WindowPictureTest, PdfPicturesStandTwoToAPageWithTheirFooters) {
  OutputMode = kOutputPdf;
  const std::string path = Path("three.pdf");
  ASSERT_TRUE(engine.BeginDocument(path.c_str()));
  // A text page comes first, so the three pictures fall on pages 2 and 3 and the report has three
  // pages.
  engine.SetLine("text");
  engine.PrintLine(0);
  engine.FinishTextPage();
  engine.BeginPdfPictures();
  for (int i = 0; i < 3; ++i) OutputWindowPicture(engine, job, Gradient(64, 48));
  engine.FinishPdfPictures();
  engine.EndDocument();
  ASSERT_TRUE(reportErrors.empty());
  EXPECT_EQ(Field(Tool("pdfinfo " + path), "Pages"), "3");
  const std::string list = Tool("pdfimages -list " + path);
  // The tool prints two heading lines before its line per image.
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2 + 3) << list;
  // A4 is 595.276 x 841.89 points: boxes of 523.276 x 330.945 at y 465.945 and 45.
  const auto boxes = ImageBoxes(InflatedStreams(Read(path)));
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& b : boxes) {
    EXPECT_NEAR(b[0], 36, 0.01);
    // The width is the page less 36 on each side. The height is half the page, 420.945, less 45
    // above and below.
    EXPECT_NEAR(b[2], 523.276, 0.01);
    EXPECT_NEAR(b[3], 330.945, 0.01);
  }
  EXPECT_NEAR(boxes[0][1], 465.945, 0.01);
  EXPECT_NEAR(boxes[1][1], 45, 0.01);
  EXPECT_NEAR(boxes[2][1], 465.945, 0.01);
  for (int page = 2; page <= 3; ++page) {
    const std::string text = Tool("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                                  path + " -");
    EXPECT_NE(text.find("three.pdf"), std::string::npos) << page;
    EXPECT_NE(text.find(std::to_string(page)), std::string::npos) << page;
  }
}

TEST_F(WindowPictureTest, ALibraryErrorAtAPictureEndsTheReport) {
  OutputMode = kOutputPdf;
  ASSERT_TRUE(engine.BeginDocument(Path("bad.pdf").c_str()));
  engine.BeginPdfPictures();
  PdfOutput::FailAtPicture(2);
  // The loop goes on after the failure, and the closing calls below still run; together they must
  // leave one error and no file.
  for (int i = 0; i < 3; ++i) OutputWindowPicture(engine, job, Gradient(8, 8));
  EXPECT_TRUE(engine.Aborted());
  engine.FinishPdfPictures();
  engine.EndDocument();
  EXPECT_EQ(reportErrors, std::vector<ErrorCode>{kErrorPdf});
  EXPECT_FALSE(std::filesystem::exists(Path("bad.pdf")));
}

}  // namespace
}  // namespace transfer
