// Writes the seeds of the far-end watch fuzz target: the slave's replies to
// the identity and measurement blocks, as the link exchange produces them,
// behind each answer and rule and the terminations the far end offers. The
// measurement reply must carry result words to the master. Behind some,
// the watch runs its steps with the clock standing, and passing its query
// deadline slowly and at once, the far end answering its polls or (answer
// 0) never, so that the watch retries and gives up.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/tests/link_exchange_fuzz_input.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace firmware;
  vkt_testing::SeedCorpus corpus(argc, argv);
  for (const std::int32_t id : {kLinkIdentity, kLinkMeasure}) {
    const auto block = link_exchange_fuzz::BlockWords(7, id);
    const auto replies = link_exchange_fuzz::SlaveBlock(block.data(), block.size());
    if (replies.empty()) corpus.Add("no_reply_" + std::to_string(id), std::vector<std::uint8_t>{}, false);
    for (const auto& reply : replies) {
      // Byte 0: the answer (bits 0-1) and the rule (bit 2); bytes 1-2 the
      // termination word; bit 3 runs the watch, bits 4-7 its clock.
      for (const std::uint8_t steer : {0, 1, 2, 3, 4, 7, 0x08, 0x1A, 0x5A, 0xFC}) {
        std::vector<std::uint8_t> input = {steer, 0x02, 0x00};
        for (const std::int32_t w : reply) vkt_testing::AppendBytes(input, w);
        InitMasterSlaveLink();
        ReceiveLinkReply(reply.data(), reply.size());
        corpus.Add("reply_" + std::to_string(id) + "_" + std::to_string(steer) + ".bin", input,
                   id != kLinkMeasure || LinkResultCount > 0);
      }
    }
  }
  return corpus.Finish();
}
