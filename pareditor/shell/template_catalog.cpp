/*
 * Keeps one table of names and attributes for the built-in templates and answers lookups by index,
 * by name or by generator kind. The table is built in full on the first lookup and is constant
 * from then on. System records are placed by index, while cable records are appended one after
 * another, so the order of the Add calls fixes each cable template's index and must stay in step
 * with the order in which the cable blocks are built. The searches run from the front and return
 * the first match, or -1.
 */
#include "pareditor/shell/template_catalog.h"

#include <cstring>

#include "common/bounded_text.h"

namespace pareditor {

namespace {

// Serves system and cable templates 0 to 8 alike, so the order must match both full-form source
// tables.
constexpr const char* kFullFormNames[9] = {
    "VOICE FR. 1",
    "VOICE FR. 2",
    "VOICE FR. 3",
    "ISDN basic rate",
    "ISDN primary rate",
    "HDSL one pair, line code 1",
    "HDSL one pair, line code 2",
    "HDSL two pair, line code 1",
    "HDSL two pair, line code 2",
};

// The generator's kind of ADSL system templates 0 to 19; even numbers are
// the EC, odd ones the FDD variants (as in all 36 templates).
constexpr uint8_t kGeneratorKinds[20] = {31, 31, 32, 32, 35, 35, 34, 34, 33, 33,
                                         21, 21, 22, 22, 25, 25, 24, 24, 23, 23};
constexpr size_t kGeneratorTemplates = 20;

struct NamedRate {
  const char* name;
  uint16_t rate;
};
constexpr NamedRate kAdslRates[3] = {{"6 MBPS", 6144}, {"4 MBPS", 4096}, {"2 MBPS", 2048}};
constexpr NamedRate kLiteRates[3] = {{"1.5 MBPS", 1536}, {"1.0 MBPS", 1024}, {"0.8 MBPS", 768}};
// Positions among the ADSL system templates, not catalogue indices: 20 here is system template
// 141. Positions 24 to 31 take kLiteRates instead.
constexpr size_t kAdslApplierTemplates[8] = {20, 21, 22, 23, 32, 33, 34, 35};
constexpr uint16_t kDtAdslRates[7] = {6656, 3456, 2304, 1728, 1184, 864, 448};
constexpr uint16_t kDtAdsl2PlusRates[9] = {17696, 12096, 6656, 3456, 2304, 1728, 1184, 864, 448};
constexpr size_t kDtAdslSystemTemplate = 21;
constexpr size_t kDtAdsl2PlusSystemTemplate = 1;

// Downstream rate codes and their rates: ADSL2, then ADSL2+.
constexpr uint16_t kAdsl2Codes[3][2] = {{0x100, 4096}, {0x200, 6144}, {0x300, 8192}};
// Code 0x300 is in both lists, so a code identifies a cable template only together with the kind.
constexpr uint16_t kAdsl2PlusCodes[3][2] = {{0x300, 8192}, {0x400, 16384}, {0x500, 24576}};

// The last digit of the kind selects the letter: 35 gives 'I', 32 gives 'A'. It must be 0 to 5, as
// it is throughout kGeneratorKinds.
char AnnexOf(uint8_t kind) {
  constexpr char kAnnex[6] = {'?', 'B', 'A', 'M', 'J', 'I'};
  return kAnnex[kind % 10];
}

struct Catalog {
  SystemTemplateRecord systems[kSystemTemplateCount];
  CableTemplateRecord cables[kCableTemplateCount];
  size_t cableCount = 0;

  Catalog() {
    for (size_t i = 0; i < kShdslSystemBase; ++i) {
      systems[i] = {};
      common::CopyText(systems[i].name, kFullFormNames[i]);
      systems[i].size = 28;
      common::CopyText(AddCable(i, 0, 0, 0, false).name, kFullFormNames[i]);
    }
    for (size_t k = 0; k < kAdslSystemBase - kShdslSystemBase; ++k) {
      SystemTemplateRecord& r = systems[kShdslSystemBase + k];
      r = {};
      common::FormatText(r.name, sizeof r.name, "SHDSL system template %zu", k);
      r.size = 28;
    }
    for (size_t n = 0; n < kSystemTemplateCount - kAdslSystemBase; ++n) {
      SystemTemplateRecord& r = systems[kAdslSystemBase + n];
      r = {};
      common::FormatText(r.name, sizeof r.name, "ADSL system template %zu", n);
      r.size = 44;
      // Templates 20 to 35 get kind 0, which keeps them out of the generator lookups.
      r.adslKind = n < kGeneratorTemplates ? kGeneratorKinds[n] : 0;
      r.fdd = n % 2 == 1;
    }
    AddShdslCables();
    AddAdslCables();
  }

  // The next cable record; its caller writes the name.
  CableTemplateRecord& AddCable(size_t system, uint16_t rate, uint8_t kind, uint16_t code, bool fdd) {
    // There is no bounds check: the calls must add up to kCableTemplateCount. They do: 9
    // full-form, 112 SHDSL, 60 generator, 24 + 24 named-rate and 7 + 9 DT records make 245.
    CableTemplateRecord& r = cables[cableCount++];
    r = {};
    r.systemTemplate = system;
    r.downRate = rate;
    r.adslKind = kind;
    r.downCode = code;
    r.fdd = fdd;
    return r;
  }

