// The ADSL tone table generator: picks the system and cable templates of a
// standard ADSL system from its system code, writes the downstream and
// upstream rates (and, for annex M and J, the highest upstream tone) into
// the system template in place, and copies both templates into the ADSL
// working copy.
#pragma once
#include <cstdint>

#include "pareditor/shell/template_catalog.h"

namespace pareditor {

// The template kinds: 0 templates and rates given by the caller; 21 to 25
// ADSL2 and 31 to 35 ADSL2+ (annex B, A, M, J, I); 38 the DT ADSL2+
// systems over the ADSL2+ annex B FDD system template (kDtAdsl2PlusKind).
inline constexpr uint8_t kToneKindGiven = 0;

// Rates of 0 are derived from the code. A kind that names its own templates
// ignores the given ones. When no template fits (a downstream rate code
// outside the standard's three) nothing is copied and false comes back.
bool GenerateToneTable(uint32_t systemCode, uint8_t kind, int16_t downRate, int16_t upRate,
                       uint8_t* systemTemplate, const uint8_t* cableTemplate);

}  // namespace pareditor
