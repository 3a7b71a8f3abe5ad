/*
 * Keeps a 128-byte card image in memory and simulates the insulation reading made with that card.
 * Fields are formatted in a scratch buffer and pass through WriteDmmCardBytes into the image; the
 * date stamp follows, and the sum comes last because it covers everything before it. The identity,
 * date and date text are also held as separate variables that are updated along with the image.
 * The measuring step shares only the LED with the record code.
 */
#include "firmware/core/dmm_card_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/bridge/dmm_card_data.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/clock.h"
#include "firmware/core/record_layouts.h"

namespace firmware {

std::uint8_t DmmCardRecord[dmm_card::kSize];
char DmmCardIdentity[7] = {};
std::uint32_t DmmCardCalibrationDate = 0;
char DmmCardDateText[11] = {};
bool DmmCardRecordChanged = false;

static_assert(sizeof DmmCardRecord == 128);

namespace {

constexpr char kCardIdentity[] = "DMM1.0";
constexpr std::uint8_t kMeasLedBit = 0x04;

}  // namespace

// Changes one bit in the shared LedPortImage and writes the whole image out, so the other LEDs
// keep their state.
void SetDmmMeasLed(bool on) {
  if (on) {
    LedPortImage |= kMeasLedBit;
  } else {
    LedPortImage &= static_cast<std::uint8_t>(~kMeasLedBit);
  }
  WritePort(kLedPort, LedPortImage);
}

void InitDmmCardRecord() {
  std::memset(DmmCardRecord, 0, sizeof DmmCardRecord);
  DmmCardIdentity[0] = '\0';
  DmmCardCalibrationDate = 0;
  DmmCardDateText[0] = '\0';
  DmmCardRecordChanged = false;
}

void ReadDmmCardBytes(std::uint8_t* destination, std::uint8_t count, std::uint8_t offset) {
  if (offset >= dmm_card::kSize) return;
  // The copy is clipped to what is left of the image: offset 120 with count 16 copies 8 bytes. The
  // caller gets no sign that bytes were dropped.
  const std::size_t n = std::min<std::size_t>(count, dmm_card::kSize - offset);
  std::memcpy(destination, DmmCardRecord + offset, n);
}

void WriteDmmCardBytes(const std::uint8_t* source, std::uint8_t count, std::uint8_t offset) {
  if (offset >= dmm_card::kSize) return;
  const std::size_t n = std::min<std::size_t>(count, dmm_card::kSize - offset);
  std::memcpy(DmmCardRecord + offset, source, n);
}

void UpdateDmmCardRecord(int field, double value) {
  std::uint8_t buffer[16];
  // Bytes that a field's text does not fill go into the image as 0xFF. The identity is 7 bytes
  // with its NUL, so the eighth byte written is 0xFF.
  std::memset(buffer, 0xFF, sizeof buffer);
  bool handled = true;
  if (field == static_cast<int>(dmm_card::kIdentity)) {
    std::memcpy(buffer, kCardIdentity, sizeof kCardIdentity);
    WriteDmmCardBytes(buffer, dmm_card::kIdentitySize, dmm_card::kIdentity);
    common::CopyText(DmmCardIdentity, kCardIdentity);
  } else if (field == static_cast<int>(dmm_card::kCardType)) {
    // At most 15 characters and the NUL: the type field ends where the stamp begins.
    const std::size_t n = strnlen(DmmCardData.cardTypeText, dmm_card::kCardTypeSize - 1);
    std::memcpy(buffer, DmmCardData.cardTypeText, n);
    buffer[n] = 0;
    // Only the text and its NUL are written; bytes behind them keep what an earlier, longer type
    // left there.
    WriteDmmCardBytes(buffer, static_cast<std::uint8_t>(n + 1), dmm_card::kCardType);
  } else if (field == static_cast<int>(dmm_card::kTimeStamp)) {
    // Only the stamp follows.
  } else if (field >= static_cast<int>(dmm_card::kFirstFactor) && field <= static_cast<int>(dmm_card::kLastFactor) &&
             (field - dmm_card::kFirstFactor) % dmm_card::kFactorSize == 0) {
    // A factor of 1.0 becomes "1.0000", which is 7 of the 8 bytes with its NUL.
    common::FormatText(reinterpret_cast<char*>(buffer), sizeof buffer, "%6.4f", value);
    WriteDmmCardBytes(buffer, dmm_card::kFactorSize, static_cast<std::uint8_t>(field));
  } else {
    // A code between two factors, such as 44, also ends here because 44 - 40 is not a multiple of
    // 8.
    handled = false;
  }
  if (handled) {
    // The raw stamp and the date text are both taken after this one clock reading, so they belong
    // to the same moment.
    ReadClock();
    std::uint8_t stamp[4];
    common::WriteU32LE(stamp, ClockSeconds);
    WriteDmmCardBytes(stamp, sizeof stamp, dmm_card::kTimeStamp);
    std::memset(buffer, 0xFF, sizeof buffer);
    common::FormatText(reinterpret_cast<char*>(buffer), sizeof buffer, "%02u.%02u.%04u", ClockFields.day,
                       ClockFields.month, ClockFields.year);
    WriteDmmCardBytes(buffer, dmm_card::kDateSize, dmm_card::kDate);
    DmmCardCalibrationDate = ClockSeconds;
    common::CopyText(DmmCardDateText, reinterpret_cast<const char*>(buffer));
  }
  // kSum serves as both length and index: bytes 0 to 126 are added and the result goes into byte
  // 127. This must follow every write above.
  DmmCardRecord[dmm_card::kSum] = ByteSum(DmmCardRecord, dmm_card::kSum);
  DmmCardRecordChanged = true;
}

int MeasureDmmInsulationStep(int wire, int step) {
  SetDmmMeasLed(true);
  DelayMs(500);
  // At most one key is fetched per step, and an ending key returns before BridgeValues is touched.
  if (KeyPending()) {
    int ended = 0;
    switch (GetKey()) {
      case kKeyStartStop: ended = 3; break;
      case kKeyF1: ended = 7; break;
      case kKeyEsc: ended = 6; break;
      case kKeyEnter: ended = 8; break;
      default: break;  // other keys do not end the step
    }
    if (ended) {
      SetDmmMeasLed(false);
      return ended;
    }
  }
  // The insulation charges up; from the tenth step on it reads its end value.
  const double charged = step >= 10 ? 1.0 : 1.0 - std::exp(-1.25 * step);
  // Step 1 gives 1 - exp(-1.25), about 0.71, so wire 1 reads about 7.09e6. Wires 2 and 3 go to
  // indices 2 and 1, not in wire order.
  switch (wire) {
    case 1:
      BridgeValues[0] = static_cast<float>(charged * 9.934e6);
      break;
    case 2:
      BridgeValues[2] = static_cast<float>(charged * 3.3444e8);
      break;
    case 3:
      BridgeValues[1] = static_cast<float>(charged * 3.3775e8);
      break;
    default:
      break;
  }
  BridgeValues[3] = 3.0f;  // the foreign voltage
  const int status = BridgeValues[3] >= 4.3f ? 2 : 1;
  SetDmmMeasLed(false);
  return status;
}

int DmmInsulationAux() { return -1; }
float DmmInsulationCorrect(float reading) { return reading; }

void DrawImage(PackedImage picture, std::int32_t column, std::int32_t row, std::int32_t plane) {
  DrawPackedBitmap(picture, column, row, plane);
}

void DrawImageB(PackedImage picture, std::int32_t column, std::int32_t row, std::int32_t plane) {
  DrawPackedBitmap(picture, column, row, plane);
}

}  // namespace firmware
