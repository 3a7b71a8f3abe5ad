// Writes the seeds of the bridge and TDR fuzz target, in each language:
// bridge and DMM bodies of every kind the decoder lays out rows for, with
// readings, temperature, length and capacitance per km, and TDR bodies of
// every line mode with their traces. Each bridge body must give rows and
// each TDR body must be decoded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "testing/fuzz_seeds/seed_corpus.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/bridge_result.h"
#include "transfer/decode/tdr_result.h"
#include "transfer/record/result_record.h"

namespace {

using namespace transfer;

std::vector<uint8_t> BridgeBody(uint8_t kind) {
  std::vector<uint8_t> body(rec::kBodyAreaSize, 0);
  body[bridge_body::kResultKind] = kind;
  body[bridge_body::kSubCode] = 100;
  for (int i = 0; i < bridge_body::kValueCount; ++i)
    common::WriteF32BE(&body[bridge_body::kValues + 4 * static_cast<size_t>(i)], 100.0f + 37.5f * static_cast<float>(i));
  common::WriteF32BE(&body[bridge_body::kCableTemperature], 20.0f);
  common::WriteF32BE(&body[bridge_body::kLengthKm], 1.25f);
  common::WriteF32BE(&body[bridge_body::kCapacitancePerKm], 48.0f);
  return body;
}

bool GivesRows(const std::vector<uint8_t>& body) {
  auto slot = std::make_unique<BridgeResultSlot>();
  slot->Record[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Bridge);
  std::copy(body.begin(), body.end(), slot->Record.begin() + rec::kBody);
  DecodeBridgeResult(*slot);
  return slot->RowLabels[0][0] != 0;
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
  int kinds = 0;
  for (uint8_t kind = 40; kind <= 77; ++kind) {
    const auto body = BridgeBody(kind);
    if (!GivesRows(body)) continue;
    add("bridge_" + std::to_string(kind), 0, body, true);
    ++kinds;
  }
  if (kinds < 10) corpus.Add("bridge kinds", std::vector<uint8_t>{}, false);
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
