// Writes the seeds of the result file load fuzz target: the files the
// program saves of an automatic (DSL one pair), a single-test, a TDR and a
// bridge record, each of which must load; and, refused, the first with its
// main section's sum made wrong, cut by one byte, and an empty file.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/fuzz_files/scratch_file.h"
#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/record_builder/dsl1_record.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_file.h"
#include "transfer/store/tests/result_load_input.h"

namespace {

using transfer::ResultFamily;
using transfer::ResultRecord;

// The file the program saves of record.
std::vector<uint8_t> Saved(const ResultRecord& record) {
  static const vkt_testing::ScratchFile file("saved.Vkt2PRes");
  transfer::CurrentRecord = record;
  if (transfer::SaveResultToFile(file.path().c_str(), false) != 1) return {};
  std::ifstream in(file.path(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ResultRecord Family(ResultFamily family, uint8_t mark, uint8_t kind) {
  ResultRecord r{};
  testing_records::RecordBuilder(r.data(), r.size())
      .Byte(transfer::rec::kFamily, static_cast<uint8_t>(family))
      .Byte(transfer::rec::kKind, mark)
      .Byte(transfer::rec::kResultKind, kind)
      .Chars(transfer::rec::kSoftwareVersion, "5.10");
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  ResultRecord dsl1{};
  testing_records::dsl1::BaseLine(dsl1.data(), dsl1.size());
  const auto add = [&](const std::string& name, const std::vector<uint8_t>& file, bool loads) {
    const result_load_fuzz::LoadRun run = result_load_fuzz::RunLoadInput(file.data(), file.size());
    corpus.Add(name + ".bin", file, run.kept && run.loaded == loads);
  };
  const std::vector<uint8_t> automatic = Saved(dsl1);
  add("dsl1", automatic, true);
  add("single", Saved(Family(ResultFamily::Single, 4, 21)), true);
  add("tdr", Saved(Family(ResultFamily::Tdr, 5, 0)), true);
  add("bridge", Saved(Family(ResultFamily::Bridge, 6, 3)), true);
  // The kind byte changed under the main section's sum.
  std::vector<uint8_t> wrongSum = automatic;
  if (!wrongSum.empty()) wrongSum[0] ^= 1;
  add("dsl1_wrong_sum", wrongSum, false);
  std::vector<uint8_t> cut = automatic;
  if (!cut.empty()) cut.pop_back();
  add("dsl1_cut", cut, false);
  add("empty", {}, false);
  return corpus.Finish();
}
