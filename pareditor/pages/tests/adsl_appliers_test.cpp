// The ADSL-family templates built into the working copy and shown on the
// ADSL page, the codes that have none, and every choice the chooser offers
// reaching a template.
#include "pareditor/pages/adsl_appliers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "gui/gui.h"
#include "pareditor/pages/chooser_groups.h"
#include "pareditor/pages/editor_window.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/pages_init.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/pages/tone_table_generator.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/standard_templates.h"

namespace pareditor {
namespace {

// Filled by the hook that SetUp installs. A test that needs an exact list clears it before the
// call; otherwise reports pile up through the whole test.
std::vector<ErrorCode> reported;

using Applier = void (*)(uint32_t, int32_t);

// The three readers take big-endian 16-bit values from the system block: a tone number at byte 14,
// the downstream rate at 20 and the upstream rate at 22, both in kbit/s.
uint16_t Tone(const uint8_t* b) { return common::ReadU16BE(b + 14); }
uint16_t Down(const uint8_t* b) { return common::ReadU16BE(b + 20); }
uint16_t Up(const uint8_t* b) { return common::ReadU16BE(b + 22); }

// Each test gets freshly run template builders, an empty report list and its own editor window, so
// the appliers can write both to the working copy and to the page's edits.
class AdslAppliersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::test::Begin();
    InitEditorShell();
    InitEditorPages();
    BuildTemplates();
    BuildCableTemplates();
    BuildLimitTexts();
    reported.clear();
    // The lambda captures nothing because the list is at namespace scope. The hook can therefore
    // outlive a test without holding a dangling reference to the fixture.
    Shell.ReportError = [](ErrorCode code) { reported.push_back(code); };
    CreateEditorWindow(nullptr, [] { return false; });
    // Tests that call an applier directly skip the page selection, so the page kind is set here.
    // It must follow the creation of the window that ParEdit2Form points to.
    ParEdit2Form->PageKind = 2;
  }
  // The window goes first, while the GUI test state it was created under is still there.
  void TearDown() override {
    DestroyEditorWindow();
    gui::test::Reset();
  }
  static int System(const char* name) { return FindSystemTemplate(name); }
  static int Cable(const char* name) { return FindCableTemplate(name); }
  static bool Holds(const uint8_t* block, const uint8_t* templ, size_t size) {
    return std::memcmp(block, templ, size) == 0;
  }
  static std::string Shown(TParEdit2Form::AdslRow row) { return ParEdit2Form->AdslDown[row]->Text(); }
};

// One valid code and what it must produce. The members system and cable are indexes into
// SystemTemplates and CableTemplates; down and up are the expected rates in kbit/s.
struct TemplateCase {
  const char* what;
  Applier apply;
  uint32_t code;
  int system;
  int cable;
  uint16_t down;
  uint16_t up;
};

