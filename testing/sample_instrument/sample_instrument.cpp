#include "testing/sample_instrument/sample_instrument.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "testing/record_builder/adsl2_record.h"
#include "testing/record_builder/record_builder.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"

namespace vkt_testing {
namespace {

// The result record as the PC keeps it: the directory entry at 96, an
// automatic test's parameter, cable-limit and body blocks at 298, 346 and
// 884, a single, bridge or TDR body at 884. The blocks the instrument
// answers with start with the reply's code and status, which it writes
// itself.
constexpr size_t kRecordSize = 13581;
constexpr size_t kEntryAt = 96;
constexpr size_t kAutoParamsAt = 298, kAutoCableAt = 346, kBodyAt = 884;
constexpr size_t kAutoSystemAt = 97, kAutoObjectAt = 152, kAutoOperatorAt = 169, kAutoTimeAt = 190;
// The entry kind of an ADSL2+ test.
constexpr uint8_t kAdsl2Kind = 10;

// In an entry of 45 bytes: the object at 1, the operator at 18, the time at
// 40 (seconds since 2000-01-01, big-endian).
constexpr size_t kEntryOperatorAt = 18;

// A single-test body: the test line, the impedance and frequency words and
// the fine-frequency flag, then the value words.
constexpr size_t kSingleTestLine = 915 - kBodyAt, kSingleImpedance = 919 - kBodyAt,
                 kSingleFrequency = 925 - kBodyAt, kSingleFine = 945 - kBodyAt, kSingleValues = 959 - kBodyAt;
constexpr uint8_t kInsertionLoss = 12;

// A bridge body: the result kind and sub-code, nine float values, the
// cable temperature and the cable record (name, resistance per metre).
constexpr size_t kBridgeKind = 30, kBridgeSubCode = 31, kBridgeValues = 32, kBridgeTemperature = 68,
                 kBridgeCable = 72, kCableName = 0, kCableResistance = 15;
constexpr uint8_t kMurray = 46;

// A TDR body: mode, pulse, range and gain codes, the velocity factor and
// the 1001 samples of the trace.
constexpr size_t kTdrMode = 30, kTdrPulse = 31, kTdrRange = 32, kTdrGain = 33, kTdrVelocity = 34, kTdrTrace = 38;
constexpr int kTdrPoints = 1001;
constexpr uint8_t kTdr = 30;

// 2024-03-13 09:30 in the instrument's seconds since 2000-01-01.
constexpr uint32_t kMeasured = 763637400u;

void Float(uint8_t* at, float value) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
}
void Word(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value >> 8);
  at[1] = static_cast<uint8_t>(value);
}
void Chars(uint8_t* at, const char* text) { memcpy(at, text, strlen(text)); }

PeerBytes Slice(const std::vector<uint8_t>& record, size_t at, size_t size) {
  return PeerBytes(record.begin() + static_cast<long>(at), record.begin() + static_cast<long>(at + size));
}

PeerResult Adsl2Result() {
  std::vector<uint8_t> record(kRecordSize, 0);
  testing_records::RecordBuilder b = testing_records::adsl2::BaseLine(record.data(), record.size());
  b.Byte(kEntryAt, kAdsl2Kind).Chars(kAutoSystemAt, "ADSL2+").Chars(kAutoObjectAt, "SAMPLE ADSL2+");
  b.Chars(kAutoOperatorAt, "Demo");
  for (int i = 0; i < 4; ++i) b.Byte(kAutoTimeAt + static_cast<size_t>(i), static_cast<uint8_t>(kMeasured >> (24 - 8 * i)));
  PeerResult result = InstrumentPeer::MakeResult(PeerFamily::Auto, kAdsl2Kind, "", 0, 0);
  result.entry = Slice(record, kEntryAt, InstrumentPeer::kAutoEntrySize);
  const size_t places[3] = {kAutoParamsAt, kAutoCableAt, kBodyAt};
  for (size_t i = 0; i < 3; ++i) result.blocks[i] = Slice(record, places[i], result.blocks[i].size());
  return result;
}

