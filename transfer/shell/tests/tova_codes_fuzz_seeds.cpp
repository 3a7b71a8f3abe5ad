// Writes the seeds of the Tova codes fuzz target: codes files of both
// levels as an administrator writes them, with comments, blank lines
// and a malformed line, each headed by the entry the target matches.
// The entry must open the level it was written for.
#include <string>
#include <vector>

#include "testing/fuzz_seeds/seed_corpus.h"
#include "transfer/shell/tests/tova_codes_file.h"
#include "transfer/shell/tova_access_codes.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const struct {
    const char* name;
    std::string entry, end;
    int level;
  } files[] = {{"level1", "4711", "\n", 1}, {"level2", "ABCD", "\n", 2}, {"refused", "9999", "\n", 0}};
  for (const auto& f : files) {
    const std::vector<std::string> lines = {f.entry, "# codes of the back office", "",
                                            transfer_test::TovaCodeLine(1, "pepper", "4711"),
                                            "3 salt notahexdigest",
                                            transfer_test::TovaCodeLine(2, "0123456789abcdef", "ABCD")};
    std::string text;
    for (const std::string& line : lines) text += line + f.end;
    const auto codes = transfer::ParseTovaCodes(text);
    const int level = transfer::MatchTovaCode(codes, text.substr(0, text.find('\n')));
    corpus.Add(std::string(f.name) + ".txt", text, codes.size() == 2 && level == f.level);
  }
  return corpus.Finish();
}