  void AddShdslCables() {
    for (size_t k = 0; k < kAdslSystemBase - kShdslSystemBase; ++k) {
      CableTemplateRecord& r = AddCable(kShdslSystemBase + k, 0, 0, 0, false);
      common::FormatText(r.name, sizeof r.name, "SHDSL cable template %zu", k);
    }
  }

  void AddAdslCables() {
    for (size_t n = 0; n < kGeneratorTemplates; ++n) {
      const uint8_t kind = kGeneratorKinds[n];
      const bool plus = kind >= 31;
      for (const auto& code : plus ? kAdsl2PlusCodes : kAdsl2Codes) {
        // Three records per system template: n = 3 (kind 32, FDD) with code 0x400 gets index 121 +
        // 3 * 3 + 1 = 131 and the name "ADSL2+ annex A 16384 KBPS FDD".
        CableTemplateRecord& r = AddCable(kAdslSystemBase + n, code[1], kind, code[0], n % 2 == 1);
        common::FormatText(r.name, sizeof r.name, "%s annex %c %u KBPS %s",
                           plus ? "ADSL2+" : "ADSL2", AnnexOf(kind), static_cast<unsigned>(code[1]),
                           n % 2 == 1 ? "FDD" : "EC");
      }
    }
    for (size_t n : kAdslApplierTemplates) AddNamedRates(n, kAdslRates);
    for (size_t n = 24; n < 32; ++n) AddNamedRates(n, kLiteRates);
    for (uint16_t rate : kDtAdslRates) AddDt(false, kDtAdslSystemTemplate, rate);
    for (uint16_t rate : kDtAdsl2PlusRates) AddDt(true, kDtAdsl2PlusSystemTemplate, rate);
  }

  // The array reference fixes the length at three, so a rate list of another length does not
  // compile.
  void AddNamedRates(size_t n, const NamedRate (&rates)[3]) {
    for (const NamedRate& rate : rates) {
      CableTemplateRecord& r = AddCable(kAdslSystemBase + n, rate.rate, 0, 0, n % 2 == 1);
      common::FormatText(r.name, sizeof r.name, "%s cable template of ADSL system template %zu", rate.name, n);
    }
  }

  // FDD is fixed at true because both DT system templates, 1 and 21, are odd-numbered.
  void AddDt(bool plus, size_t n, uint16_t rate) {
    CableTemplateRecord& r = AddCable(kAdslSystemBase + n, rate, 0, 0, true);
    common::FormatText(r.name, sizeof r.name, "%s %u KBPS", plus ? "ADSL2+ DT" : "ADSL DT FDD", static_cast<unsigned>(rate));
  }
};

const Catalog& TheCatalog() {
  // A function-local static is constructed on first use, and the language makes that safe when
  // several threads arrive at once.
  static const Catalog catalog;
  return catalog;
}

}  // namespace

// The index is not checked, so a -1 from a Find function must be caught before it is passed on.
const SystemTemplateRecord& SystemTemplateAt(size_t index) { return TheCatalog().systems[index]; }
const CableTemplateRecord& CableTemplateAt(size_t index) { return TheCatalog().cables[index]; }

int FindSystemTemplate(const char* name) {
  for (size_t i = 0; i < kSystemTemplateCount; ++i) {
    if (std::strcmp(SystemTemplateAt(i).name, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

int FindCableTemplate(const char* name) {
  for (size_t i = 0; i < kCableTemplateCount; ++i) {
    if (std::strcmp(CableTemplateAt(i).name, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

int FindGeneratorSystemTemplate(uint8_t kind, bool fdd) {
  // This kind is in no record, so it is answered directly with index 122, whatever fdd says.
  if (kind == kDtAdsl2PlusKind) return static_cast<int>(kAdslSystemBase + kDtAdsl2PlusSystemTemplate);
  for (size_t i = kAdslSystemBase; i < kSystemTemplateCount; ++i) {
    const SystemTemplateRecord& r = SystemTemplateAt(i);
    // Without the test for 0, kind 0 would match template 141, the first one that has no generator
    // kind.
    if (kind != 0 && r.adslKind == kind && r.fdd == fdd) return static_cast<int>(i);
  }
  return -1;
}

// All three keys must match exactly: kind 32, code 0x400 and FDD give 131, while code 0x100 with
// an ADSL2+ kind gives -1. Kind 38 has no cable record here and gives -1 too.
int FindGeneratorCableTemplate(uint8_t kind, uint16_t downCode, bool fdd) {
  for (size_t i = kAdslCableBase; i < kCableTemplateCount; ++i) {
    const CableTemplateRecord& r = CableTemplateAt(i);
    if (kind != 0 && r.adslKind == kind && r.downCode == downCode && r.fdd == fdd) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace pareditor