// A result of family with its entry texts and a zeroed body, ready for
// the fields of its kind.
PeerResult Plain(PeerFamily family, uint8_t kind, const char* object) {
  PeerResult result = InstrumentPeer::MakeResult(family, kind, object, kMeasured, 0);
  Chars(result.entry.data() + kEntryOperatorAt, "Demo");
  std::fill(result.blocks[0].begin(), result.blocks[0].end(), 0);
  return result;
}

// 23.45 dB at 1.02 kHz on line 2 into 600 ohm.
PeerResult InsertionLossResult() {
  PeerResult result = Plain(PeerFamily::Single, kInsertionLoss, "SAMPLE LOSS");
  uint8_t* body = result.blocks[0].data();
  Word(body + kSingleTestLine, 1);
  Word(body + kSingleImpedance, 4);
  Word(body + kSingleFrequency, 1020);
  body[kSingleFine] = 1;
  Word(body + kSingleValues, static_cast<uint16_t>(-2345));
  return result;
}

// A fault 182.5 m out on a cable of 365 m, at 12 degrees.
PeerResult MurrayResult() {
  PeerResult result = Plain(PeerFamily::Bridge, kMurray, "SAMPLE MURRAY");
  uint8_t* body = result.blocks[0].data();
  body[kBridgeKind] = kMurray;
  body[kBridgeSubCode] = 100;
  const float values[] = {182.5f, 365.0f, 61.25f, 2.5e6f, 1.25f};
  for (size_t i = 0; i < std::size(values); ++i) Float(body + kBridgeValues + 4 * i, values[i]);
  Float(body + kBridgeTemperature, 12.0f);
  Chars(body + kBridgeCable + kCableName, "KX-04");
  Float(body + kBridgeCable + kCableResistance, 0.0896f);
  return result;
}

// Line 1 over 1 km with the 250 ns pulse: the launch pulse, a joint at
// about 300 m and the open end at about 700 m.
PeerResult TdrResult() {
  PeerResult result = Plain(PeerFamily::Tdr, kTdr, "SAMPLE TDR");
  uint8_t* body = result.blocks[0].data();
  body[kTdrMode] = 0;
  body[kTdrPulse] = 3;
  body[kTdrRange] = 3;
  body[kTdrGain] = 4;
  Float(body + kTdrVelocity, 0.67f);
  for (int p = 0; p < kTdrPoints; ++p) {
    const double x = p;
    const double sample = 2400 * std::exp(-x / 12) - 700 * std::exp(-std::pow((x - 300) / 8, 2)) +
                          1600 * std::exp(-std::pow((x - 700) / 10, 2));
    Word(body + kTdrTrace + 2 * static_cast<size_t>(p), static_cast<uint16_t>(static_cast<int16_t>(sample)));
  }
  return result;
}

}  // namespace

void FillSampleInstrument(InstrumentPeer& peer) {
  peer.SetSoftwareVersion("5.10");
  peer.SetSerialNumber("SN000001");
  peer.SetFrequencyLimit(2208);
  peer.SetParamSlotCount(36);
  peer.Memory(PeerFamily::Auto).push_back(Adsl2Result());
  peer.Memory(PeerFamily::Single).push_back(InsertionLossResult());
  peer.Memory(PeerFamily::Bridge).push_back(MurrayResult());
  peer.Memory(PeerFamily::Tdr).push_back(TdrResult());
  std::vector<PeerBytes>& slots = peer.ParamSlots();
  slots[0] = InstrumentPeer::MakeParamSet(10, "ADSL ONE", 1);
  slots[1] = InstrumentPeer::MakeParamSet(1, "ADSL TWO", 2);
  slots[2] = InstrumentPeer::MakeParamSet(2, "PAIR", 3);
}

void FillSampleLoader(FakeUpgradeLoader& loader) {
  loader.SetIdentity("ABC-9", "");
  loader.SetInstalledVersion("4.6");
}

std::vector<uint8_t> SampleUpgradeImage() { return UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC").Bytes(); }

}  // namespace vkt_testing
