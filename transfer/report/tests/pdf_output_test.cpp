#include "transfer/report/pdf_output.h"

#include "transfer/report/tests/report_fixture.h"

namespace transfer {
namespace {

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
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
    const char* label;
  };
  for (const Case& c : {Case{0, "VKT2+ Transfer Program Ver 5.58", "Page "},
                        Case{2, "VKT2+ Transfer Program Ver 5.58", "Seite "},
                        Case{1, "VKT2+ Transfer Program Версия 5.58", "\\361\\362\\360\\340\\355\\350\\366\\340 "}}) {
    common::LangIndex = c.lang;
    const std::string path = Path("i.pdf");
    Report(kOutputPdf, {"x"}, 0, "i.pdf");
    const std::string info = Tool("pdfinfo " + path);
    EXPECT_EQ(Field(info, "Title"), c.title);
    EXPECT_EQ(Field(info, "Author"), "Instrument Maker");
    EXPECT_EQ(Field(info, "Creator"), "VKT2+ Transfer Program");
    EXPECT_NE(Field(info, "CreationDate").find("2024"), std::string::npos);
    EXPECT_NE(Read(path).find(std::string("/P (") + c.label + ")"), std::string::npos) << c.label;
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
