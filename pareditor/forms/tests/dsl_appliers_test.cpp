// The VOICE FR., ISDN, HDSL and SHDSL templates put into the working copy
// and shown by the editor window, and the codes that have none.
#include "pareditor/pages/dsl_appliers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pareditor/forms/tests/editor_fixture.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/standard_templates.h"

namespace pareditor {
namespace {

// Checks that an apply call copies the template for its modem code into the working copy, and that
// a code without a template ends in an error box. The tests call the appliers directly, then
// compare the global system and cable blocks with the templates found by name or index, or read
// the name edit. The chooser state is global too, so it is cleared before each test and a
// RadioGroup3 set by one does not reach the next.
class DslAppliersTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Start("");
    gui::Clock::Advance(3000);
    Chooser = ChooserSelection{};
  }
  static bool Holds(const uint8_t* block, const uint8_t* templ, size_t size) {
    return std::memcmp(block, templ, size) == 0;
  }
  static const uint8_t* System(const char* name) { return SystemTemplates[FindSystemTemplate(name)]; }
  static const uint8_t* Cable(const char* name) { return CableTemplates[FindCableTemplate(name)]; }
  // Expects the error box of a missing template.
  static void ExpectProgramError() {
    // The answer has to be queued before the call that raises the box, since a modal box holds
    // that call until it is answered.
    gui::test::AnswerModal([](gui::Form& box) {
      EXPECT_EQ(MBoxText(), "Program error !");
      box.SetModalResult(gui::mrOk);
    });
  }
};

TEST_F(DslAppliersTest, TemplatesGoIntoTheirFamilysBlocks) {
  // The three calls fill different families' blocks, so no check can pass on bytes that an earlier
  // call left behind.
  ApplyVoiceTemplate(0x20000, 0);
  EXPECT_TRUE(Holds(VoiceSystemBlock, System("VOICE FR. 2"), 28));
  EXPECT_TRUE(Holds(VoiceCableBlock, Cable("VOICE FR. 2"), kCableBlockSize));
  ApplyIsdnTemplate(0x200000, 0);
  EXPECT_TRUE(Holds(Dsl2SystemBlock, System("ISDN primary rate"), 28));
  EXPECT_TRUE(Holds(Dsl2CableBlock, Cable("ISDN primary rate"), kCableBlockSize));
  ApplyHdslTemplate(1, 0x20000000, 0);
  EXPECT_TRUE(Holds(Dsl1SystemBlock, System("HDSL one pair, line code 2"), 28));
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(DslAppliersTest, ShdslEntryFromGaugeAndRate) {
  struct Case {
    const char* what;
    int32_t radioGroup3;
    int32_t pairs;
    uint32_t subCode;
    size_t entry;
    uint8_t* system;
  };
  // A 4 in pairs goes with the Dsl2 blocks and a 2 with the Dsl1 blocks. The UCPAM cases leave
  // radioGroup3 at -1 and carry a gauge in the sub code.
  const Case cases[] = {
      {"32-UCPAM 4W 7680 kbit/s 0.6 mm", -1, 4, 0x30 | 0xA00 | 6, 90, Dsl2SystemBlock},
      {"16-TCPAM 4W 512 kbit/s", 1, 4, 0xF00 | 2, 104, Dsl2SystemBlock},
      {"16-TCPAM 2W 2304 kbit/s", 0, 2, 0x800 | 1, 103, Dsl1SystemBlock},
      {"16-UCPAM 2W 512 kbit/s 0.9 mm", -1, 2, 0x40 | 0x200 | 3, 44, Dsl1SystemBlock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chooser.RadioGroup3 = c.radioGroup3;
    ApplyShdslTemplate(c.pairs, c.subCode, 0);
    EXPECT_TRUE(Holds(c.system, ShdslTemplateIndex[c.entry], 28));
    const uint8_t* cable = c.system == Dsl1SystemBlock ? Dsl1CableBlock : Dsl2CableBlock;
    // Cable templates lie 112 entries behind their system templates: entry 90 has its cable data
    // at 202.
    EXPECT_TRUE(Holds(cable, ShdslTemplateIndex[112 + c.entry], kCableBlockSize));
  }
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(DslAppliersTest, CodesWithoutATemplateTouchNothing) {
  // A different fill byte for each block shows which one a stray write has hit.
  std::memset(Dsl1SystemBlock, 0x11, 28);
  std::memset(Dsl2SystemBlock, 0x22, 28);
  std::memset(VoiceSystemBlock, 0x33, 28);
  ParEdit2Form->Edit300.SetText("KEPT");
  // One answer for each of the five calls below.
  for (int i = 0; i < 5; ++i) ExpectProgramError();
  ApplyVoiceTemplate(0, 0);  // no modem chosen
  Chooser.RadioGroup3 = -1;
  ApplyShdslTemplate(2, 0x200 | 3, 0);  // UC-PAM without a gauge
  ApplyIsdnTemplate(0, 0);
  ApplyHdslTemplate(1, 0x30000000, 0);  // no such line code
  ApplyHdslTemplate(3, 0x10000000, 0);  // no such pair count
  EXPECT_EQ(Dsl1SystemBlock[0], 0x11);
  EXPECT_EQ(Dsl2SystemBlock[0], 0x22);
  EXPECT_EQ(VoiceSystemBlock[0], 0x33);
  EXPECT_EQ(ParEdit2Form->Edit300.Text(), "KEPT");
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(DslAppliersTest, KeepNameChoosesTheNameEdit) {
  // Clearing the whole buffer first leaves a zero behind the six copied characters, which ends the
  // name.
  std::memset(WorkingSetName, 0, sizeof WorkingSetName);
  std::memcpy(WorkingSetName, "LINE 7", 6);
  ApplyIsdnTemplate(0x100000, 1);
  EXPECT_EQ(ParEdit2Form->Edit300.Text(), "LINE 7");
  // With 0 as the last argument the edit is emptied, although the working name is still there to
  // be shown.
  ApplyIsdnTemplate(0x100000, 0);
  EXPECT_EQ(ParEdit2Form->Edit300.Text(), "");
}

}  // namespace
}  // namespace pareditor
