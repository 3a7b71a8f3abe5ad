/*
 * Turns a chosen catalogue row into the parameter, limit and entry images of the automatic test
 * and draws its rates, band edges or gauge on the screen. The ADSL and SHDSL loaders share the
 * limit loading, and what they pick depends on the choices held in the globals below. Soft-key
 * actions change only those globals, so a new choice reaches the images and the screen when the
 * row is loaded again. Within a load the parameters are stored first, because the drawing helpers
 * read rates and tones back from the image.
 */
#include "firmware/xdsl/system_catalogue.h"

#include <cstring>

#include "common/byte_order.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/hardware.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/band_plan_pictures.h"

namespace firmware {

std::uint8_t StandardSwitch = 0;
std::uint8_t ShdslWires = 1;
std::int16_t AdslRateChoice = 1;
std::uint8_t AdslDuplex = 1;
std::int16_t UpstreamMaskIndex = 0;
std::int16_t ShdslGauge = 0;

void InitSystemCatalogue() {
  StandardSwitch = 0;
  ShdslWires = 1;
  AdslRateChoice = 1;
  AdslDuplex = 1;
  UpstreamMaskIndex = 0;
  ShdslGauge = 0;
}

namespace {

// Tone spacing of the ADSL family; tone 32 lies at 32 * 4.3125 = 138 kHz.
constexpr double kToneKhz = 4.3125;
// In hundredths of a dB.
constexpr std::int16_t kBalanceMinimum = 4000;

// Offsets for Params, SetParam and Param are bytes from the start of the system parameters, and
// the words are 16-bit little-endian.
std::uint8_t* Params() { return AutoParamsImage + auto_params::kSystemParams; }
void SetParam(std::size_t offset, std::int32_t value) {
  common::WriteU16LE(Params() + offset, static_cast<std::uint16_t>(value));
}
// Reads signed, so a stored value above 32767 would come back negative; the largest rate in the
// tables here, 24576, still fits.
std::int16_t Param(std::size_t offset) { return common::ReadS16LE(Params() + offset); }
// The column is a byte offset, while the row counts 16-bit words within it.
void SetLimit(std::size_t column, int row, std::int16_t value) {
  common::WriteU16LE(AutoLimitsImage + column + 2 * static_cast<std::size_t>(row), static_cast<std::uint16_t>(value));
}

// An out-of-range choice falls back to step 1, so RateStep() - 1 is a valid index into the
// three-step tables.
int RateStep() { return AdslRateChoice >= 1 && AdslRateChoice <= 3 ? AdslRateChoice : 1; }
int DuplexIndex() { return AdslDuplex == 0 ? 0 : 1; }
bool IsCoded(std::uint8_t code) { return (code >= 21 && code <= 25) || (code >= 31 && code <= 35); }
bool IsAdsl2Plus(std::uint8_t code) { return code >= 31; }
// Tests only the last digit, so 3 or 13 would pass too; callers check IsCoded first.
bool HasUpstreamMask(std::uint8_t code) { return code % 10 == 3 || code % 10 == 4; }

const UpstreamMaskTable& MaskTableOf(std::uint8_t code) {
  if (IsAdsl2Plus(code)) return code % 10 == 3 ? UpstreamMaskAdsl2PlusM : UpstreamMaskAdsl2PlusJ;
  return code % 10 == 3 ? UpstreamMaskAdsl2M : UpstreamMaskAdsl2J;
}
// An index outside the table selects row 0 instead of reading past the end.
const UpstreamMaskRow& MaskRow(std::uint8_t code) {
  const int row = UpstreamMaskIndex >= 0 && UpstreamMaskIndex < kUpstreamMaskRows ? UpstreamMaskIndex : 0;
  return MaskTableOf(code)[static_cast<std::size_t>(row)];
}

std::uint16_t CodedDownRate(std::uint8_t code) {
  static constexpr std::uint16_t kAdsl2[3] = {4096, 6144, 8192}, kAdsl2Plus[3] = {8192, 16384, 24576};
  return (IsAdsl2Plus(code) ? kAdsl2Plus : kAdsl2)[RateStep() - 1];
}
// Code 32 has its own ADSL2+ rates: step 3 gives 1296, where the other ADSL2+ rows give 1536.
std::uint16_t CodedUpRate(std::uint8_t code) {
  static constexpr std::uint16_t kAdsl2[3] = {768, 1024, 1248}, kPlus[3] = {1024, 1280, 1536},
                                 kPlusPots[3] = {1024, 1168, 1296};
  const std::uint16_t* rates = !IsAdsl2Plus(code) ? kAdsl2 : code == 32 ? kPlusPots : kPlus;
  return rates[RateStep() - 1];
}

// "%3d" KBPS below 10000 kbps, else "%3.1f" MBPS, with the 2-pixel blank.
void PrintRate(std::int32_t x, std::int32_t rate) {
  // 8192 prints as 8192 KBPS and 16384 as 16.4 MBPS.
  SetTextPosition(x, 212);
  if (rate < 10000)
    LcdPrintf("%3d\x02KBPS", static_cast<int>(rate));
  else
    LcdPrintf("%3.1f\x02MBPS", rate * 0.001);
}

// Clears the line and its labels before the code check, so a row without a code leaves nothing
// behind from the row before. The rates come from the parameter image and must be stored by then.
void DrawAdslInfoLine(std::uint8_t code) {
  ClearLine(212);
  for (int slot : {2, 4, 6}) ClearSoftKeyLabel(slot);
  if (!IsCoded(code)) return;
  if (HasUpstreamMask(code)) {
    DrawSoftKeyLabel(4, kTextRateUpArrow);
    PrintRate(156, Param(22));
  }
  DrawSoftKeyLabel(2, kTextRateDownArrow);
  PrintRate(52, Param(20));
  DrawSoftKeyLabel(6, kTextSpectrKey);
  SetTextPosition(290, 212);
  DrawTextIdCentered(AdslDuplex == 0 ? kTextEc : kTextFdd);
}

void DrawBandLine(std::int32_t y, TextId label, std::int16_t lowTone, std::int16_t highTone) {
  SetTextPosition(200, y);
  DrawTextId(label);
  TextX = 211;
  LcdPrintf("%3.0f", lowTone * kToneKhz);
  TextX = 239;
  LcdPrintf("%4.0f", highTone * kToneKhz);
}

// The ETSI row text of a kind and per-pair bitrate.
TextId EtsiRowText(int kind, int perPair) {
  // The position in this list is added to the first text id, so the texts must stay consecutive
  // and in this order, which is not sorted by rate. 768 has index 4 and selects the fifth text; a
  // rate not listed gives the empty text.
  static constexpr int kRates[8] = {512, 1024, 2048, 3848, 768, 1536, 3840, 5696};
  for (int i = 0; i < 8; ++i)
    if (kRates[i] == perPair) return (kind == 2 ? kTextEtsiShdslRow2W : kTextEtsiShdslRow4W) + static_cast<TextId>(i);
  return kTextEmpty;
}

}  // namespace

// The default image goes in first and the set overwrites its own columns; the reverse order would
// lose the set.
void LoadCatalogueLimits(const CatalogueLimitSet& limits) {
  std::memcpy(AutoLimitsImage, DefaultLimitImage.data(), DefaultLimitImage.size());
  for (int i = 0; i < kLimitRows; ++i) {
    SetLimit(cable_limits::kFrequencies, i, limits.frequency[i]);
    SetLimit(cable_limits::kLossMaximum, i, limits.lossMaximum[i]);
    SetLimit(cable_limits::kImpedanceMinimum, i, limits.impedance->minimum[i]);
    SetLimit(cable_limits::kImpedanceMaximum, i, limits.impedance->maximum[i]);
  }
  // Reads the frequencies back from the finished image and stops at the first zero or negative
  // one, so balance limits after it keep their defaults.
  for (int i = 0; i < static_cast<int>(cable_limits::kColumnWords); ++i) {
    if (common::ReadS16LE(AutoLimitsImage + cable_limits::kFrequencies + 2 * static_cast<std::size_t>(i)) <= 0) break;
    SetLimit(cable_limits::kBalanceMinimum, i, kBalanceMinimum);
  }
}

void DrawAdslSystemItem(std::uint8_t code, const SystemCatalogueEntry* entry, const CatalogueLimitSet* limits,
                        std::uint16_t down, std::uint16_t up, std::uint8_t picture) {
  if (IsCoded(code)) {
    // Each row has an EC and an FDD entry side by side: code 24 with FDD gives row 3 and entry
    // kEntryAdsl2 + 7.
    const int row = code % 10 - 1;
    const int first = IsAdsl2Plus(code) ? kEntryAdsl2Plus : kEntryAdsl2;
    entry = &SystemCatalogue[static_cast<std::size_t>(first + 2 * row + DuplexIndex())];
    limits = &(IsAdsl2Plus(code) ? Adsl2PlusLimits : Adsl2Limits)[row][RateStep() - 1][DuplexIndex()];
  }
  // Leaves before anything is written, so the previously loaded row stays whole.
  if (entry == nullptr || limits == nullptr) return;
  AutoEntryImage[auto_entry::kKind] = 10;
  // Fields not set below keep these defaults, including a rate that is neither passed in nor
  // chosen by a code.
  std::memcpy(Params(), DefaultAdslParams.data(), DefaultAdslParams.size());
  SetParam(0, 10);
  Params()[42] = entry->lineStandard;
  SetParam(2, entry->standard);
  SetParam(4, entry->service);
  SetParam(6, entry->duplex);
  SetParam(8, entry->downLowestTone);
  SetParam(10, entry->upLowestTone);
  SetParam(12, entry->downHighestTone);
  SetParam(14, entry->upHighestTone);
  SetParam(28, entry->bitLoadDown);
  SetParam(30, entry->bitLoadUp);
  SetParam(24, entry->margin);
  SetParam(32, entry->codingGain);
  SetParam(16, -365);
  SetParam(18, -165);
  // A rate passed in wins over the one the code would choose.
  if (down >= 1)
    SetParam(20, down);
  else if (IsCoded(code))
    SetParam(20, CodedDownRate(code));
  if (up >= 1) {
    SetParam(22, up);
  } else if (IsCoded(code) && HasUpstreamMask(code)) {
    // The mask row supplies the rate and also replaces the highest upstream tone stored above, so
    // this must come after the entry's tones.
    SetParam(22, MaskRow(code).rate);
    SetParam(14, MaskRow(code).highestTone);
  } else if (IsCoded(code)) {
    SetParam(22, CodedUpRate(code));
  }
  // Margin and coding gain are each held twice; the second copy repeats the value just stored.
  SetParam(26, Param(24));
  SetParam(34, Param(32));
  DrawPlane = kPlane0;
  DrawAdslInfoLine(code);
  LoadCatalogueLimits(*limits);
  DrawBandPlan(picture);
}

void DrawBandPlan(std::uint8_t picture) {
  static constexpr std::uint8_t kPairs[6][2] = {{1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {3, 8}};  // 11-16
  // Picture 14 becomes 4 with EC and 9 with FDD; 13 and 16 share one pair.
  if (picture >= 11 && picture <= 16) picture = kPairs[picture - 11][DuplexIndex()];
  DrawPackedBitmap(BandPlanPicture(picture), 23, 80, kPlane0);
  DrawPlane = kPlane0;
  // Drawn after the picture so that it cannot cover the text; the tones come from the image, with
  // a mask's upper edge already applied.
  DrawBandLine(135, kTextUpBandLine, Param(10), Param(14));
  DrawBandLine(148, kTextDownBandLine, Param(8), Param(12));
}

void DrawShdslSystemItem(const ShdslCatalogueEntry& entry, const CatalogueLimitSet& limits) {
  const std::uint8_t kind = (ShdslWires & 1) != 0 ? 2 : 3;
  AutoEntryImage[auto_entry::kKind] = kind;
  SetParam(0, kind);
  SetParam(8, entry.bitrate);
  SetParam(10, entry.lowestFrequency);
  SetParam(12, entry.highestFrequency);
  SetParam(14, entry.level);
  SetParam(16, entry.codingGain);
  SetParam(18, entry.margin);
  SetParam(24, entry.addedNoise);
  Params()[26] = entry.bitsPerSymbol;
  SetParam(20, 2);
  SetParam(22, 0);
  const bool itu = (StandardSwitch & 1) != 0;
  // Keeps the gauge inside both the text ids and the digit table used below.
  const int gauge = ShdslGauge >= 0 && ShdslGauge < kShdslGauges ? ShdslGauge : 0;
  // The ITU-T side takes its three words from the entry. The ETSI side derives the row text from
  // kind and bitrate, and the gauge text by counting on from kTextGauge04.
  if (itu) {
    SetParam(2, entry.standard);
    SetParam(4, entry.rate);
    SetParam(6, entry.lineCode);
  } else {
    SetParam(2, static_cast<std::int32_t>(EtsiRowText(kind, entry.bitrate)));
    SetParam(4, static_cast<std::int32_t>(kTextGauge04) + gauge);
    SetParam(6, 1);
  }
  LoadCatalogueLimits(limits);
  DrawPackedBitmap(GenericBandPicture(), 23, 80, kPlane0);
  DrawPlane = kPlane0;
  SetTextPosition(210, 135);
  LcdPrintf("0 - %d kHz\x08", static_cast<int>(entry.highestFrequency));
  if (!itu) {
    static constexpr int kGaugeDigits[kShdslGauges] = {4, 5, 6, 9};
    SetTextPosition(222, 212);
    LcdPrintf("0.%d\x02mm", kGaugeDigits[gauge]);
  }
}

void ApplySubversionPreset() {
  const char* subversion = DeviceIdentity.subversion;
  // The search is bounded by the array size, so a subversion that fills the array without a
  // terminator is not read past its end.
  if (std::memchr(subversion, 'N', strnlen(subversion, sizeof DeviceIdentity.subversion)) == nullptr) return;
  // The rate step is shared, so ADSL2 rows load at step 2 as well.
  AdslRateChoice = 2;
  AdslDuplex = 1;
}

std::uint8_t CycleAdslRateChoice() {
  AdslRateChoice = static_cast<std::int16_t>(AdslRateChoice >= 3 ? 1 : AdslRateChoice + 1);
  return 2;
}
std::uint8_t CycleUpstreamMask() {
  UpstreamMaskIndex = static_cast<std::int16_t>(UpstreamMaskIndex >= kUpstreamMaskRows - 1 ? 0 : UpstreamMaskIndex + 1);
  return 2;
}
std::uint8_t ToggleAdslDuplex() {
  AdslDuplex = AdslDuplex == 0 ? 1 : 0;
  return 2;
}
std::uint8_t CycleShdslGauge() {
  ShdslGauge = static_cast<std::int16_t>(ShdslGauge >= kShdslGauges - 1 ? 0 : ShdslGauge + 1);
  return 2;
}
std::uint8_t SwitchStandard() {
  // The XOR flips both bits: 0 becomes 17, but a second call with bit 4 still set would give 0 and
  // lose the request. Bit 4 has to be cleared between calls.
  StandardSwitch ^= 1 | kReopenMenu;
  return 1;
}
std::uint8_t SwitchShdslWires() {
  // From the initial 1 this gives 16: four-wire, with the reopen request set.
  ShdslWires ^= 1 | kReopenMenu;
  return 1;
}

std::uint8_t StartCatalogueAdsl() {
  RunAutoTest(17);
  return 0;
}
std::uint8_t StartCatalogueOnePair() {
  RunAutoTest(18);
  return 0;
}
std::uint8_t StartCatalogueTwoPair() {
  RunAutoTest(19);
  return 0;
}

}  // namespace firmware
