// The built-in templates of the standard systems, built at start-up from
// the compact sources: system blocks and cable blocks byte for byte as a
// parameter set record holds them (big-endian), which the template
// appliers copy into the working copy. Their names are in template_catalog.h.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "pareditor/shell/param_set.h"
#include "pareditor/shell/template_catalog.h"
#include "pareditor/shell/template_sources.h"

namespace pareditor {

// A DSL template uses the first 28 bytes of its slot, the rest stays 0.
extern uint8_t SystemTemplates[kSystemTemplateCount][kAdslSystemBlockSize];
extern uint8_t CableTemplates[kCableTemplateCount][kCableBlockSize];
// ADSL2 annex M, ADSL2 annex J, ADSL2+ annex J, ADSL2+ annex M.
extern ToneRateTable ToneRateTables[4];

// Entries 0 to 111: the SHDSL system templates; entry 112 + k: the cable
// template of entry k.
inline constexpr size_t kShdslIndexSize = 2 * kShdslTemplates;
extern const std::array<const uint8_t*, kShdslIndexSize> ShdslTemplateIndex;

// The system templates and the working copies of the tone rate tables.
void BuildTemplates();
// The cable templates.
void BuildCableTemplates();

// The short-form expansion of one cable source into a 309-byte block.
void ExpandShortCable(const ShortCableSource& source, uint8_t* block);

// Every template, table and index cell zeroed, as before the first build.
void InitStandardTemplates();

}  // namespace pareditor
