/*
 * Fills the automatic-test record image from constant tables and starts the test on it. A runner
 * passes its tables to Run or RunTwoPair, which write the kind and system parameters, then the
 * limits, and call RunAutoTest last, once the image is complete. Two-pair HDSL takes its own path
 * because its limits have one column more than a LimitSource holds. The images are shared globals,
 * so a run replaces what the one before it left there.
 */
#include "firmware/xdsl/fixed_systems.h"

#include <array>
#include <cstring>

#include "common/byte_order.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_ids.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/catalogue_tables.h"
#include "firmware/xdsl/test_sequence.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace {

// Fills the unused places of the tables below. Unused frequencies are 0 instead, because a
// frequency of 0 ends the list.
constexpr std::int16_t N = kNoValue;

// The one-pair / two-pair form: code, name parts, bitrate, lowest and
// highest frequency, level, coding gain, margin, impedance code, filter code;
// +24 and +26 are zero.
struct SystemImage {
  // WriteSystem copies these by position, word i to offset 2 x i, so their order is the record's
  // layout. The first word equals the kind the runner passes.
  std::int16_t words[12];
};
// Read in the order given above: bitrate 2320, band 0 to 485, level 1300, coding gain 0, margin
// 300, impedance code 2, filter code 5.
constexpr SystemImage kHdsl1Pair2B1Q = {{2, kTextHdsl1Pair2B1Q, kTextG9911, 0, 2320, 0, 485, 1300, 0, 300, 2, 5}};
constexpr SystemImage kHdsl1PairCap = {{2, kTextHdsl1PairCap, kTextG9911, 0, 2320, 33, 420, 1550, 0, 300, 2, 5}};
constexpr SystemImage kHdsl2Pair2B1Q = {{3, kTextHdsl2Pair2B1Q, kTextG9911, 0, 1168, 0, 292, 1300, 0, 300, 2, 4}};
constexpr SystemImage kHdsl2PairCap = {{3, kTextHdsl2PairCap, kTextG9911, 0, 1168, 22, 255, 1350, 0, 300, 2, 4}};
constexpr SystemImage kIsdnBasic = {{2, kTextIsdnBasicRate, kTextEtr080, 0, 160, 10, 50, 1300, 0, 300, 2, 2}};
constexpr SystemImage kIsdnPrimary = {{3, kTextIsdnPrimaryRate, kTextG962, 0, 2048, 0, 2048, 1400, 0, 600, 1, 7}};
constexpr SystemImage kModemV26 = {{6, kTextPotsOr, kTextModem, kTextV26, 240, 300, 3500, -1200, 0, 300, 4, 0}};
constexpr SystemImage kModemV17 = {{6, kTextFaximileModem, kTextV17, 0, 1440, 600, 3000, -1200, 400, 300, 4, 0}};
constexpr SystemImage kModemV92 = {{6, kTextAnalogue, kTextModem, kTextV92, 5600, 0, 4000, -1200, 540, 0, 4, 0}};
// Bitrate, band, level, coding gain and margin have no value here. Word 10, at +20, is replaced by
// the chosen impedance in LoadTestSequence.
constexpr SystemImage kTestSequence = {{7, 0, 0, 0, N, N, N, N, N, N, 0, 0}};

// All eight places are in use, so no 0 ends this frequency list; the column length does.
constexpr LimitSource kHdsl1Pair2B1QLimits = {3,
                                              {{20, 50, 100, 150, 200, 300, 400, 490},
                                               {1300, 1672, 1933, 2196, 2423, 2834, 3153, 3376},
                                               {130, 108, 89, 75, 65, 60, 60, 60},
                                               {500, 300, 200, 180, 170, 162, 162, 162},
                                               {4250, 4250, 4250, 4250, 4250, 4250, 4250, 4250}}};
constexpr LimitSource kHdsl1PairCapLimits = {3,
                                             {{30, 50, 100, 150, 200, 250, 300, 420},
                                              {1545, 1752, 2026, 2301, 2539, 2762, 2969, 3356},
                                              {115, 108, 89, 75, 65, 60, 60, 60},
                                              {400, 240, 200, 180, 170, 165, 162, 162},
                                              {4250, 4250, 4250, 4250, 4250, 4250, 4250, 4250}}};
// Five points, ended by the 0 in the sixth place. Read downwards, the fourth point says: at 40
// kHz, loss at most 3600, impedance 112 to 276 ohms, balance at least 4550.
constexpr LimitSource kIsdnBasicLimits = {3,
                                          {{10, 20, 30, 40, 49, 0, 0, 0},
                                           {2340, 2920, 3350, 3600, 3780, N, N, N},
                                           {130, 120, 115, 112, 108, N, N, N},
                                           {400, 347, 311, 276, 240, N, N, N},
                                           {4550, 4550, 4550, 4550, 4300, N, N, N}}};