TEST_F(AdslAppliersTest, EachStandardBuildsItsTemplatesWithItsRatesAndShowsTheAdslPage) {
  // Names the duplex argument of the generator lookups: true is FDD, and !kFdd stands for EC.
  constexpr bool kFdd = true;
  // The table is a local, so its lookups run after SetUp has built the templates. The kind given
  // to the generator is not simply the code's top two digits: 0x34 goes with kind 33 and 0x32 with
  // kind 34.
  const TemplateCase cases[] = {
      {"ADSL ETSI annex A FDD 2 MBPS", ApplyAdslTemplate, 0x13221800, System("ADSL system template 35"),
       Cable("2 MBPS cable template of ADSL system template 35"), 2048, 256},
      {"ADSL ITU-T annex B EC 6 MBPS", ApplyAdslTemplate, 0x11110800, System("ADSL system template 20"),
       Cable("6 MBPS cable template of ADSL system template 20"), 6144, 640},
      {"ADSL ITU-T annex A FDD 4 MBPS", ApplyAdslTemplate, 0x13211000, System("ADSL system template 23"),
       Cable("4 MBPS cable template of ADSL system template 23"), 4096, 384},
      {"ADSL ETSI annex B EC 4 MBPS", ApplyAdslTemplate, 0x11121000, System("ADSL system template 32"),
       Cable("4 MBPS cable template of ADSL system template 32"), 4096, 384},
      {"G-LITE POTS EC 1.5 MBPS", ApplyGliteTemplate, 0x53102000, System("ADSL system template 24"),
       Cable("1.5 MBPS cable template of ADSL system template 24"), 1536, 256},
      {"G-LITE all digital FDD 0.8 MBPS", ApplyGliteTemplate, 0x56203000, System("ADSL system template 27"),
       Cable("0.8 MBPS cable template of ADSL system template 27"), 768, 384},
      {"READSL2 wide band up EC 1.0 MBPS", ApplyReadsl2Template, 0x47102800, System("ADSL system template 28"),
       Cable("1.0 MBPS cable template of ADSL system template 28"), 1024, 416},
      {"READSL2 narrow band up FDD 1.5 MBPS", ApplyReadsl2Template, 0x48202000, System("ADSL system template 31"),
       Cable("1.5 MBPS cable template of ADSL system template 31"), 1536, 192},
      {"DT ADSL over ISDN 864", ApplyDtTemplate, 0x10000060, System("ADSL system template 21"),
       Cable("ADSL DT FDD 864 KBPS"), 864, 160},
      {"DT ADSL over ISDN 6656", ApplyDtTemplate, 0x1000004C, System("ADSL system template 21"),
       Cable("ADSL DT FDD 6656 KBPS"), 6656, 640},
      // The DT system bits are not looked at: the rate alone picks the row.
      {"DT ADSL2+ 17696", ApplyDtTemplate, 0x30000068, FindGeneratorSystemTemplate(kDtAdsl2PlusKind, kFdd),
       Cable("ADSL2+ DT 17696 KBPS"), 17696, 1184},
      {"DT ADSL2+ 448", ApplyDtTemplate, 0x00000088, FindGeneratorSystemTemplate(kDtAdsl2PlusKind, kFdd),
       Cable("ADSL2+ DT 448 KBPS"), 448, 96},
      {"ADSL2 over ISDN EC 4096", ApplyAdsl2Template, 0x21100100, FindGeneratorSystemTemplate(21, !kFdd),
       FindGeneratorCableTemplate(21, 0x100, !kFdd), 4096, 768},
      {"ADSL2 all digital with POTS FDD 8192", ApplyAdsl2Template, 0x25200300, FindGeneratorSystemTemplate(25, kFdd),
       FindGeneratorCableTemplate(25, 0x300, kFdd), 8192, 1248},
      {"ADSL2+ over POTS (M) FDD 16.4 up 0x2C", ApplyAdsl2PlusTemplate, 0x3420042C,
       FindGeneratorSystemTemplate(33, kFdd), FindGeneratorCableTemplate(33, 0x400, kFdd), 16384, 1920},
      {"ADSL2+ all digital with ISDN EC 24.6 up 0x48", ApplyAdsl2PlusTemplate, 0x32100548,
       FindGeneratorSystemTemplate(34, !kFdd), FindGeneratorCableTemplate(34, 0x500, !kFdd), 24576, 3072},
  };
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A lookup result below 0 must stop the test here, because both values are used as array
    // indexes further down.
    ASSERT_GE(c.system, 0);
    ASSERT_GE(c.cable, 0);
    // Block and edit are emptied so that the result of the previous case cannot pass for this one.
    std::memset(AdslSystemBlock, 0, sizeof AdslSystemBlock);
    ParEdit2Form->AdslDown[TParEdit2Form::kAdslBitrateRow]->SetText("");
    c.apply(c.code, 0);
    // The list is not cleared between cases, so a report from one case also fails the cases after
    // it. The trace of the first failure names the real culprit.
    EXPECT_TRUE(reported.empty());
    // The rates went into the template itself, which the working copy holds.
    EXPECT_TRUE(Holds(AdslSystemBlock, SystemTemplates[c.system], sizeof AdslSystemBlock));
    EXPECT_TRUE(Holds(AdslCableBlock, CableTemplates[c.cable], sizeof AdslCableBlock));
    // Comparing block and template cannot reveal a wrong rate, since both hold the same one. The
    // literal rates of the table do: 0x13221800 must give 2048 down and 256 up.
    EXPECT_EQ(Down(AdslSystemBlock), c.down);
    EXPECT_EQ(Up(AdslSystemBlock), c.up);
    EXPECT_EQ(Shown(TParEdit2Form::kAdslBitrateRow), std::to_string(c.down));
    // The first tone row is shown in decimal from the big-endian value at byte 5 of the cable
    // block.
    EXPECT_EQ(ParEdit2Form->AdslTone[0]->Text(), std::to_string(common::ReadU16BE(AdslCableBlock + 5)));
  }
}

