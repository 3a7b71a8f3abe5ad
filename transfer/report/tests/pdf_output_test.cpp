#include "transfer/report/pdf_output.h"

#include <cctype>
#include <string>

#include "transfer/report/tests/report_fixture.h"

// gcc 12 at -O3 warns falsely of overlapping copies inside the standard
// library's string code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace transfer {
namespace {

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// The prefix of the first page label range, read from the catalog's
// PageLabels number tree as a viewer reads a text string: the characters
// after the byte-order mark FE FF, in UTF-16BE. Empty when the prefix is no
// such string.
std::u16string PageLabelPrefix(const std::string& pdf) {
  const size_t tree = pdf.find("/PageLabels");
  const size_t nums = pdf.find("/Nums", tree == std::string::npos ? pdf.size() : tree);
  const size_t open = pdf.find("/P <", nums == std::string::npos ? pdf.size() : nums);
  const size_t close = pdf.find('>', open == std::string::npos ? pdf.size() : open);
  if (close == std::string::npos) return u"";
  std::string hex;
  for (size_t i = open + 4; i < close; ++i) {
    if (!isspace(static_cast<unsigned char>(pdf[i]))) hex += pdf[i];
  }
  if (hex.size() % 4 != 0 || hex.compare(0, 4, "FEFF") != 0) return u"";
  std::u16string text;
  for (size_t i = 4; i < hex.size(); i += 4) text += static_cast<char16_t>(std::stoul(hex.substr(i, 4), nullptr, 16));
  return text;
}

TEST_F(ReportTest, EightyFourLinesFillOnePageAndTheNextOpensASecond) {
  for (auto [lines, pages] : {std::pair{84, 1}, {85, 2}}) {
    const std::string path = Path("p" + std::to_string(lines) + ".pdf");
    ASSERT_FALSE(Report(kOutputPdf, Numbered(lines), 0, "p" + std::to_string(lines) + ".pdf").empty());
    EXPECT_EQ(Field(Tool("pdfinfo " + path), "Pages"), std::to_string(pages));
    const std::string text = Tool("pdftotext -layout " + path + " -");
    EXPECT_NE(text.find("line 84"), std::string::npos);
    // Each page's footer: the file name and its number.
    EXPECT_NE(text.find("p" + std::to_string(lines) + ".pdf"), std::string::npos);
    const std::string last = Tool("pdftotext -f " + std::to_string(pages) + " -l " + std::to_string(pages) +
                                  " -layout " + path + " -");
    EXPECT_NE(last.find(std::to_string(pages) + "\n"), std::string::npos) << last;
    if (pages == 2) {
      EXPECT_NE(last.find("line 85"), std::string::npos);
    }
  }
  EXPECT_TRUE(reportErrors.empty());
}

TEST_F(ReportTest, DocumentInformationAndPageLabelsFollowTheLanguage) {
  struct Case {
    uint8_t lang;
    const char* title;
    const char16_t* label;
  };
  for (const Case& c : {Case{0, "VKT2+ Transfer Program Ver 5.58", u"Page "},
                        Case{2, "VKT2+ Transfer Program Ver 5.58", u"Seite "},
                        Case{1, "VKT2+ Transfer Program Версия 5.58", u"страница "}}) {
    common::LangIndex = c.lang;
    const std::string path = Path("i.pdf");
    Report(kOutputPdf, {"x"}, 0, "i.pdf");
    const std::string info = Tool("pdfinfo " + path);
    EXPECT_EQ(Field(info, "Title"), c.title);
    EXPECT_EQ(Field(info, "Author"), "Instrument Maker");
    EXPECT_EQ(Field(info, "Creator"), "VKT2+ Transfer Program");
    EXPECT_NE(Field(info, "CreationDate").find("2024"), std::string::npos);
    EXPECT_EQ(PageLabelPrefix(Read(path)), c.label);
  }
}

TEST_F(ReportTest, ARussianReportExtractsAsItsCyrillic) {
  common::LangIndex = 1;
  const std::string path = Path("ru.pdf");
  // "Прибор" in CP1251.
  Report(kOutputPdf, {"\xCF\xF0\xE8\xE1\xEE\xF0 12"}, 0, "ru.pdf");
  EXPECT_NE(Tool("pdftotext " + path + " -").find("Прибор 12"), std::string::npos);
  EXPECT_TRUE(reportErrors.empty());
}

// The pictures of a page, as pdfimages writes them: binary PPMs, whose
// pixels are the RGB bytes of the image stream.
std::vector<uint8_t> FirstPicturePixels(const std::string& pdf, const std::string& prefix) {
  Tool("pdfimages " + pdf + " " + prefix);
  const std::string ppm = ReportTest::Read(prefix + "-000.ppm");
  // "P6\n<w> <h>\n255\n", then the pixels.
  size_t at = 0;
  for (int line = 0; line < 3 && at != std::string::npos; ++line) at = ppm.find('\n', at) + 1;
  if (at == 0 || at > ppm.size()) return {};
  return std::vector<uint8_t>(ppm.begin() + static_cast<std::ptrdiff_t>(at), ppm.end());
}

TEST_F(ReportTest, TextAndPicturesAreStoredDeflatedWithExactPixels) {
  constexpr int kWidth = 300, kHeight = 200;
  std::vector<uint8_t> rgb(kWidth * kHeight * 3, 0xFF);
  // A window picture's kind of content: flat areas, a frame, a traced curve
  // and a patch of every byte value.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &rgb[static_cast<size_t>((y * kWidth + x) * 3)];
      if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) p[0] = p[1] = p[2] = 0;
      if (y == 100 + (x * x) % 37) p[1] = p[2] = 0;
      if (x < 16 && y < 16) p[0] = p[1] = p[2] = static_cast<uint8_t>(y * 16 + x);
    }
  }
  const std::string path = Path("z.pdf");
  PdfOutput pdf(path.c_str());
  ASSERT_TRUE(pdf.Begin());
  ASSERT_TRUE(pdf.WriteLine("a line of the report"));
  ASSERT_TRUE(pdf.FinishTextPage());
  ASSERT_TRUE(pdf.DrawWindowPicture(rgb.data(), kWidth, kHeight));
  ASSERT_TRUE(pdf.FinishPicturePage());
  ASSERT_TRUE(pdf.Finish());

  const std::string bytes = Read(path);
  EXPECT_LT(bytes.size(), rgb.size() / 10);
  EXPECT_EQ(bytes.find("a line of the report"), std::string::npos);
  EXPECT_NE(Tool("pdftotext " + path + " -").find("a line of the report"), std::string::npos);
  EXPECT_NE(Tool("pdfimages -list " + path).find(" 300   200  rgb     3   8  image"), std::string::npos);
  EXPECT_TRUE(FirstPicturePixels(path, Path("z")) == rgb);
  EXPECT_TRUE(reportErrors.empty());
}

TEST_F(ReportTest, ALibraryErrorReportsOnceAndSavesNoFile) {
  PdfOutput::FailAtLine(3);
  Report(kOutputPdf, Numbered(10), 0, "bad.pdf");
  EXPECT_EQ(reportErrors, std::vector<ErrorCode>{kErrorPdf});
  EXPECT_NE(PdfLastError, 0u);
  EXPECT_NE(PdfLastError, kPdfFileOpenError);
  EXPECT_TRUE(engine.Aborted());
  EXPECT_FALSE(std::filesystem::exists(Path("bad.pdf")));
}

}  // namespace
}  // namespace transfer