constexpr LimitSource kIsdnPrimaryLimits = {3,
                                            {{40, 120, 320, 640, 1000, 1520, 2080, 0},
                                             {950, 1100, 1480, 2000, 2500, 3180, 4000, N},
                                             {110, 90, 80, 80, 80, 80, 80, N},
                                             {250, 180, 160, 160, 160, 160, 160, N},
                                             {3600, 3600, 3600, 3600, 3600, 3600, 3600, N}}};
// Frequencies are in Hz here; the first and last points, 300 and 3500, are the band edges given in
// kModemV26.
constexpr LimitSource kModemV26Limits = {3,
                                         {{300, 1000, 2000, 3000, 3500, 0, 0, 0},
                                          {620, 710, 900, 1100, 1200, N, N, N},
                                          {580, 300, 300, 300, 300, N, N, N},
                                          {2400, 1600, 1100, 800, 700, N, N, N},
                                          {4000, 4000, 4000, 4000, 4000, N, N, N}}};
constexpr LimitSource kModemV17Limits = {3,
                                         {{600, 1200, 1800, 2400, 2900, 0, 0, 0},
                                          {650, 740, 860, 980, 1080, N, N, N},
                                          {580, 300, 300, 300, 300, N, N, N},
                                          {2400, 1600, 1200, 1000, 800, N, N, N},
                                          {4000, 4000, 4000, 4000, 4000, N, N, N}}};
constexpr LimitSource kModemV92Limits = {3,
                                         {{200, 1000, 2000, 3000, 3800, 0, 0, 0},
                                          {620, 710, 900, 1100, 1250, N, N, N},
                                          {600, 300, 300, 300, 300, N, N, N},
                                          {2400, 1600, 1100, 800, 700, N, N, N},
                                          {4000, 4000, 4000, 4000, 4000, N, N, N}}};

// The two-pair HDSL limits come as whole 237-byte images, with the two-pair
// limit column at +173.
struct TwoPairLimits {
  // Number of places filled in the columns, at most 7. Places past it are not copied, so those
  // frequencies keep the default image's 0 and end the list.
  int rows;
  std::int16_t frequency[7], loss[7], impedanceMinimum[7], impedanceMaximum[7], twoPair[7];
};
constexpr TwoPairLimits kHdsl2Pair2B1QLimits = {7,
                                                {20, 50, 100, 150, 200, 250, 300},
                                                {1813, 2056, 2377, 2701, 2979, 3241, 3485},
                                                {130, 108, 89, 75, 65, 60, 60},
                                                {500, 300, 200, 180, 170, 165, 162},
                                                {5300, 5250, 5200, 5100, 4800, 4600, 4500}};
constexpr TwoPairLimits kHdsl2PairCapLimits = {6,
                                               {20, 50, 100, 150, 200, 260},
                                               {1820, 2360, 2729, 3100, 3420, 3776},
                                               {120, 108, 89, 75, 65, 60},
                                               {400, 240, 200, 180, 170, 164},
                                               {5280, 5250, 5200, 5100, 4800, 4650}};

