// Writes the seeds of the DSL pages fuzz target: for each member, the
// built-in templates of its systems (VOICE FR., ISDN, HDSL and SHDSL on the
// DSL pages, the ADSL ones on the ADSL page) with their cable templates,
// and for UK an empty set. Only blocks that pass the page's checks are
// seeds, and every member must have one. On the DSL and voice pages, the
// first of them again with texts typed into its edits that the checks must
// refuse: letters in a system value, a frequency cell and the loop
// resistance, a row with values below an empty frequency after an empty
// one, a frequency with no value in its row, a frequency above the band,
// an empty required system value; and a system value typed right, a voice
// level a hundredth below zero, and a
// frequency column filled to its last cell inside the band, which must
// pass.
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
  std::vector<uint8_t> firstOf[3];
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
      if (m.pick < 3 && firstOf[m.pick].empty()) firstOf[m.pick] = copy;
      ++kept;
    }
    if (kept == 0) corpus.Add(m.name, std::vector<uint8_t>{}, false);
  }
  using dsl_pages_fuzz::CellEditNumber;
  using dsl_pages_fuzz::FreqEditNumber;
  using dsl_pages_fuzz::SystemEditNumber;
  const uint8_t loopRes = static_cast<uint8_t>(dsl_pages_fuzz::kDslEdits - 2);
  // The last row with a frequency cell, emptied of its values.
  std::vector<std::pair<uint8_t, std::string>> onlyFreq = {{FreqEditNumber(kFrequencyCells - 1), "90"}};
  for (int f = 0; f < kDslCableFields; ++f) {
    onlyFreq.push_back({CellEditNumber(kFrequencyCells - 1, static_cast<DslCableField>(f)), ""});
  }
  const struct {
    const char* name;
    std::vector<std::pair<uint8_t, std::string>> edits;
    bool system, cable, column;
  } typings[] = {
      {"system_letters", {{SystemEditNumber(kFreqMinField), "1a"}}, false, true, true},
      {"system_typed", {{SystemEditNumber(kNoiseMarginField), "6"}}, true, true, true},
      {"system_empty", {{SystemEditNumber(kSystemLevelField), ""}}, false, true, true},
      {"freq_letters", {{FreqEditNumber(0), "1x"}}, true, false, true},
      {"loop_letters", {{loopRes, "x"}}, true, false, true},
      {"values_after_gap",
       {{FreqEditNumber(1), ""}, {FreqEditNumber(2), ""}, {CellEditNumber(2, kLossField), "1"}},
       true,
       false,
       true},
      {"freq_without_values", onlyFreq, true, false, true},
      // Past every band and past the cell's own limit.
      {"freq_above_band", {{FreqEditNumber(0), "99999999"}}, true, false, false},
  };
  // Every frequency cell rising from the row's lowest frequency (1 kHz on
  // the DSL pages, 200 Hz on the voice page), each row with a loss: far
  // below the band of any first template, so the column check passes all
  // eleven cells.
  const auto fullColumn = [](uint32_t lowest) {
    std::vector<std::pair<uint8_t, std::string>> edits;
    for (size_t r = 0; r < kFrequencyCells; ++r) {
      edits.push_back({FreqEditNumber(r), std::to_string(lowest * (r + 1))});
      edits.push_back({CellEditNumber(r, kLossField), "1"});
    }
    return edits;
  };
  const auto addTyped = [&](uint8_t pick, const std::string& name,
                            const std::vector<std::pair<uint8_t, std::string>>& edits, bool system, bool cable,
                            bool column) {
    std::vector<uint8_t> input = firstOf[pick];
    for (const auto& [edit, text] : edits) {
      input.push_back(edit);
      input.insert(input.end(), text.begin(), text.end());
      input.push_back(0);
    }
    const bool passed = dsl_pages_fuzz::RunDslPagesInput(input.data(), input.size());
    corpus.Add(std::string(members[pick].name) + "_" + name + ".bin", input,
               !firstOf[pick].empty() && passed == system && dsl_pages_fuzz::cableValid == cable &&
                   dsl_pages_fuzz::columnValid == column);
  };
  for (uint8_t pick = 0; pick < 3; ++pick) {
    for (const auto& t : typings) addTyped(pick, t.name, t.edits, t.system, t.cable, t.column);
    addTyped(pick, "full_column", fullColumn(pick == 2 ? 200 : 1), true, true, true);
  }
  // The voice level, below 0 dBm, saved a hundredth below zero and shown
  // again as zero.
  addTyped(2, "level_below_zero", {{SystemEditNumber(kSystemLevelField), "-0.01"}}, true, true, true);
  return corpus.Finish();
}
