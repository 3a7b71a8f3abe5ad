#include "testing/sample_instrument/sample_instrument.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "common/byte_order.h"
#include "testing/fuzz_seeds/code_lines.h"
#include "testing/record_builder/adsl2_record.h"
#include "testing/record_builder/record_builder.h"
#include "testing/record_builder/tova_record.h"
#include "testing/sample_instrument/sample_param_sets.h"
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
// A parameter set's system and cable blocks, and the sample's ADSL2+ set.
constexpr size_t kSetSystemBlockAt = 70, kSetSystemBlockSize = 44, kSetCableBlockAt = 114, kSetCableBlockSize = 309;
constexpr size_t kSampleAdsl2PlusSet = 1;
constexpr size_t kSampleUkSet = 5;
constexpr int32_t kUkSetType = 11;
constexpr size_t kAutoSystemAt = 97, kAutoObjectAt = 152, kAutoOperatorAt = 169, kAutoTimeAt = 190;
// The entry kinds of an ADSL2+ and of a Tova test.
constexpr uint8_t kAdsl2Kind = 10;
constexpr uint8_t kTovaKind = 12;

// In an entry of 45 bytes: the object at 1, the operator at 18, the time at
// 40 (seconds since 2000-01-01, big-endian).
constexpr size_t kEntryOperatorAt = 18;

// A single-test body: the test line, the impedance and frequency words and
// the fine-frequency flag, then the value words.
constexpr size_t kSingleTestLine = 915 - kBodyAt, kSingleImpedance = 919 - kBodyAt,
                 kSingleFrequency = 925 - kBodyAt, kSingleFine = 945 - kBodyAt, kSingleValues = 959 - kBodyAt;
constexpr uint8_t kInsertionLoss = 12;

// A bridge body: the result kind and sub-code, nine float values, the
// cable temperature and the cable record (name, wire diameter in mm,
// resistance per metre).
constexpr size_t kBridgeKind = 30, kBridgeSubCode = 31, kBridgeValues = 32, kBridgeTemperature = 68,
                 kBridgeCable = 72, kCableName = 0, kCableDiameter = 11, kCableResistance = 15;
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

int16_t Centi(double value) { return static_cast<int16_t>(std::lround(100 * value)); }

// An automatic result of the entry kind from its whole record: the entry
// texts and time written into the record's directory entry, the entry and
// the three blocks cut from it.
PeerResult AutoResult(std::vector<uint8_t>& record, uint8_t kind, const char* system, const char* object) {
  testing_records::RecordBuilder b(record.data(), record.size());
  b.Byte(kEntryAt, kind).Chars(kAutoSystemAt, system).Chars(kAutoObjectAt, object).Chars(kAutoOperatorAt, "Demo");
  for (int i = 0; i < 4; ++i) b.Byte(kAutoTimeAt + static_cast<size_t>(i), static_cast<uint8_t>(kMeasured >> (24 - 8 * i)));
  PeerResult result = InstrumentPeer::MakeResult(PeerFamily::Auto, kind, "", 0, 0);
  result.entry = Slice(record, kEntryAt, InstrumentPeer::kAutoEntrySize);
  const size_t places[3] = {kAutoParamsAt, kAutoCableAt, kBodyAt};
  for (size_t i = 0; i < 3; ++i) result.blocks[i] = Slice(record, places[i], result.blocks[i].size());
  return result;
}

// An ADSL2+ test over 800 m of 0.4 mm pair with the sample's ADSL2+ set
// (slot 1): its system block and cable limits stand in the record as the
// instrument ran them; the loss rises with the root of the frequency, 26
// dB/km at 1 MHz, well inside the set's loss limits, under a noise of
// -104 dBm a tone (-140 dBm/Hz) at both ends.
PeerResult Adsl2Result() {
  namespace adsl2 = testing_records::adsl2;
  std::vector<uint8_t> record(kRecordSize, 0);
  testing_records::RecordBuilder b = adsl2::BaseLine(record.data(), record.size());
  const uint8_t* set = kSampleParamSets[kSampleAdsl2PlusSet];
  std::copy_n(set + kSetSystemBlockAt, kSetSystemBlockSize, record.begin() + static_cast<long>(kAutoParamsAt + 4));
  std::copy_n(set + kSetCableBlockAt, kSetCableBlockSize, record.begin() + static_cast<long>(kAutoCableAt));
  for (int n = 0; n < 512; ++n) {
    const double mhz = n * 4.3125e-3;
    b.SignedWord(adsl2::kLoss + 2 * static_cast<size_t>(n), Centi(0.8 * 26.0 * std::sqrt(mhz)));
  }
  b.Words(adsl2::kNoiseRemote, 512, -10400).Words(adsl2::kNoiseCentral, 512, -10400);
  return AutoResult(record, kAdsl2Kind, "ADSL2+", "SAMPLE ADSL2+");
}

