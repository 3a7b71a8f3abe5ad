/*
 * Holds the constant numbers behind the built-in templates and the small functions that unfold
 * them. Full turns short lists of rows into complete twelve-row cable sources while the tables are
 * initialized. The SHDSL templates are not listed one by one: ShdslPlaceOf splits a template
 * number into run, pair version, group and rate, and ShdslSourceOf uses that place to pick the
 * values from kShdslRuns. Position in a table is the template's identity, so entries cannot be
 * reordered without the names and builders that count on the same order.
 */
#include "pareditor/shell/template_sources.h"

#include <initializer_list>

namespace pareditor {

namespace {

constexpr uint16_t kZ600 = 4;
constexpr uint16_t kZ135 = 2;

// A full-form cable source from its listed rows: rows without a frequency
// hold 0 there and no value elsewhere. A one-value balance or NEXT list
// stands for every listed row.
constexpr FullCableSource Full(std::initializer_list<int16_t> freqs, std::initializer_list<int16_t> losses,
                               std::initializer_list<int16_t> zmin, std::initializer_list<int16_t> zmax,
                               std::initializer_list<int16_t> balance, std::initializer_list<int16_t> next = {}) {
  // Both leading words are 0 and byte4 is 3 in each full-form source; resistance and insulation
  // are marked as having no value.
  FullCableSource s{0, 0, 3, {}, kNoValueFloat, kNoValueFloat};
  for (auto& column : s.columns) {
    for (auto& cell : column) cell = kNoValue;
  }
  // Runs after the general fill because an unlisted row is marked by frequency 0, not by kNoValue.
  for (auto& cell : s.columns[kColFrequency]) cell = 0;
  // Copies the first rows cells of a column. A list of one value is repeated; any other list needs
  // at least rows values, since a shorter one would be read past its end.
  const auto fill = [&s](CableColumn column, std::initializer_list<int16_t> values, size_t rows) {
    for (size_t i = 0; i < rows; ++i) {
      s.columns[column][i] = values.size() == 1 ? *values.begin() : values.begin()[i];
    }
  };
  // The frequency list alone sets the number of rows, which must not exceed kCableRows.
  const size_t rows = freqs.size();
  fill(kColFrequency, freqs, rows);
  fill(kColLoss, losses, rows);
  fill(kColImpedanceMin, zmin, rows);
  fill(kColImpedanceMax, zmax, rows);
  fill(kColBalance, balance, rows);
  // An empty list has no first value to read, so it must not reach fill; the column then keeps
  // kNoValue. The return loss and FEXT columns are not filled here and keep it as well.
  if (next.size() != 0) fill(kColNext, next, rows);
  return s;
}

}  // namespace

// The words go to the block in this order, two bytes each. For ISDN basic rate, bitrate 160 lands
// at offset 8 and the band limits 10 and 50 at offsets 10 and 12.
const DslTemplateSource kDslTemplateSources[kVoiceIsdnHdslTemplates] = {
    {{6, 0, 0, 0, 240, 300, 3500, -1200, 0, 300}, kZ600},     // VOICE FR. 1
    {{6, 0, 0, 0, 1440, 600, 3000, -1200, 400, 300}, kZ600},  // VOICE FR. 2
    {{6, 0, 0, 0, 5600, 0, 4000, -1200, 540, 0}, kZ600},      // VOICE FR. 3
    {{2, 0, 0, 0, 160, 10, 50, 1300, 0, 300}, kZ135},         // ISDN basic rate
    {{3, 0, 0, 0, 2048, 0, 2048, 1400, 0, 600}, kZ135},       // ISDN primary rate
    {{2, 0, 0, 0, 2320, 0, 485, 1300, 0, 300}, kZ135},        // HDSL one pair, line code 1
    {{2, 0, 0, 0, 2320, 33, 420, 1550, 0, 300}, kZ135},       // HDSL one pair, line code 2
    {{3, 0, 0, 0, 1168, 0, 292, 1300, 0, 300}, kZ135},        // HDSL two pair, line code 1
    {{3, 0, 0, 0, 1168, 22, 255, 1350, 0, 300}, kZ135},       // HDSL two pair, line code 2
};

// Values at the same position in the lists form one row: the first source has loss 620, impedance
// 580 to 2400 and balance 4000 at frequency 300. Adding a frequency therefore means adding a value
// to each list that has more than one.
const FullCableSource kFullCableSources[kVoiceIsdnHdslTemplates] = {
    Full({300, 1000, 2000, 3000, 3500}, {620, 710, 900, 1100, 1200}, {580, 300, 300, 300, 300},
         {2400, 1600, 1100, 800, 700}, {4000}),
    Full({600, 1200, 1800, 2400, 2900}, {650, 740, 860, 980, 1080}, {580, 300, 300, 300, 300},
         {2400, 1600, 1200, 1000, 800}, {4000}),
    Full({200, 1000, 2000, 3000, 3800}, {620, 710, 900, 1100, 1250}, {600, 300, 300, 300, 300},
         {2400, 1600, 1100, 800, 700}, {4000}),
    Full({10, 20, 30, 40, 49}, {2340, 2920, 3350, 3600, 3780}, {130, 120, 115, 112, 108},
         {400, 347, 311, 276, 240}, {4550, 4550, 4550, 4550, 4300}),
    Full({40, 120, 320, 640, 1000, 1520, 2080}, {950, 1100, 1480, 2000, 2500, 3180, 4000},
         {110, 90, 80, 80, 80, 80, 80}, {250, 180, 160, 160, 160, 160, 160}, {3600}),
    Full({10, 50, 100, 150, 200, 300, 400, 490}, {1030, 1672, 1933, 2196, 2423, 2834, 3153, 3376},
         {130, 108, 89, 75, 65, 60, 60, 60}, {500, 240, 200, 180, 170, 162, 162, 162}, {4250}),
    Full({30, 50, 100, 150, 200, 250, 300, 420}, {1545, 1752, 2026, 2301, 2539, 2762, 2969, 3356},
         {115, 108, 89, 75, 65, 60, 60, 60}, {400, 240, 200, 180, 170, 165, 162, 162}, {4250}),
    Full({10, 50, 100, 150, 200, 250, 300}, {1813, 2056, 2377, 2701, 2979, 3241, 3485}, {130, 108, 89, 75, 65, 60, 60},
         {600, 240, 200, 180, 170, 165, 162}, {4250}, {5300, 5250, 5200, 5100, 4800, 4600, 4500}),
    Full({20, 50, 100, 150, 200, 260}, {1820, 2360, 2729, 3100, 3420, 3776}, {120, 108, 89, 75, 65, 60},
         {400, 240, 200, 180, 170, 164}, {4250}, {5280, 5250, 5200, 5100, 4800, 4650}),
};

// The position in bitrates, frequencyMax and levels is the rate number, so the three lists must
// stay aligned. Runs with four rates leave the upper four cells 0. Rates times groups times two
// pair versions gives 32, 32, 32 and 16 templates, 112 in all; ShdslPlaceOf has these run lengths
// as constants, so a change here needs one there.
const ShdslRun kShdslRuns[kShdslRunCount] = {
    {4, 4, {512, 1024, 2048, 2304}, {87, 172, 343, 386}, {1270, 1300, 1350, 1450}, 6},
    {4, 4, {512, 1024, 2048, 3848}, {87, 172, 343, 643}, {1350, 1350, 1450, 1450}, 6},
    {4, 4, {768, 1536, 3840, 5696}, {97, 193, 481, 713}, {1350, 1350, 1450, 1450}, 8},
    {8, 1, {256, 512, 768, 1024, 1280, 1536, 2048, 2304}, {44, 87, 130, 172, 215, 258, 343, 386},
     {1220, 1270, 1300, 1330, 1350, 1390, 1430, 1450}, 6},
};

// Entries come in pairs, EC then FDD, that differ just in the lowest downstream tone. Template 0
// starts downstream at tone 33, inside the upstream band of 33 to 64; template 1 starts at 65,
// right above it.
const AdslTemplateSource kAdslTemplateSources[kAdslTemplates] = {
    {{33, 33, 511, 64}, 15, 12, 600, 450, 153}, {{65, 33, 511, 64}, 15, 12, 600, 450, 153},
    {{6, 6, 511, 32}, 15, 12, 600, 450, 153},   {{33, 6, 511, 32}, 15, 12, 600, 450, 153},
    {{1, 1, 511, 32}, 15, 12, 600, 450, 153},   {{33, 1, 511, 32}, 15, 12, 600, 450, 153},
    {{1, 1, 511, 32}, 15, 12, 600, 450, 148},   {{65, 1, 511, 32}, 15, 12, 600, 450, 148},
    {{6, 6, 511, 32}, 15, 12, 600, 450, 148},   {{65, 6, 511, 32}, 15, 12, 600, 450, 148},
    {{33, 33, 255, 64}, 15, 12, 600, 450, 154}, {{65, 33, 255, 64}, 15, 12, 600, 450, 154},
    {{6, 6, 255, 32}, 15, 12, 600, 450, 154},   {{33, 6, 255, 32}, 15, 12, 600, 450, 154},
    {{1, 1, 255, 32}, 15, 12, 600, 450, 154},   {{33, 1, 255, 32}, 15, 12, 600, 450, 154},
    {{1, 1, 255, 32}, 15, 12, 600, 450, 149},   {{65, 1, 255, 32}, 15, 12, 600, 450, 149},
    {{6, 6, 255, 32}, 15, 12, 600, 450, 149},   {{65, 6, 255, 32}, 15, 12, 600, 450, 149},
    {{33, 33, 255, 64}, 12, 10, 600, 450, 155}, {{65, 33, 255, 64}, 12, 10, 600, 450, 155},
    {{6, 6, 255, 32}, 12, 10, 600, 450, 155},   {{33, 6, 255, 32}, 12, 10, 600, 450, 155},
    {{6, 6, 128, 32}, 8, 4, 600, 450, 152},     {{33, 6, 128, 32}, 8, 4, 600, 450, 152},
    {{1, 1, 128, 32}, 8, 6, 600, 450, 152},     {{33, 1, 128, 32}, 8, 6, 600, 450, 152},
    {{6, 6, 128, 24}, 8, 6, 600, 450, 151},     {{33, 6, 128, 24}, 8, 6, 600, 450, 151},
    {{6, 6, 128, 14}, 8, 6, 600, 450, 150},     {{33, 6, 128, 14}, 8, 6, 600, 450, 150},
    {{29, 29, 255, 63}, 12, 10, 600, 0, 155},   {{60, 29, 255, 63}, 12, 10, 600, 0, 155},
    {{6, 6, 255, 32}, 12, 10, 600, 0, 155},     {{33, 6, 255, 32}, 12, 10, 600, 0, 155},
};

// ADSL2 annex M, ADSL2 annex J, ADSL2+ annex J, ADSL2+ annex M.
const ToneRateTable kToneRateSources[4] = {
    {{{0x04, 32, 768}, {0x08, 36, 996}, {0x10, 40, 1224}, {0x18, 44, 1452}, {0x20, 48, 1680}, {0x28, 52, 1908},
      {0x30, 56, 2136}, {0x38, 60, 2364}, {0x40, 64, 2592}}},
    {{{0x04, 32, 768}, {0x0C, 36, 1024}, {0x14, 40, 1280}, {0x1C, 44, 1536}, {0x24, 48, 1792}, {0x2C, 52, 2048},
      {0x34, 56, 2304}, {0x3C, 60, 2560}, {0x44, 64, 2816}}},
    {{{0x0C, 32, 1024}, {0x14, 36, 1280}, {0x1C, 40, 1536}, {0x24, 44, 1792}, {0x2C, 48, 2048}, {0x34, 52, 2304},
      {0x3C, 56, 2560}, {0x44, 60, 2816}, {0x48, 64, 3072}}},
    {{{0x0C, 32, 1024}, {0x14, 36, 1248}, {0x1C, 40, 1472}, {0x24, 44, 1696}, {0x2C, 48, 1920}, {0x34, 52, 2144},
      {0x3C, 56, 2368}, {0x44, 60, 2592}, {0x48, 64, 2816}}},
};

// Expects k below 112 and does not check it.
ShdslPlace ShdslPlaceOf(size_t k) {
  // Runs A to C take 32 entries each (16 one pair, then 16 two pair, four
  // rates per group); run D takes 8 one pair and 8 two pair entries.
  if (k < 96) {
    const size_t within = k % 32;
    // The remainder by 16 drops the pair version before the group is taken. For k = 57, within is
    // 25: run 1, two pair, group 9 / 4 = 2, rate 1.
    return {static_cast<uint8_t>(k / 32), within >= 16, static_cast<uint8_t>((within % 16) / 4),
            static_cast<uint8_t>(within % 4)};
  }
  // Entry 107 is two pair, and (107 - 96) % 8 = 3 selects rate 3, which is bitrate 1024 in the
  // last run.
  return {3, k >= 104, 0, static_cast<uint8_t>((k - 96) % 8)};
}

// The group does not enter the result, so templates 0, 4, 8 and 12 have equal sources. For k = 57
// the bitrate is 1024, the highest frequency 172, the level 1350 and word24 -5250.
ShdslTemplateSource ShdslSourceOf(size_t k) {
  const ShdslPlace place = ShdslPlaceOf(k);
  const ShdslRun& run = kShdslRuns[place.run];
  // Brace initialization rejects an implicit narrowing from uint16_t, hence the casts. The largest
  // bitrate, 5696, fits in int16_t; one above 32767 would turn negative.
  const auto bitrate = static_cast<int16_t>(run.bitrates[place.rate]);
  const auto fmax = static_cast<int16_t>(run.frequencyMax[place.rate]);
  // The words start at block offset 2, so they sit one place lower than in a DslTemplateSource:
  // words[3] is the bitrate, words[5] the highest frequency, words[6] the level and words[8] the
  // noise margin of 300.
  return {{0, 0, 0, bitrate, 0, fmax, run.levels[place.rate], 0, 300},
          static_cast<int16_t>(place.twoPair ? -5250 : -5350),
          run.byte26};
}

}  // namespace pareditor
