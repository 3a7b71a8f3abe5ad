// Writes the seeds of the Tova codes file fuzz target: codes files of both
// levels as an administrator writes them, with a comment, a blank and a
// malformed line, each headed by the entry typed, with LF and CR LF line
// ends after it. The entry of a level-1 and of a level-2 code must open its level,
// one of no code none, and so must any entry with an empty file.
#include <string>
#include <vector>

#include "testing/fuzz_seeds/seed_corpus.h"
#include "transfer/shell/tests/tova_codes_file.h"
#include "transfer/shell/tests/tova_codes_file_input.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const struct {
    const char* name;
    std::string entry;
    int level;
  } entries[] = {{"level1", "4711", 1}, {"level2", "abcd", 2}, {"refused", "9999", 0}};
  for (const std::string end : {"\n", "\r\n"}) {
    for (const auto& e : entries) {
      const std::vector<std::string> lines = {"# codes of the back office", "",
                                              transfer_test::TovaCodeLine(1, "pepper", "4711"),
                                              "3 salt notahexdigest",
                                              transfer_test::TovaCodeLine(2, "0123456789abcdef", "ABCD")};
      std::string text = e.entry + "\n";
      for (const std::string& line : lines) text += line + end;
      const auto run = tova_codes_file_fuzz::RunCodesFileInput(reinterpret_cast<const uint8_t*>(text.data()),
                                                                text.size());
      corpus.Add(std::string(e.name) + (end.size() == 1 ? "_lf" : "_crlf") + ".txt", text,
                 run.kept && run.level == e.level);
    }
  }
  const auto empty = tova_codes_file_fuzz::RunCodesFileInput(nullptr, 0);
  corpus.Add("empty.txt", std::string(), empty.kept && empty.level == 0);
  return corpus.Finish();
}
