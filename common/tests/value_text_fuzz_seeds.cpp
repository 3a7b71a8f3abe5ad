// Writes the seeds of the value text fuzz target: the values the decoders
// format (hundredths and thousandths of the record's words, as floats) and
// the rounding edges around them, at one and three decimals and in a field
// that fits them and one that cuts them. Each gives the fast and the printf
// text alike.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/value_text.h"
#include "testing/fuzz_seeds/seed_corpus.h"

namespace {

bool SameTexts(double value, int decimals, size_t fieldSize) {
  char fast[64];
  char printed[64];
  std::memset(fast, 0x5A, sizeof fast);
  std::memset(printed, 0x5A, sizeof printed);
  const size_t a = common::FormatFixed(fast, fieldSize, value, decimals);
  const size_t b = common::FormatText(printed, fieldSize, "%.*f", decimals, value);
  return a == b && std::memcmp(fast, printed, sizeof fast) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const float values[] = {0.0f, -0.04f, 0.05f, 0.15f, 2.25f, -12.345f, 35.5f, 138.4f, -140.0f, 1088.0f, -20000.0f, 655.35f};
  int n = 0;
  for (const float value : values) {
    for (const int decimals : {1, 3}) {
      for (const uint8_t fieldSize : {16, 4}) {
        std::vector<uint8_t> input = {static_cast<uint8_t>(1 | (decimals << 1)), fieldSize};
        vkt_testing::AppendBytes(input, value);
        corpus.Add("value" + std::to_string(n++) + ".bin", input, SameTexts(value, decimals, fieldSize));
      }
    }
  }
  return corpus.Finish();
}
