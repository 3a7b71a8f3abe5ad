// Writes the seeds of the bridge and TDR fuzz target: bridge and DMM bodies
// of every test code the decoder lays out rows for, under every sub code it
// takes for that code, in each language; and in one language each again
// with the readings the rows treat apart: insulation and voltage parts that
// are not in the record, readings, cable resistance and length of zero
// (whose quotients have no value), ratios that name wire b, a multi-section
// cable, the Rins labels, and the filter and over-range marks. Each of these
// must give rows; a code the instrument stores without rows (47) and a sub
// code the code does not take must give none. TDR bodies of every line mode
// with their traces must be decoded.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/byte_order.h"
#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/bridge_result.h"
#include "transfer/decode/tdr_result.h"
#include "transfer/record/result_record.h"

namespace {

using namespace transfer;

// The cable the plain bodies carry: a 0.4 mm copper pair.
constexpr size_t kCableName = bridge_body::kCable + cable_record::kName;
constexpr size_t kCableGroup = bridge_body::kCable + cable_record::kGroup;
constexpr size_t kCableDiameter = bridge_body::kCable + cable_record::kWireDiameter;
constexpr size_t kCableResistance = bridge_body::kCable + cable_record::kResistancePerMetre;

std::vector<uint8_t> BridgeBody(uint8_t kind, uint8_t subCode) {
  std::vector<uint8_t> body(rec::kBodyAreaSize, 0);
  testing_records::RecordBuilder b(body.data(), body.size());
  b.Byte(bridge_body::kResultKind, kind).Byte(bridge_body::kSubCode, subCode);
  for (int i = 0; i < bridge_body::kValueCount; ++i)
    b.Float(bridge_body::kValues + 4 * static_cast<size_t>(i), 100.0f + 37.5f * static_cast<float>(i));
  b.Float(bridge_body::kCableTemperature, 20.0f).Chars(kCableName, "K04").Byte(kCableGroup, 'a');
  b.Float(kCableDiameter, 0.4f).Float(kCableResistance, 0.1395f);
  b.Float(bridge_body::kLengthKm, 1.25f).Float(bridge_body::kCapacitancePerKm, 48.0f);
  return body;
}

// What the variants change in a plain body.
using Variant = void (*)(testing_records::RecordBuilder&);
void Reading(testing_records::RecordBuilder& b, int i, float value) {
  b.Float(bridge_body::kValues + 4 * static_cast<size_t>(i), value);
}
const struct {
  const char* name;
  Variant change;
} kVariants[] = {
    // NoValue marks a missing insulation reading; voltage parts below -1e6 V are missing.
    {"no_insulation", [](auto& b) { for (int i = 0; i < 3; ++i) Reading(b, i, -20000.0f); }},
    {"no_voltage_parts", [](auto& b) { for (int i = 2; i < 5; ++i) Reading(b, i, -2e6f); }},
    {"zero", [](auto& b) {
       for (int i = 0; i < bridge_body::kValueCount; ++i) Reading(b, i, 0.0f);
       b.Float(kCableResistance, 0.0f).Float(bridge_body::kLengthKm, 0.0f).Float(bridge_body::kCapacitancePerKm, 0.0f);
     }},
    {"wire_b", [](auto& b) { Reading(b, 0, 1.6f); Reading(b, 4, 1.3f); }},
    {"multi_section", [](auto& b) { b.Byte(kCableGroup, 'd'); }},
    {"rins_marks", [](auto& b) {
       b.Byte(bridge_body::kLabelStyle, 1).Byte(bridge_body::kMarkBits, 0x0F).Byte(bridge_body::kRangeFlag, 1);
     }},
};

bool GivesRows(const std::vector<uint8_t>& body) {
  auto slot = std::make_unique<BridgeResultSlot>();
  slot->Record[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Bridge);
  std::copy(body.begin(), body.end(), slot->Record.begin() + rec::kBody);
  DecodeBridgeResult(*slot);
  for (const auto& label : slot->RowLabels) {
    if (label[0] != 0) return true;
  }
  return false;
}

std::vector<uint8_t> TdrBody(uint8_t mode, uint8_t pulse, uint8_t range, uint8_t gain, float factor) {
  std::vector<uint8_t> body(rec::kBodyAreaSize, 0);
  body[tdr_body::kMode] = mode;
  body[tdr_body::kPulseCode] = pulse;
  body[tdr_body::kRangeCode] = range;
  body[tdr_body::kGainStep] = gain;
  common::WriteF32BE(&body[tdr_body::kVelocityFactor], factor);
  for (int i = 0; i < kTdrPoints; ++i) {
    common::WriteU16BE(&body[tdr_body::kTrace1 + 2 * static_cast<size_t>(i)], static_cast<uint16_t>(i - 500));
    common::WriteU16BE(&body[tdr_body::kTrace2 + 2 * static_cast<size_t>(i)], static_cast<uint16_t>(2 * i));
  }
  return body;
}

bool Decodes(const std::vector<uint8_t>& body) {
  auto slot = std::make_unique<TdrResultSlot>();
  slot->Record[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Tdr);
  std::copy(body.begin(), body.end(), slot->Record.begin() + rec::kBody);
  return DecodeTdrResult(*slot);
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  // Byte 0: bit 0 TDR, the bits above the language.
  const auto add = [&](const std::string& name, uint8_t family, const std::vector<uint8_t>& body, bool passes) {
    for (uint8_t language = 0; language < 3; ++language) {
      std::vector<uint8_t> input = {static_cast<uint8_t>(language << 1 | family)};
      input.insert(input.end(), body.begin(), body.end());
      corpus.Add(name + "_" + std::to_string(language) + ".bin", input, passes);
    }
  };
  // Every code with rows under every sub code it takes: the plain ones
  // and the DMM cable choices of code 62.
  const uint8_t subCodes[] = {100, 101, 102, 103, 104, 0, 4, 5, 6, 7, 8, 9};
  int kinds = 0;
  for (uint8_t kind = 40; kind <= 77; ++kind) {
    bool rows = false;
    for (const uint8_t subCode : subCodes) {
      const auto body = BridgeBody(kind, subCode);
      if (!GivesRows(body)) continue;
      rows = true;
      const std::string name = "bridge_" + std::to_string(kind) + "_" + std::to_string(subCode);
      add(name, 0, body, true);
      // The rows tell apart only the plain, the entered-length and the
      // capacitance-per-km sub codes.
      if (subCode != 100 && subCode != 102 && subCode != 103) continue;
      for (const auto& v : kVariants) {
        auto changed = body;
        testing_records::RecordBuilder b(changed.data(), changed.size());
        v.change(b);
        std::vector<uint8_t> input = {0};
        input.insert(input.end(), changed.begin(), changed.end());
        corpus.Add(name + "_" + v.name + ".bin", input, GivesRows(changed));
      }
    }
    kinds += rows;
  }
  // All but 47 and 51, which the instrument stores without rows.
  if (kinds != 36) corpus.Add("bridge kinds", std::vector<uint8_t>{}, false);
  for (const auto& [name, kind, subCode] :
       {std::tuple{"bridge_47_no_rows", 47, 100}, {"bridge_41_sub_code_refused", 41, 101}}) {
    const auto body = BridgeBody(static_cast<uint8_t>(kind), static_cast<uint8_t>(subCode));
    std::vector<uint8_t> input = {0};
    input.insert(input.end(), body.begin(), body.end());
    corpus.Add(std::string(name) + ".bin", input, !GivesRows(body));
  }
  const struct {
    uint8_t mode, pulse, range, gain;
    float factor;
  } tdr[] = {{0, 0, 0, 0, 0.66f}, {1, 4, 3, 2, 0.70f}, {3, 8, 7, 6, 0.5f}, {8, 3, 3, 2, 0.67f}, {9, 6, 5, 8, 0.9f}};
  for (const auto& t : tdr) {
    const auto body = TdrBody(t.mode, t.pulse, t.range, t.gain, t.factor);
    add("tdr_mode_" + std::to_string(t.mode), 1, body, Decodes(body));
  }
  return corpus.Finish();
}
