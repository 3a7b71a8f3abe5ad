// Writes the seeds of the far-end watch fuzz target: the slave's replies to
// the identity and measurement blocks, as the link exchange produces them,
// behind each answer and rule and the terminations the far end offers. The
// measurement reply must carry result words to the master. Behind some,
// the watch runs its steps with the clock standing, and passing its query
// deadline slowly and at once, the far end answering its polls or (answer
// 0) never, so that the watch retries and gives up. And the measurement
// reply of a far end whose option word carries the termination bit, and of
// one whose does not, behind the lowest termination the rule takes, one
// below it and the highest: only with the bit and 500 or more is the far
// end ready under the termination rule, as under the other rule it always
// is.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/xdsl/far_end_watch.h"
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
  const auto block = link_exchange_fuzz::BlockWords(7, kLinkMeasure);
  const auto replies = link_exchange_fuzz::SlaveBlock(block.data(), block.size());
  if (replies.empty()) corpus.Add("no_measure_reply", std::vector<std::uint8_t>{}, false);
  constexpr std::size_t kOptionWord = kLinkReplyHeaderWords + 22;
  for (auto reply : replies) {
    if (reply.size() <= kOptionWord) reply.resize(kOptionWord + 1, 0);
    for (const bool option : {true, false}) {
      if (option)
        reply[kOptionWord] |= 1 << 23;
      else
        reply[kOptionWord] &= ~(1 << 23);
      for (const std::uint16_t termination : {500, 499, 0xFFFF}) {
        for (const std::uint8_t steer : {1, 5, 0x0D, 0x2D}) {
          std::vector<std::uint8_t> input = {steer, static_cast<std::uint8_t>(termination),
                                             static_cast<std::uint8_t>(termination >> 8)};
          for (const std::int32_t w : reply) vkt_testing::AppendBytes(input, w);
          InitMasterSlaveLink();
          ReceiveLinkReply(reply.data(), reply.size());
          FarEndCommonWord = termination;
          ResetFarEndWatch();
          const auto rule = (steer & 4) ? FarEndRule::kTermination : FarEndRule::kAnyAnswer;
          const bool ready = rule == FarEndRule::kAnyAnswer || (option && termination >= 500);
          corpus.Add("termination_" + std::to_string(termination) + (option ? "_option_" : "_no_option_") +
                         std::to_string(steer) + ".bin",
                     input, TakeFarEndAnswer(1, rule) == ready);
        }
      }
    }
  }
  return corpus.Finish();
}
