/*
 * Checks the report sections shared by the result kinds, and the marks put into table rows. The
 * section tests fill a ReportFrame, by hand or from an automatic slot, let one section write it as
 * TXT and compare the lines read back from the file. The mark tests work on the engine in memory:
 * PutAuto installs a record and a verdict reader is registered, then BuildRowMarks turns the
 * verdicts into RowMarks, and ListRowToLine merges those marks into the engine's line buffer. That
 * order matters, since each step uses what the one before it left in shared state.
 */
#include "transfer/report/common_sections.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "transfer/report/tests/report_fixture.h"

namespace transfer {
namespace {

// Runs a single section as a complete document, so that the expected lines contain nothing but
// that section's output.
class SectionsTest : public ReportTest {
 public:
  // The TXT lines a section writes, line ends removed.
  template <typename Section>
  std::vector<std::string> Lines(Section section) {
    OutputMode = kOutputTxt;
    const std::string path = Path("s.txt");
    EXPECT_TRUE(engine.BeginDocument(path.c_str()));
    section();
    engine.EndDocument();
    std::vector<std::string> lines;
    const std::string text = Read(path);
    // Splitting relies on every line, the last one too, ending in CR LF.
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    lines.pop_back();  // the file's closing line end
    // Empty when the section wrote nothing, which the tests of suppressed sections check.
    return lines;
  }
  // Lives for the whole test: what one case sets is still set for the next, so a case must
  // overwrite whatever it depends on.
  ReportFrame frame;
};

// The fixed part takes 25 characters and "Bridge " 7, so 48 equals signs complete the 80. With a
// caption of 90 the line is already longer than 80: it is neither cut nor filled, and only the
// blank after the caption remains.
TEST_F(SectionsTest, TitlePadsToEightyAndKeepsALongCaption) {
  frame.WindowCaption = "Bridge";
  auto lines = Lines([&] { ReportTitle(engine, frame); });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "==== VKT2+ Ver 5.58 ==== Bridge " + std::string(48, '='));
  EXPECT_EQ(lines[1], " ");
  frame.WindowCaption = std::string(90, 'c');
  lines = Lines([&] { ReportTitle(engine, frame); });
  EXPECT_EQ(lines[0], "==== VKT2+ Ver 5.58 ==== " + std::string(90, 'c') + " ");
}

// Values start at column 24: "    Object" takes 10 characters and 14 blanks follow. BlankLine
// writes a line of blanks before the empty line, EmptyLine the empty line alone, and Nothing no
// line at all.
TEST_F(SectionsTest, HeaderBlockByKind) {
  frame.Header = ReportHeaderKind::Pairs;
  frame.HeaderPairs = {{"Object", "Cable 7"}, {std::string(20, 'L'), "v"}};
  EXPECT_EQ(Lines([&] { ReportResultHeader(engine, frame); }),
            (std::vector<std::string>{"    Object" + std::string(14, ' ') + "Cable 7",
                                      // A caption reaching the only stop keeps its TAB.
                                      "    " + std::string(20, 'L') + "\tv", " "}));
  frame.Header = ReportHeaderKind::BlankLine;
  EXPECT_EQ(Lines([&] { ReportResultHeader(engine, frame); }), (std::vector<std::string>{"     ", " "}));
  frame.Header = ReportHeaderKind::EmptyLine;
  EXPECT_EQ(Lines([&] { ReportResultHeader(engine, frame); }), (std::vector<std::string>{" "}));
  frame.Header = ReportHeaderKind::Nothing;
  EXPECT_TRUE(Lines([&] { ReportResultHeader(engine, frame); }).empty());
}

// The line counts include the closing empty line: 56 characters fit one text line and give 2, 57
// need a second text line and give 3. Of 80 characters the remaining 24 go to the second line,
// which starts at column 24 without the caption. An empty remark writes nothing, not even the
// empty line.
TEST_F(SectionsTest, RemarkSplitsAtFiftySixCharacters) {
  frame.HasWindow = true;
  frame.RemarkCaption = "Remark";
  struct Case {
    size_t length;
    size_t lines;
  };
  for (Case c : {Case{0, 0}, {56, 2}, {57, 3}, {80, 3}}) {
    frame.Remark = std::string(c.length, 'r');
    const auto lines = Lines([&] { ReportRemark(engine, frame); });
    ASSERT_EQ(lines.size(), c.lines) << c.length;
    if (c.lines == 0) continue;
    EXPECT_EQ(lines[0], "    Remark" + std::string(14, ' ') + std::string(std::min<size_t>(c.length, 56), 'r'));
    if (c.lines == 3) {
      EXPECT_EQ(lines[1], std::string(24, ' ') + std::string(c.length - 56, 'r'));
    }
  }
  // Tdr suppresses the remark although a window, a caption and a text are all present.
  frame.Tdr = true;
  frame.Remark = "x";
  EXPECT_TRUE(Lines([&] { ReportRemark(engine, frame); }).empty());
}

// Only the second auxiliary line has a text; the other two still appear with their captions padded
// to column 24. A comment breaks at CR LF and after 56 characters, so 100 characters give lines of
// 56 and 44, and a CR LF at the end adds no line. An empty comment drops its caption as well.
TEST_F(SectionsTest, AuxiliaryLinesAreWrittenEvenWhenEmptyAndTheCommentWraps) {
  frame.AuxLines[1] = "Hall 3";
  struct Case {
    std::string comment;
    std::vector<std::string> lines;
  };
  const std::string pad(24, ' ');
  const Case cases[] = {
      {"", {}},
      {"first\r\nsecond", {"    Comment" + std::string(13, ' ') + "first", pad + "second"}},
      {"only\r\n", {"    Comment" + std::string(13, ' ') + "only"}},
      {std::string(100, 'c'), {"    Comment" + std::string(13, ' ') + std::string(56, 'c'), pad + std::string(44, 'c')}},
      // A CR LF right after a cut line adds no empty line.
      {std::string(56, 'c') + "\r\nd", {"    Comment" + std::string(13, ' ') + std::string(56, 'c'), pad + "d"}},
  };
  for (const Case& c : cases) {
    frame.Comment = c.comment;
    std::vector<std::string> expected = {"Auxilliary information", "    Customer name" + std::string(7, ' '),
                                         "    Location of test" + std::string(4, ' ') + "Hall 3",
                                         "    Object under test" + std::string(3, ' ')};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back(" ");
    EXPECT_EQ(Lines([&] { ReportAuxInfo(engine, frame); }), expected) << c.comment;
  }
  // Tdr leaves out the whole section, including the lines otherwise written when empty.
  frame.Tdr = true;
  EXPECT_TRUE(Lines([&] { ReportAuxInfo(engine, frame); }).empty());
}

// The date part is 17 characters long and is padded to column 30 for the signature caption. The
// end line is filled to 80 characters, 10 of text and 70 equals signs.
TEST_F(SectionsTest, ClosingCarriesTheStatusDateAndTheEndLine) {
  frame.ClosingDate = "05.03.2024";
  common::LangIndex = 2;
  EXPECT_EQ(Lines([&] { ReportClosing(engine, frame); }),
            (std::vector<std::string>{"Datum: 05.03.2024" + std::string(13, ' ') + "Unterschrift:", " ",
                                      "==== Ende " + std::string(70, '='), " "}));
}

// Makes an automatic result the active one in slot 0. Family and type go into CurrentRecord only,
// the serials into the slot's own record only. At most 16 characters of a serial are copied and no
// terminator is written, so a full identifier ends where its field ends.
void PutAuto(AutoTestType type, const char* id1, const char* id2) {
  CurrentRecord[rec::kFamily] = 0;
  CurrentRecord[rec::kFamily + 1] = static_cast<uint8_t>(type);
  auto slot = std::make_unique<AutoResultSlot>();
  memcpy(slot->Record.data() + rec::kInstrument1Serial, id1, strnlen(id1, 16));
  memcpy(slot->Record.data() + rec::kInstrument2Serial, id2, strnlen(id2, 16));
  AutoSlots.Entries[0] = std::move(slot);
  ActiveAutoSlot = 0;
}

// The first identifier fills its 16 characters with no zero after it, so reading must stop at the
// field's length. Identifiers start at column 29, 4 blanks and a caption padded to 25. Calibration
// ignores the second serial, and Uk40 writes only the empty line.
TEST_F(SectionsTest, InstrumentLinesPerTypeWithFullSixteenCharacterIdentifiers) {
  struct Case {
    AutoTestType type;
    std::vector<std::string> lines;
  };
  const std::string full(16, 'F');
  const std::string at29 = std::string(29, ' ');
  auto line = [](const std::string& caption, const std::string& id) {
    return "    " + caption + std::string(25 - caption.size(), ' ') + id;
  };
  const Case cases[] = {
      {AutoTestType::Dsl1, {line("Instrument 1 (Master)", full), line("Instrument 2 (Slave)", "B")}},
      {AutoTestType::Adsl2, {line("Instrument 1 (Central)", full), line("Instrument 2 (Remote)", "B")}},
      {AutoTestType::Calibration, {line("Instrument", full)}},
      {AutoTestType::Modem, {line("Instrument", full), line("VKT 2M", "B")}},
      {AutoTestType::Uk40, {}},
  };
  for (const Case& c : cases) {
    ClearSlots();
    PutAuto(c.type, full.c_str(), "B");
    // The frame outlives each pass, so it is refilled from the slot just installed.
    FillFrameFromSlots(frame);
    std::vector<std::string> expected = c.lines;
    expected.push_back(" ");
    EXPECT_EQ(Lines([&] { ReportInstruments(engine, frame); }), expected) << static_cast<int>(c.type);
  }
}

// A mark of 1 becomes an X cell, 0 a blank cell, and -1 adds no cell. Loss is mark 0 and
// ReturnLossMaster mark 3, so the row gets X before its first value 1.5 and a blank before its
// fourth value 7, while -50 and -51 stay without a mark cell.
TEST_F(SectionsTest, AutomaticRowsCarryTheirMarksBeforeTheirValues) {
  PutAuto(AutoTestType::Dsl1, "A", "B");
  SetAutoVerdictReader(AutoTestType::Dsl1,
                       {[](const AutoResultSlot&) -> uint32_t { return 1; },
                        [](const AutoResultSlot&, int line, VerdictColumn column, int row) -> double {
                          EXPECT_EQ(line, 0);
                          EXPECT_EQ(row, 4);
                          return column == VerdictColumn::Loss ? 1 : column == VerdictColumn::ReturnLossMaster ? 0 : -1;
                        }});
  BuildRowMarks(engine, 4);
  EXPECT_EQ(std::vector<int>(engine.RowMarks, engine.RowMarks + 10), (std::vector<int>{1, -1, -1, 0, -1, -1, -1, -1, -1, -1}));
  engine.SetLine("10.0\t1.5\r\n-50\r\n-51\r\n7\r\n");
  ListRowToLine(engine);
  EXPECT_STREQ(engine.LineBuffer, "10.0\tX\t1.5\t-50\t-51\t \t7");
}

// The comparison is exact. Cutting 0.5 down to an integer would turn it into a pass, so it must
// give -1, as NaN and values beyond 1 do.
TEST_F(SectionsTest, UkFloatVerdictsMarkOnlyExactPassAndFail) {
  EXPECT_EQ(VerdictMark(0.0), 0);
  EXPECT_EQ(VerdictMark(1.0), 1);
  EXPECT_EQ(VerdictMark(-1.0), -1);
  EXPECT_EQ(VerdictMark(0.5), -1);
  EXPECT_EQ(VerdictMark(std::nan("")), -1);
  EXPECT_EQ(VerdictMark(2.0), -1);
}

// The reader answers "fail" for every column, so ten marks of -1 on page 2 show that its answers
// are not used there.
TEST_F(SectionsTest, PagesWithoutVerdictColumnsAndOtherFamiliesGetNoMarks) {
  PutAuto(AutoTestType::Dsl1, "A", "B");
  SetAutoVerdictReader(AutoTestType::Dsl1, {[](const AutoResultSlot&) -> uint32_t { return 2; },
                                            [](const AutoResultSlot&, int, VerdictColumn, int) -> double { return 1; }});
  BuildRowMarks(engine, 0);
  EXPECT_EQ(std::count(engine.RowMarks, engine.RowMarks + 10, -1), 10);
  // A single test: no marks, and RowMarks untouched.
  CurrentRecord[rec::kFamily] = 1;
  // A mark that would print an X if it were used. It must survive BuildRowMarks, and ListRowToLine
  // must still add no mark cell for a single test.
  engine.RowMarks[0] = 1;
  BuildRowMarks(engine, 0);
  EXPECT_EQ(engine.RowMarks[0], 1);
  engine.SetLine("cap\ta\r\nb\r\n");
  ListRowToLine(engine);
  EXPECT_STREQ(engine.LineBuffer, "cap\ta\tb");
  // A line without a TAB or a line end passes through unchanged.
  engine.SetLine("no tab");
  ListRowToLine(engine);
  EXPECT_STREQ(engine.LineBuffer, "no tab");
}

}  // namespace
}  // namespace transfer
