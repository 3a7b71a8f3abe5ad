// Writes the seeds of the DSL pages fuzz target: for each member, the
// built-in templates of its systems (VOICE FR., ISDN, HDSL and SHDSL on the
// DSL pages, the ADSL ones on the ADSL page) with their cable templates,
// and for UK an empty set. Only blocks that pass the page's checks are
// seeds, and every member must have one.
#include <cstdint>
#include <string>
#include <vector>

#include "pareditor/pages/tests/dsl_pages_fuzz_input.h"
#include "pareditor/shell/standard_templates.h"
#include "pareditor/shell/template_catalog.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace pareditor;
  vkt_testing::SeedCorpus corpus(argc, argv);
  // The target's own start-up first, which clears the templates; then they
  // are built as the editor builds them.
  const uint8_t none = 0;
  dsl_pages_fuzz::RunDslPagesInput(&none, 1);
  BuildTemplates();
  BuildCableTemplates();
  const struct {
    const char* name;
    uint8_t pick;
    size_t systemSize, first, end;
  } members[] = {{"dsl1", 0, 28, 0, kAdslSystemBase},
                 {"dsl2", 1, 28, 0, kAdslSystemBase},
                 {"voice", 2, 28, 0, kAdslSystemBase},
                 {"adsl", 3, 44, kAdslSystemBase, kSystemTemplateCount},
                 {"uk", 4, 32, 0, 1}};
  for (const auto& m : members) {
    int kept = 0;
    for (size_t t = m.first; t < m.end && kept < 6; ++t) {
      std::vector<uint8_t> input = {m.pick};
      if (m.pick == 4) {
        input.resize(1 + m.systemSize + kCableBlockSize, 0);
      } else {
        input.insert(input.end(), SystemTemplates[t], SystemTemplates[t] + m.systemSize);
        input.insert(input.end(), CableTemplates[t], CableTemplates[t] + kCableBlockSize);
      }
      const std::vector<uint8_t> copy = input;
      const bool passes = dsl_pages_fuzz::RunDslPagesInput(input.data(), input.size());
      if (!passes) continue;
      corpus.Add(std::string(m.name) + "_" + std::to_string(t) + ".bin", copy, passes);
      ++kept;
    }
    if (kept == 0) corpus.Add(m.name, std::vector<uint8_t>{}, false);
  }
  return corpus.Finish();
}
