// Writes the seeds of the reply fuzz target: for every reply the protocol
// awaits, the reply the instrument sends, whole: the identity, the four
// directories (the automatic one full), the three blocks of an automatic
// result, the single, bridge and TDR blocks, and the acknowledgements of a
// put and the deletes. Each is run through the target and must be taken.
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "transfer/protocol/tests/reply_fuzz_input.h"

namespace {

using vkt_testing::InstrumentPeer;
using vkt_testing::PeerFamily;
using namespace transfer;

constexpr uint8_t kDirectorySizes = 100;

// The input: the reply awaited, the family (mode bits 0), the identity byte,
// then the reply with its code and a status of 0.
std::vector<uint8_t> Input(uint16_t pending, ResultFamily family, uint16_t code, std::vector<uint8_t> reply) {
  common::WriteU16BE(reply.data(), code);
  common::WriteU16BE(reply.data() + 2, 0);
  std::vector<uint8_t> input = {static_cast<uint8_t>(pending), static_cast<uint8_t>(family), kDirectorySizes};
  input.insert(input.end(), reply.begin(), reply.end());
  return input;
}

bool Holds(const uint8_t* at, const std::vector<uint8_t>& input) {
  return std::memcmp(at, input.data() + 3, input.size() - 3) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const auto add = [&](const std::string& name, const std::vector<uint8_t>& input, auto taken) {
    reply_fuzz::RunReplyInput(input.data(), input.size());
    corpus.Add(name, input, taken(input));
  };
  std::vector<uint8_t> identity(kInstrumentInfoSize, 0);
  std::memcpy(identity.data() + info::kSoftwareVersion, "5.10    ", 8);
  for (const size_t at : {info::kAutoDirectorySize, info::kSingleDirectorySize, info::kBridgeDirectorySize,
                          info::kTdrDirectorySize})
    identity[at] = 10;
  add("identify.bin", Input(kPendingIdentifyGet, ResultFamily::Auto, cmd::kIdentify, identity),
      [](const auto& in) { return Holds(InstrumentInfo, in); });
  add("identify_put.bin", Input(kPendingIdentifyPut, ResultFamily::Auto, cmd::kIdentify, identity),
      [](const auto& in) { return Holds(PutInstrumentInfo, in); });

  const struct {
    const char* name;
    PeerFamily peer;
    ResultFamily family;
    uint16_t directory, block;
    uint16_t pending;
  } families[] = {
      {"auto", PeerFamily::Auto, ResultFamily::Auto, cmd::kAutoDirectory, cmd::kAutoPart3, kPendingAutoPart3},
      {"single", PeerFamily::Single, ResultFamily::Single, cmd::kSingleDirectory, cmd::kSingleResult, kPendingSingle},
      {"bridge", PeerFamily::Bridge, ResultFamily::Bridge, cmd::kBridgeDirectory, cmd::kBridgeResult, kPendingBridge},
      {"tdr", PeerFamily::Tdr, ResultFamily::Tdr, cmd::kTdrDirectory, cmd::kTdrResult, kPendingTdr},
  };
  for (const auto& f : families) {
    const bool automatic = f.peer == PeerFamily::Auto;
    // A directory of every entry the identity counts, each a stored result.
    std::vector<uint8_t> directory(2 + 100 * (automatic ? kAutoEntrySize : kOtherEntrySize), 0);
    std::vector<uint8_t> last;
    for (size_t e = 0; e * (automatic ? kAutoEntrySize : kOtherEntrySize) + 2 < directory.size(); ++e) {
      const auto result = InstrumentPeer::MakeResult(f.peer, static_cast<uint8_t>(automatic ? 10 : 42), "PAIR",
                                                     1000u * static_cast<uint32_t>(e), static_cast<uint8_t>(e));
      std::memcpy(directory.data() + 2 + e * result.entry.size(), result.entry.data(), result.entry.size());
      last = result.blocks.back();
      if (e == 0 && automatic) {
        add("auto_part1.bin", Input(kPendingAutoPart1, f.family, cmd::kAutoPart1, result.blocks[0]),
            [](const auto& in) { return Holds(CurrentRecord.data() + rec::kAutoTestParams, in); });
        add("auto_part2.bin", Input(kPendingAutoPart2, f.family, cmd::kAutoPart2, result.blocks[1]),
            [](const auto& in) { return Holds(CurrentRecord.data() + rec::kCableLimitBlock, in); });
      }
    }
    // The directory's code stands where the instrument writes it; the
    // status word is the first entry's kind and index.
    std::vector<uint8_t> input = Input(kPendingDirectory, f.family, f.directory, directory);
    input[3 + 2] = directory[2];
    input[3 + 3] = directory[3];
    add(std::string(f.name) + "_directory.bin", input, [&](const auto& in) {
      return Holds(automatic ? AutoDirectory : OtherDirectory, in);
    });
    add(std::string(f.name) + "_block.bin", Input(f.pending, f.family, f.block, last), [](const auto& in) {
      return std::memcmp(CurrentRecord.data() + rec::kBody + 4, in.data() + 7, in.size() - 7) == 0;
    });
  }
  // Acknowledgements carry the code awaited: byte 2 of the input, then 0x02.
  const uint16_t ack = static_cast<uint16_t>(kDirectorySizes << 8 | 0x02);
  for (const auto& [name, pending] : {std::pair<const char*, uint16_t>{"put_ack.bin", kPendingPut},
                                      {"delete_ack.bin", kPendingDelete},
                                      {"delete_all_ack.bin", kPendingDeleteAll}}) {
    add(name, Input(pending, ResultFamily::Auto, ack, std::vector<uint8_t>(4, 0)),
        [&](const auto&) { return common::LastErrorCode != ack; });
  }
  return corpus.Finish();
}
