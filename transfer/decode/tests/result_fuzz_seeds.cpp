// Writes the seeds of the result fuzz target: a record of every automatic
// test type the dispatcher knows (ADSL, ADSL2+, DSL one-pair, voice,
// two-pair, free test over a kHz and a Hz axis, Tova, UK with both lines,
// limits, noise, conductor resistance and crosstalk, calibration, quick
// test, modem test with each kind of connection, and qualification), each
// as it arrives (0xFF, then the record) and, but for the qualification
// shown only in its window, as the result file the program saves of it;
// single-test records of every test code; records of the other families,
// the older ones too, and of an automatic kind nothing shows (refused);
// and a file of every layout the reader takes by its size: the four the
// program writes, each also without its information block, the automatic
// layout with the shorter cable block, and the three older layouts. Each
// must open a result through the target, but for the damaged files, which
// must be refused. Every record carries the texts the program adds to it.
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
#include "common/file_blocks.h"
#include "transfer/decode/modem_result.h"
#include "transfer/decode/quick_result.h"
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

// Quick tests: at a kHz and a Hz frequency, the second with the far-end
// crosstalk at the slave absent, the user impedance.
Record Quick(uint16_t scale) {
  Record r(kResultRecordSize, 0);
  testing_records::RecordBuilder b(r.data(), r.size());
  b.Byte(transfer::rec::kKind, static_cast<uint8_t>(transfer::AutoTestType::Quick));
  b.Word(transfer::quick::kFrequency, scale ? 1104 : 9000).Word(transfer::quick::kScale, scale);
  b.Word(transfer::quick::kImpedance, scale ? 3 : 5).Word(transfer::rec::kUserImpedance, 470);
  b.SignedWord(transfer::quick::kCrosstalk[0], 5210).SignedWord(transfer::quick::kCrosstalk[1], 4980);
  b.SignedWord(transfer::quick::kCrosstalk[2], 6020);
  b.SignedWord(transfer::quick::kCrosstalk[3], scale ? 5870 : transfer::NoValue);
  return r;
}

