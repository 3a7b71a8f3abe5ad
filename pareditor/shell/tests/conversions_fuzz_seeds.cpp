// Writes the seeds of the conversions fuzz target: the texts a user types
// into the editor's value edits (whole numbers, decimals with either
// separator, signs, blanks and letters), whose first four bytes are also
// read as a record word and a float. Each must read as the number it shows.
// And names as they are typed on the screen, with letters of either code
// page, and every byte as an 8-bit text, which the target converts there
// and back.
#include <cmath>
#include <string>

#include "pareditor/shell/tests/conversions_fuzz_input.h"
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
               std::fabs(conversions_fuzz::RunConversionsInput(reinterpret_cast<const uint8_t*>(t.text),
                                                              std::string(t.text).size()) -
                         t.value) < 1e-3f);
  }
  for (const auto& [name, text] : {std::pair<const char*, std::string>{"name_german", "Prüfung Straße €5"},
                                   {"name_russian", "Линия №7 «ёж»"}}) {
    corpus.Add(std::string(name) + ".txt", text,
               conversions_fuzz::RunConversionsInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()) == 0);
  }
  // Every byte, the upper half first, as an 8-bit text of either code page.
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>((b + 0x80) & 0xFF);
  corpus.Add("every_byte.bin", every,
             conversions_fuzz::RunConversionsInput(reinterpret_cast<const uint8_t*>(every.data()), every.size()) == 0);
  return corpus.Finish();
}
