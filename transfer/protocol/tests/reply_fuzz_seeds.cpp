// Writes the seeds of the reply fuzz target: for every reply the protocol
// awaits, the reply the instrument sends, whole: the identity, the four
// directories (the automatic one full), the three blocks of an automatic
// result, the single, bridge and TDR blocks, and the acknowledgements of a
// put and the deletes. Each is run through the target and must be taken.
// Then the last blocks of automatic results the compatibility check lets
// through and refuses (ADSL2+ system codes, UK check words), and replies
// with the right code but too short, which must be refused. And the peer's
// own replies for every family: a memory with an empty entry among full
// ones, a directory size that cuts the memory short, an empty memory.
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "transfer/protocol/tests/reply_fuzz_input.h"
#include "transfer/shell/error_messages.h"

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

bool Holds(const uint8_t* at, const std::vector<uint8_t>& input, size_t skip = 0) {
  return std::memcmp(at, input.data() + 3 + skip, input.size() - 3 - skip) == 0;
}

// The input of an automatic result's last block: the kind its entry names
// and the test parameters its first block brought go before the frame.
std::vector<uint8_t> LastAutoBlock(uint8_t kind, const std::vector<uint8_t>& params, uint8_t modes,
                                   const std::vector<uint8_t>& block) {
  std::vector<uint8_t> input = Input(kPendingAutoPart3, ResultFamily::Auto, cmd::kAutoPart3, block);
  input[1] = modes;
  std::vector<uint8_t> earlier = {kind};
  earlier.insert(earlier.end(), params.begin(), params.begin() + rec::kAutoTestParamsSize);
  input.insert(input.begin() + 3, earlier.begin(), earlier.end());
  return input;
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
    if (automatic) {
      // Saved rather than shown: the check is the view's alone.
      const auto part1 = InstrumentPeer::MakeResult(f.peer, 10, "PAIR", 0, 0).blocks[0];
      add("auto_block.bin", LastAutoBlock(10, part1, 1 << 4, last), [](const auto& in) {
        return Holds(CurrentRecord.data() + rec::kBody + 4, in, reply_fuzz::kEarlierPartsSize + 4);
      });
    } else {
      add(std::string(f.name) + "_block.bin", Input(f.pending, f.family, f.block, last), [](const auto& in) {
        return std::memcmp(CurrentRecord.data() + rec::kBody + 4, in.data() + 7, in.size() - 7) == 0;
      });
    }
    // Cut by a byte: the reply holds its code but not what it must carry.
    std::vector<uint8_t> cut = last;
    cut.pop_back();
    add(std::string(f.name) + "_block_short.bin", Input(f.pending, f.family, f.block, cut),
        [&](const auto&) { return common::LastErrorCode == f.block; });
  }
  identity.pop_back();
  add("identify_short.bin", Input(kPendingIdentifyGet, ResultFamily::Auto, cmd::kIdentify, identity),
      [](const auto&) { return common::LastErrorCode == cmd::kIdentify; });

  // Shown results the compatibility check reads: ADSL2+ (kind 10) by its
  // system code, UK (kind 11) by its two check words.
  const std::vector<uint8_t> block = InstrumentPeer::MakeResult(PeerFamily::Auto, 10, "PAIR", 0, 0).blocks[2];
  const struct {
    const char* name;
    uint8_t kind, systemCode;
    int16_t ukWord1, ukWord2;
    bool refused;
  } compatibility[] = {
      {"adsl2_code_141", 10, 141, 0, 0, false},  {"adsl2_code_150", 10, 150, 0, 0, false},
      {"adsl2_code_99", 10, 99, 0, 0, true},     {"adsl2_code_160", 10, 160, 0, 0, true},
      {"uk_words_right", 11, 0, -112, 1, false}, {"uk_word1_wrong", 11, 0, -110, 1, true},
      {"uk_word1_low", 11, 0, -115, 1, true},    {"uk_word2_wrong", 11, 0, -112, 2, true},
  };
  for (const auto& c : compatibility) {
    std::vector<uint8_t> params(rec::kAutoTestParamsSize, 0);
    params[rec::kAdsl2SystemCode - rec::kAutoTestParams] = c.systemCode;
    common::WriteU16BE(params.data() + rec::kUkCheckWord1 - rec::kAutoTestParams, static_cast<uint16_t>(c.ukWord1));
    common::WriteU16BE(params.data() + rec::kUkCheckWord2 - rec::kAutoTestParams, static_cast<uint16_t>(c.ukWord2));
    CompatErrorCode1 = 0;
    add(std::string(c.name) + ".bin", LastAutoBlock(c.kind, params, 0, block),
        [&](const auto&) { return (CompatErrorCode1 == c.kind) == c.refused; });
  }
  // Acknowledgements carry the code awaited: byte 2 of the input, then 0x02.
  const uint16_t ack = static_cast<uint16_t>(kDirectorySizes << 8 | 0x02);
  for (const auto& [name, pending] : {std::pair<const char*, uint16_t>{"put_ack.bin", kPendingPut},
                                      {"delete_ack.bin", kPendingDelete},
                                      {"delete_all_ack.bin", kPendingDeleteAll}}) {
    add(name, Input(pending, ResultFamily::Auto, ack, std::vector<uint8_t>(4, 0)),
        [&](const auto&) { return common::LastErrorCode != ack; });
  }
  // The peer's memories: entries of kind, pattern, time stamp and object.
  const auto peerInput = [](uint8_t family, uint8_t directorySize, const std::vector<uint8_t>& kinds) {
    std::vector<uint8_t> input = {reply_fuzz::kPeerMode, family, directorySize};
    for (size_t e = 0; e < kinds.size(); ++e) {
      const std::string object = "PAIR " + std::to_string(e);
      input.insert(input.end(), {kinds[e], static_cast<uint8_t>(e * 17), 0x12, 0x34, 0x56, static_cast<uint8_t>(e)});
      input.insert(input.end(), object.begin(), object.end());
      input.push_back(0);
    }
    return input;
  };
  const uint8_t kindOf[] = {10, 42, 3, 5};
  for (uint8_t family = 0; family < 4; ++family) {
    const uint8_t kind = kindOf[family];
    const struct {
      const char* name;
      uint8_t directorySize;
      std::vector<uint8_t> kinds;
      size_t sent;
    } memories[] = {{"_gap", 100, {kind, 0, kind, kind}, 4},
                    {"_cut", 2, {kind, kind, kind}, 2},
                    {"_empty", 100, {}, 0}};
    for (const auto& m : memories) {
      const std::vector<uint8_t> input = peerInput(family, m.directorySize, m.kinds);
      corpus.Add("peer_" + std::string(families[family].name) + m.name + ".bin", input,
                 reply_fuzz::RunPeerInput(input.data(), input.size()) == m.sent);
    }
  }
  return corpus.Finish();
}