// A modem test over the connection type, its WAN and LAN DHCP switches and
// its report of lines and comma-separated fields; codes past the tables show
// as "?".
Record Modem(uint8_t connection, uint8_t wanDhcp, uint8_t lanDhcp, uint16_t modulation) {
  using namespace transfer::modem;
  Record r(kResultRecordSize, 0);
  testing_records::RecordBuilder b(r.data(), r.size());
  b.Byte(transfer::rec::kKind, static_cast<uint8_t>(transfer::AutoTestType::Modem));
  b.Word(kSetup + kModulation, modulation).Word(kSetup + kTestMode, 2).Word(kSetup + kBitswap, 1);
  b.Word(kSetup + kSra, 0).Word(kSetup + kTrellis, 1).Word(kSetup + kVpi, 8).Word(kSetup + kVci, 35);
  b.Byte(kSetup + kAalType, 0).Byte(kSetup + kAtmEncapsulation, 2).Byte(kSetup + kConnectionType, connection);
  b.Byte(kSetup + kWanEncapsulation, 0).Byte(kSetup + kWanDhcp, wanDhcp);
  for (size_t at : {kWanIp, kWanNetMask, kWanGateway, kLanIp, kLanNetMask, kLanStartIp, kLanEndIp}) {
    b.Byte(kSetup + at, 192).Byte(kSetup + at + 1, 168).Byte(kSetup + at + 2, 1).Byte(kSetup + at + 3, 10);
  }
  b.Chars(kSetup + kWanUserName, "technician");
  if (connection == 1) b.Chars(kSetup + kWanPassword, "secret");
  b.Byte(kSetup + kLanDhcp, lanDhcp).Word(kSetup + kLeasedHours, 24);
  for (int n = 1; n < transfer::kModemTones; ++n) {
    b.Byte(kHlog + n, static_cast<uint8_t>(n % 97)).Byte(kQln + n, static_cast<uint8_t>(n % 61));
    b.Byte(kSnr + n, static_cast<uint8_t>(n % 89));
  }
  for (int n = 0; n < transfer::kModemTones / 2; ++n) b.Byte(kBits + n, static_cast<uint8_t>(0x5A + n));
  b.Chars(kReport, "SHOWTIME\nDOWN 8128 kbit/s,UP 1020 kbit/s\nATTENUATION 21.5 dB,");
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

// The size of the information block at the end of a file: three fields
// and their sum.
constexpr size_t kInfoBlockSize = 3 * transfer::rec::kInfoFieldSize + 1;

// The same file as an older version saved it, without the information block.
std::vector<uint8_t> WithoutInfo(std::vector<uint8_t> file) {
  file.resize(file.size() - kInfoBlockSize);
  return file;
}

struct Place {
  size_t offset, size;
};

// A file as the reader takes it apart: the kind byte and the main section's
// blocks from record, their sum, the comment and remark blocks each with
// its sum, and, with info, the three information fields and their sum.
std::vector<uint8_t> LayoutFile(uint8_t kind, const Record& record, std::initializer_list<Place> section, bool info) {
  std::vector<uint8_t> file = {kind};
  uint8_t sum = kind;
  auto append = [&](Place p) {
    file.insert(file.end(), record.begin() + p.offset, record.begin() + p.offset + p.size);
    return common::ByteSum(record.data() + p.offset, p.size);
  };
  for (Place p : section) sum = static_cast<uint8_t>(sum + append(p));
  file.push_back(sum);
  using namespace transfer::rec;
  file.push_back(append({kComment, kCommentSize}));
  file.push_back(append({kRemark, kRemarkSize}));
  if (info) {
    uint8_t fields = 0;
    for (size_t at : {kCustomerName, kLocation, kObjectUnderTest}) {
      fields = static_cast<uint8_t>(fields + append({at, kInfoFieldSize}));
    }
    file.push_back(fields);
  }
  return file;
}

// The automatic layout of the first current size, whose cable block ends
// before the later limits.
std::vector<uint8_t> ShortCableFile(const Record& record, bool info) {
  using namespace transfer::rec;
  return LayoutFile(record[kKind], record,
                    {{kEntry, kAutoTestEntrySize},
                     {kAutoTestParams, kAutoTestParamsSize},
                     {kCableLimitBlock, kCableLimitBlockShortSize},
                     {kBody, kAutoTestBodySize},
                     {kInstrumentInfo, kInstrumentInfoSize}},
                    info);
}

// A record of the older layout: the parts of record at their older places,
// the software version in the older body.
Record OldRecord(const Record& record, size_t entrySize, size_t bodySize) {
  using namespace transfer::rec;
  Record old = record;
  std::copy_n(record.begin() + kEntry, entrySize, old.begin() + kOldEntry);
  std::copy_n(record.begin() + kAutoTestParams, kAutoTestParamsSize, old.begin() + kOldAutoTestParams);
  std::fill_n(old.begin() + kOldCableBlock, kOldCableBlockSize, 0);
  std::copy_n(record.begin() + kBody, bodySize, old.begin() + kOldBody);
  std::copy_n("5.10", 4, old.begin() + kOldBodyVersion);
  return old;
}

std::vector<uint8_t> OldAutoFile(const Record& record) {
  using namespace transfer::rec;
  const Record old = OldRecord(record, kAutoTestEntrySize, kOldAutoBodySize);
  return LayoutFile(record[kKind], old,
                    {{kOldEntry, kAutoTestEntrySize},
                     {kOldAutoTestParams, kAutoTestParamsSize},
                     {kOldCableBlock, kOldCableBlockSize},
                     {kOldBody, kOldAutoBodySize}},
                    false);
}

std::vector<uint8_t> OldEntryBodyFile(uint8_t kind, const Record& record, size_t bodySize) {
  using namespace transfer::rec;
  const Record old = OldRecord(record, kResultEntrySize, bodySize);
  return LayoutFile(kind, old, {{kOldEntry, kResultEntrySize}, {kOldBody, bodySize}}, false);
}

// The texts the program adds to a result: a comment of several lines, a
// remark, the customer, the location and the object under test.
void AddTexts(Record& record) {
  using namespace transfer::rec;
  testing_records::RecordBuilder b(record.data(), record.size());
  b.Chars(kComment, "Pair 7 checked after the rain.\r\nSplice at the cabinet redone.");
  b.Chars(kRemark, "Remeasure in spring");
  b.Chars(kCustomerName, "City Telecom");
  b.Chars(kLocation, "Cabinet 12, Main Street");
  b.Chars(kObjectUnderTest, "Cable 3 pair 7");
}

// A record of a family other than the automatic one, with its file mark.
Record FamilyRecord(transfer::ResultFamily family, uint8_t mark, uint8_t kind) {
  Record r(kResultRecordSize, 0);
  r[transfer::rec::kFamily] = static_cast<uint8_t>(family);
  r[transfer::rec::kKind] = mark;
  r[transfer::rec::kResultKind] = kind;
  std::copy_n("5.10", 4, r.begin() + transfer::rec::kSoftwareVersion);
  std::copy_n("5.10", 4, r.begin() + transfer::rec::kBodyVersion);
  AddTexts(r);
  return r;
}

bool Opens(const std::vector<uint8_t>& input) { return result_input_fuzz::RunResultInput(input.data(), input.size()); }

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
  Record calibration(kResultRecordSize, 0);
  calibration[transfer::rec::kKind] = static_cast<uint8_t>(transfer::AutoTestType::Calibration);
  records.emplace_back("calibration", calibration);
  records.emplace_back("quick_khz", Quick(1));
  records.emplace_back("quick_hz", Quick(0));
  records.emplace_back("modem_bridging", Modem(0, 0, 1, 6));
  records.emplace_back("modem_pppoe", Modem(1, 0, 0, 3));
  records.emplace_back("modem_pppoa", Modem(2, 0, 1, 8));
  records.emplace_back("modem_mer_static", Modem(3, 0, 0, 1));
  records.emplace_back("modem_mer_dhcp", Modem(3, 1, 1, 0));
  records.emplace_back("modem_ipoa", Modem(4, 0, 2, 2));
  records.emplace_back("modem_unknown_codes", Modem(9, 0, 0, 40));

  for (auto& [name, record] : records) {
    // Measured by an instrument whose software the program takes.
    std::copy_n("5.10", 4, record.begin() + transfer::rec::kSoftwareVersion);
    AddTexts(record);
    std::vector<uint8_t> raw = {0xFF};
    raw.insert(raw.end(), record.begin(), record.end());
    corpus.Add(name + ".bin", raw, result_input_fuzz::RunResultInput(raw.data(), raw.size()));
    // A qualification result is shown in its window only, never kept in a file.
    if (name == "qualification") continue;
    const std::vector<uint8_t> file = SavedFile(record);
    corpus.Add(name + "_file.bin", file, !file.empty() && Opens(file));
  }

  // Every layout the reader takes by its size. The automatic ones over a
  // DSL one-pair record and a UK record; an UK record of kind 0 from an
  // instrument of version 5.01, which only that version wrote.
  using namespace transfer::rec;
  for (const auto& [name, record] : {records[5], records[4]}) {
    const std::vector<uint8_t> saved = SavedFile(record);
    corpus.Add(name + "_no_info.bin", WithoutInfo(saved), saved.size() == transfer::kAutoFileSize && Opens(WithoutInfo(saved)));
    for (bool info : {true, false}) {
      const std::vector<uint8_t> file = ShortCableFile(record, info);
      corpus.Add(name + (info ? "_short_cable.bin" : "_short_cable_no_info.bin"), file,
                 file.size() == (info ? transfer::kAutoShortCableFileSize : transfer::kAutoShortCableNoInfoSize) &&
                     Opens(file));
    }
  }
  Record uk501 = records[4].second;
  uk501[kKind] = 0;
  std::copy_n("5.01", 4, uk501.begin() + kSoftwareVersion);
  corpus.Add("uk_kind0_501.bin", SavedFile(uk501), Opens(SavedFile(uk501)));
  Record uk510 = records[4].second;
  uk510[kKind] = 0;
  // Kind 0 from a later instrument is no result; in the short file it is.
  corpus.Add("uk_kind0_510_refused.bin", SavedFile(uk510), !Opens(SavedFile(uk510)));
  corpus.Add("uk_kind0_short_no_info.bin", ShortCableFile(uk510, false), Opens(ShortCableFile(uk510, false)));

  // The layouts of the other families as the program writes them, and
  // without their information blocks.
  using transfer::ResultFamily;
  const struct {
    const char* name;
    Record record;
    size_t size;
  } families[] = {
      {"single", FamilyRecord(ResultFamily::Single, 4, 12), transfer::kSingleFileSize},
      {"tdr", FamilyRecord(ResultFamily::Tdr, 5, 0), transfer::kTdrFileSize},
      {"bridge", FamilyRecord(ResultFamily::Bridge, 6, 3), transfer::kBridgeFileSize},
      {"dmm", FamilyRecord(ResultFamily::Dmm, 7, 1), transfer::kBridgeFileSize},
  };
  for (const auto& f : families) {
    std::vector<uint8_t> raw = {0xFF};
    raw.insert(raw.end(), f.record.begin(), f.record.end());
    corpus.Add(std::string(f.name) + ".bin", raw, Opens(raw));
    const std::vector<uint8_t> saved = SavedFile(f.record);
    corpus.Add(std::string(f.name) + "_file.bin", saved, saved.size() == f.size && Opens(saved));
    corpus.Add(std::string(f.name) + "_no_info.bin", WithoutInfo(saved),
               saved.size() == f.size && Opens(WithoutInfo(saved)));
  }

  // The older layouts: automatic records of the types they hold, single
  // and bridge/DMM records.
  for (const auto& [name, record] : {records[0], records[5], records[6], records[2]}) {
    const std::vector<uint8_t> file = OldAutoFile(record);
    corpus.Add(name + "_old.bin", file, file.size() == transfer::kOldAutoFileSize && Opens(file));
  }
  const std::vector<uint8_t> oldSingle = OldEntryBodyFile(4, families[0].record, kSingleTestBodySize);
  corpus.Add("single_old.bin", oldSingle, oldSingle.size() == transfer::kOldSingleFileSize && Opens(oldSingle));
  const std::vector<uint8_t> oldBridge = OldEntryBodyFile(7, families[2].record, kBridgeDmmBodySize);
  corpus.Add("bridge_old.bin", oldBridge, oldBridge.size() == transfer::kOldBridgeFileSize && Opens(oldBridge));

  // The older families as raw records, in their older places; and an
  // automatic kind nothing shows, which must be refused.
  const struct {
    const char* name;
    ResultFamily family;
    Record record;
  } olds[] = {
      {"old_auto_raw.bin", ResultFamily::OldAuto, OldRecord(records[5].second, kAutoTestEntrySize, kOldAutoBodySize)},
      {"old_single_raw.bin", ResultFamily::OldSingle, OldRecord(families[0].record, kResultEntrySize, kSingleTestBodySize)},
      {"old_bridge_raw.bin", ResultFamily::OldBridgeDmm, OldRecord(families[2].record, kResultEntrySize, kBridgeDmmBodySize)},
  };
  for (const auto& o : olds) {
    std::vector<uint8_t> raw = {0xFF};
    raw.insert(raw.end(), o.record.begin(), o.record.end());
    raw[1 + kFamily] = static_cast<uint8_t>(o.family);
    corpus.Add(o.name, raw, Opens(raw));
  }
  std::vector<uint8_t> unshown = {0xFF};
  unshown.insert(unshown.end(), records[5].second.begin(), records[5].second.end());
  unshown[1 + kKind] = 5;
  corpus.Add("auto_kind5_refused.bin", unshown, !Opens(unshown));

  // Damaged files the reader must refuse: a wrong section sum, a file cut
  // inside its comment, an older automatic file of a type it never held.
  std::vector<uint8_t> badSum = SavedFile(records[5].second);
  badSum[1 + kAutoTestEntrySize] ^= 1;
  corpus.Add("dsl1_bad_sum.bin", badSum, !Opens(badSum));
  std::vector<uint8_t> cut = SavedFile(records[5].second);
  cut.resize(transfer::kOldAutoFileSize);
  corpus.Add("dsl1_cut_old_size.bin", cut, !Opens(cut));
  std::vector<uint8_t> oldTova = OldAutoFile(records[7].second);
  corpus.Add("tova_old_refused.bin", oldTova, !Opens(oldTova));
  const std::vector<uint8_t> good = SavedFile(records[5].second);
  const size_t commentSum = 1 + kAutoTestEntrySize + kAutoTestParamsSize + kCableLimitBlockSize + kAutoTestBodySize +
                            kInstrumentInfoSize + 1 + kCommentSize;
  for (size_t at : {commentSum, good.size() - 1}) {
    std::vector<uint8_t> file = good;
    file[at] ^= 0x40;
    corpus.Add(at == commentSum ? "dsl1_bad_comment_sum.bin" : "dsl1_bad_info_sum.bin", file, !Opens(file));
  }
  // Kinds and sizes no layout has.
  const struct {
    const char* name;
    uint8_t kind;
    size_t size;
  } strays[] = {{"kind_20", 20, transfer::kAutoFileSize},        {"tdr_single_size", 5, transfer::kSingleFileSize},
                {"bridge_tdr_size", 6, transfer::kTdrFileSize},  {"single_odd_size", 4, 1000},
                {"dmm_odd_size", 7, 1600},                       {"uk_old_size", 12, transfer::kOldAutoFileSize},
                {"dsl1_odd_size", 1, 4000}};
  for (const auto& stray : strays) {
    std::vector<uint8_t> file(stray.size, 0);
    file[0] = stray.kind;
    corpus.Add(std::string(stray.name) + "_refused.bin", file, !Opens(file));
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
