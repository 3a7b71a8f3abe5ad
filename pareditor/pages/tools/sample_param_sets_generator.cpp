// Writes the parameter sets of the sample instrument as C++ data
// (sample_param_sets.cpp of the sample instrument), one set of each page
// family as the instrument stores it, its sum byte made; the reply header
// (bytes 0 to 3) is 0, the instrument writes it when it answers.
//
//   sample_param_sets_generator OUTPUT.cpp
//
// Each set starts from the editor's own standard template of its system,
// as the template appliers give it, and has a few values changed as a
// technician would type them, each inside the page's limits; the changed
// values pass through the page family's own unpack and pack. The UK page
// has no template: its set holds the values a technician types into an
// empty UK page.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/byte_order.h"
#include "pareditor/pages/adsl_family.h"
#include "pareditor/pages/dsl_family.h"
#include "pareditor/pages/tone_table_generator.h"
#include "pareditor/pages/uk_family.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/standard_templates.h"
#include "pareditor/shell/template_catalog.h"
#include "pareditor/shell/value_conversions.h"

namespace pareditor {
namespace {

using Record = std::vector<uint8_t>;

// The instrument's type byte of an ADSL set.
constexpr uint8_t kStoredAdslType = 10;
constexpr char kSecondText[] = "USER DEFINED SYSTEMS";

// The record of a set of typeByte named name, with the working blocks of
// setType; the sum byte makes the 8-bit sum of the whole record 0, as the
// instrument keeps it.
Record Compose(uint8_t typeByte, int32_t setType, const char* name) {
  Record r(kParamSetRecordSize, 0);
  r[record_offset::kSetType] = typeByte;
  std::memcpy(&r[record_offset::kSystemName], name, std::strlen(name));
  std::memcpy(&r[record_offset::kSecondText], kSecondText, sizeof kSecondText);
  const WorkingBlocks blocks = WorkingBlocksOf(setType);
  std::memcpy(&r[record_offset::kSystemBlock], blocks.system, blocks.systemSize);
  std::memcpy(&r[record_offset::kCableBlock], blocks.cable, kCableBlockSize);
  uint8_t sum = 0;
  for (uint8_t b : r) sum = static_cast<uint8_t>(sum + b);
  r[record_offset::kChecksum] = static_cast<uint8_t>(-sum);
  return r;
}

// The DSL templates' system and cable templates share the name.
void CopyDslTemplate(const DslMember& m, const char* name) {
  const int system = FindSystemTemplate(name);
  const int cable = FindCableTemplate(name);
  if (system < 0 || cable < 0) {
    std::fprintf(stderr, "sample_param_sets_generator: no template \"%s\"\n", name);
    std::exit(1);
  }
  std::memcpy(m.systemBlock, SystemTemplates[system], 28);
  std::memcpy(m.cableBlock, CableTemplates[cable], kCableBlockSize);
  UnpackSystem(m);
  UnpackCable(m);
}

// The dB cells of a cable table as the page shows them with one decimal
// and reads them back: a template's cell of two decimals is saved so by
// the editor the first time, which a set the instrument holds has been.
void AsThePageShowsIt(DslCableValueSet& cable) {
  auto shown = [](float& value) {
    if (value == kNoValueDb || value == kListEndDb) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    value = TextToFloat(text);
  };
  for (CableLimitRow& row : cable.rows) {
    shown(row.lossMax);
    shown(row.balance);
    shown(row.returnLoss);
  }
}

void Repack(const DslMember& m) {
  AsThePageShowsIt(*m.cable);
  PackSystem(m);
  PackCable(m);
}

// ISDN basic rate on a long pair: 4 dB of noise margin asked, and 38 dB
// allowed at 49 kHz.
Record IsdnBasicRate() {
  CopyDslTemplate(kDsl1Member, "ISDN basic rate");
  Dsl1SystemValues.noiseMargin = 4.0f;
  Dsl1CableValues.rows[4].lossMax = 38.0f;
  Repack(kDsl1Member);
  return Compose(kSetTypeDsl1, kSetTypeDsl1, "ISDN BA LONG PAIR");
}

// ISDN primary rate over two pairs: a system level of 13.5 dBm and 5 dB of
// noise margin.
Record IsdnPrimaryRate() {
  CopyDslTemplate(kDsl2Member, "ISDN primary rate");
  Dsl2SystemValues.systemLevel = 13.5f;
  Dsl2SystemValues.noiseMargin = 5.0f;
  Repack(kDsl2Member);
  return Compose(kSetTypeDsl2, kSetTypeDsl2, "ISDN PRA 2 PAIR");
}

// The 14400 bit/s voice-band modem: 3.5 dB of noise margin and 9 dB of
// loss allowed at 1800 Hz.
Record VoiceModem() {
  CopyDslTemplate(kVoiceMember, "VOICE FR. 2");
  VoiceSystemValues.noiseMargin = 3.5f;
  VoiceCableValues.rows[2].lossMax = 9.0f;
  Repack(kVoiceMember);
  return Compose(kSetTypeVoice, kSetTypeVoice, "MODEM 14K4 ALARM LINE");
}

void Generated(bool ok) {
  if (!ok) {
    std::fprintf(stderr, "sample_param_sets_generator: the tone table generator found no template\n");
    std::exit(1);
  }
  UnpackAdslSystem();
  UnpackAdslCable();
}

void RepackAdsl() {
  AsThePageShowsIt(AdslCableValues);
  PackAdslSystem();
  PackCable(kAdslMember);
}

// ADSL annex A, 6 Mbit/s, echo-cancelled, as ApplyAdslTemplate makes it:
// 8 dB of noise margin both ways.
Record AdslAnnexA() {
  const int system = FindSystemTemplate("ADSL system template 22");
  const int cable = FindCableTemplate("6 MBPS cable template of ADSL system template 22");
  Generated(system >= 0 && cable >= 0 &&
            GenerateToneTable(0x03100800, kToneKindGiven, 6144, 640, SystemTemplates[system], CableTemplates[cable]));
  AdslSystemValues.noiseMarginDown = 8.0f;
  AdslSystemValues.noiseMarginUp = 8.0f;
  RepackAdsl();
  return Compose(kStoredAdslType, kSetTypeAdsl, "ADSL A 6M EXCHANGE NORTH");
}

// ADSL2+ annex A, 16 Mbit/s, echo-cancelled, as ApplyAdsl2PlusTemplate
// makes it: 7 dB of noise margin downstream and 3 dB of coding gain.
Record Adsl2PlusAnnexA() {
  Generated(GenerateToneTable(0x02100400, 32, 0, 0, nullptr, nullptr));
  AdslSystemValues.noiseMarginDown = 7.0f;
  AdslSystemValues.codingGainDown = 3.0f;
  AdslSystemValues.codingGainUp = 3.0f;
  RepackAdsl();
  return Compose(kStoredAdslType, kSetTypeAdsl, "ADSL2+ A 16M CABINET 7");
}

// A UK line of 3 km of 0.5 mm pair without coils, at 600 Ohm behind the
// system's filter: 90 Ohm/km of wire at most, and the loss per km allowed
// at four frequencies.
Record UkLine() {
  std::memset(UkSystemBlock, 0, sizeof UkSystemBlock);
  std::memset(UkCableBlock, 0, sizeof UkCableBlock);
  common::WriteU16BE(UkSystemBlock + 16, 4);
  common::WriteU16BE(UkSystemBlock + 18, 100);
  UnpackUkSystem();
  UkSystemValues.RWireMax = 90;
  UkSystemValues.GroundTemperature = 10.0f;
  UkSystemValues.CableLength = 3000.0f;
  PackUkSystem();
  for (CableLimitRow& row : UkCableValues.rows) {
    row = CableLimitRow{kUkNoFreq, kListEndDb, kUkNoFreq, kUkNoFreq, kListEndDb, kListEndDb, 0, 0};
  }
  const float freqs[] = {100, 200, 300, 500};
  const float losses[] = {4.5f, 6.5f, 8.0f, 10.5f};
  for (size_t i = 0; i < std::size(freqs); ++i) {
    UkCableValues.rows[i].freq = freqs[i];
    UkCableValues.rows[i].lossMax = losses[i];
  }
  UkCableValues.noiseLevel = 12.5f;
  PackUkCable();
  return Compose(kSetTypeUk, kSetTypeUk, "UK 3 KM 0.5 MM");
}

}  // namespace
}  // namespace pareditor

int main(int argc, char** argv) {
  using namespace pareditor;
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_param_sets_generator OUTPUT.cpp\n");
    return 2;
  }
  BuildTemplates();
  BuildCableTemplates();
  const std::vector<Record> sets = {AdslAnnexA(), Adsl2PlusAnnexA(), IsdnBasicRate(), IsdnPrimaryRate(),
                                    VoiceModem(), UkLine()};
  FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "sample_param_sets_generator: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "// Written by sample_param_sets_generator; do not edit.\n");
  std::fprintf(out, "#include \"testing/sample_instrument/sample_param_sets.h\"\n\nnamespace vkt_testing {\n\n");
  std::fprintf(out, "const uint8_t kSampleParamSets[kSampleParamSetCount][kSampleParamSetSize] = {\n");
  for (const Record& set : sets) {
    std::fprintf(out, "    {");
    for (size_t i = 0; i < set.size(); ++i) std::fprintf(out, "%s%u", i == 0 ? "" : (i % 20 == 0 ? ",\n     " : ", "), set[i]);
    std::fprintf(out, "},\n");
  }
  std::fprintf(out, "};\n\n}  // namespace vkt_testing\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
