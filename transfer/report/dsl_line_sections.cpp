#include "transfer/report/dsl_line_sections.h"

#include <string>

namespace transfer {
namespace {

using common::GetLangText;

const common::MultiLangText kPassVerdict{"PASS", "Eingehalten", "СООТВ"};
const common::MultiLangText kFailVerdict{"FAIL", "Nicht eingehalten", "НЕ СООТВ"};
const common::MultiLangText kSummaryWord{" (Summary)", " (Alle Teilmessungen)", " (Суммарно)"};

constexpr TabStopTable kListHead1Stops = MakeTabStopTable({14, 24, 33, 42, 52, 60, 70, 78, 88});
constexpr TabStopTable kListHead2Stops =
    MakeTabStopTable({15, 29, 44, 63, 82}, {15, 27, 48, 63, 82}, {15, 29, 44, 63, 82});
constexpr TabStopTable kListHead3Stops = MakeTabStopTable({16, 30, 49, 66, 84});
constexpr TabStopTable kListHead4Stops = MakeTabStopTable({15, 43, 52, 61, 70, 79, 89});
constexpr TabStopTable kListRowStops =
    MakeTabStopTable({14, 16, 24, 33, 42, 44, 51, 53, 60, 62, 69, 71, 78, 80, 87, 89});
constexpr TabStopTable kDmmStops = MakeTabStopTable({30, 35, 43, 49, 54}, {30, 38, 46, 52, 57}, {30, 35, 43, 49, 54});

// Heading rows 2 and 3: the frequency and loss columns, then noise over its
// two columns and return loss, impedance and balance over their four
// (mark and value at both ends) in CSV.
void PrintQuantityHeading(ReportEngine& engine, const gui::HeaderControl& h) {
  CellLine()
      .Cell(SectionText(h, 0))
      .Cell(SectionText(h, 1))
      .CsvGap()
      .Cell(SectionText(h, 2))
      .CsvGap()
      .Cell(SectionText(h, 3))
      .CsvGap(3)
      .Cell(SectionText(h, 4))
      .CsvGap(3)
      .Cell(SectionText(h, 5))
      .Print(engine);
}

}  // namespace

const char* DslVerdictText(bool pass) { return GetLangText(pass ? kPassVerdict : kFailVerdict); }

void PrintDslSummaryLine(ReportEngine& engine, const gui::StaticText& qualification, uint32_t verdict) {
  engine.SelectTabStops(kDslSummaryStops);
  CellLine()
      .Cell(GetLangText(kResultHeading))
      .Cell(qualification.Caption() + GetLangText(kSummaryWord))
      .Cell(DslVerdictText(verdict == 1))
      .Print(engine, 0);
}

void SelectDslListRowStops(ReportEngine& engine) { engine.SelectTabStops(kListRowStops); }
void SelectDslDmmStops(ReportEngine& engine) { engine.SelectTabStops(kDmmStops); }

void PrintDslListHeadings(ReportEngine& engine, const gui::HeaderControl& h1, const gui::HeaderControl& h2,
                          const gui::HeaderControl& h3, const gui::HeaderControl& h4) {
  // Row 1: the line name over the frequency, then Master or Slave over the
  // first column of each value; a mark column of CSV stands before all but
  // the noise values.
  engine.SelectTabStops(kListHead1Stops);
  CellLine line1;
  line1.Cell(SectionText(h1, 0)).Cell(SectionText(h1, 1)).CsvGap();
  line1.Cell(SectionText(h1, 2)).Cell(SectionText(h1, 3));
  for (int s = 4; s <= 9; ++s) {
    if (s > 4) line1.CsvGap();
    line1.Cell(SectionText(h1, s));
  }
  line1.Print(engine);
  engine.SelectTabStops(kListHead2Stops);
  PrintQuantityHeading(engine, h2);
  engine.SelectTabStops(kListHead3Stops);
  PrintQuantityHeading(engine, h3);
  // Row 4: the column verdicts; the two noise sections carry none.
  engine.SelectTabStops(kListHead4Stops);
  CellLine line4;
  line4.Blank().Cell(SectionText(h4, 0)).CsvGap(3).Cell(SectionText(h4, 3));
  for (int s = 4; s <= 8; ++s) line4.CsvGap().Cell(SectionText(h4, s));
  line4.Print(engine);
}

}  // namespace transfer
