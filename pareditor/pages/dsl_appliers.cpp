/*
 * Maps system codes to built-in templates and copies them into the working blocks. VOICE FR., ISDN
 * and HDSL codes become a template name that ApplyNamed looks up, while SHDSL codes become an
 * index into a pointer table. Both ways end in Apply, which copies first and shows afterwards.
 * Codes are checked before the copy, so a rejected one leaves the blocks as they were.
 */
#include "pareditor/pages/dsl_appliers.h"

#include <cstring>
#include <string>

#include "pareditor/pages/applier_frame.h"
#include "pareditor/pages/dsl_pages.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/standard_templates.h"

namespace pareditor {
namespace {

constexpr size_t kDslSystemSize = 28;

// A page family's working blocks and its page operations.
struct DslTarget {
  uint8_t* system;
  uint8_t* cable;
  FamilyPageOps page;
};
const DslTarget kDsl1{Dsl1SystemBlock, Dsl1CableBlock, {ShowDsl1System, FillDsl1Cable, ShowDsl1Hints}};
const DslTarget kDsl2{Dsl2SystemBlock, Dsl2CableBlock, {ShowDsl2System, FillDsl2Cable, ShowDsl2Hints}};
const DslTarget kVoice{VoiceSystemBlock, VoiceCableBlock, {ShowVoiceSystem, FillVoiceCable, ShowVoiceHints}};

// Copies the two templates into target's blocks; page: the family shown
// (nullptr: none).
void Apply(const uint8_t* system, const uint8_t* cable, const DslTarget& target, const DslTarget* page,
           int32_t keepName) {
  // The copies must come first, since ShowAppliedTemplate expects the templates in the working
  // copy already.
  std::memcpy(target.system, system, kDslSystemSize);
  std::memcpy(target.cable, cable, kCableBlockSize);
  ShowAppliedTemplate(page != nullptr ? &page->page : nullptr, keepName);
}

// The full-form template of that name (system and cable share it).
void ApplyNamed(const char* name, const DslTarget& target, int32_t keepName) {
  // Both lookups finish before anything is copied, so a name found in only one table cannot leave
  // a new system block beside an old cable block.
  const int s = FindSystemTemplate(name);
  const int c = FindCableTemplate(name);
  if (s < 0 || c < 0) return ReportNoTemplate();
  Apply(SystemTemplates[s], CableTemplates[c], target, &target, keepName);
}

// The SHDSL rate index of a UC-PAM (values of each rate in turn) or TC-PAM
// rate code; 255 for none.
uint8_t UcpamRateIndex(uint32_t rate) {
  // The row is the index: 0x1400 stands in the second row and gives 1.
  static constexpr uint32_t kRates[4][4] = {
      {0x200, 0x1000, 0x300, 0x1100}, {0x400, 0x1200, 0x600, 0x1400}, {0x700, 0x1500, 0xA00, 0x1700}, {0xB00, 0x1800, 0xC00, 0x1900}};
  for (uint8_t i = 0; i < 4; ++i)
    for (uint32_t r : kRates[i])
      if (r == rate) return i;
  return 255;
}
uint8_t TcpamRateIndex(uint32_t rate, uint8_t otherwise) {
  // Two code ranges map onto the same indexes 0 to 7: 0x400 gives 4 - 1 = 3, and 0x1200 gives 0x12
  // - 0xF = 3.
  if (rate >= 0x100 && rate <= 0x800) return static_cast<uint8_t>((rate >> 8) - 1);
  if (rate >= 0xF00 && rate <= 0x1600) return static_cast<uint8_t>((rate >> 8) - 0xF);
  return otherwise;
}

}  // namespace

void ApplyVoiceTemplate(uint32_t systemSubCode, int32_t keepName) {
  switch (systemSubCode & 0x30000) {
    case 0x10000: return ApplyNamed("VOICE FR. 1", kVoice, keepName);
    case 0x20000: return ApplyNamed("VOICE FR. 2", kVoice, keepName);
    case 0x30000: return ApplyNamed("VOICE FR. 3", kVoice, keepName);
    default: return ReportNoTemplate();
  }
}

void ApplyIsdnTemplate(uint32_t systemSubCode, int32_t keepName) {
  switch ((systemSubCode >> 20) & 3) {
    case 1: return ApplyNamed("ISDN basic rate", kDsl1, keepName);
    case 2: return ApplyNamed("ISDN primary rate", kDsl2, keepName);
    default: return ReportNoTemplate();
  }
}

void ApplyHdslTemplate(uint32_t systemCode, uint32_t systemSubCode, int32_t keepName) {
  const uint32_t pairs = systemCode & 3;
  const uint32_t lineCode = (systemSubCode >> 28) & 3;
  if ((pairs != 1 && pairs != 2) || (lineCode != 1 && lineCode != 2)) return ReportNoTemplate();
  // The text must match the template names exactly. Two pairs with line code 1 give "HDSL two
  // pair, line code 1", which goes into the Dsl2 blocks.
  const std::string name = std::string(pairs == 1 ? "HDSL one pair" : "HDSL two pair") + ", line code " +
                           std::to_string(lineCode);
  ApplyNamed(name.c_str(), pairs == 1 ? kDsl1 : kDsl2, keepName);
}

void ApplyShdslTemplate(int32_t pairs, uint32_t systemSubCode, int32_t keepName) {
  // 255 means no gauge. The gauge bits count only while RadioGroup3 has no selection: 0x10 to 0x40
  // give 0 to 3, other values stay at 255 and are rejected below unless the mode is 1 or 2.
  uint8_t gauge = 255;
  if (Chooser.RadioGroup3 < 0) {
    const uint32_t g = systemSubCode & 0x70;
    if (g >= 0x10 && g <= 0x40) gauge = static_cast<uint8_t>((g >> 4) - 1);
  }
  const uint32_t rateCode = systemSubCode & 0x1F00;
  uint8_t rate = UcpamRateIndex(rateCode);
  const uint32_t mode = systemSubCode & 7;
  // Modes 1 and 2 have no gauge in their index, so 0 replaces whatever was read above.
  if (mode == 1 || mode == 2) {
    gauge = 0;
    rate = TcpamRateIndex(rateCode, rate);
  }
  if (gauge == 255 || rate == 255) return ReportNoTemplate();
  // The first entry of each mode, its blocks' family.
  static constexpr size_t kBases[7] = {0, 96, 104, 32, 48, 64, 80};
  // Must precede the use of kBases, which has no element for mode 7.
  if (mode < 1 || mode > 6) return ReportNoTemplate();
  // Modes 3 to 6 take 16 entries each, four gauges of four rates; modes 1 and 2 take eight rates
  // each. Mode 4 with gauge 2 and rate 1 gives 48 + 8 + 1 = 57. The cable pointer lies
  // kShdslTemplates entries further on.
  const size_t entry = kBases[mode] + 4 * gauge + rate;
  const DslTarget& target = (mode % 2 == 1) ? kDsl1 : kDsl2;
  // The blocks follow the mode but the page follows pairs, so pass 2 with an odd mode and 4 with
  // an even one. Any other value copies without page operations.
  const DslTarget* page = pairs == 2 ? &kDsl1 : pairs == 4 ? &kDsl2 : nullptr;
  Apply(ShdslTemplateIndex[entry], ShdslTemplateIndex[kShdslTemplates + entry], target, page, keepName);
}

void ConnectDslAppliers() {
  Appliers.ApplyVoiceTemplate = ApplyVoiceTemplate;
  Appliers.ApplyIsdnTemplate = ApplyIsdnTemplate;
  Appliers.ApplyHdslTemplate = ApplyHdslTemplate;
  Appliers.ApplyShdslTemplate = ApplyShdslTemplate;
}

}  // namespace pareditor
