// Writes the seeds of the DSL edit checks fuzz target: on the DSL one
// pair, DSL two pair and voice pages, the first built-in template each
// page accepts, saved to an instrument whose limit lies above every
// frequency of the set (taken), just below its highest (refused), and at
// 0xFFFF, which compares as -1 (refused); the same with a loss and an
// impedance typed past their columns' maximum, which the page refuses as
// it is left and when checked; and the page kinds without a DSL member
// (ADSL, UK, none), which must have none.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_order.h"
#include "pareditor/pages/tests/dsl_edit_checks_input.h"
#include "pareditor/shell/standard_templates.h"
#include "pareditor/shell/template_catalog.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace pareditor;
  using dsl_edit_checks_fuzz::RunEditChecksInput;
  vkt_testing::SeedCorpus corpus(argc, argv);
  const uint8_t none[3] = {};
  RunEditChecksInput(none, sizeof none);
  BuildTemplates();
  BuildCableTemplates();
  const auto input = [](int32_t pageKind, uint16_t limit, const uint8_t* system, const uint8_t* cable) {
    std::vector<uint8_t> in = {static_cast<uint8_t>(pageKind), static_cast<uint8_t>(limit),
                               static_cast<uint8_t>(limit >> 8)};
    in.insert(in.end(), system, system + 28);
    in.insert(in.end(), cable, cable + kCableBlockSize);
    return in;
  };
  for (const auto& [name, pageKind] : {std::pair{"dsl1", 1}, {"dsl2", 3}, {"voice", 7}}) {
    bool found = false;
    for (size_t t = 0; t < kAdslSystemBase && !found; ++t) {
      const std::vector<uint8_t> plain = input(pageKind, 0x7FFF, SystemTemplates[t], CableTemplates[t]);
      if (!RunEditChecksInput(plain.data(), plain.size()).valid) continue;
      found = true;
      // The highest frequency of the set as the check reads it.
      int16_t highest = common::ReadS16BE(SystemTemplates[t] + dsl_edit_checks_fuzz::kFreqMaxAt);
      for (size_t r = 0; r < kDslRows; ++r) {
        const int16_t f = common::ReadS16BE(CableTemplates[t] + dsl_edit_checks_fuzz::kFreqColumn + 2 * r);
        if (f == 0) break;
        if (f > highest) highest = f;
      }
      const bool voice = pageKind == 7;
      const struct {
        const char* name;
        uint16_t limit;
        bool capable;
      } limits[] = {{"above", static_cast<uint16_t>(highest + 1), true},
                    {"below", static_cast<uint16_t>(highest - 1), voice},
                    {"ffff", 0xFFFF, voice}};
      for (const auto& l : limits) {
        const std::vector<uint8_t> in = input(pageKind, l.limit, SystemTemplates[t], CableTemplates[t]);
        const dsl_edit_checks_fuzz::EditChecksRun run = RunEditChecksInput(in.data(), in.size());
        corpus.Add(std::string(name) + "_limit_" + l.name + ".bin", in,
                   run.kept && run.member && run.valid && run.capable == l.capable);
      }
      for (const DslCableField field : {kLossField, kImpMaxField}) {
        std::vector<uint8_t> in = plain;
        in.push_back(dsl_pages_fuzz::CellEditNumber(0, field));
        for (const char c : std::string("99999")) in.push_back(static_cast<uint8_t>(c));
        in.push_back(0);
        const dsl_edit_checks_fuzz::EditChecksRun run = RunEditChecksInput(in.data(), in.size());
        corpus.Add(std::string(name) + "_past_max_" + std::to_string(field) + ".bin", in,
                   run.kept && run.member && !run.valid);
      }
    }
    if (!found) corpus.Add(name, std::vector<uint8_t>{}, false);
  }
  for (const int32_t pageKind : {2, 12, 0}) {
    const std::vector<uint8_t> in = input(pageKind, 2200, SystemTemplates[0], CableTemplates[0]);
    const dsl_edit_checks_fuzz::EditChecksRun run = RunEditChecksInput(in.data(), in.size());
    corpus.Add("page_" + std::to_string(pageKind) + "_no_member.bin", in, run.kept && !run.member);
  }
  return corpus.Finish();
}
