// The modem-test and quick-test sections over real windows opened from
// records through the dispatcher: the modem's set-up by connection type
// with its password masked, the status lines, the per-tone table and the
// four graphs; the quick test's values and groups.
#include "transfer/report/modem_sections.h"
#include "transfer/report/quick_section.h"

#include <algorithm>

#include "transfer/report/tests/section_report.h"
#include "transfer/views/auto/res_modem_form.h"
#include "transfer/views/auto/res_quick_form.h"
#include "transfer/views/auto/tests/small_auto_view_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;
using Lines = std::vector<std::string>;
constexpr auto kSystem = ReportDispatcher::SystemParams;
constexpr auto kResults = ReportDispatcher::Results;
constexpr auto kGraphs = ReportDispatcher::Graphs;

// Lays a SectionReport over the small automatic-test window fixture. Each test builds a record,
// opens it with OpenCurrent and then asks report for the lines of chosen sections, so the window
// must be open before Lines is called.
class ModemQuickSectionsTest : public SmallAutoViewTest {
 public:
  void SetUp() override {
    SmallAutoViewTest::SetUp();
    report = std::make_unique<SectionReport>();
    // Every expected CSV string here depends on these two symbols: the comma stands in numbers
    // such as 31,5, and the semicolon parts the cells, which FirstCells relies on when it cuts.
    // They are globals, so they are set again for each test.
    common::CsvDecimalSymbol = ',';
    common::CsvListSeparator = ';';
  }
  void TearDown() override {
    // The report goes before the base fixture is torn down, the reverse of the order in SetUp.
    report.reset();
    SmallAutoViewTest::TearDown();
  }

  // The lines of the group whose caption is title, up to its empty line.
  static Lines Group(const Lines& lines, const std::string& title) {
    // The caption must be the whole line, not just its start. The result includes the caption and
    // leaves out the closing " " line; a missing group gives an empty list, which then fails the
    // comparison instead of reading past the end.
    auto at = std::find(lines.begin(), lines.end(), title);
    if (at == lines.end()) return {};
    return Lines(at, std::find(at, lines.end(), " "));
  }
  static Lines FirstCells(const Lines& lines) {
    Lines cells;
    // A line without a semicolon, such as a group's caption, is kept whole, because find then
    // returns npos and substr takes everything.
    for (const std::string& l : lines) cells.push_back(l.substr(0, l.find(';')));
    return cells;
  }

  std::unique_ptr<SectionReport> report;
};

// Types 1 and 2 add the login rows, type 4 the three address rows. Type 3 adds a DHCP row,
// followed by the addresses only when DHCP is off: {3, 1} ends at DHCP, while {3, 0} goes on to
// GATEWAY.
TEST_F(ModemQuickSectionsTest, TheWanGroupHasTheRowsOfItsConnectionType) {
  struct Case {
    uint8_t connection, wanDhcp;
    Lines rows;
  } cases[] = {
      {0, 0, {"WAN SETUP", "CONNECTION TYPE", "ENCAPSULATION"}},
      {1, 0, {"WAN SETUP", "CONNECTION TYPE", "ENCAPSULATION", "USERNAME", "PASSWORD"}},
      {2, 0, {"WAN SETUP", "CONNECTION TYPE", "ENCAPSULATION", "USERNAME", "PASSWORD"}},
      {3, 1, {"WAN SETUP", "CONNECTION TYPE", "ENCAPSULATION", "DHCP"}},
      {3, 0, {"WAN SETUP", "CONNECTION TYPE", "ENCAPSULATION", "DHCP", "IP ADDRESS", "NET MASK", "GATEWAY"}},
      {4, 0, {"WAN SETUP", "CONNECTION TYPE", "ENCAPSULATION", "IP ADDRESS", "NET MASK", "GATEWAY"}},
  };
  for (const Case& c : cases) {
    RecordBuilder b = NewRecord(AutoTestType::Modem);
    ModemSetup(b, c.connection, c.wanDhcp, 0);
    ASSERT_NE(OpenCurrent<TResModemForm>(), nullptr);
    const Lines csv = report->Lines(kOutputCsv, {kSystem});
    EXPECT_EQ(FirstCells(Group(csv, "WAN SETUP")), c.rows) << int(c.connection) << " " << int(c.wanDhcp);
    // The LAN group does not depend on the WAN type. With the last ModemSetup argument at 0 it
    // stops at DHCP; the next test passes 1 and gets three more rows.
    EXPECT_EQ(FirstCells(Group(csv, "LAN SETUP")), (Lines{"LAN SETUP", "IP ADDRESS", "NET MASK", "DHCP"}));
  }
}