// A Tova loss test (type 13) of a 0.4 mm pair at 150 Ohm, received at the
// master end: the loss follows the model A + B sqrt(n) + C n over the tone
// number n with a little ripple, measured up to tone 300, the highest the
// test allowed (the SNR stayed above its 10 dB minimum that far), and
// extrapolated by the model beyond; the Tova value is the model's loss at 1 MHz (tone
// 231.9): 35.5 dB.
PeerResult TovaResult() {
  namespace tova = testing_records::tova;
  std::vector<uint8_t> record(kRecordSize, 0);
  testing_records::RecordBuilder b = tova::BaseLine(record.data(), record.size(), 13);
  constexpr double kToneKHz = 4.3125;
  // 1 dB, 28 dB per root of a MHz and 6.5 dB per MHz, over the tone number.
  const double a = 1.0, bRoot = 28.0 * std::sqrt(kToneKHz / 1000), c = 6.5 * kToneKHz / 1000;
  auto model = [&](double tone) { return a + bRoot * std::sqrt(tone) + c * tone; };
  auto measured = [&](int tone) { return model(tone) + 0.15 * std::sin(tone * 0.7); };
  constexpr int kLimitTone = 300, kTones = 400;
  for (int n = 1; n <= 512; ++n) {
    const size_t at = 2 * static_cast<size_t>(n - 1);
    b.SignedWord(tova::kCalculated + at, Centi(model(n)));
    b.SignedWord(tova::kMeasured + at, n <= kLimitTone ? Centi(measured(n)) : tova::kNoValue);
    b.SignedWord(tova::kNoise + at, n <= kTones ? Centi(-118.0 + 12.0 * std::exp(-n / 40.0)) : tova::kNoValue);
  }
  b.Float(tova::kModelA, static_cast<float>(a)).Float(tova::kModelB, static_cast<float>(bRoot));
  b.Float(tova::kModelC, static_cast<float>(c));
  b.Word(tova::kMinSnr, 1000).SignedWord(tova::kTxLevel, 1250).Word(tova::kTillMax, kLimitTone).Word(tova::kTillSnr, 0);
  b.Word(tova::kLimitTone, kLimitTone).SignedWord(tova::kLossBelow, Centi(measured(kLimitTone - 1)));
  b.SignedWord(tova::kLossAt, Centi(measured(kLimitTone))).SignedWord(tova::kLossAbove, Centi(model(kLimitTone + 1)));
  const float tovaValue = static_cast<float>(model(1000 / kToneKHz));
  b.Float(tova::kTovaAtLimit, tovaValue).Float(tova::kTovaValue, tovaValue);
  return AutoResult(record, kTovaKind, "TOVA", "SAMPLE TOVA");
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

// A leakage of 2.5 MOhm on wire b, 1.500 km out on a pair of 2.000 km of
// KX-04 (0.5 mm, 0.0896 Ohm/m at 20 degrees) at 12 degrees, strapped at
// the far end. The bridge's readings follow from them: the far resistance
// is one wire's, the loop both wires', and the ratio of wire b is
// 2 - Lx/L.
PeerResult MurrayResult() {
  PeerResult result = Plain(PeerFamily::Bridge, kMurray, "SAMPLE MURRAY");
  uint8_t* body = result.blocks[0].data();
  body[kBridgeKind] = kMurray;
  body[kBridgeSubCode] = 100;
  constexpr double kLengthM = 2000, kFaultAtM = 1500, kTemperature = 12, kResistance20 = 0.0896;
  const double perMetre = (1 + 0.00393 * (kTemperature - 20)) * kResistance20;
  const double far = kLengthM * perMetre;
  const double ratio = 2 - kFaultAtM / kLengthM;
  const double values[] = {2 * far, far, ratio * far, 2.5e6, ratio};
  for (size_t i = 0; i < std::size(values); ++i) Float(body + kBridgeValues + 4 * i, static_cast<float>(values[i]));
  Float(body + kBridgeTemperature, static_cast<float>(kTemperature));
  Chars(body + kBridgeCable + kCableName, "KX-04");
  Float(body + kBridgeCable + kCableDiameter, 0.5f);
  Float(body + kBridgeCable + kCableResistance, static_cast<float>(kResistance20));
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
  peer.Memory(PeerFamily::Auto).push_back(TovaResult());
  peer.Memory(PeerFamily::Single).push_back(InsertionLossResult());
  peer.Memory(PeerFamily::Bridge).push_back(MurrayResult());
  peer.Memory(PeerFamily::Tdr).push_back(TdrResult());
  std::vector<PeerBytes>& slots = peer.ParamSlots();
  for (size_t i = 0; i < kSampleParamSetCount; ++i) slots[i].assign(kSampleParamSets[i], kSampleParamSets[i] + kSampleParamSetSize);
}

std::vector<uint8_t> SampleUkParamFile(const InstrumentPeer& peer) {
  std::vector<uint8_t> file(4, 0);
  common::WriteU32LE(file.data(), static_cast<uint32_t>(kUkSetType));
  const uint8_t* set = kSampleParamSets[kSampleUkSet];
  file.insert(file.end(), set, set + kSampleParamSetSize);
  // The record as the editor's save to disc leaves it: the write command
  // and slot 0 in front, the stored checksum kept.
  common::WriteU16BE(file.data() + 4, 0x021B);
  common::WriteU16BE(file.data() + 6, 0);
  // The identity of the instrument the set was fetched from.
  file.insert(file.end(), peer.info.begin(), peer.info.end());
  uint8_t sum = 0;
  for (uint8_t b : file) sum = static_cast<uint8_t>(sum + b);
  file.push_back(sum);
  return file;
}

bool WriteSampleTovaCodes(const std::string& path) {
  std::random_device random;
  auto salt = [&random] {
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", random(), random());
    return std::string(text);
  };
  std::string text = std::string(kSampleTovaCodesMark) + "\n";
  text += SaltedCodeLine("1", salt(), kSampleTovaLevel1Code) + "\n";
  text += SaltedCodeLine("2", salt(), kSampleTovaLevel2Code) + "\n";
  return WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void FillSampleLoader(FakeUpgradeLoader& loader) {
  loader.SetIdentity("ABC-9", "");
  loader.SetInstalledVersion("4.6");
}

std::vector<uint8_t> SampleUpgradeImage() { return UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC").Bytes(); }

}  // namespace vkt_testing
