// The page, title, codes and boxes of every kind of chooser choice, and the
// applier each one runs.
#include "pareditor/pages/page_selection.h"

#include <gtest/gtest.h>

#include "pareditor/pages/tests/check_fixture.h"

namespace pareditor {
namespace {

// Marks a chooser group without a choice. It is the same -1 that SelectUserDefinedEntry leaves in
// the groups it clears.
constexpr int N = -1;

// The arguments follow the order of the ChooserSelection members, which the aggregate needs. The
// set type comes last and defaults to no choice, so the built-in systems can leave it out.
ChooserSelection Choice(int dt, int g1, int g2, int g3, int g4, int g5, int g6, int setType = N) {
  return ChooserSelection{dt, g1, g2, g3, g4, g5, g6, setType};
}

struct Case {
  const char* what;
  ChooserSelection choice;
  const char* title;
  // DT systems fill dtCode and leave the other two at zero; the other built-in systems do the
  // reverse.
  uint32_t code, subCode, dtCode;
  int32_t pageKind;
  // The boxes expected when the UK page's boxes were showing before, as the loop over the table
  // arranges.
  uint16_t visible;
  TemplateApplier applier;
};

constexpr uint16_t kDsl1 = kSysParBox | kCableBox1;
// Serves both as the boxes open before each case and as the result expected of an opened UK set.
constexpr uint16_t kUkPage1 = kUkSysParBox | kUkCableBox1 | kUkCableBox3;

// The ADSL2 annex M code can be read by its parts: 0x20000000 for the system, 4 << 24 for the
// annex, 2 << 20 for FDD, 0x300 for 8192 KBPS and 0x10 for the upstream, together 0x24200310. A
// group without a choice adds nothing, so ADSL without a document stays at 0x10000000 with a bare
// title. Titles of built-in systems have two blanks after the colon, those of opened sets have
// one.
const Case kCases[] = {
    {"ADSL G.992.1 over ISDN EC 6", Choice(N, 0, 0, 0, N, N, N),
     "Modify parameters:  ITU-T G.992.1 (ANNEX A,B) ADSL OVER ISDN (B) EC 6 MBPS", 0x11110800, 0, 0, 2, kAdslBoxes,
     TemplateApplier::Adsl},
    {"ADSL ETSI over POTS FDD 2", Choice(N, 0, 1, N, 5, N, N),
     "Modify parameters:  ITU-T G.992.1 (ANNEX A,B) ADSL OVER POTS (A) FDD 2 MBPS", 0x13221800, 0, 0, 2, kAdslBoxes,
     TemplateApplier::Adsl},
    {"ADSL without a document", Choice(N, 0, N, 0, N, N, N), "Modify parameters:  ", 0x10000000, 0, 0, 2, kAdslBoxes,
     TemplateApplier::Adsl},
    {"ADSL2 annex M with its upstream", Choice(N, 1, 1, 2, N, 2, 2),
     "Modify parameters:  ADSL2 OVER POTS (M) FDD RATE_DOWN 8192 KBPS RATE_UP 1224 KBPS", 0x24200310, 0, 0, 8,
     kAdslBoxes, TemplateApplier::Adsl2},
    {"ADSL2 annex A has no upstream", Choice(N, 1, 0, 1, N, 0, 5),
     "Modify parameters:  ADSL2 OVER POTS (A) EC RATE_DOWN 4096 KBPS", 0x23100100, 0, 0, 8, kAdslBoxes,
     TemplateApplier::Adsl2},
    {"ADSL2 annex J upstream", Choice(N, 1, 0, N, 0, 1, 1),
     "Modify parameters:  ALL DIGITAL PARALLEL WITH ADSL2 OVER ISDN (J) EC RATE_DOWN 6144 KBPS RATE_UP 1024 KBPS",
     0x2210020C, 0, 0, 8, kAdslBoxes, TemplateApplier::Adsl2},
    {"ADSL2+ annex M, last upstream", Choice(N, 2, 0, 2, N, 2, 8),
     "Modify parameters:  ADSL2+ OVER POTS (M) EC RATE_DOWN 24.6 MBPS RATE_UP 3072 KBPS", 0x34100548, 0, 0, 9,
     kAdslBoxes, TemplateApplier::Adsl2Plus},
    {"READSL2 narrow band", Choice(N, 3, N, N, 4, N, N), "Modify parameters:  READSL2 NARROW BAND UP FDD 1.0 MBPS",
     0x48202800, 0, 0, 10, kAdslBoxes, TemplateApplier::Readsl2},
    {"G-LITE all digital", Choice(N, 4, N, N, 0, N, N), "Modify parameters:  ADSL G-LITE ALL DIGITAL (I) EC 1.5 MBPS",
     0x56102000, 0, 0, 11, kAdslBoxes, TemplateApplier::Glite},
    {"HDSL 2 pair CAP", Choice(N, 5, N, 3, N, N, N), "Modify parameters:  HDSL 2 PAIR CAP", 0x60000002, 0x20000000, 0,
     3, kDslBoxes, TemplateApplier::Hdsl},
    {"HDSL 1 pair after a UK page", Choice(N, 5, N, 0, N, N, N), "Modify parameters:  HDSL 1 PAIR 2B1Q", 0x60000001,
     0x10000000, 0, 1, kDsl1, TemplateApplier::Hdsl},
    {"SHDSL 16-UCPAM 2W 512 0.4 mm", Choice(N, 6, N, N, 0, 0, 0),
     "Modify parameters:  SHDSL SYSTEMS 16-UCPAM 2W 512 KBPS 0.4 mm", 0x70000000, 0x213, 0, 1, kDsl1,
     TemplateApplier::Shdsl},
    {"SHDSL 16-TCPAM 2W ends with a blank", Choice(N, 6, N, 0, N, 7, 3),
     "Modify parameters:  SHDSL SYSTEMS 16-TCPAM 2W 2304 KBPS ", 0x70000000, 0x801, 0, 1, kDsl1,
     TemplateApplier::Shdsl},
    {"SHDSL 32-UCPAM 4W", Choice(N, 6, N, N, 3, 3, 3),
     "Modify parameters:  SHDSL SYSTEMS 32-UCPAM 4W 11392 KBPS 0.9 mm", 0x70000000, 0x1946, 0, 3, kDslBoxes,
     TemplateApplier::Shdsl},
    {"ISDN primary rate", Choice(N, 7, N, N, N, N, N), "Modify parameters:  ISDN SYSTEMS PRIMARY RATE", 0x80000000,
     0x200000, 0, 3, kDslBoxes, TemplateApplier::Isdn},
    {"VOICE FR. V.92", Choice(N, 8, N, 2, N, N, N),
     "Modify parameters:  VOICE FR. SYSTEMS ANALOGUE MODEM ITU-T V.92 56 kbit/s", 0x90000000, 0x30000, 0, 7, kDsl1,
     TemplateApplier::Voice},
    {"DT ADSL2+ 17696", Choice(0, N, 1, N, N, 0, N), "Modify parameters:  ADSL2+ OVER ISDN (B) DT SYSTEMS 17696 KBPS", 0,
     0, 0x30000068, 9, kAdslBoxes, TemplateApplier::Dt},
    {"DT ADSL two blanks in its rate", Choice(0, N, 0, N, N, 5, N),
     "Modify parameters:  ADSL OVER ISDN DT SYSTEMS ITU-T G.992.1 (B) FDD  864 KBPS", 0, 0, 0x10000060, 2,
     kAdslBoxes, TemplateApplier::Dt},
    {"DT without a system keeps the page", Choice(0, N, 2, N, N, 0, N), "Modify parameters:  ", 0, 0, 0, 12,
     kAdslBoxes, TemplateApplier::None},
    {"an opened UK set", Choice(N, N, N, N, N, N, N, 4), "Modify parameters: UK SYSTEM", 0, 0, 0, 12, kUkPage1,
     TemplateApplier::None},
    {"an opened DSL 2 pair set", Choice(N, N, N, N, 0, N, N, 2), "Modify parameters: DSL 2 PAIR", 0, 0, 0, 3,
     kDslBoxes, TemplateApplier::None},
    {"a user-defined item outside the types", Choice(N, N, N, N, N, N, N, 5), "Modify parameters: ", 0, 0, 0, 12,
     0, TemplateApplier::None},
};

class PageSelectionTest : public CheckTest {};

TEST_F(PageSelectionTest, EveryBranchGivesItsTitleCodesPageAndBoxes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each choice follows an open UK page.
    const PageSelection s = SelectPage(c.choice, 12);
    EXPECT_EQ(s.title, c.title);
    EXPECT_EQ(s.systemCode, c.code);
    EXPECT_EQ(s.systemSubCode, c.subCode);
    EXPECT_EQ(s.dtSystemCode, c.dtCode);
    EXPECT_EQ(s.pageKind, c.pageKind);
    // VisibleAfter works on the boxes shown so far. Starting from the UK boxes makes any that a
    // branch forgets to hide show up in the result.
    EXPECT_EQ(s.VisibleAfter(kUkPage1), c.visible);
    EXPECT_EQ(s.applier, c.applier);
  }
}

TEST_F(PageSelectionTest, AUserDefinedItemOutsideTheTypesHidesOnlyTheUkBoxes) {
  const PageSelection s = SelectPage(Choice(N, N, N, N, N, N, N, 7), 3);
  // The same kind of choice left no boxes in the table above because UK boxes were all it started
  // with. Here the DSL boxes stay, the UK one goes, and page kind 3 is kept.
  EXPECT_EQ(s.VisibleAfter(kDslBoxes | kUkSysParBox), kDslBoxes);
  EXPECT_EQ(s.pageKind, 3);
}

TEST_F(PageSelectionTest, TheSeparatorsStayInEveryLanguage) {
  common::LangIndex = 2;
  // ADSL2 annex M is chosen because its title carries both a downstream and an upstream rate, and
  // so both separators.
  const PageSelection de = SelectPage(Choice(N, 1, 1, 2, N, 2, 2), 0);
  // Asking rfind to look no further than position 0 makes this a test of the title's beginning.
  EXPECT_EQ(de.title.rfind("Anwenderspezifische Systeme:  ", 0), 0u) << de.title;
  EXPECT_NE(de.title.find(" RATE_DOWN "), std::string::npos) << de.title;
  EXPECT_NE(de.title.find(" RATE_UP "), std::string::npos) << de.title;
  common::LangIndex = 1;
  const PageSelection ru = SelectPage(Choice(N, 1, 1, 2, N, 2, 2), 0);
  // "СКОРОСТЬ_ВНИЗ" in code page 1251.
  EXPECT_NE(ru.title.find("\xD1\xCA\xCE\xD0\xCE\xD1\xD2\xDC_\xC2\xCD\xC8\xC7"), std::string::npos);
}

TEST_F(PageSelectionTest, ALoadedSetOfEachTypeSelectsItsUserDefinedEntry) {
  // Each radio group starts with a choice, so the -1 expected below shows that they were really
  // cleared. Left standing, a DT or system choice could compete with the user-defined entry.
  Chooser = Choice(0, 3, 1, 1, 1, 1, 1);
  // Set types are not consecutive, while the items are: type 6 is item 3 and opens page kind 7,
  // type 11 is item 4 and opens page kind 12.
  const struct {
    int32_t setType, item, pageKind;
  } kTypes[] = {{1, 0, 2}, {2, 1, 1}, {3, 2, 3}, {6, 3, 7}, {11, 4, 12}};
  for (const auto& t : kTypes) {
    SCOPED_TRACE(t.setType);
    ASSERT_TRUE(SelectUserDefinedEntry(t.setType));
    EXPECT_EQ(Chooser.DTAGRadioGroup, -1);
    EXPECT_EQ(Chooser.RadioGroup1, -1);
    EXPECT_EQ(Chooser.SetTypeItem, t.item);
    // With 0 as the page before, a page kind that was merely kept could not match. It must also
    // agree with the direct lookup by set type on the next line.
    EXPECT_EQ(SelectPage(Chooser, 0).pageKind, t.pageKind);
    EXPECT_EQ(PageKindOfSetType(t.setType), t.pageKind);
  }
  EXPECT_FALSE(SelectUserDefinedEntry(10));
  // A refused type must leave the chooser alone: item 4 is what the last round of the loop, type
  // 11, selected.
  EXPECT_EQ(Chooser.SetTypeItem, 4);
  EXPECT_EQ(PageKindOfSetType(10), 0);
}

uint32_t appliedCode, appliedSub;
int32_t appliedPairs, appliedKeep;

TEST_F(PageSelectionTest, TheApplierGetsItsCodesAndAMissingOneReportsProgramError) {
  // The SHDSL applier is handed the number of pairs in place of the system code; the subcode
  // carries the rest of the choice.
  Appliers.ApplyShdslTemplate = [](int32_t pairs, uint32_t sub, int32_t keep) {
    appliedPairs = pairs;
    appliedSub = sub;
    appliedKeep = keep;
  };
  Appliers.ApplyHdslTemplate = [](uint32_t code, uint32_t sub, int32_t) {
    appliedCode = code;
    appliedSub = sub;
  };
  RunTemplateApplier(SelectPage(Choice(N, 6, N, N, 1, 2, 1), 0), 0);
  EXPECT_EQ(appliedPairs, 4);
  EXPECT_EQ(appliedSub, 0x1524u);
  // The last argument of RunTemplateApplier is passed through unchanged as the applier's third.
  EXPECT_EQ(appliedKeep, 0);
  // HDSL goes by code and subcode. The code ends in 1 for one pair, and the subcode differs from
  // the 2B1Q case of the table above, which has 0x10000000.
  RunTemplateApplier(SelectPage(Choice(N, 5, N, 1, N, N, N), 0), 1);
  EXPECT_EQ(appliedCode, 0x60000001u);
  EXPECT_EQ(appliedSub, 0x20000000u);
  EXPECT_TRUE(reported.empty());
  // No ADSL applier is set in this test, so this call has nothing to run and reports the program
  // error.
  RunTemplateApplier(SelectPage(Choice(N, 0, 0, 0, N, N, N), 0), 0);
  RunTemplateApplier(SelectPage(Choice(N, N, N, N, N, N, N, 1), 0), 1);
  // One report from two calls: an opened set needs no applier, so running its selection does
  // nothing and is no error.
  EXPECT_EQ(reported, std::vector<ErrorCode>{kErrorProgram});
}

}  // namespace
}  // namespace pareditor
