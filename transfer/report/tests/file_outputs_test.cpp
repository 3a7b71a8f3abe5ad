/*
 * Writes small reports through the engine in the TXT, RTF, CSV and PDF modes and compares the
 * finished files byte for byte or by their key parts. Errors are collected in reportErrors, so a
 * test can also check that a failure is told once and leaves no stray file.
 */
#include "transfer/report/file_outputs.h"

#include "transfer/report/tests/report_fixture.h"

namespace transfer {
namespace {

TEST_F(ReportTest, TxtAndCsvEndWithTwoLineEnds) {
  EXPECT_EQ(Report(kOutputTxt, {"a", "b"}), "a\r\nb\r\n\r\n");
  // The TAB between columns becomes the list separator.
  EXPECT_EQ(Report(kOutputCsv, {"a\tb"}), "a;b\r\n\r\n");
}

TEST_F(ReportTest, TxtCarriesTheCodePageBytesAsTheyAre) {
  // Backslash and braces are special in RTF only, so TXT must not escape them.
  EXPECT_EQ(Report(kOutputTxt, {"M\xE4\xDF {\\}"}), "M\xE4\xDF {\\}\r\n\r\n");
}

TEST_F(ReportTest, AnUncreatableFileReportsError8OnceAndWritesNothing) {
  for (uint16_t mode : {kOutputTxt, kOutputRtf, kOutputCsv, kOutputPdf}) {
    reportErrors.clear();
    OutputMode = mode;
    const std::string path = Path("missing/dir/out");
    // PDF builds its document in memory and meets the path at the save.
    EXPECT_EQ(engine.BeginDocument(path.c_str()), mode == kOutputPdf);
    // Printing goes on after the failed start, as a caller might do; it must neither add a second
    // error nor create anything.
    engine.SetLine("a");
    engine.PrintLine(0);
    engine.EndDocument();
    EXPECT_TRUE(engine.Aborted());
    EXPECT_EQ(reportErrors, std::vector<ErrorCode>{kErrorFileOpen}) << mode;
    EXPECT_FALSE(std::filesystem::exists(Path("missing"))) << mode;
  }
}

TEST_F(ReportTest, AWriteFailingMidReportLeavesTheEarlierFile) {
  const std::string earlier = Report(kOutputTxt, {"earlier report"}, 0, "keep.txt");
  for (uint16_t mode : {kOutputTxt, kOutputRtf, kOutputCsv}) {
    reportErrors.clear();
    // The failing write is the second, or the third in RTF, so part of the report is already out
    // when it fails.
    common::FailWriteBlockAt(mode == kOutputRtf ? 3 : 2);
    Report(mode, {"one", "two", "three", "four"}, 0, "keep.txt");
    EXPECT_EQ(reportErrors, std::vector<ErrorCode>{kErrorFileOpen}) << mode;
    // The name is the same in every mode, so a partly written report would show here as a changed
    // or missing earlier file.
    EXPECT_EQ(Read(Path("keep.txt")), earlier) << mode;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file left";
  }
}

TEST_F(ReportTest, RtfHasItsPrologParagraphsAndEscapedTexts) {
  common::CopyText(ReportCompanyName, "A{B}");
  const std::string rtf = Report(kOutputRtf, {"a\\b{c}d \xE4\xFC"}, 0, "r.rtf");
  // The company name is escaped like the text itself, and bytes above 0x7F become \'xx, as E4 does
  // here. The last brace closes the group opened by the prolog.
  EXPECT_EQ(rtf,
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 courier new;}}\n"
            "{\\footer\\f0\\fs16\\qc\\chpgn\\par}\n"
            "\\paperw11907\\paperh16840\\margt720\\margb720\\margl1080\\margr720\\f0\\fs16 "
            "{\\info{\\author VKT2+ Ver 5.58}{\\company A\\{B\\}}}"
            "a\\\\b\\{c\\}d \\'e4\\'fc\\par\n}\n");
}

TEST_F(ReportTest, RussianRtfNamesTheCyrillicCharsetAndEscapesItsVersionWord) {
  common::LangIndex = 1;
  const std::string rtf = Report(kOutputRtf, {}, 0, "r.rtf");
  EXPECT_NE(rtf.find("\\fcharset204 courier new"), std::string::npos);
  EXPECT_NE(rtf.find("{\\author VKT2+ \\'c2\\'e5\\'f0\\'f1\\'e8\\'ff 5.58}"), std::string::npos);
}

TEST_F(ReportTest, RtfControlTextStaysLiteral) {
  OutputMode = kOutputRtf;
  ASSERT_TRUE(engine.BeginDocument(Path("c.rtf").c_str()));
  engine.WriteControlText("    {\\page\\par}\n\\par\n");
  engine.EndDocument();
  // Control text skips the escaping of printed lines, so its braces and backslashes arrive
  // unchanged between the prolog and the closing brace.
  EXPECT_NE(Read(Path("c.rtf")).find("}}    {\\page\\par}\n\\par\n}\n"), std::string::npos);
}

}  // namespace
}  // namespace transfer
