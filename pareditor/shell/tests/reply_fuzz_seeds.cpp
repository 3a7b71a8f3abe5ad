// Writes the seeds of the parameter memory reply fuzz target: the
// instrument's answers as it sends them: the identity for a get and for a
// put, a read of a stored set of every type, the acknowledgements of the
// deletes, and writes of a set of every type acknowledged and read back:
// none of them may be taken for an error. And replies the handler must
// refuse: a read-back that holds another set or is cut short, an identity
// and a stored set with the right echo but short. And writes of a set of
// every type into the instrument peer's memory, which keeps it or changes a
// byte of it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/tests/reply_fuzz_input.h"
#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/instrument_peer/instrument_peer.h"

int main(int argc, char** argv) {
  using namespace pareditor;
  vkt_testing::SeedCorpus corpus(argc, argv);
  constexpr uint8_t kSlots = 36;
  const auto add = [&](const std::string& name, uint8_t state, std::vector<uint8_t> reply, uint16_t echo,
                       bool refused = false, std::vector<uint8_t> before = {}, uint8_t slots = kSlots) {
    common::WriteU16BE(reply.data(), echo);
    common::WriteU16BE(reply.data() + 2, 0);
    std::vector<uint8_t> input = {state, slots};
    input.insert(input.end(), before.begin(), before.end());
    input.insert(input.end(), reply.begin(), reply.end());
    // Taken once: the steps after it await the next frame.
    param_reply_fuzz::RunReplyInput(input.data(), input.size(), 1);
    corpus.Add(name, input, refused ? param_reply_fuzz::errorsReported > 0 : param_reply_fuzz::errorsReported == 0);
  };
  std::vector<uint8_t> identity(kInstrumentInfoSize, 0);
  std::memcpy(identity.data() + info_offset::kVersion, "5.10    ", kVersionTextSize);
  identity[info_offset::kSlotCount] = kSlots;
  common::WriteU16BE(identity.data() + info_offset::kFrequencyLimit, 2200);
  add("identify_get.bin", kAwaitIdentifyForGet, identity, kIdentifyCommand);
  add("identify_put.bin", kAwaitIdentifyForPut, identity, kIdentifyCommand);
  for (const uint8_t type : {kSetTypeAdsl, kSetTypeDsl1, kSetTypeDsl2, kSetTypeVoice, kSetTypeUk}) {
    const uint8_t slot = static_cast<uint8_t>(type % 4);
    add("read_type_" + std::to_string(type) + ".bin", static_cast<uint8_t>(kAwaitSlotRead + slot),
        vkt_testing::InstrumentPeer::MakeParamSet(type, "USER " + std::to_string(type), type), kParamSlotRead);
  }
  std::vector<uint8_t> ack(kReplyHeaderSize, 0);
  common::WriteU16BE(ack.data(), kParamSlotWrite);
  // An ADSL set goes to the instrument as its type 10.
  for (const int32_t type : {kSetTypeDsl1, kSetTypeDsl2, kSetTypeVoice, kSetTypeUk, int32_t{10}}) {
    const auto set = vkt_testing::InstrumentPeer::MakeParamSet(static_cast<uint8_t>(type), "WRITTEN", 7);
    add("write_read_back_" + std::to_string(type) + ".bin", kAwaitWrite, set, kParamSlotRead, false, ack);
  }
  const auto written = vkt_testing::InstrumentPeer::MakeParamSet(static_cast<uint8_t>(kSetTypeDsl1), "WRITTEN", 3);
  const uint8_t otherName = kSlots | 0x80;
  add("write_read_back_other_set.bin", kAwaitWrite, written, kParamSlotRead, true, ack, otherName);
  add("write_check_other_set.bin", kAwaitWriteCheck, written, kParamSlotRead, true, ack, otherName);
  add("write_read_back_short.bin", kAwaitWrite, std::vector<uint8_t>(written.begin(), written.end() - 1),
      kParamSlotRead, true, ack);
  add("identify_short.bin", kAwaitIdentifyForGet, std::vector<uint8_t>(identity.begin(), identity.end() - 1),
      kIdentifyCommand, true);
  add("delete_ack.bin", kAwaitDelete, std::vector<uint8_t>(kReplyHeaderSize), kParamSlotDelete);
  add("delete_all_ack.bin", kAwaitDeleteAll, std::vector<uint8_t>(kReplyHeaderSize), kParamSlotDelete);
  for (const uint8_t type : {0, 1, 2, 3, 4}) {
    for (const bool faulty : {false, true}) {
      std::vector<uint8_t> input = {param_reply_fuzz::kPeerMode, static_cast<uint8_t>(kSlots | (faulty ? 0x80 : 0)),
                                    static_cast<uint8_t>(type * 7), type, static_cast<uint8_t>(type * 31)};
      const std::string name = "PEER SET " + std::to_string(type);
      input.insert(input.end(), name.begin(), name.end());
      corpus.Add("peer_write_" + std::to_string(type) + (faulty ? "_changed.bin" : ".bin"), input,
                 param_reply_fuzz::RunPeerWrite(input.data(), input.size()) != faulty);
    }
  }
  return corpus.Finish();
}