TEST_F(ModemQuickSectionsTest, TheSetupIsTheViewsGroupsInOrderWithAddressesKeepingTheirPoints) {
  RecordBuilder b = NewRecord(AutoTestType::Modem);
  ModemSetup(b, 4, 0, 1);
  ASSERT_NE(OpenCurrent<TResModemForm>(), nullptr);
  const Lines csv = report->Lines(kOutputCsv, {kSystem});
  EXPECT_EQ(report->Form().Engine.CsvDecimalConvert, 1u) << "as the driver has it after the section";
  // One title, then four groups of 6, 5, 6 and 7 lines, each with its empty line: 29 in all. The
  // ADSL group thus fills csv[1] to csv[6], and csv[7] is the empty line checked below.
  ASSERT_EQ(csv.size(), 1u + 6 + 1 + 5 + 1 + 6 + 1 + 7 + 1);
  EXPECT_EQ(csv[0], "MODEM SETUP");
  EXPECT_EQ(csv[1], "ADSL SETUP");
  EXPECT_EQ(FirstCells(Lines(csv.begin() + 2, csv.begin() + 6)),
            (Lines{"MODULATION", "TEST MODE", "BITSW", "SRA"}));
  EXPECT_EQ(csv[7], " ");
  EXPECT_EQ(FirstCells(Group(csv, "ATM SETUP")), (Lines{"ATM SETUP", "VPI", "VCI", "TYPE", "ENCAPSULATION"}));
  const Lines wan = Group(csv, "WAN SETUP");
  ASSERT_EQ(wan.size(), 6u);
  // The decimal symbol is a comma in this fixture, so an address put through the decimal
  // conversion would come out as 010,000,000,001.
  EXPECT_EQ(wan[3], "IP ADDRESS;010.000.000.001");
  EXPECT_EQ(Group(csv, "LAN SETUP"),
            (Lines{"LAN SETUP", "IP ADDRESS;000.000.000.000", "NET MASK;000.000.000.000", "DHCP;ENABLED",
                   "START IP ADDRESS;000.000.000.000", "END IP ADDRESS;000.000.000.000", "LEASED TIME;12HOUR(S)"}));
  EXPECT_EQ(csv.back(), " ") << "only the dispatcher's empty line after the LAN group";
  const Lines txt = report->Lines(kOutputTxt, {kSystem});
  // Text output indents its rows by four spaces, so the caption is looked for at column 4 exactly.
  const auto leased = std::find_if(txt.begin(), txt.end(), [](const std::string& l) { return l.find("LEASED") == 4; });
  ASSERT_NE(leased, txt.end());
  // The indent of 4, the caption's 11 characters and 9 spaces put the value at column 24. Text
  // output also has a space before the unit, which the CSV cell 12HOUR(S) lacks.
  EXPECT_EQ(*leased, "    LEASED TIME" + std::string(9, ' ') + "12 HOUR(S)");
}

