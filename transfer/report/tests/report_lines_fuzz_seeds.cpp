// Writes the seeds of the report lines fuzz target, in each language: every
// text at its longest (a remark of 80 characters, a comment of 1024 in
// lines ended by CR LF, auxiliary lines of 80, a row of 400 in cells), and
// texts carrying what the outputs quote or escape (separators, quotes,
// braces, backslashes, characters of the code pages), under each header
// kind; then the list row of every page of the automatic results whose
// rows carry verdict marks, and of a single test, with the record's
// instrument lines. Each must be read back as it was written and pass the
// target's checks.
#include <cstdint>
#include <string>
#include <vector>

#include "testing/fuzz_seeds/seed_corpus.h"
#include "transfer/report/tests/report_lines_fuzz_input.h"

namespace {

// text repeated and cut to n characters.
std::string Fill(const std::string& text, size_t n) {
  std::string s;
  while (s.size() < n) s += text;
  return s.substr(0, n);
}

struct Texts {
  std::string remark, comment, aux[3], row;
};

// steer: the language and header kind; result: the result, its page and
// the row.
std::vector<uint8_t> Input(uint8_t steer, const Texts& t, uint8_t result = 0) {
  std::vector<uint8_t> input = {steer, result};
  for (const std::string* piece : {&t.remark, &t.comment, &t.aux[0], &t.aux[1], &t.aux[2], &t.row}) {
    input.insert(input.end(), piece->begin(), piece->end());
    input.push_back(report_lines_fuzz::kEnd);
  }
  return input;
}

bool ReadsBack(const std::vector<uint8_t>& input, const Texts& t) {
  const auto read = report_lines_fuzz::TextsOf(input.data(), input.size());
  if (read.frame.Remark != t.remark || read.frame.Comment != t.comment || read.row != t.row) return false;
  for (int i = 0; i < 3; ++i)
    if (read.frame.AuxLines[i] != t.aux[i]) return false;
  report_lines_fuzz::RunReportLinesInput(input.data(), input.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const Texts longest = {Fill("Joint renewed at the cabinet ", 80),
                         Fill("Measured after rain, far end at the street cabinet.\r\n", 1024),
                         {Fill("Stadtwerke M\xFCnster ", 80), Fill("Exchange Nord, MDF row 4 ", 80),
                          Fill("Cable 30x2x0.4 pair 12 ", 80)},
                         Fill("Pair 12\t-12.5\t1.25 dB\t", 400)};
  const Texts quoted = {"say \"ok\", {done}", "a,b;c\r\n\"quoted\"\r\n\\par {x}\r\n\xC0\xE4\xE9", {"M\xFC, \"x\"", "{", "\\"},
                        "1,5\t\"2\"\t{3}\t\\4"};
  for (uint8_t language = 0; language < 3; ++language) {
    for (const auto& [name, texts] : {std::pair<const char*, const Texts*>{"longest", &longest}, {"quoted", &quoted}}) {
      for (uint8_t header = 0; header < 4; ++header) {
        const std::vector<uint8_t> input = Input(static_cast<uint8_t>(language + 3 * header), *texts);
        corpus.Add(std::string(name) + "_" + std::to_string(language) + "_header" + std::to_string(header) + ".bin",
                   input, ReadsBack(input, *texts));
      }
    }
  }
  // Results 1-6 the automatic types with marks, 7 a single test; pages
  // 1-5; the row (and so the verdicts) by the top bits.
  for (uint8_t result = 1; result <= 7; ++result) {
    for (uint8_t page = 1; page <= 5; ++page) {
      const uint8_t choice = static_cast<uint8_t>(result | (page - 1) << 3 | (page % 4) << 6);
      const std::vector<uint8_t> input = Input(3 * 2, quoted, choice);
      corpus.Add("result_" + std::to_string(result) + "_page" + std::to_string(page) + ".bin", input,
                 ReadsBack(input, quoted));
    }
  }
  return corpus.Finish();
}
