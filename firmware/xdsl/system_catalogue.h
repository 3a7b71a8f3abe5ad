// The standard-system catalogue: the state its menus share, the loading of
// an ADSL-family or SHDSL row into the automatic-test record image with its
// info area (band plan, rates, gauge), the soft-key actions and the starts of
// the test.
#pragma once

#include <cstdint>

#include "firmware/xdsl/catalogue_tables.h"

namespace firmware {

// Bit 0: ADSL menus 0 ITU-T, 1 ETSI; SHDSL menus 0 ETSI, 1 ITU-T. Bit 4: the
// menu asked to be reopened.
extern std::uint8_t StandardSwitch;
// Bit 0: 1 two-wire, 0 four-wire SHDSL menus. Bit 4 as above.
extern std::uint8_t ShdslWires;
extern std::int16_t AdslRateChoice;     // rate step 1-3 of the ADSL2 and ADSL2+ rows
extern std::uint8_t AdslDuplex;         // 0 EC, else FDD
extern std::int16_t UpstreamMaskIndex;  // row 0-8 of the upstream mask tables
extern std::int16_t ShdslGauge;         // 0.4, 0.5, 0.6, 0.9 mm

inline constexpr std::uint8_t kReopenMenu = 16;

// The state as at program start; it then lives for the whole run.
void InitSystemCatalogue();

// Code 0: entry, limits and rates as given. Codes 21-25 (ADSL2) and 31-35
// (ADSL2+), rows B, A, M, J, I: chosen from the catalogue state.
void DrawAdslSystemItem(std::uint8_t code, const SystemCatalogueEntry* entry, const CatalogueLimitSet* limits,
                        std::uint16_t down, std::uint16_t up, std::uint8_t picture);
void DrawShdslSystemItem(const ShdslCatalogueEntry& entry, const CatalogueLimitSet& limits);
// Pictures 11-16 stand for an EC / FDD pair chosen by AdslDuplex.
void DrawBandPlan(std::uint8_t picture);
// The first 237 bytes of the CableLimitBlock from the default image and the
// set, with a balance minimum of 40 dB at every given frequency.
void LoadCatalogueLimits(const CatalogueLimitSet& limits);
// A device whose subversion holds "N" runs its ADSL2+ rows at rate step 2, FDD.
void ApplySubversionPreset();

// Soft keys: these return 2 (the row is loaded again), the switches 1 (the
// menu is left and reopened by its loop).
std::uint8_t CycleAdslRateChoice();
std::uint8_t CycleUpstreamMask();
std::uint8_t ToggleAdslDuplex();
std::uint8_t CycleShdslGauge();
std::uint8_t SwitchStandard();
std::uint8_t SwitchShdslWires();

// RunAutoTest with modes 17, 18 and 19; they return 0.
std::uint8_t StartCatalogueAdsl();
std::uint8_t StartCatalogueOnePair();
std::uint8_t StartCatalogueTwoPair();

}  // namespace firmware
