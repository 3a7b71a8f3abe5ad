#include "firmware/core/demo_results.h"

#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/core/result_storage.h"

namespace firmware {

namespace {

// The generator. Every record is an ADSL-family automatic test (kind 10) on
// a 0.4 mm cable of its own length, measured over the band plan of one of four
// rows of the standard-system catalogue (tones, bit loads, margin, coding gain
// and line-standard code as the catalogue holds them):
// - loss per tone: the cable's attenuation alpha(f) = 4.0 + 13.5 sqrt(f) +
//   2.0 f dB/km (f in MHz, tone n at n x 4.3125 kHz) times the length, for the
//   tones from the lowest upstream tone to the highest downstream tone;
// - noise at the remote end (all tones of the band) and at the central end
//   (128 tones): a flat floor with crosstalk rising towards low frequencies and
//   a small ripple;
// - return loss, impedance and balance at the remote end on the 44 points; the
//   central-end arrays stay empty and take the defaults on loading;
// - limits: the six breakpoint tones of the catalogue's limit sets for a band
//   ending at tone 255 or 511, with a loss maximum 25 % above the cable's loss
//   and an impedance window of 80 to 160 ohm.
// Values are hundredths of a dB (dBm for noise), impedance in tenths of an ohm;
// a 0 left in the tables is stored as the no-value mark.

struct DemoSystem {
  const char* name;            // the name texts joined by one blank
  std::uint16_t nameIds[3];    // standard, service, duplex mode
  std::int16_t downFirst, upFirst, downLast, upLast;
  std::int16_t bitLoadDown, bitLoadUp;
  std::int16_t margin, codingGain;  // 0.01 dB
  std::uint8_t lineStandard;
  std::int16_t rateDown, rateUp;  // kbps
};

constexpr DemoSystem kSystems[] = {
    {"ADSL >POTS FDD", {106, 111, 119}, 33, 6, 255, 32, 12, 10, 600, 450, 155, 6144, 640},
    {"ADSL2+ >POTS FDD", {102, 111, 119}, 33, 6, 511, 32, 15, 12, 600, 450, 153, 16000, 1024},
    {"ADSL2 >ISDN EC", {104, 110, 118}, 33, 33, 255, 64, 15, 12, 600, 450, 154, 8000, 768},
    {"ADSL2+ >ISDN FDD", {102, 110, 119}, 65, 33, 511, 64, 15, 12, 600, 450, 153, 16000, 1024},
};

// Breakpoint tones of the catalogue's limit sets, by the band's highest tone.
constexpr std::int16_t kBreakpoints255[6] = {1, 48, 102, 150, 204, 255};
constexpr std::int16_t kBreakpoints511[6] = {1, 96, 204, 300, 408, 511};

struct DemoRun {
  int system;
  std::int16_t lengthM;   // 0: the program text names no length
  const char* object;
};

constexpr DemoRun kRuns[kDemoResultCount] = {
    {0, 500, "CABINET 1"},   {1, 1000, "CABINET 2"},  {2, 1500, "CABINET 3"}, {3, 2000, "CABINET 4"},
    {0, 2500, "EXCHANGE A"}, {1, 3000, "EXCHANGE B"}, {2, 3500, "STREET 12"}, {3, 4000, "STREET 14"},
    {0, 4500, "FARM ROAD"},  {1, 0, "SCHOOL"},
};
constexpr std::int16_t kUnnamedLengthM = 1200;

// 2013-12-02 09:00:00; one run a day, each 37 minutes later than the last.
constexpr std::uint32_t kFirstRunTime = 5084u * 86400 + 9 * 3600;
constexpr std::uint32_t kRunSpacing = 86400 + 37 * 60;

constexpr double kToneMHz = 0.0043125;
constexpr int kRemoteNoiseWord = 512;    // body +1038
constexpr int kCentralNoiseWord = 1024;  // body +2062
constexpr int kCentralNoiseTones = 128;
constexpr int kPointArrayWord = 1536;    // body +3086
constexpr int kPointCount = 44;
constexpr int kLimitLossWord = 12;       // +29
constexpr int kLimitImpedanceMinWord = 48;  // +101
constexpr int kLimitImpedanceMaxWord = 60;  // +125

double AttenuationDbPerKm(double fMHz) { return 4.0 + 13.5 * std::sqrt(fMHz) + 2.0 * fMHz; }

std::int16_t Hundredths(double value) { return static_cast<std::int16_t>(std::lround(value * 100.0)); }

void PutWord(std::uint8_t* block, std::size_t offset, std::int16_t value) {
  common::WriteU16LE(block + offset, static_cast<std::uint16_t>(value));
}

DemoResultRecord Generate(int index) {
  const DemoRun& run = kRuns[index];
  const DemoSystem& system = kSystems[run.system];
  const double lengthKm = (run.lengthM ? run.lengthM : kUnnamedLengthM) / 1000.0;
  DemoResultRecord record{};

  std::uint8_t* entry = record.entry.data();
  entry[auto_entry::kKind] = 10;
  common::WriteFixedText(entry + auto_entry::kSystemName, auto_entry::kSystemNameSize, system.name);
  char program[auto_entry::kProgramNameSize];
  if (run.lengthM)
    common::FormatText(program, sizeof program, "ADSL %d", run.lengthM);
  else
    common::CopyText(program, "ADSL");
  common::WriteFixedText(entry + auto_entry::kProgramName, auto_entry::kProgramNameSize, program);
  common::WriteFixedText(entry + auto_entry::kObjectName, auto_entry::kObjectNameSize, run.object);
  common::WriteFixedText(entry + auto_entry::kOperator, auto_entry::kOperatorSize, "DEMO");
  common::WriteU32LE(entry + auto_entry::kStartTime, kFirstRunTime + static_cast<std::uint32_t>(index) * kRunSpacing);

  std::uint8_t* params = record.params.data();
  PutWord(params, 0, 10);
  for (int i = 0; i < 3; ++i) PutWord(params, 2 + 2 * i, static_cast<std::int16_t>(system.nameIds[i]));
  PutWord(params, 8, system.downFirst);
  PutWord(params, 10, system.upFirst);
  PutWord(params, 12, system.downLast);
  PutWord(params, 14, system.upLast);
  PutWord(params, 16, -365);
  PutWord(params, 18, -165);
  PutWord(params, 20, system.rateDown);
  PutWord(params, 22, system.rateUp);
  PutWord(params, 24, system.margin);
  PutWord(params, 26, system.margin);
  PutWord(params, 28, system.bitLoadDown);
  PutWord(params, 30, system.bitLoadUp);
  PutWord(params, 32, system.codingGain);
  PutWord(params, 34, system.codingGain);
  params[42] = system.lineStandard;

  record.limitCode = 3;
  const std::int16_t* breakpoints = system.downLast > 255 ? kBreakpoints511 : kBreakpoints255;
  for (int i = 0; i < 6; ++i) {
    const int tone = breakpoints[i];
    record.limits[i] = static_cast<std::int16_t>(tone);
    record.limits[kLimitLossWord + i] = Hundredths(1.25 * AttenuationDbPerKm(tone * kToneMHz) * lengthKm);
    record.limits[kLimitImpedanceMinWord + i] = 80;
    record.limits[kLimitImpedanceMaxWord + i] = 160;
  }

  std::int16_t* curves = record.curves.data();
  for (int tone = system.upFirst; tone <= system.downLast; ++tone)
    curves[tone - 1] = Hundredths(AttenuationDbPerKm(tone * kToneMHz) * lengthKm);
  for (int tone = 1; tone <= system.downLast; ++tone) {
    const double f = tone * kToneMHz;
    curves[kRemoteNoiseWord + tone - 1] = Hundredths(-115.0 + 12.0 * std::exp(-f / 0.3) + 1.5 * std::sin(0.7 * tone));
  }
  for (int tone = 1; tone <= kCentralNoiseTones; ++tone) {
    const double f = tone * kToneMHz;
    curves[kCentralNoiseWord + tone - 1] = Hundredths(-110.0 + 8.0 * std::exp(-f / 0.2));
  }
  for (int point = 0; point < kPointCount; ++point) {
    curves[kPointArrayWord + point] = Hundredths(20.0 + 6.0 * std::sin(point / 5.0) - lengthKm);
    curves[kPointArrayWord + 2 * 88 + point] = static_cast<std::int16_t>(std::lround(1000 + 200 * std::exp(-point / 8.0)));
    curves[kPointArrayWord + 4 * 88 + point] = Hundredths(55.0 - 0.3 * point);
  }
  return record;
}

std::array<DemoResultRecord, kDemoResultCount> GenerateAll() {
  std::array<DemoResultRecord, kDemoResultCount> table{};
  for (int i = 0; i < kDemoResultCount; ++i) table[i] = Generate(i);
  return table;
}

std::int16_t StoredWord(std::int16_t value) { return value == 0 ? kNoValue : value; }

int FirstFreeAutoSlot() {
  for (int n = 0; n < AutoCapacity(); ++n)
    if (AutoDirectory[n][auto_entry::kKind] == 0) return n;
  return -1;
}

}  // namespace

const std::array<DemoResultRecord, kDemoResultCount>& DemoResultTable() {
  static const std::array<DemoResultRecord, kDemoResultCount> table = GenerateAll();
  return table;
}

void LoadDemoResults() {
  constexpr std::int16_t kPointDefaults[auto_body::kAdslPointArrayCount] = {4800, 4300, 1000, 1010, 7200, 6800};
  constexpr int kBalanceOffsetWords = 72;
  for (const DemoResultRecord& record : DemoResultTable()) {
    std::memset(AutoBodyImage, 0, sizeof AutoBodyImage);
    for (std::size_t w = 0; w < record.curves.size(); ++w)
      PutWord(AutoBodyImage, auto_body::kValues + 2 * w, StoredWord(record.curves[w]));

    for (int w = 0; w < kDemoLimitWords; ++w)
      PutWord(AutoLimitsImage, cable_limits::kWords + 2 * w, StoredWord(record.limits[w]));
    AutoLimitsImage[cable_limits::kRuleCode] = static_cast<std::uint8_t>(record.limitCode);
    for (int w = 6; w <= 11; ++w) PutWord(AutoLimitsImage, cable_limits::kWords + 2 * w, 0);
    for (int w = 0; w < 6; ++w) {
      if (common::ReadS16LE(AutoLimitsImage + cable_limits::kWords + 2 * w) <= 0) break;
      PutWord(AutoLimitsImage, cable_limits::kWords + 2 * (w + kBalanceOffsetWords), 4000);
    }

    std::memcpy(AutoParamsImage + auto_params::kSystemParams, record.params.data(), record.params.size());
    std::memcpy(AutoEntryImage, record.entry.data(), record.entry.size());

    for (std::size_t a = 0; a < auto_body::kAdslPointArrayCount; ++a) {
      for (std::size_t p = 0; p < auto_body::kAdslPointArrayWords; ++p) {
        std::uint8_t* word = AutoBodyImage + auto_body::kAdslPointArrays + 2 * (a * auto_body::kAdslPointArrayWords + p);
        if (common::ReadU16LE(word) == kNoValueWord) PutWord(word, 0, kPointDefaults[a]);
      }
    }
    for (std::size_t f = 0; f < auto_body::kAdslDmmFloatCount; ++f)
      common::WriteF32LE(AutoBodyImage + auto_body::kAdslDmmFloats + 4 * f, kNoFloat);

    AutoEntryImage[auto_entry::kChecksum] = ChecksumOf(AutoEntryImage, auto_entry::kChecksum);
    const int slot = FirstFreeAutoSlot();
    if (slot >= 0) StoreAutoResult(static_cast<std::uint8_t>(slot));
  }
}

}  // namespace firmware
