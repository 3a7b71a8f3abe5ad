/*
 * Checks how the report engine turns single lines into output: tab expansion, indent, CSV cells,
 * blank lines and the limit of the line buffer. Apart from the direct calls of ExpandTabs, the
 * tests use the shared ReportTest fixture, whose Report helper prints the given lines into a
 * scratch file and returns its bytes. Tab stops and CSV settings must be chosen before that call,
 * since they act while the lines are printed. A finished TXT or CSV file ends with one extra CR LF
 * written when the document closes.
 */
#include "transfer/report/tests/report_fixture.h"

namespace transfer {
namespace {

// The stops are listed without the closing zero, which the test adds.
struct ExpandCase {
  const char* line;
  std::vector<uint8_t> stops;
  const char* expected;
};

// A stop is the column where the next text starts, counted from zero. "ab" ends at column 2, so
// three blanks bring "c" to 5; "abcde" has already reached 5, so its TAB goes on to 9. In the last
// case the first TAB reaches 2, the second passes the repeated 2 and reaches 6, and the third
// finds no stop and stays.
TEST(ExpandTabsTest, TextAfterATabStartsAtTheNextStopRightOfIt) {
  const ExpandCase cases[] = {
      {"ab\tc", {5, 9}, "ab   c"},
      // A cell reaching its stop jumps on to the next one.
      {"abcde\tf", {5, 9}, "abcde    f"},
      {"abcdefg\tf", {5, 9}, "abcdefg  f"},
      // A TAB right before its stop becomes one blank.
      {"abcd\tx", {5}, "abcd x"},
      // No stop right of a TAB: it and all after it stay.
      {"a\tb\tc\td", {4, 8}, "a   b   c\td"},
      {"a\tb", {}, "a\tb"},
      // Stops are not reset between the TABs of one line.
      {"\t\t\tz", {2, 2, 6}, "      \tz"},
  };
  for (const ExpandCase& c : cases) {
    std::vector<uint8_t> stops = c.stops;
    // ExpandTabs gets a bare pointer and no length, so a zero has to mark the end of the stops.
    stops.push_back(0);
    std::string line = c.line;
    ExpandTabs(line, stops.data());
    EXPECT_EQ(line, c.expected) << c.line;
  }
}

// The indent of 4 is part of the column count: "value" starts at 24, not at 28.
TEST_F(ReportTest, IndentCountsTowardsTheStops) {
  engine.SelectTabStops(MakeTabStopTable({24}));
  const std::string out = Report(kOutputTxt, {"Object\tvalue"}, 4);
  EXPECT_EQ(out.find("value"), 24u);
  EXPECT_EQ(out.substr(0, 10), "    Object");
}

TEST_F(ReportTest, StopsFollowTheLanguageAndAnUnknownOneKeepsTheCurrent) {
  const TabStopTable table = MakeTabStopTable({10}, {20}, {30});
  // The second list belongs to language 2 and the third to language 1. The unknown language 7
  // comes right after 1, so keeping the current stops means 30 again.
  for (auto [lang, stop] : {std::pair{0, 10}, {2, 20}, {1, 30}, {7, 30}}) {
    common::LangIndex = static_cast<uint8_t>(lang);
    engine.SelectTabStops(table);
    EXPECT_EQ(engine.TabStops()[0], stop) << lang;
  }
}

TEST_F(ReportTest, ATabAfterTheLastStopSurvivesIntoTxtAndRtf) {
  engine.SelectTabStops(MakeTabStopTable({8}));
  EXPECT_EQ(Report(kOutputTxt, {"a\tb\tc"}), "a       b\tc\r\n\r\n");
  const std::string rtf = Report(kOutputRtf, {"a\tb\tc"}, 0, "out.rtf");
  EXPECT_NE(rtf.find("a       b\tc\\par\n}\n"), std::string::npos);
}

struct CsvCase {
  const char* line;
  uint32_t convert;
  char decimal;
  char separator;
  const char* expected;
};

// The stop at 24 and the indent of 4 are there to show that CSV ignores both. A point is converted
// when it stands between digits and is the number's only such point: "12.5." becomes "12,5.",
// while "1.2.3" and ".5" stay.
TEST_F(ReportTest, CsvRecordsHaveNoIndentNoPaddingAndConvertOnlyWhileAsked) {
  engine.SelectTabStops(MakeTabStopTable({24}));
  const CsvCase cases[] = {
      {"Loss\t12.5\tdB", 1, ',', ';', "Loss;12,5;dB"},
      {"Loss\t12.5\tdB", 0, ',', ';', "Loss;12.5;dB"},
      {".5\ta.5\t5.a\t-0.25", 1, ',', ';', ".5;a.5;5.a;-0,25"},
      // Dates, times and versions are no numbers: their points stay.
      {"Cal. date, time\t01.01.2000\t12.30.45", 1, ',', ';', "Cal. date, time;01.01.2000;12.30.45"},
      {"on 5.3.24 at 1.5 dB.\t1.2.3\t12.5.", 1, ',', ';', "on 5.3.24 at 1,5 dB.;1.2.3;12,5."},
      {"12.5", 1, '.', ';', "12.5"},
      // The same character for both: cells holding it are quoted.
      {"Loss\t12.5\t-", 1, ',', ',', "Loss,\"12,5\",-"},
      {"say \"hi\"\tx", 0, ',', ';', "\"say \"\"hi\"\"\";x"},
  };
  for (const CsvCase& c : cases) {
    common::CsvDecimalSymbol = c.decimal;
    common::CsvListSeparator = c.separator;
    engine.CsvDecimalConvert = c.convert;
    EXPECT_EQ(Report(kOutputCsv, {c.line}, 4), std::string(c.expected) + "\r\n\r\n") << c.line;
    EXPECT_STREQ(engine.LineBuffer, c.line) << "LineBuffer keeps its text";
  }
}

// The expected bytes are two lines of one blank each, then the CR LF of the document's end.
TEST_F(ReportTest, EmptyLinesWriteOneBlankEachAndZeroWritesNothing) {
  OutputMode = kOutputTxt;
  ASSERT_TRUE(engine.BeginDocument(Path("e.txt").c_str()));
  engine.EmptyLines(0);
  engine.EmptyLines(2);
  engine.EndDocument();
  EXPECT_EQ(Read(Path("e.txt")), " \r\n \r\n\r\n");
}

// Of the 300 characters appended, 203 are kept, so the second text loses its last 97.
TEST_F(ReportTest, LineBufferAppendsStopAt203Characters) {
  engine.SetLine(std::string(150, 'a'));
  engine.AppendLine(std::string(150, 'b'));
  EXPECT_EQ(engine.LineLength(), 203u);
  // Indent and expansion grow the working line past the buffer.
  engine.SelectTabStops(MakeTabStopTable({250}));
  engine.SetLine(std::string(202, 'x'));
  engine.AppendChar('\t');
  const std::string out = Report(kOutputTxt, {engine.LineBuffer}, 4);
  // The 202 characters and the TAB just fit the buffer. With the indent the text reaches column
  // 206 and the TAB pads it to 250; the other four bytes are two CR LF pairs.
  EXPECT_EQ(out.size(), 250u + 4u);
}

// Printing and closing must also work when no output was opened, because the begin reports success
// and a caller carries on.
TEST_F(ReportTest, AnOutputModeOutsideTheFiveOpensNothingAndSucceeds) {
  OutputMode = 9;
  EXPECT_TRUE(engine.BeginDocument(Path("x").c_str()));
  engine.SetLine("a");
  engine.PrintLine(0);
  engine.EndDocument();
  EXPECT_FALSE(std::filesystem::exists(Path("x")));
  EXPECT_TRUE(reportErrors.empty());
}

}  // namespace
}  // namespace transfer
