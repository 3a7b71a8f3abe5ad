// Writes the seeds of the result fuzz target into the directory given: raw
// records (the 0xFF mark, then the record) of a UK result with both lines,
// limits, noise, conductor resistance and crosstalk, of a qualification
// result, and of a free-test result with both lines and the crosstalk, over
// a kHz and over a Hz axis.
#include <cstdio>
#include <string>
#include <vector>

#include "testing/record_builder/free_record.h"
#include "testing/record_builder/uk_record.h"
#include "transfer/record/result_record.h"

namespace {

constexpr size_t kRecordSize = transfer::kResultRecordSize;

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  using namespace testing_records::uk;
  std::vector<uint8_t> uk(kRecordSize + 1, 0);
  uk[0] = 0xFF;
  testing_records::RecordBuilder b = BaseLine(uk.data() + 1, kRecordSize);
  b.Byte(kLines, 2).Words(kLossMax, kRows, 150).Words(kImpMin, kRows, 110).Words(kReturnLossMin, kRows, 2000);
  b.Words(kLoss + kLossStep, kRows, 120).Words(kImpMaster, kRows, 1300).Words(kImpSlave, kRows, 1000);
  b.Words(kReturnLossMaster, kRows, 1900).Words(kReturnLossSlave, kRows, 2100).SignedWord(kNoiseSwitch, 0);
  b.SignedWord(kNoiseMaster, -7000).SignedWord(kNoiseSlave, -6500).Float(kResistance, 80.5f);
  b.Word(kResistanceMax, 900).Words(kNextMaster, kRows, 6000).Words(kNextSlave, kRows, 6100);
  b.Words(kFextMaster, kRows, 5000).Words(kFextSlave, kRows, 5100);
  std::vector<uint8_t> qualification = uk;
  qualification[1 + 1] = 16;
  std::vector<uint8_t> freeTest(kRecordSize + 1, 0);
  freeTest[0] = 0xFF;
  testing_records::free_test::BaseLine(freeTest.data() + 1, kRecordSize);
  std::vector<uint8_t> narrowFreeTest = freeTest;
  testing_records::RecordBuilder(narrowFreeTest.data() + 1, kRecordSize)
      .Word(testing_records::free_test::kRangeWord, 20)
      .Word(testing_records::dsl1::kFreqMax, 20000);
  const std::string dir = argv[1];
  if (!Write(dir + "/uk.bin", uk) || !Write(dir + "/qualification.bin", qualification) ||
      !Write(dir + "/free.bin", freeTest) || !Write(dir + "/free_narrow.bin", narrowFreeTest)) {
    std::fprintf(stderr, "cannot write the seeds\n");
    return 1;
  }
  return 0;
}
