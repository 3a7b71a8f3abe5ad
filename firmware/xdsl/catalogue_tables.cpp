#include "firmware/xdsl/catalogue_tables.h"

#include "firmware/core/text_ids.h"

namespace firmware {

namespace {

constexpr std::array<std::uint8_t, kLimitImageSize> MakeDefaultLimitImage() {
  std::array<std::uint8_t, kLimitImageSize> image{};
  image[cable_limits::kRuleCode] = 224;
  // Frequencies stay 0; the eight columns after them hold NoValue.
  for (std::size_t at = cable_limits::kLossMaximum; at < cable_limits::kLoopResistanceMaximum; at += 2) {
    image[at] = kNoValueWord & 0xFF;
    image[at + 1] = kNoValueWord >> 8;
  }
  // -20000.0f, little-endian, for the loop-resistance and insulation limits.
  for (std::size_t at : {cable_limits::kLoopResistanceMaximum, cable_limits::kInsulationMinimum}) {
    image[at] = 0x00;
    image[at + 1] = 0x40;
    image[at + 2] = 0x9C;
    image[at + 3] = 0xC6;
  }
  return image;
}

constexpr std::array<std::uint8_t, auto_params::kSystemParamsAdslSize> MakeDefaultAdslParams() {
  std::array<std::uint8_t, auto_params::kSystemParamsAdslSize> block{};
  block[0] = 1;
  for (std::size_t at = 8; at < 36; at += 2) {
    block[at] = kNoValueWord & 0xFF;
    block[at + 1] = kNoValueWord >> 8;
  }
  return block;
}

}  // namespace

const std::array<std::uint8_t, kLimitImageSize> DefaultLimitImage = MakeDefaultLimitImage();
const std::array<std::uint8_t, auto_params::kSystemParamsAdslSize> DefaultAdslParams = MakeDefaultAdslParams();

namespace {

using E = SystemCatalogueEntry;
constexpr std::uint16_t kEc = kTextEc, kFdd = kTextFdd;

// An EC entry and its FDD twin, whose downstream band starts above the
// upstream band.
struct EntryPair {
  E ec, fdd;
};
constexpr EntryPair Pair(std::uint16_t standard, std::uint16_t service, std::int16_t downLow, std::int16_t upLow,
                         std::int16_t fddDownLow, std::int16_t downHigh, std::int16_t upHigh, std::int16_t bitsDown,
                         std::int16_t bitsUp, std::int16_t gain, std::uint8_t code) {
  return {{standard, service, kEc, downLow, upLow, downHigh, upHigh, bitsDown, bitsUp, 600, gain, code},
          {standard, service, kFdd, fddDownLow, upLow, downHigh, upHigh, bitsDown, bitsUp, 600, gain, code}};
}

constexpr EntryPair kPairs[kCatalogueEntryCount / 2] = {
    Pair(kTextAdsl, kTextOverIsdn, 33, 33, 64, 255, 63, 12, 10, 450, 155),
    Pair(kTextAdsl, kTextOverPots, 6, 6, 33, 255, 32, 12, 10, 450, 155),
    Pair(kTextEtsiAdslIsdn, kTextTs101388, 29, 29, 60, 255, 63, 12, 10, 0, 155),
    Pair(kTextEtsiAdslPots, kTextTs101388, 6, 6, 33, 255, 32, 12, 10, 0, 155),
    Pair(kTextReadsl2, kTextWideUp, 6, 6, 33, 128, 24, 8, 6, 450, 151),
    Pair(kTextReadsl2, kTextNarrowUp, 6, 6, 33, 128, 14, 8, 6, 450, 150),
    Pair(kTextAdslG, kTextLite, 6, 6, 33, 128, 32, 8, 4, 450, 152),
    Pair(kTextAdsl2G, kTextLiteParallelPots, 1, 1, 33, 128, 32, 8, 4, 450, 152),
    // ADSL2 rows B, A, M, J, I; the M and J upstream edge comes from the mask.
    Pair(kTextAdsl2, kTextOverIsdn, 33, 33, 65, 255, 64, 15, 12, 450, 154),
    Pair(kTextAdsl2, kTextOverPots, 6, 6, 33, 255, 32, 15, 12, 450, 154),
    Pair(kTextAdsl2D, kTextOverPots, 6, 6, 65, 255, 64, 15, 12, 450, 154),
    Pair(kTextAdsl2D, kTextParallelIsdn, 1, 1, 65, 255, 64, 15, 12, 450, 154),
    Pair(kTextAdsl2D, kTextParallelPots, 1, 1, 33, 255, 32, 15, 12, 450, 154),
    // ADSL2+ rows B, A, M, J, I.
    Pair(kTextAdsl2Plus, kTextOverIsdn, 33, 33, 65, 511, 64, 15, 12, 450, 153),
    Pair(kTextAdsl2Plus, kTextOverPots, 6, 6, 33, 511, 32, 15, 12, 450, 153),
    Pair(kTextAdsl2PlusD, kTextOverPots, 6, 6, 65, 511, 64, 15, 12, 450, 153),
    Pair(kTextAdsl2PlusD, kTextParallelIsdn, 1, 1, 65, 511, 64, 15, 12, 450, 153),
    Pair(kTextAdsl2PlusD, kTextParallelPots, 1, 1, 33, 511, 32, 15, 12, 450, 153),
};

constexpr std::array<SystemCatalogueEntry, kCatalogueEntryCount> SpreadPairs() {
  std::array<SystemCatalogueEntry, kCatalogueEntryCount> entries{};
  for (int i = 0; i < kCatalogueEntryCount / 2; ++i) {
    entries[2 * i] = kPairs[i].ec;
    entries[2 * i + 1] = kPairs[i].fdd;
  }
  return entries;
}

}  // namespace

const std::array<SystemCatalogueEntry, kCatalogueEntryCount> SystemCatalogue = SpreadPairs();

// --- SHDSL entries ---
//
// The highest frequency is the Nyquist frequency of the line code: the symbol
// rate (bitrate + 8 kbps framing) / bits per symbol, halved, rounded up; 3
// bits per symbol for the 16-level codes, 4 for the 32-level codes. System
// levels: 12.2 dBm at 256 kbps, 13.5 dBm below 2048 kbps, 14.5 dBm from there.
namespace {

constexpr std::int16_t HighestFrequency(int perPair, bool thirtyTwoLevels) {
  const int divisor = thirtyTwoLevels ? 8 : 6;
  return static_cast<std::int16_t>((perPair + 8 + divisor - 1) / divisor);
}
constexpr std::int16_t SystemLevel(int perPair) { return perPair < 512 ? 1220 : perPair < 2048 ? 1350 : 1450; }

constexpr ShdslCatalogueEntry Shdsl(std::uint16_t rateText, std::uint16_t lineCode, int perPair, bool fourWire,
                                    bool thirtyTwoLevels) {
  return {kTextShdsl,
          rateText,
          lineCode,
          static_cast<std::int16_t>(perPair),
          0,
          HighestFrequency(perPair, thirtyTwoLevels),
          SystemLevel(perPair),
          0,
          300,
          static_cast<std::int16_t>(fourWire ? -5250 : -5350),
          static_cast<std::uint8_t>(thirtyTwoLevels ? 8 : 6)};
}

constexpr int kItuRates[8] = {256, 512, 768, 1024, 1280, 1536, 2048, 2304};
constexpr int kEtsiRates[8] = {512, 1024, 2048, 3848, 768, 1536, 3840, 5696};

// The rate text of a total rate: 256 x k at 298 + k - 1, 512 x k at 316 + k - 1.
constexpr std::uint16_t RateText(int total, bool fourWire) {
  return static_cast<std::uint16_t>(fourWire ? kTextRate512 + total / 512 - 1 : kTextRate256 + total / 256 - 1);
}

constexpr std::array<ShdslCatalogueEntry, kShdslEntryCount> MakeItu() {
  std::array<ShdslCatalogueEntry, kShdslEntryCount> entries{};
  for (int i = 0; i < 8; ++i) {
    entries[i] = Shdsl(RateText(kItuRates[i], false), kText16Tcpam2W, kItuRates[i], false, false);
    entries[8 + i] = Shdsl(RateText(2 * kItuRates[i], true), kText16Tcpam4W, kItuRates[i], true, false);
  }
  return entries;
}
constexpr std::array<ShdslCatalogueEntry, kShdslEntryCount> MakeEtsi() {
  std::array<ShdslCatalogueEntry, kShdslEntryCount> entries{};
  for (int i = 0; i < 8; ++i) {
    entries[2 * i] = Shdsl(0, 0, kEtsiRates[i], false, i >= 4);
    entries[2 * i + 1] = Shdsl(0, 0, kEtsiRates[i], true, i >= 4);
  }
  return entries;
}

}  // namespace

const std::array<ShdslCatalogueEntry, kShdslEntryCount> ShdslItuCatalogue = MakeItu();
const std::array<ShdslCatalogueEntry, kShdslEntryCount> ShdslEtsiCatalogue = MakeEtsi();

// --- Limit sets ---
//
// Each family has one reference set taken from its standard (the loss a line
// of the longest reach for the reference rate may have at each breakpoint).
// Every other set of the family is generated from it: the breakpoints are
// the reference breakpoints placed at the same fractions of the row's band,
// and each loss maximum is, for the ADSL family, the reference loss at the
// breakpoint's tone (linear between reference breakpoints) and, for SHDSL,
// the loss of the same reference breakpoint (ETSI: by the gauge), times (reference rate / rate)^(1/4) for
// the ADSL family or ^(1/8) for SHDSL, times 0.95 for FDD rows, whose
// downstream band lacks the low tones; losses are rounded to 0.1 dB.
namespace {

constexpr double Sqrt(double x) {
  if (x <= 0) return 0;
  double r = x > 1 ? x : 1;
  for (int i = 0; i < 60; ++i) r = 0.5 * (r + x / r);
  return r;
}
constexpr double RateFactor(int referenceRate, int rate, int rootLevels) {
  double f = static_cast<double>(referenceRate) / rate;
  for (int i = 0; i < rootLevels; ++i) f = Sqrt(f);
  return f;
}
constexpr std::int16_t RoundToTen(double v) { return static_cast<std::int16_t>(static_cast<int>(v / 10 + 0.5) * 10); }

struct Curve {
  int count;
  double frequency[kLimitRows];
  double loss[kLimitRows];
};
constexpr double LossAt(const Curve& c, double f) {
  if (f <= c.frequency[0]) return c.loss[0];
  for (int i = 1; i < c.count; ++i)
    if (f <= c.frequency[i])
      return c.loss[i - 1] + (c.loss[i] - c.loss[i - 1]) * (f - c.frequency[i - 1]) / (c.frequency[i] - c.frequency[i - 1]);
  return c.loss[c.count - 1];
}

// ADSL over ISDN, EC, 6144 kbps (tones up to 255) and ADSL2+ over ISDN, EC,
// 8192 kbps (tones up to 511).
constexpr Curve kAdslCurve = {6, {1, 48, 102, 150, 204, 255}, {2520, 3900, 4920, 5700, 6480, 7170}};
constexpr Curve kAdsl2PlusCurve = {6, {1, 96, 204, 300, 408, 511}, {2280, 4350, 5860, 7000, 8150, 9170}};
// ETSI ADSL breakpoints, read off the ADSL curve.
constexpr double kEtsiTones[7] = {24, 72, 102, 138, 174, 210, 255};

constexpr ImpedancePair kAdslImpedance = {{98, 64, 60, 60, 60, 60, kNoValue, kNoValue},
                                          {450, 450, 250, 162, 162, 162, kNoValue, kNoValue}};
constexpr ImpedancePair kEtsiAdslImpedance = {{98, 80, 64, 60, 60, 60, 60, kNoValue},
                                              {kListEndValue, 450, 450, 250, 162, 162, 162, kNoValue}};

constexpr CatalogueLimitSet EmptySet(const ImpedancePair* pair) {
  CatalogueLimitSet set{};
  for (int i = 0; i < kLimitRows; ++i) {
    set.frequency[i] = 0;
    set.lossMaximum[i] = kNoValue;
  }
  set.impedance = pair;
  return set;
}

// Breakpoints at the reference curve's places scaled to highestTone.
constexpr CatalogueLimitSet AdslSet(const Curve& curve, int highestTone, int referenceRate, int rate, bool fdd) {
  CatalogueLimitSet set = EmptySet(&kAdslImpedance);
  const double top = curve.frequency[curve.count - 1];
  const double factor = RateFactor(referenceRate, rate, 2) * (fdd ? 0.95 : 1.0);
  for (int i = 0; i < curve.count; ++i) {
    const double f = i == 0 ? 1 : static_cast<int>(curve.frequency[i] * highestTone / top + 0.5);
    set.frequency[i] = static_cast<std::int16_t>(f);
    set.lossMaximum[i] = RoundToTen(LossAt(curve, f) * factor);
  }
  return set;
}
constexpr CatalogueLimitSet EtsiAdslSet(int rate, bool fdd) {
  CatalogueLimitSet set = EmptySet(&kEtsiAdslImpedance);
  const double factor = RateFactor(6144, rate, 2) * (fdd ? 0.95 : 1.0);
  for (int i = 0; i < 7; ++i) {
    set.frequency[i] = static_cast<std::int16_t>(kEtsiTones[i]);
    set.lossMaximum[i] = RoundToTen(LossAt(kAdslCurve, kEtsiTones[i]) * factor);
  }
  return set;
}

// Rows of the ADSL, READSL2 and G-LITE menus: FDD then EC, three rates each.
struct MenuRates {
  int rates[3];
  int highestTone;
  bool etsi;
};
constexpr MenuRates kMenuRates[kAdslMenuCount] = {
    {{2048, 4096, 6144}, 255, false},
    {{2048, 4096, 6144}, 255, true},
    {{768, 1024, 1536}, 128, false},
    {{768, 1024, 1536}, 128, false},
};

struct AdslRowLimitTable {
  CatalogueLimitSet sets[kAdslMenuCount][2][kAdslMenuRows];
};
constexpr AdslRowLimitTable MakeAdslRowLimits() {
  AdslRowLimitTable t{};
  for (int m = 0; m < kAdslMenuCount; ++m)
    for (int g = 0; g < 2; ++g)
      for (int r = 0; r < kAdslMenuRows; ++r) {
        const bool fdd = r < 3;
        const int rate = kMenuRates[m].rates[r % 3];
        t.sets[m][g][r] = kMenuRates[m].etsi ? EtsiAdslSet(rate, fdd)
                                             : AdslSet(kAdslCurve, kMenuRates[m].highestTone, 6144, rate, fdd);
      }
  return t;
}

struct CodedLimitTable {
  CatalogueLimitSet sets[kCodedRows][kRateSteps][2];
};
constexpr CodedLimitTable MakeCodedLimits(const Curve& curve, int highestTone, const int (&rates)[3], int reference) {
  CodedLimitTable t{};
  for (int row = 0; row < kCodedRows; ++row)
    for (int step = 0; step < kRateSteps; ++step)
      for (int fdd = 0; fdd < 2; ++fdd) t.sets[row][step][fdd] = AdslSet(curve, highestTone, reference, rates[step], fdd);
  return t;
}
constexpr int kAdsl2Rates[3] = {4096, 6144, 8192};
constexpr int kAdsl2PlusRates[3] = {8192, 16384, 24576};

// SHDSL: ITU-T 256 kbps two-wire, and ETSI 512 kbps two-wire at 0.4 and 0.9
// mm, whose middle breakpoints follow loss = a + b sqrt(f) through the ends.
constexpr Curve kShdslItuCurve = {5, {1, 10, 20, 30, 44}, {2720, 3500, 4370, 4930, 5490}};
constexpr double kEtsiShdslKhz[5] = {2, 20, 40, 60, 88};
constexpr double kEtsiLossEnds[2][2] = {{2480, 5360}, {2630, 5140}};  // 0.4 mm, 0.9 mm
// Where the gauges 0.4, 0.5, 0.6 and 0.9 mm lie between 0.4 and 0.9 mm.
constexpr double kGaugeFraction[kShdslGauges] = {0, 0.2, 0.4, 1};

constexpr ImpedancePair kShdslImpedance = {{130, 126, 120, 115, 112, kNoValue, kNoValue, kNoValue},
                                           {kListEndValue, 1730, 500, 350, 320, kNoValue, kNoValue, kNoValue}};

constexpr double EtsiReferenceLoss(int gaugeEnd, double f) {
  const double low = kEtsiShdslKhz[0], high = kEtsiShdslKhz[4];
  const double b = (kEtsiLossEnds[gaugeEnd][1] - kEtsiLossEnds[gaugeEnd][0]) / (Sqrt(high) - Sqrt(low));
  return kEtsiLossEnds[gaugeEnd][0] + b * (Sqrt(f) - Sqrt(low));
}

constexpr CatalogueLimitSet ShdslItuSet(const ShdslCatalogueEntry& e) {
  CatalogueLimitSet set = EmptySet(&kShdslImpedance);
  const double top = kShdslItuCurve.frequency[4];
  const double factor = RateFactor(256, e.bitrate, 3);
  for (int i = 0; i < 5; ++i) {
    const double f = i == 0 ? 1 : static_cast<int>(kShdslItuCurve.frequency[i] * e.highestFrequency / top + 0.5);
    set.frequency[i] = static_cast<std::int16_t>(f);
    set.lossMaximum[i] = RoundToTen(kShdslItuCurve.loss[i] * factor);
  }
  return set;
}
constexpr CatalogueLimitSet ShdslEtsiSet(const ShdslCatalogueEntry& e, int gauge) {
  CatalogueLimitSet set = EmptySet(&kShdslImpedance);
  // The reference's last breakpoint lies 1 kHz above its highest frequency.
  const double scale = (e.highestFrequency + 1) / kEtsiShdslKhz[4];
  const double factor = RateFactor(512, e.bitrate, 3);
  const double t = kGaugeFraction[gauge];
  for (int i = 0; i < 5; ++i) {
    const double f = kEtsiShdslKhz[i];
    const double loss = EtsiReferenceLoss(0, f) * (1 - t) + EtsiReferenceLoss(1, f) * t;
    set.frequency[i] = static_cast<std::int16_t>(static_cast<int>(f * scale + 0.5));
    set.lossMaximum[i] = RoundToTen(loss * factor);
  }
  return set;
}

struct ShdslLimitTables {
  CatalogueLimitSet itu[kShdslEntryCount];
  CatalogueLimitSet etsi[kShdslGauges][kShdslEntryCount];
};
constexpr ShdslLimitTables MakeShdslLimits() {
  ShdslLimitTables t{};
  const auto itu = MakeItu();
  const auto etsi = MakeEtsi();
  for (int i = 0; i < kShdslEntryCount; ++i) {
    t.itu[i] = ShdslItuSet(itu[i]);
    for (int g = 0; g < kShdslGauges; ++g) t.etsi[g][i] = ShdslEtsiSet(etsi[i], g);
  }
  return t;
}

constexpr AdslRowLimitTable kAdslRowLimits = MakeAdslRowLimits();
constexpr CodedLimitTable kAdsl2Limits = MakeCodedLimits(kAdslCurve, 255, kAdsl2Rates, 6144);
constexpr CodedLimitTable kAdsl2PlusLimits = MakeCodedLimits(kAdsl2PlusCurve, 511, kAdsl2PlusRates, 8192);
constexpr ShdslLimitTables kShdslLimits = MakeShdslLimits();

}  // namespace

const CatalogueLimitSet (&AdslRowLimits)[kAdslMenuCount][2][kAdslMenuRows] = kAdslRowLimits.sets;
const CatalogueLimitSet (&Adsl2Limits)[kCodedRows][kRateSteps][2] = kAdsl2Limits.sets;
const CatalogueLimitSet (&Adsl2PlusLimits)[kCodedRows][kRateSteps][2] = kAdsl2PlusLimits.sets;
const CatalogueLimitSet (&ShdslItuLimits)[kShdslEntryCount] = kShdslLimits.itu;
const CatalogueLimitSet (&ShdslEtsiLimits)[kShdslGauges][kShdslEntryCount] = kShdslLimits.etsi;

namespace {

// Highest upstream tone 32, 36, ... 64 with the rates of the table.
constexpr UpstreamMaskTable MaskTable(int first, int step) {
  UpstreamMaskTable table{};
  for (int i = 0; i < kUpstreamMaskRows; ++i)
    table[i] = {static_cast<std::int8_t>(32 + 4 * i), static_cast<std::uint16_t>(first + step * i)};
  return table;
}

}  // namespace

const UpstreamMaskTable UpstreamMaskAdsl2M = MaskTable(768, 228);
const UpstreamMaskTable UpstreamMaskAdsl2J = MaskTable(768, 256);
const UpstreamMaskTable UpstreamMaskAdsl2PlusM = MaskTable(1024, 224);
const UpstreamMaskTable UpstreamMaskAdsl2PlusJ = MaskTable(1024, 256);

}  // namespace firmware