// The code splits into parts: 0x300 selects 8192 kbit/s down and 0x48 the upstream entry. What
// 0x48 means depends on the band plan: 2816 kbit/s here, but 3072 for 0x32100548 in the table
// above.
TEST_F(AdslAppliersTest, Adsl2PlusOverPotsMDerivesEverythingFromTheCode) {
  // Upstream code 0x48 is the last of the annex M table: tone 64, 2816 kbit/s.
  ApplyAdsl2PlusTemplate(0x34100348, 0);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(Down(AdslSystemBlock), 8192);
  EXPECT_EQ(Tone(AdslSystemBlock), 64);
  EXPECT_EQ(Up(AdslSystemBlock), 2816);
  // The cable template is found from kind, downstream code and duplex alone; the upstream code
  // takes no part in the lookup.
  EXPECT_TRUE(Holds(AdslCableBlock, CableTemplates[FindGeneratorCableTemplate(33, 0x300, false)], kCableBlockSize));
}

TEST_F(AdslAppliersTest, CodesWithoutATemplateReportAndTouchNothing) {
  struct Case {
    const char* what;
    Applier apply;
    uint32_t code;
  };
  // Many entries differ from a valid code in one part. 0x11110800 is valid, while 0x11100800 lacks
  // the document digit and 0x11010800 the duplex digit. The DT codes 0x48 and 0x8C lie 4 outside
  // 0x4C and 0x88, which do have templates.
  const Case cases[] = {
      {"ADSL without a document", ApplyAdslTemplate, 0x11100800},
      {"ADSL band plan annex J", ApplyAdslTemplate, 0x12110800},
      {"ADSL without a duplex", ApplyAdslTemplate, 0x11010800},
      {"ADSL with a G-LITE rate", ApplyAdslTemplate, 0x11112000},
      {"ADSL without a rate", ApplyAdslTemplate, 0x11110000},
      {"G-LITE over ISDN", ApplyGliteTemplate, 0x51102000},
      {"G-LITE duplex 3", ApplyGliteTemplate, 0x53302000},
      {"READSL2 with an ADSL rate", ApplyReadsl2Template, 0x47100800},
      {"READSL2 band plan annex A", ApplyReadsl2Template, 0x43102000},
      {"ADSL2 band plan 6", ApplyAdsl2Template, 0x26100100},
      {"ADSL2 without a band plan", ApplyAdsl2Template, 0x20100100},
      {"ADSL2+ band plan 8", ApplyAdsl2PlusTemplate, 0x38100400},
      // A downstream code of ADSL2 is none of ADSL2+'s three, and the reverse.
      {"ADSL2+ with 4096 kbit/s down", ApplyAdsl2PlusTemplate, 0x33100100},
      {"ADSL2 with 16.4 Mbit/s down", ApplyAdsl2Template, 0x23100400},
      {"ADSL2 without a downstream rate", ApplyAdsl2Template, 0x21100000},
      {"DT without a rate", ApplyDtTemplate, 0x10000000},
      {"DT past the last rate", ApplyDtTemplate, 0x3000008C},
      {"DT below the first rate", ApplyDtTemplate, 0x10000048},
  };
  // Ten bytes include the closing NUL. With keepName 1 a successful call would show this name, so
  // an edit still reading TYPED proves that the applier gave up before touching the name.
  std::memcpy(WorkingSetName, "KEPT NAME", 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The two fills differ, so a block overwritten with data of either kind is noticed.
    std::memset(AdslSystemBlock, 0x11, sizeof AdslSystemBlock);
    std::memset(AdslCableBlock, 0x22, sizeof AdslCableBlock);
    ParEdit2Form->AdslDown[TParEdit2Form::kAdslBitrateRow]->SetText("1234");
    ParEdit2Form->AdslTone[0]->SetText("77");
    ParEdit2Form->Edit300.SetText("TYPED");
    reported.clear();
    c.apply(c.code, 1);
    // Comparing whole lists also fails when one bad code is reported twice.
    EXPECT_EQ(reported, std::vector<ErrorCode>{kErrorProgram});
    EXPECT_EQ(AdslSystemBlock[0], 0x11);
    EXPECT_EQ(AdslSystemBlock[43], 0x11);
    EXPECT_EQ(AdslCableBlock[0], 0x22);
    EXPECT_EQ(AdslCableBlock[308], 0x22);
    EXPECT_EQ(Shown(TParEdit2Form::kAdslBitrateRow), "1234");
    EXPECT_EQ(ParEdit2Form->AdslTone[0]->Text(), "77");
    EXPECT_EQ(ParEdit2Form->Edit300.Text(), "TYPED");
  }
}

