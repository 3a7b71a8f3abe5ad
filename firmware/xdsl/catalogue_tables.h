// Static tables of the standard-system catalogue: the ADSL-family system
// entries, the SHDSL entries, the cable-limit sets of every row, the upstream
// mask tables and the default images the rows start from.
#pragma once

#include <array>
#include <cstdint>

#include "firmware/core/record_layouts.h"

namespace firmware {

// One standard, service and duplex combination of the ADSL family.
struct SystemCatalogueEntry {
  std::uint16_t standard;  // TextIds of the name parts
  std::uint16_t service;
  std::uint16_t duplex;
  std::int16_t downLowestTone;
  std::int16_t upLowestTone;
  std::int16_t downHighestTone;
  std::int16_t upHighestTone;
  std::int16_t bitLoadDown;
  std::int16_t bitLoadUp;
  std::int16_t margin;      // 0.01 dB
  std::int16_t codingGain;  // 0.01 dB
  std::uint8_t lineStandard;
};

struct ShdslCatalogueEntry {
  std::uint16_t standard;  // TextIds of the ITU-T name parts
  std::uint16_t rate;
  std::uint16_t lineCode;
  std::int16_t bitrate;         // kbps per pair
  std::int16_t lowestFrequency;  // kHz
  std::int16_t highestFrequency;
  std::int16_t level;       // 0.01 dBm
  std::int16_t codingGain;  // 0.01 dB
  std::int16_t margin;
  std::int16_t addedNoise;
  std::uint8_t bitsPerSymbol;
};

inline constexpr int kLimitRows = 8;
// Ohm; a maximum of ListEndValue means no upper limit there.
struct ImpedancePair {
  std::int16_t minimum[kLimitRows];
  std::int16_t maximum[kLimitRows];
};
// Frequencies (ADSL tones, SHDSL kHz; 0 after the last) and loss maxima in
// 0.01 dB (NoValue after the last).
struct CatalogueLimitSet {
  std::int16_t frequency[kLimitRows];
  std::int16_t lossMaximum[kLimitRows];
  const ImpedancePair* impedance;
};

struct UpstreamMaskRow {
  std::int8_t highestTone;
  std::uint16_t rate;  // kbps
};
inline constexpr int kUpstreamMaskRows = 9;
using UpstreamMaskTable = std::array<UpstreamMaskRow, kUpstreamMaskRows>;

// The first 237 bytes of a CableLimitBlock with no limits.
inline constexpr std::size_t kLimitImageSize = 237;
extern const std::array<std::uint8_t, kLimitImageSize> DefaultLimitImage;
// The ADSL-form SystemParamBlock every ADSL row starts from.
extern const std::array<std::uint8_t, auto_params::kSystemParamsAdslSize> DefaultAdslParams;

// The 36 entries, EC before FDD in each pair.
enum CatalogueEntryIndex : int {
  kEntryAdslIsdn = 0,    // ADSL ITU-T over ISDN
  kEntryAdslPots = 2,
  kEntryEtsiIsdn = 4,
  kEntryEtsiPots = 6,
  kEntryReadsl2Wide = 8,
  kEntryReadsl2Narrow = 10,
  kEntryGLitePots = 12,
  kEntryGLiteDigital = 14,
  kEntryAdsl2 = 16,      // rows B, A, M, J, I
  kEntryAdsl2Plus = 26,  // rows B, A, M, J, I
  kCatalogueEntryCount = 36,
};
extern const std::array<SystemCatalogueEntry, kCatalogueEntryCount> SystemCatalogue;

// ITU-T: eight two-wire rows, then the eight four-wire rows. ETSI: eight
// pairs {two-wire, four-wire of twice the rate} in menu order.
inline constexpr int kShdslEntryCount = 16;
extern const std::array<ShdslCatalogueEntry, kShdslEntryCount> ShdslItuCatalogue;
extern const std::array<ShdslCatalogueEntry, kShdslEntryCount> ShdslEtsiCatalogue;

// Limit sets. The ADSL, READSL2 and G-LITE menus: [menu][group][row] in menu
// order (FDD rows first). ADSL2 and ADSL2+ rows: [row][rate step 1-3 - 1]
// [0 EC, 1 FDD]. SHDSL: by entry, ETSI also by gauge.
enum AdslMenuIndex : int { kMenuAdslItu, kMenuAdslEtsi, kMenuReadsl2, kMenuGLite, kAdslMenuCount };
inline constexpr int kAdslMenuRows = 6;
inline constexpr int kCodedRows = 5;
inline constexpr int kRateSteps = 3;
inline constexpr int kShdslGauges = 4;
extern const CatalogueLimitSet (&AdslRowLimits)[kAdslMenuCount][2][kAdslMenuRows];
extern const CatalogueLimitSet (&Adsl2Limits)[kCodedRows][kRateSteps][2];
extern const CatalogueLimitSet (&Adsl2PlusLimits)[kCodedRows][kRateSteps][2];
extern const CatalogueLimitSet (&ShdslItuLimits)[kShdslEntryCount];
extern const CatalogueLimitSet (&ShdslEtsiLimits)[kShdslGauges][kShdslEntryCount];

// ADSL2 over POTS (M), ADSL2 over ISDN (J), ADSL2+ (M), ADSL2+ (J).
extern const UpstreamMaskTable UpstreamMaskAdsl2M;
extern const UpstreamMaskTable UpstreamMaskAdsl2J;
extern const UpstreamMaskTable UpstreamMaskAdsl2PlusM;
extern const UpstreamMaskTable UpstreamMaskAdsl2PlusJ;

}  // namespace firmware
