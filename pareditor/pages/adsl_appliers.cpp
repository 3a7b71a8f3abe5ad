#include "pareditor/pages/adsl_appliers.h"

#include <cstdio>
#include <iterator>

#include "pareditor/pages/adsl_pages.h"
#include "pareditor/pages/applier_frame.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/tone_table_generator.h"
#include "pareditor/shell/standard_templates.h"

namespace pareditor {
namespace {

const FamilyPageOps kAdslPage{AdslPageOps::ShowSystem, AdslPageOps::FillCable, AdslPageOps::ShowHints};

// Has the generator build the ADSL working copy and shows the ADSL page; a
// code it finds no template for reports the error and touches nothing.
void Generate(uint32_t code, uint8_t kind, int16_t down, int16_t up, uint8_t* system, const uint8_t* cable,
              int32_t keepName) {
  if (!GenerateToneTable(code, kind, down, up, system, cable)) return ReportNoTemplate();
  ShowAppliedTemplate(&kAdslPage, keepName);
}

// The same from the templates at those indexes (-1: none, the error).
void GenerateFrom(uint32_t code, uint8_t kind, int16_t down, int16_t up, int systemTemplate, int cableTemplate,
                  int32_t keepName) {
  if (systemTemplate < 0 || cableTemplate < 0) return ReportNoTemplate();
  Generate(code, kind, down, up, SystemTemplates[systemTemplate], CableTemplates[cableTemplate], keepName);
}

int AdslSystemTemplate(unsigned number) {
  char name[kTemplateNameSize];
  std::snprintf(name, sizeof name, "ADSL system template %u", number);
  return FindSystemTemplate(name);
}

// One downstream rate of the ADSL, G-LITE and READSL2 standards: its bits
// (SystemCode & 0xF800), the name of its cable templates and its rates in
// kbit/s.
struct RateRow {
  uint32_t bits;
  const char* name;
  int16_t up;
  int16_t down;
};

// One band plan of such a standard: its ADSL system template for EC (the
// FDD one follows it) and its three rates.
struct BandRow {
  uint32_t bandPlan;
  unsigned ecTemplate;
  const RateRow (&rates)[3];
};

constexpr RateRow kAdslRates[3] = {{0x0800, "6 MBPS", 640, 6144}, {0x1000, "4 MBPS", 384, 4096}, {0x1800, "2 MBPS", 256, 2048}};
constexpr RateRow kGlitePotsRates[3] = {{0x2000, "1.5 MBPS", 256, 1536}, {0x2800, "1.0 MBPS", 192, 1024}, {0x3000, "0.8 MBPS", 160, 768}};
constexpr RateRow kGliteDigitalRates[3] = {{0x2000, "1.5 MBPS", 640, 1536}, {0x2800, "1.0 MBPS", 512, 1024}, {0x3000, "0.8 MBPS", 384, 768}};
constexpr RateRow kWideBandUpRates[3] = {{0x2000, "1.5 MBPS", 448, 1536}, {0x2800, "1.0 MBPS", 416, 1024}, {0x3000, "0.8 MBPS", 384, 768}};
constexpr RateRow kNarrowBandUpRates[3] = {{0x2000, "1.5 MBPS", 192, 1536}, {0x2800, "1.0 MBPS", 192, 1024}, {0x3000, "0.8 MBPS", 192, 768}};

// By the document (ITU-T G.992.1, ETSI TS 101 388), then the band plan.
constexpr BandRow kAdslBands[2][2] = {{{1, 20, kAdslRates}, {3, 22, kAdslRates}},
                                      {{1, 32, kAdslRates}, {3, 34, kAdslRates}}};
constexpr BandRow kGliteBands[2] = {{3, 24, kGlitePotsRates}, {6, 26, kGliteDigitalRates}};
constexpr BandRow kReadsl2Bands[2] = {{7, 28, kWideBandUpRates}, {8, 30, kNarrowBandUpRates}};

// The row of code's band plan, duplex and rate among bands, generated.
void ApplyBandRow(uint32_t code, const BandRow (&bands)[2], int32_t keepName) {
  const uint32_t bandPlan = (code >> 24) & 0xF;
  const uint32_t duplex = (code >> 20) & 3;
  for (const BandRow& band : bands) {
    if (band.bandPlan != bandPlan) continue;
    if (duplex != 1 && duplex != 2) break;
    const unsigned number = band.ecTemplate + (duplex == 2 ? 1 : 0);
    for (const RateRow& rate : band.rates) {
      if (rate.bits != (code & 0xF800)) continue;
      char cable[kTemplateNameSize];
      std::snprintf(cable, sizeof cable, "%s cable template of ADSL system template %u", rate.name, number);
      return GenerateFrom(code, kToneKindGiven, rate.down, rate.up, AdslSystemTemplate(number),
                          FindCableTemplate(cable), keepName);
    }
    break;
  }
  ReportNoTemplate();
}

// The generator's kind of an ADSL2 (first) or ADSL2+ band plan, by band
// plan 1 to 5; 0 for none.
uint8_t StandardKind(uint32_t code, uint8_t first) {
  static constexpr uint8_t kOffsets[6] = {0, 0, 3, 1, 2, 4};
  const uint32_t bandPlan = (code >> 24) & 0xF;
  if (bandPlan < 1 || bandPlan > 5) return 0;
  return static_cast<uint8_t>(first + kOffsets[bandPlan]);
}

void ApplyStandardKind(uint32_t code, uint8_t first, int32_t keepName) {
  const uint8_t kind = StandardKind(code, first);
  if (kind == 0) return ReportNoTemplate();
  Generate(code, kind, 0, 0, nullptr, nullptr, keepName);
}

}  // namespace

void ApplyAdslTemplate(uint32_t systemCode, int32_t keepName) {
  switch (systemCode & 0x70000) {
    case 0x10000: return ApplyBandRow(systemCode, kAdslBands[0], keepName);
    case 0x20000: return ApplyBandRow(systemCode, kAdslBands[1], keepName);
    default: return ReportNoTemplate();
  }
}

void ApplyGliteTemplate(uint32_t systemCode, int32_t keepName) { ApplyBandRow(systemCode, kGliteBands, keepName); }

void ApplyReadsl2Template(uint32_t systemCode, int32_t keepName) { ApplyBandRow(systemCode, kReadsl2Bands, keepName); }

void ApplyAdsl2Template(uint32_t systemCode, int32_t keepName) { ApplyStandardKind(systemCode, 21, keepName); }

void ApplyAdsl2PlusTemplate(uint32_t systemCode, int32_t keepName) { ApplyStandardKind(systemCode, 31, keepName); }

void ApplyDtTemplate(uint32_t dtSystemCode, int32_t keepName) {
  struct DtRow {
    uint32_t code;
    int16_t up;
    int16_t down;
  };
  // The seven DT ADSL rates over the ADSL template's kind, then the nine DT
  // ADSL2+ ones over the ADSL2+ kind.
  static constexpr DtRow kRows[16] = {
      {0x4C, 640, 6656},   {0x50, 448, 3456},  {0x54, 224, 2304}, {0x58, 224, 1728}, {0x5C, 160, 1184}, {0x60, 160, 864},
      {0x64, 96, 448},     {0x68, 1184, 17696}, {0x6C, 832, 12096}, {0x70, 640, 6656}, {0x74, 448, 3456},
      {0x78, 224, 2304},   {0x7C, 224, 1728},  {0x80, 160, 1184}, {0x84, 160, 864},  {0x88, 96, 448},
  };
  constexpr size_t kDtAdslRows = 7;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const DtRow& row = kRows[i];
    if (row.code != (dtSystemCode & 0xFC)) continue;
    const bool plus = i >= kDtAdslRows;
    char cable[kTemplateNameSize];
    std::snprintf(cable, sizeof cable, "%s %d KBPS", plus ? "ADSL2+ DT" : "ADSL DT FDD", row.down);
    return GenerateFrom(dtSystemCode, plus ? kDtAdsl2PlusKind : kToneKindGiven, row.down, row.up,
                        AdslSystemTemplate(21), FindCableTemplate(cable), keepName);
  }
  ReportNoTemplate();
}

void ConnectAdslAppliers() {
  Appliers.ApplyAdslTemplate = ApplyAdslTemplate;
  Appliers.ApplyGliteTemplate = ApplyGliteTemplate;
  Appliers.ApplyReadsl2Template = ApplyReadsl2Template;
  Appliers.ApplyAdsl2Template = ApplyAdsl2Template;
  Appliers.ApplyAdsl2PlusTemplate = ApplyAdsl2PlusTemplate;
  Appliers.ApplyDtTemplate = ApplyDtTemplate;
}

}  // namespace pareditor
