// Writes the seeds of the service-code file fuzz target: the shipped file,
// and files of codes for every name with comments, blank lines, CR LF ends
// and malformed lines, the first line of each for the code 1234 the target
// tries. Every well-formed line must be read, and 1234 must match.
#include <fstream>
#include <iterator>
#include <string>

#include "firmware/core/service_code_file.h"
#include "testing/fuzz_seeds/code_lines.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  std::ifstream in(VKT_SHIPPED_CODES, std::ios::binary);
  const std::string shipped(std::istreambuf_iterator<char>(in), {});
  corpus.Add("shipped.txt", shipped, !firmware::ParseServiceCodes(shipped).empty());
  const char* names[] = {"SERVICE_TEST", "TEST_MODE_MENU", "IDENTIFICATION", "TOVA_LEVEL_1", "CALIBRATION_USER",
                         "XDSL_ERASE"};
  for (const std::string end : {"\n", "\r\n"}) {
    std::string text = vkt_testing::SaltedCodeLine("DEMO_RESULTS", "5a1t", "1234") + end + "# comment" + end + end;
    int lines = 1;
    for (const char* name : names) {
      text += vkt_testing::SaltedCodeLine(name, std::string("salt_of_") + name, std::to_string(lines * 7919)) + end;
      ++lines;
    }
    text += "BROKEN nodigest" + end + "  " + end;
    const auto codes = firmware::ParseServiceCodes(text);
    const bool passes = static_cast<int>(codes.size()) == lines && !codes.empty() &&
                        firmware::MatchServiceCode(codes, codes.front().name.c_str(), "1234");
    corpus.Add(end.size() == 1 ? "codes_lf.txt" : "codes_crlf.txt", text, passes);
  }
  return corpus.Finish();
}
