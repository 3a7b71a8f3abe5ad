// The compact constant sources of the built-in templates, in host order,
// which the template builders expand into big-endian block images.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pareditor {

// Cell markers: no value at all, and an empty cell above a filled one of its
// column (in an impedance table: no limit in that cell).
inline constexpr int16_t kNoValue = -20000;
inline constexpr int16_t kListEndValue = -21000;
inline constexpr float kNoValueFloat = -20000.0f;

inline constexpr size_t kDslSystemBlockSize = 28;
inline constexpr size_t kAdslSystemBlockSize = 44;
inline constexpr size_t kCableRows = 12;
inline constexpr size_t kShortCableRows = 8;

// Words 0 to 9 of a DSL system block: kind, three template words, bitrate,
// frequency minimum and maximum, level, coding gain, noise margin.
struct DslTemplateSource {
  int16_t words[10];
  uint16_t impedanceCode;
};

// Block offsets 2 to 18, then the words for offsets 24 and 26 (a byte).
struct ShdslTemplateSource {
  int16_t words[9];
  int16_t word24;
  uint8_t byte26;
};

// Tones down min, up min, down max, up max; bit loads; margin; gain; the
// line standard code.
struct AdslTemplateSource {
  int16_t tones[4];
  int16_t bitLoadDown;
  int16_t bitLoadUp;
  int16_t noiseMargin;
  int16_t codingGain;
  uint8_t lineStandardCode;
};

// The cable block's nine twelve-word columns, by their block offset.
inline constexpr size_t kCableColumnOffsets[9] = {5, 29, 53, 77, 101, 125, 149, 173, 197};
enum CableColumn : uint8_t {
  kColFrequency,
  kColLoss,
  kColUnused,
  kColReturnLoss,
  kColImpedanceMin,
  kColImpedanceMax,
  kColBalance,
  kColNext,
  kColFext,
};
inline constexpr size_t kLoopResistanceOffset = 221;
inline constexpr size_t kInsulationOffset = 225;

struct FullCableSource {
  uint16_t word0;
  uint16_t word2;
  uint8_t byte4;
  int16_t columns[9][kCableRows];
  float loopResistance;
  float insulation;
};

struct ImpedanceLimitTable {
  int16_t minima[kShortCableRows];
  int16_t maxima[kShortCableRows];
};

struct ShortCableSource {
  int16_t frequencies[kShortCableRows];
  int16_t losses[kShortCableRows];
  const ImpedanceLimitTable* impedances;
};

// One (upstream rate code, highest upstream tone, upstream rate) record.
struct ToneRateEntry {
  uint8_t code;
  uint8_t tone;
  uint16_t rate;
};
inline constexpr size_t kToneRateEntries = 9;
struct ToneRateTable {
  ToneRateEntry entries[kToneRateEntries];
};

// An SHDSL run: four rates in each of four wire groups (run D: eight rates
// in one group), each in a one pair and a two pair version.
struct ShdslRun {
  uint8_t rates;
  uint8_t groups;
  uint16_t bitrates[8];
  uint16_t frequencyMax[8];
  int16_t levels[8];
  uint8_t byte26;
};

inline constexpr size_t kVoiceIsdnHdslTemplates = 9;
inline constexpr size_t kShdslTemplates = 112;
inline constexpr size_t kAdslTemplates = 36;
inline constexpr size_t kAdslShortCableTemplates = 124;
inline constexpr size_t kShortCableTemplates = kShdslTemplates + kAdslShortCableTemplates;
inline constexpr size_t kShdslRunCount = 4;

extern const DslTemplateSource kDslTemplateSources[kVoiceIsdnHdslTemplates];
extern const ShdslRun kShdslRuns[kShdslRunCount];
extern const AdslTemplateSource kAdslTemplateSources[kAdslTemplates];
extern const FullCableSource kFullCableSources[kVoiceIsdnHdslTemplates];
extern const ToneRateTable kToneRateSources[4];

// SHDSL template k (an entry of the SHDSL index): its run, pair version,
// wire group and rate.
struct ShdslPlace {
  uint8_t run;
  bool twoPair;
  uint8_t group;
  uint8_t rate;
};
ShdslPlace ShdslPlaceOf(size_t k);
ShdslTemplateSource ShdslSourceOf(size_t k);

// Written by the cable template generator: the SHDSL cable sources in
// SHDSL index order, then the ADSL ones in catalogue order.
extern const ShortCableSource kShortCableSources[kShortCableTemplates];

}  // namespace pareditor
