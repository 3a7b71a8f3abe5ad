// Writes the seeds of the service-code file install fuzz target: the
// shipped file; a file of codes for several names with a comment, blank
// and malformed lines, whose first code is 1234, which must be accepted
// for its name, with LF and CR LF line ends; the same whose first code is
// another, which must be refused; and an empty file, which installs no
// code.
#include <fstream>
#include <iterator>
#include <string>

#include "firmware/core/tests/service_code_install_input.h"
#include "testing/fuzz_seeds/code_lines.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const auto add = [&](const std::string& name, const std::string& text, int codes, bool accepted) {
    const auto run =
        service_code_install_fuzz::RunInstallInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    corpus.Add(name, text, run.kept && (codes < 0 ? run.codes > 0 : run.codes == codes) && run.accepted == accepted);
  };
  std::ifstream in(VKT_SHIPPED_CODES, std::ios::binary);
  const std::string shipped(std::istreambuf_iterator<char>(in), {});
  // The shipped codes are not 1234.
  add("shipped.txt", shipped, -1, false);
  for (const std::string end : {"\n", "\r\n"}) {
    for (const std::string first : {"1234", "4321"}) {
      std::string text = vkt_testing::SaltedCodeLine("DEMO_RESULTS", "5a1t", first) + end + "# comment" + end + end;
      text += vkt_testing::SaltedCodeLine("SERVICE_TEST", "salt_of_service", "7919") + end;
      text += vkt_testing::SaltedCodeLine("XDSL_ERASE", "salt_of_erase", "15838") + end;
      text += "BROKEN nodigest" + end + "  " + end;
      add("codes_" + first + (end.size() == 1 ? "_lf.txt" : "_crlf.txt"), text, 3, first == "1234");
    }
  }
  add("empty.txt", "", 0, false);
  return corpus.Finish();
}
