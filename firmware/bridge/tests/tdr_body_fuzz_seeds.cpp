// Writes the seeds of the TDR body fuzz target: a stored body of every mode
// (the two lines, crosstalk and the LT envelopes) over several pulses,
// ranges and gains, with a trace of an open end; each behind its kind byte
// and valid as the stored-results viewer checks it.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/core/record_layouts.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace firmware;
  vkt_testing::SeedCorpus corpus(argc, argv);
  const struct {
    std::uint8_t mode, kind, pulse, range, gain;
    float factor;
  } bodies[] = {{kTdrL1, 30, 0, 0, 0, 0.66f},  {kTdrL2, 30, 4, 3, 6, 0.70f},    {kTdrXtalk, 32, 8, 7, 12, 0.50f},
                {kTdrL1Lt, 31, 2, 5, 3, 0.90f}, {kTdrL2Lt, 31, 6, 1, 9, 0.999f}};
  for (const auto& b : bodies) {
    std::vector<std::uint8_t> input(1 + tdr_body::kSize, 0);
    input[0] = static_cast<std::uint8_t>(b.kind - 30);
    std::uint8_t* body = input.data() + 1;
    body[tdr_body::kMode] = b.mode;
    body[tdr_body::kPulse] = b.pulse;
    body[tdr_body::kRange] = b.range;
    body[tdr_body::kGain] = b.gain;
    common::WriteF32LE(body + tdr_body::kVelocityFactor, b.factor);
    // The launch pulse and the reflection of an open end at 60 % of the range.
    for (int i = 0; i < kTdrSamples; ++i) {
      const double trace = 20000.0 * std::exp(-i / 8.0) + 6000.0 * std::exp(-std::pow((i - 600) / 12.0, 2));
      common::WriteU16LE(body + tdr_body::kTrace + 2 * static_cast<std::size_t>(i),
                         static_cast<std::uint16_t>(static_cast<std::int16_t>(trace)));
      common::WriteU16LE(body + tdr_body::kMaximum + 2 * static_cast<std::size_t>(i),
                         static_cast<std::uint16_t>(static_cast<std::int16_t>(trace + 500)));
    }
    corpus.Add("mode_" + std::to_string(b.mode) + ".bin", input, TdrRecordValid(body));
  }
  return corpus.Finish();
}
