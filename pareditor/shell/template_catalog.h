// The names of the built-in templates: one record per system template and
// per cable template, in the order in which the builders store them, so a
// template applier asks for a template by the name of its standard system.
//
// System templates: 0 to 8 VOICE FR., ISDN, HDSL ("VOICE FR. 1", "ISDN basic
// rate", "HDSL two pair, line code 2"); 9 to 120 "SHDSL system template k"
// for entry k of the SHDSL index; 121 to 156 "ADSL system template n".
// Cable templates: 0 to 8 the VOICE FR., ISDN and HDSL ones under the names
// of their system templates; 9 to 120 "SHDSL cable template k"; then the
// ADSL ones: the tone table generator's ("ADSL2+ annex A 16384 KBPS EC"),
// those of the ADSL, G-LITE and READSL2 appliers ("2 MBPS cable template of
// ADSL system template 35") and the DT ones ("ADSL2+ DT 864 KBPS").
#pragma once
#include <cstddef>
#include <cstdint>

namespace pareditor {

inline constexpr size_t kSystemTemplateCount = 157;
inline constexpr size_t kCableTemplateCount = 245;
inline constexpr size_t kShdslSystemBase = 9;
inline constexpr size_t kAdslSystemBase = 121;
inline constexpr size_t kShdslCableBase = 9;
inline constexpr size_t kAdslCableBase = 121;
inline constexpr size_t kTemplateNameSize = 56;

struct SystemTemplateRecord {
  char name[kTemplateNameSize];
  size_t size;       // 28 (DSL layout) or 44 (ADSL layout)
  uint8_t adslKind;  // the tone table generator's kind, 0 for none
  bool fdd;
};

struct CableTemplateRecord {
  char name[kTemplateNameSize];
  size_t systemTemplate;  // the system template whose band the rows lie in
  uint16_t downRate;      // kbit/s, 0 for the VOICE FR., ISDN and HDSL ones
  uint8_t adslKind;       // the generator's kind and downstream code, or 0
  uint16_t downCode;
  bool fdd;
};

const SystemTemplateRecord& SystemTemplateAt(size_t index);
const CableTemplateRecord& CableTemplateAt(size_t index);

// The index of the template of that name; -1 for none.
int FindSystemTemplate(const char* name);
int FindCableTemplate(const char* name);

// The tone table generator's templates: by kind (21 to 25, 31 to 35; 38 is
// the ADSL2+ annex B FDD template) and duplex, and by kind, downstream rate
// code (SystemCode & 0x700) and duplex. -1 for none.
inline constexpr uint8_t kDtAdsl2PlusKind = 38;
int FindGeneratorSystemTemplate(uint8_t kind, bool fdd);
int FindGeneratorCableTemplate(uint8_t kind, uint16_t downCode, bool fdd);

}  // namespace pareditor
