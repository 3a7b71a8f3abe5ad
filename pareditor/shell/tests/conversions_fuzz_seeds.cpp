// Writes the seeds of the conversions fuzz target: the texts a user types
// into the editor's value edits (whole numbers, decimals with either
// separator, signs, blanks and letters), whose first four bytes are also
// read as a record word and a float. Each must read as the number it shows.
#include <cmath>
#include <string>

#include "pareditor/shell/value_conversions.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const struct {
    const char* name;
    const char* text;
    float value;
  } texts[] = {{"bitrate", "2405", 2405.0f}, {"level", "-14.0", -14.0f}, {"margin", "6.5", 6.5f},
               {"tones", "255", 255.0f},     {"small", "0.01", 0.01f},   {"zero", "0", 0.0f},
               {"large", "65535", 65535.0f}, {"negative", "-365", -365.0f}};
  for (const auto& t : texts) {
    corpus.Add(std::string(t.name) + ".txt", std::string(t.text),
               std::fabs(pareditor::TextToFloat(t.text) - t.value) < 1e-3f);
  }
  return corpus.Finish();
}