TEST_F(AdslAppliersTest, KeepNameChoosesTheNameEdit) {
  std::memset(WorkingSetName, 0, sizeof WorkingSetName);
  // Only the six letters are copied; the zero fill before it supplies the end of the name.
  std::memcpy(WorkingSetName, "LINE 7", 6);
  ParEdit2Form->Edit300.SetText("TYPED");
  ApplyDtTemplate(0x10000060, 1);
  EXPECT_EQ(ParEdit2Form->Edit300.Text(), "LINE 7");
  ApplyDtTemplate(0x10000060, 0);
  EXPECT_EQ(ParEdit2Form->Edit300.Text(), "");
  // A name that fills all 34 characters has no NUL behind it.
  std::memset(WorkingSetName, 'N', sizeof WorkingSetName);
  ApplyGliteTemplate(0x53102000, 1);
  // The length must come from the field size: a copy that searched for a NUL would read on past
  // the array.
  EXPECT_EQ(ParEdit2Form->Edit300.Text(), std::string(kSystemNameSize, 'N'));
  EXPECT_TRUE(reported.empty());
}

// The item indexes of a group: every item, or none chosen when it is not
// shown.
std::vector<int32_t> Items(const ChooserGroup& g) {
  // A single -1 rather than an empty list keeps the nested loops of EveryChoice running once for a
  // group without a choice.
  if (!g.shown || g.items.empty()) return {-1};
  std::vector<int32_t> v;
  for (size_t i = 0; i < g.items.size(); ++i) v.push_back(static_cast<int32_t>(i));
  return v;
}

