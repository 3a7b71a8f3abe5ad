/*
 * Fills the ADSL working copy from a system code and a kind. GenerateToneTable settles on a system
 * and a cable template, writes big-endian words into the system template and then copies both into
 * AdslSystemBlock and AdslCableBlock. In the code, bits 8 to 10 give the rate step, bits 2 to 7
 * the tone table entry, and bits 20 and 21 holding 2 mean FDD. The template itself is changed, so
 * a word written by one call is still there at the next call on that template unless it is
 * overwritten.
 */
#include "pareditor/pages/tone_table_generator.h"

#include <cstring>

#include "common/byte_order.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/standard_templates.h"

namespace pareditor {
namespace {

constexpr size_t kToneMaxUpOffset = 14;
constexpr size_t kBitrateDownOffset = 20;
constexpr size_t kBitrateUpOffset = 22;

bool IsAdsl2(uint8_t kind) { return kind >= 21 && kind <= 25; }
bool IsAdsl2Plus(uint8_t kind) { return kind >= 31 && kind <= 35; }
bool IsStandardKind(uint8_t kind) { return IsAdsl2(kind) || IsAdsl2Plus(kind); }

struct CodeRate {
  uint32_t code;
  uint16_t rate;
};

// The rate of code in a three-entry list; 0 for none.
uint16_t RateOf(const CodeRate (&list)[3], uint32_t code) {
  for (const CodeRate& e : list)
    if (e.code == code) return e.rate;
  return 0;
}

// Code 0x300 is the top step of ADSL2 and the lowest of ADSL2+, so the kind has to choose the
// list: upstream it means 1248 in one and 1024 in the other.
constexpr CodeRate kAdsl2Down[3] = {{0x100, 4096}, {0x200, 6144}, {0x300, 8192}};
constexpr CodeRate kAdsl2PlusDown[3] = {{0x300, 8192}, {0x400, 16384}, {0x500, 24576}};
constexpr CodeRate kAdsl2Up[3] = {{0x100, 768}, {0x200, 1024}, {0x300, 1248}};
constexpr CodeRate kAdsl2PlusUp[3] = {{0x300, 1024}, {0x400, 1280}, {0x500, 1536}};
constexpr CodeRate kAdsl2PlusAnnexAUp[3] = {{0x300, 1024}, {0x400, 1168}, {0x500, 1296}};

uint16_t DerivedDownRate(uint8_t kind, uint32_t downCode) {
  if (IsAdsl2(kind)) return RateOf(kAdsl2Down, downCode);
  if (IsAdsl2Plus(kind)) return RateOf(kAdsl2PlusDown, downCode);
  return 0;
}

// The working tone rate table of an annex M or J kind; nullptr for others.
const ToneRateTable* ToneTableOf(uint8_t kind) {
  // The tables do not follow the order of the kinds: 34 has index 2 and 33 index 3.
  switch (kind) {
    case 23: return &ToneRateTables[0];
    case 24: return &ToneRateTables[1];
    case 34: return &ToneRateTables[2];
    case 33: return &ToneRateTables[3];
    default: return nullptr;
  }
}

void WriteUpstream(uint8_t kind, uint32_t systemCode, uint8_t* system) {
  // The upstream rate follows from the downstream step: kind 32 with 0x02100400 gives step 0x400
  // and so 1168.
  const uint32_t downCode = systemCode & 0x700;
  uint16_t rate = 0;
  switch (kind) {
    case 21: case 22: case 25: rate = RateOf(kAdsl2Up, downCode); break;
    case 31: case 35: rate = RateOf(kAdsl2PlusUp, downCode); break;
    case 32: rate = RateOf(kAdsl2PlusAnnexAUp, downCode); break;
    default: break;
  }
  if (rate > 0) {
    common::WriteU16BE(system + kBitrateUpOffset, rate);
    return;
  }
  const ToneRateTable* table = ToneTableOf(kind);
  // A kind without a tone table whose step is not in its list ends here, and the template keeps
  // its upstream words.
  if (table == nullptr) return;
  for (const ToneRateEntry& e : table->entries) {
    if (e.code == (systemCode & 0xFC)) {
      common::WriteU16BE(system + kToneMaxUpOffset, e.tone);
      common::WriteU16BE(system + kBitrateUpOffset, e.rate);
      return;
    }
  }
}

}  // namespace

bool GenerateToneTable(uint32_t systemCode, uint8_t kind, int16_t downRate, int16_t upRate,
                       uint8_t* systemTemplate, const uint8_t* cableTemplate) {
  // For 0x02100400 the shift gives 0x21, whose low two bits are 1, so this is not FDD.
  const bool fdd = ((systemCode >> 20) & 0x3) == 2;
  const uint32_t downCode = systemCode & 0x700;
  uint8_t* system = systemTemplate;
  const uint8_t* cable = cableTemplate;
  // The DT kind takes only its system template from the catalogue, always the FDD one; its cable
  // template stays the caller's.
  if (IsStandardKind(kind) || kind == kDtAdsl2PlusKind) {
    const int s = FindGeneratorSystemTemplate(kind, kind == kDtAdsl2PlusKind || fdd);
    system = s < 0 ? nullptr : SystemTemplates[s];
  }
  if (IsStandardKind(kind)) {
    const int c = FindGeneratorCableTemplate(kind, static_cast<uint16_t>(downCode), fdd);
    cable = c < 0 ? nullptr : CableTemplates[c];
  }
  // Nothing has been written up to here, so a false return leaves the templates and the working
  // copy as they were.
  if (system == nullptr || cable == nullptr) return false;

  // A negative rate counts as not given, like 0. If none can be derived either, the template's own
  // word stays.
  const uint16_t down = downRate > 0 ? static_cast<uint16_t>(downRate) : DerivedDownRate(kind, downCode);
  if (down > 0) common::WriteU16BE(system + kBitrateDownOffset, down);
  if (upRate > 0)
    common::WriteU16BE(system + kBitrateUpOffset, static_cast<uint16_t>(upRate));
  else
    WriteUpstream(kind, systemCode, system);

  // The copy comes last so that the working copy receives the rates just written.
  std::memcpy(AdslSystemBlock, system, sizeof AdslSystemBlock);
  std::memcpy(AdslCableBlock, cable, sizeof AdslCableBlock);
  return true;
}

}  // namespace pareditor