// The mask is eight asterisks for a password of 7 characters and for one of 20, so it does not
// give away the length. An empty password leaves an empty cell, which shows that none is set.
TEST_F(ModemQuickSectionsTest, TheStoredPasswordNeverReachesTheReport) {
  struct Case {
    const char* password;
    const char* cell;
  } cases[] = {{"secret7", "PASSWORD;********"}, {"a-much-longer-secret", "PASSWORD;********"}, {"", "PASSWORD;"}};
  for (const Case& c : cases) {
    RecordBuilder b = NewRecord(AutoTestType::Modem);
    ModemSetup(b, 1, 0, 0, c.password);
    ASSERT_NE(OpenCurrent<TResModemForm>(), nullptr);
    const Lines csv = report->Lines(kOutputCsv, {kSystem, kResults});
    EXPECT_NE(std::find(csv.begin(), csv.end(), c.cell), csv.end()) << c.password;
    // An empty string is found at position 0 of every line, so the search below would fail for the
    // empty password whatever the report holds.
    if (!*c.password) continue;
    for (uint16_t mode : {kOutputCsv, kOutputTxt, kOutputRtf}) {
      for (const std::string& line : report->Lines(mode, {kSystem, kResults})) {
        EXPECT_EQ(line.find(c.password), std::string::npos) << mode << ": " << line;
      }
    }
  }
}

TEST_F(ModemQuickSectionsTest, StatusLinesThenTheToneTable) {
  RecordBuilder b = NewRecord(AutoTestType::Modem);
  ModemRecord(b, "A\tB,C\t\t\nRate 8128");
  TResModemForm* w = OpenCurrent<TResModemForm>();
  ASSERT_NE(w, nullptr);
  const Lines csv = report->Lines(kOutputCsv, {kResults});
  // The title, three status lines, an empty line, the Result caption, two heading lines, 511 tones
  // and two closing lines make 521. Tone n therefore stands at index 7 + n, so csv[8] is tone 1
  // and csv[10] is tone 3.
  ASSERT_EQ(csv.size(), 1u + 3 + 1 + 1 + 2 + 511 + 1 + 1);
  // The comma and the line feed in the status text each end a line, and each remaining TAB becomes
  // a semicolon. The two TABs after C count as one, giving "C;".
  EXPECT_EQ(Lines(csv.begin(), csv.begin() + 8), (Lines{"MODEM STATUS", "A;B;", "C;", "Rate 8128;", " ", "Result",
                                                        ";Frequency;HLOG;QLN;SNR;b", "n;kHz;dB;dB;dB;bps/Hz"}));
  // The frequencies fit the ADSL tone spacing of 4.3125 kHz: tone 1 is written 4,312 and tone 3,
  // at 12.9375 kHz, 12,938. Both are ties at the third decimal and go to the even digit.
  EXPECT_EQ(csv[8], "1;4,312;-5,5;-23,0;31,5;0");
  EXPECT_EQ(csv[10], "3;12,938;-4,5;-23,0;30,5;0");
  EXPECT_EQ(csv[8 + 510].substr(0, 4), "511;");
  EXPECT_EQ(csv[8 + 511], " ");

  const Lines txt = report->Lines(kOutputTxt, {kResults});
  // A stands at column 4 and B at column 24; 15 spaces after B then reach column 40.
  EXPECT_EQ(txt[1], "    A" + std::string(19, ' ') + "B" + std::string(15, ' ')) << "its TAB runs to the stop 40";
  EXPECT_EQ(txt[6].find("Frequency"), 5u) << "over the frequency column in every output";
  EXPECT_EQ(txt[6].find("HLOG"), 24u);
  EXPECT_EQ(txt[7].find("kHz"), 14u);
  EXPECT_EQ(txt[7].find("bps/Hz"), 52u);
  EXPECT_EQ(txt[10].find("12.938"), 12u);
}