// Every choice the chooser offers: the DT systems or a standard family,
// each variant, each item of either option group (choosing one clears the
// other), each rate and each upstream rate or gauge.
std::vector<ChooserSelection> EveryChoice() {
  std::vector<ChooserSelection> all;
  // Family -1 stands for the DT systems; the standard families count from 0.
  for (int32_t family = -1; family < kChooserFamilies; ++family) {
    const bool dt = family < 0;
    const StandardGroups g = StandardGroupsOf(dt, family);
    std::vector<std::pair<int32_t, int32_t>> options;
    // The option groups are added one after the other, not multiplied: 2 items in the first and 3
    // in the second give 5 pairs, not 6.
    if (g.option1.shown)
      for (int32_t i : Items(g.option1)) options.emplace_back(i, -1);
    if (g.option2.shown)
      for (int32_t i : Items(g.option2)) options.emplace_back(-1, i);
    // Without this pair a family that shows neither option group would contribute no choices at
    // all.
    if (options.empty()) options.emplace_back(-1, -1);
    for (int32_t variant : Items(g.variant)) {
      for (const auto& [option1, option2] : options) {
        // The rates on offer depend on system, variant and option, so RateGroupsOf is asked with
        // these set and the rate still unchosen.
        ChooserSelection base{dt ? 0 : -1, dt ? -1 : family, variant, option1, option2, -1, -1, -1};
        const RateGroups r = RateGroupsOf(base);
        // When no rate groups are shown, both loops run once with -1, and the choice is still
        // recorded.
        for (int32_t rate : r.shown ? Items(r.rate) : std::vector<int32_t>{-1}) {
          for (int32_t second : r.shown ? Items(r.second) : std::vector<int32_t>{-1}) {
            ChooserSelection choice = base;
            choice.RadioGroup5 = rate;
            choice.RadioGroup6 = second;
            all.push_back(choice);
          }
        }
      }
    }
  }
  return all;
}

TEST_F(AdslAppliersTest, EveryChoiceOfTheChooserReachesATemplate) {
  // Here the appliers are reached through RunTemplateApplier instead of being called directly, so
  // they are connected first.
  ConnectAdslAppliers();
  // Several cable templates hold the same rows; a mark in the unused tail of
  // each tells which one a choice copied.
  constexpr size_t kMark = kCableBlockSize - 2;
  // The mark is the template's own index in the last two bytes of the block; index 300, for
  // example, is stored as 01 2C. It travels with the copy into the working block.
  for (size_t i = kAdslCableBase; i < kCableTemplateCount; ++i)
    common::WriteU16BE(CableTemplates[i] + kMark, static_cast<uint16_t>(i));
  std::set<int> adslCables;
  size_t choices = 0;
  for (const ChooserSelection& choice : EveryChoice()) {
    const PageSelection page = SelectPage(choice, 0);
    SCOPED_TRACE(page.title);
    ++choices;
    const bool adsl = (page.showBoxes & kAdslBoxes) != 0;
    // A block the applier leaves alone would read 0xEEEE, or 61166, in its first two bytes and
    // fail the check for 10. A positive rate alone would not show this.
    std::memset(AdslSystemBlock, 0xEE, sizeof AdslSystemBlock);
    std::memset(AdslCableBlock, 0xEE, sizeof AdslCableBlock);
    reported.clear();
    ParEdit2Form->PageKind = page.pageKind;
    RunTemplateApplier(page, 0);
    EXPECT_TRUE(reported.empty());
    // Choices of other pages only have to run without a report; the checks below read the ADSL
    // blocks.
    if (!adsl) continue;
    EXPECT_EQ(common::ReadU16BE(AdslSystemBlock), 10);
    EXPECT_GT(Down(AdslSystemBlock), 0);
    EXPECT_GT(Up(AdslSystemBlock), 0);
    const uint16_t cable = common::ReadU16BE(AdslCableBlock + kMark);
    // The mark becomes an array index on the next line, so a value out of range has to end the
    // test.
    ASSERT_TRUE(cable >= kAdslCableBase && cable < kCableTemplateCount);
    EXPECT_TRUE(Holds(AdslCableBlock, CableTemplates[cable], kCableBlockSize));
    adslCables.insert(cable);
  }
  // Guards against a chooser list that shrank unnoticed, which would leave the loop checking too
  // little.
  EXPECT_GT(choices, 300u);
  // Each ADSL cable template belongs to one choice's standard, band, duplex
  // and rate: every one of them is reached.
  EXPECT_EQ(adslCables.size(), kCableTemplateCount - kAdslCableBase);
}

}  // namespace
}  // namespace pareditor