// Low byte first, as WriteU16LE stores the other limits. Masking after the shift also keeps
// negative values whole: -1200 is 0xFB50 and gives 0x50, then 0xFB.
constexpr void PutWord(std::array<std::uint8_t, kLimitImageSize>& image, std::size_t at, std::int16_t value) {
  image[at] = static_cast<std::uint8_t>(value & 0xFF);
  image[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
std::array<std::uint8_t, kLimitImageSize> TwoPairImage(const TwoPairLimits& l) {
  // Starting from the default image gives the bytes not written below a defined content.
  std::array<std::uint8_t, kLimitImageSize> image = DefaultLimitImage;
  image[cable_limits::kRuleCode] = 3;
  for (int i = 0; i < l.rows; ++i) {
    // Values are two bytes wide, so point 3 lies at +6 within its column.
    const std::size_t row = 2 * static_cast<std::size_t>(i);
    PutWord(image, cable_limits::kFrequencies + row, l.frequency[i]);
    PutWord(image, cable_limits::kLossMaximum + row, l.loss[i]);
    PutWord(image, cable_limits::kImpedanceMinimum + row, l.impedanceMinimum[i]);
    PutWord(image, cable_limits::kImpedanceMaximum + row, l.impedanceMaximum[i]);
    // The balance minimum is the same at every point, so it is not part of the table.
    PutWord(image, cable_limits::kBalanceMinimum + row, 4250);
    PutWord(image, cable_limits::kNextMinimum + row, l.twoPair[i]);
  }
  return image;
}
// Built on the first call and kept for later ones. DefaultLimitImage is thus read at first use and
// not during static initialisation, where the order between source files is not fixed.
const std::array<std::uint8_t, kLimitImageSize>& Hdsl2Pair2B1QImage() {
  static const auto image = TwoPairImage(kHdsl2Pair2B1QLimits);
  return image;
}
const std::array<std::uint8_t, kLimitImageSize>& Hdsl2PairCapImage() {
  static const auto image = TwoPairImage(kHdsl2PairCapLimits);
  return image;
}

void WriteSystem(std::uint8_t kind, const SystemImage& image) {
  AutoEntryImage[auto_entry::kKind] = kind;
  std::uint8_t* params = AutoParamsImage + auto_params::kSystemParams;
  for (std::size_t i = 0; i < 12; ++i) common::WriteU16LE(params + 2 * i, static_cast<std::uint16_t>(image.words[i]));
  // Clears +24 to +27, completing the 28 bytes, so nothing of an earlier system stays behind the
  // twelve words.
  std::memset(params + 24, 0, 4);
}

// Kind and mode are separate numbers: the runners pair kind 2 with mode 18, kind 3 with mode 19
// and kind 6 with mode 6.
std::uint8_t Run(std::uint8_t kind, const SystemImage& image, const LimitSource& limits, std::uint8_t mode) {
  WriteSystem(kind, image);
  LoadSystemLimits(limits);
  return RunAutoTest(mode);
}
// Kind 3 and mode 19 are fixed here, the same pair that RunIsdnPrimaryRate passes to Run. The
// limits are copied whole, without LoadSystemLimits, which would lose the two-pair column.
std::uint8_t RunTwoPair(const SystemImage& image, const std::array<std::uint8_t, kLimitImageSize>& limits) {
  WriteSystem(3, image);
  std::memcpy(AutoLimitsImage, limits.data(), limits.size());
  return RunAutoTest(19);
}

}  // namespace

void LoadSystemLimits(const LimitSource& source) {
  // Same order as LimitSource::columns; the index c ties the two together, so they must change
  // together.
  static constexpr std::size_t kColumns[5] = {cable_limits::kFrequencies, cable_limits::kLossMaximum,
                                              cable_limits::kImpedanceMinimum, cable_limits::kImpedanceMaximum,
                                              cable_limits::kBalanceMinimum};
  // The whole image is reset first because the columns below cover only part of it. Without this,
  // the two-pair column of an earlier HDSL run would stay in force.
  std::memcpy(AutoLimitsImage, DefaultLimitImage.data(), DefaultLimitImage.size());
  AutoLimitsImage[cable_limits::kRuleCode] = source.code;
  // All eight places are written, including the 0 and no-value ones, so a short list fully
  // replaces the default columns.
  for (int c = 0; c < 5; ++c)
    for (std::size_t i = 0; i < 8; ++i)
      common::WriteU16LE(AutoLimitsImage + kColumns[c] + 2 * i, static_cast<std::uint16_t>(source.columns[c][i]));
}

std::uint8_t RunHdslOnePair2B1Q() { return Run(2, kHdsl1Pair2B1Q, kHdsl1Pair2B1QLimits, 18); }
std::uint8_t RunHdslOnePairCap() { return Run(2, kHdsl1PairCap, kHdsl1PairCapLimits, 18); }
std::uint8_t RunHdslTwoPair2B1Q() { return RunTwoPair(kHdsl2Pair2B1Q, Hdsl2Pair2B1QImage()); }
std::uint8_t RunHdslTwoPairCap() { return RunTwoPair(kHdsl2PairCap, Hdsl2PairCapImage()); }
std::uint8_t RunIsdnBasicRate() { return Run(2, kIsdnBasic, kIsdnBasicLimits, 18); }
std::uint8_t RunIsdnPrimaryRate() { return Run(3, kIsdnPrimary, kIsdnPrimaryLimits, 19); }
std::uint8_t RunModemV26() { return Run(6, kModemV26, kModemV26Limits, 6); }
std::uint8_t RunModemV17() { return Run(6, kModemV17, kModemV17Limits, 6); }
std::uint8_t RunModemV92() { return Run(6, kModemV92, kModemV92Limits, 6); }

// The sequence carries no limits: every frequency of the default image is 0.
void LoadTestSequence() {
  WriteSystem(7, kTestSequence);
  // Must follow WriteSystem, which has just put the table's 0 at +20.
  common::WriteU16LE(AutoParamsImage + auto_params::kSystemParams + 20, static_cast<std::uint16_t>(SequenceImpedance));
  std::memcpy(AutoLimitsImage, DefaultLimitImage.data(), DefaultLimitImage.size());
}

void RunTestSequence() {
  LoadTestSequence();
  RunAutoTest(7);
}

}  // namespace firmware
