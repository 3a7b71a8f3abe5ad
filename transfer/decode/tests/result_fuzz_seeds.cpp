// Writes the seeds of the result fuzz target: a record of every automatic
// test family the record builders make (ADSL, ADSL2+, DSL one-pair, voice,
// two-pair, free test over a kHz and a Hz axis, Tova, UK with both lines,
// limits, noise, conductor resistance and crosstalk, and qualification),
// each as it arrives (0xFF, then the record) and, but for the qualification
// shown only in its window, as the result file the program saves of it; and single-test records of every test code. Each
// must open a result through the target.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/record_builder/adsl2_record.h"
#include "testing/record_builder/adsl_record.h"
#include "testing/record_builder/dsl1_record.h"
#include "testing/record_builder/dsl2_record.h"
#include "testing/record_builder/free_record.h"
#include "testing/record_builder/tova_record.h"
#include "testing/record_builder/uk_record.h"
#include "transfer/decode/tests/result_input_fuzz_input.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_file.h"

namespace {

using transfer::kResultRecordSize;
using Record = std::vector<uint8_t>;

Record Built(testing_records::RecordBuilder (*base)(uint8_t*, size_t)) {
  Record r(kResultRecordSize, 0);
  base(r.data(), r.size());
  return r;
}

Record Uk() {
  using namespace testing_records::uk;
  Record r(kResultRecordSize, 0);
  testing_records::RecordBuilder b = BaseLine(r.data(), r.size());
  b.Byte(kLines, 2).Words(kLossMax, kRows, 150).Words(kImpMin, kRows, 110).Words(kReturnLossMin, kRows, 2000);
  b.Words(kLoss + kLossStep, kRows, 120).Words(kImpMaster, kRows, 1300).Words(kImpSlave, kRows, 1000);
  b.Words(kReturnLossMaster, kRows, 1900).Words(kReturnLossSlave, kRows, 2100).SignedWord(kNoiseSwitch, 0);
  b.SignedWord(kNoiseMaster, -7000).SignedWord(kNoiseSlave, -6500).Float(kResistance, 80.5f);
  b.Word(kResistanceMax, 900).Words(kNextMaster, kRows, 6000).Words(kNextSlave, kRows, 6100);
  b.Words(kFextMaster, kRows, 5000).Words(kFextSlave, kRows, 5100);
  return r;
}

// The result file the program saves of record.
std::vector<uint8_t> SavedFile(const Record& record) {
  const std::string path = (std::filesystem::temp_directory_path() / "vkt_result_seed.Vkt2PRes").string();
  std::copy(record.begin(), record.end(), transfer::CurrentRecord.begin());
  std::vector<uint8_t> bytes;
  if (transfer::SaveResultToFile(path.c_str(), false) == 1) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  std::vector<std::pair<std::string, Record>> records = {
      {"adsl", Built(testing_records::adsl::BaseLine)},
      {"adsl2", Built(testing_records::adsl2::BaseLine)},
      {"dsl2", Built(testing_records::dsl2::BaseLine)},
      {"free", Built(testing_records::free_test::BaseLine)},
      {"uk", Uk()},
  };
  for (const uint8_t type : {1, 8}) {
    Record r(kResultRecordSize, 0);
    testing_records::dsl1::BaseLine(r.data(), r.size(), type);
    records.emplace_back(type == 1 ? "dsl1" : "voice", r);
  }
  for (const uint8_t type : {13, 14}) {
    Record r(kResultRecordSize, 0);
    testing_records::tova::BaseLine(r.data(), r.size(), type);
    records.emplace_back("tova" + std::to_string(type), r);
  }
  Record qualification = records[4].second;
  qualification[1] = 16;
  records.emplace_back("qualification", qualification);
  Record narrowFree = records[3].second;
  testing_records::RecordBuilder(narrowFree.data(), narrowFree.size())
      .Word(testing_records::free_test::kRangeWord, 20)
      .Word(testing_records::dsl1::kFreqMax, 20000);
  records.emplace_back("free_narrow", narrowFree);

  for (auto& [name, record] : records) {
    // Measured by an instrument whose software the program takes.
    std::copy_n("5.10", 4, record.begin() + transfer::rec::kSoftwareVersion);
    std::vector<uint8_t> raw = {0xFF};
    raw.insert(raw.end(), record.begin(), record.end());
    corpus.Add(name + ".bin", raw, result_input_fuzz::RunResultInput(raw.data(), raw.size()));
    // A qualification result is shown in its window only, never kept in a file.
    if (name == "qualification") continue;
    const std::vector<uint8_t> file = SavedFile(record);
    corpus.Add(name + "_file.bin", file, !file.empty() && result_input_fuzz::RunResultInput(file.data(), file.size()));
  }
  // Single tests: 0xFE, the result kind, a body of zeros.
  for (uint8_t code = 10; code <= 28; ++code) {
    std::vector<uint8_t> single(2 + transfer::rec::kSingleTestBodySize, 0);
    single[0] = 0xFE;
    single[1] = code;
    corpus.Add("single_" + std::to_string(code) + ".bin", single,
               result_input_fuzz::RunResultInput(single.data(), single.size()));
  }
  return corpus.Finish();
}