TEST_F(ModemQuickSectionsTest, FourGraphsAndTheWindowsOpenBeforeOpenAgain) {
  RecordBuilder b = NewRecord(AutoTestType::Modem);
  ModemRecord(b, "Link up");
  TResModemForm* w = OpenCurrent<TResModemForm>();
  ASSERT_NE(w, nullptr);
  // Opens the second graph, request 1, through the list's header, so that one graph window exists
  // before the report draws all four.
  w->HeaderControl1.ClickSection(w->HeaderControl1.Section(2));
  ASSERT_NE(ActiveAuto()->GraphRequests[1].Window, nullptr);
  // Whatever opening the window recorded is dropped, so the count of 4 covers the report's own
  // graphs alone.
  autoCalls.output.clear();
  report->Lines(kOutputPdf, {kGraphs});
  EXPECT_EQ(autoCalls.output.size(), 4u);
  // Pending messages are delivered first, so the checks see the windows as they settle after the
  // report. Only request 1 may have a window then: the report must neither leave its own graphs
  // open nor lose the user's.
  DeliverMessages();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(ActiveAuto()->GraphRequests[k].Window != nullptr, k == 1) << k;
  EXPECT_STREQ(ActiveAuto()->GraphRequests[1].Title, "QLN");
  EXPECT_EQ(ActiveAuto()->Window, w);
  EXPECT_EQ(w->ListView.ItemCount(), 511) << "the window shows its page";
  EXPECT_TRUE(autoCalls.errors.empty());
}

// The measurement lines, the empty line and Result come out even when the record holds neither
// group. Next always precedes Fext, and asking for the cable table and graphs as well adds no
// lines.
TEST_F(ModemQuickSectionsTest, QuickTestLinesFollowTheGroupsTheResultHolds) {
  const Lines head{"Impedance;135;Ohm", "Frequency;1104;kHz", " ", "Result"};
  const Lines next{"Next", "Master;51,2;dB", "Slave;52,3;dB"};
  const Lines fext{"Fext", "Master;60,1;dB", "Slave;61,2;dB"};
  struct Case {
    bool next, fext;
    Lines groups;
  } cases[] = {
      {false, false, {}},
      {false, true, fext},
      {true, false, next},
      {true, true, {next[0], next[1], next[2], fext[0], fext[1], fext[2]}},
  };
  for (const Case& c : cases) {
    RecordBuilder b = NewRecord(AutoTestType::Quick);
    QuickValues(b, c.next, c.fext);
    ASSERT_NE(OpenCurrent<TResQuickForm>(), nullptr);
    Lines expected = head;
    expected.insert(expected.end(), c.groups.begin(), c.groups.end());
    expected.push_back(" ");
    EXPECT_EQ(report->Lines(kOutputCsv, {kSystem, ReportDispatcher::CableTable, kResults, kGraphs}), expected)
        << c.next << c.fext;
  }
}

TEST_F(ModemQuickSectionsTest, QuickTestInGermanKeepsItsStops) {
  RecordBuilder b = NewRecord(AutoTestType::Quick);
  QuickValues(b, true, false);
  TResQuickForm* w = OpenCurrent<TResQuickForm>();
  ASSERT_NE(w, nullptr);
  common::LangIndex = 2;
  const Lines txt = report->Lines(kOutputTxt, {kResults});
  // Two measurement lines, an empty line, the Result caption, the Next caption with its two values
  // and a closing empty line. This puts the master value in txt[5].
  ASSERT_EQ(txt.size(), 8u);
  EXPECT_EQ(txt[3], "Ergebnis");
  EXPECT_EQ(txt[0].substr(0, 4 + w->StaticText11.Caption().size()), "    " + w->StaticText11.Caption());
  EXPECT_EQ(txt[0].find("135"), 20u);
  // The search starts at 23, just behind the three digits of 135 at column 20, so a match inside
  // the caption cannot pass for the unit.
  EXPECT_EQ(txt[0].find(w->StaticText12.Caption(), 23), 29u);
  EXPECT_EQ(txt[5].find("51.2"), 20u);
}

}  // namespace
}  // namespace transfer
