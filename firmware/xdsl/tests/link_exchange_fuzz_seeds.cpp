// Writes the seeds of the link exchange fuzz target: the master's block of
// every id as the slave's processor delivers it (first byte 0), and the
// slave's replies to the identity and measurement blocks as the master
// receives them (first byte 1). The identity and measurement blocks must
// be answered, and the measurement reply must carry result words.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/tests/link_exchange_fuzz_input.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace firmware;
  vkt_testing::SeedCorpus corpus(argc, argv);
  for (std::int32_t id = 0; id <= kLinkReset; ++id) {
    std::vector<std::uint8_t> input = {0};
    const auto words = link_exchange_fuzz::BlockWords(10 + id, id);
    input.insert(input.end(), words.begin(), words.end());
    const auto replies = link_exchange_fuzz::SlaveBlock(input.data() + 1, input.size() - 1);
    const bool answers = id == kLinkIdentity || id == kLinkMeasure;
    corpus.Add("block_" + std::to_string(id) + ".bin", input, !answers || !replies.empty());
    for (std::size_t r = 0; r < replies.size(); ++r) {
      std::vector<std::uint8_t> reply = {1};
      for (const std::int32_t word : replies[r]) vkt_testing::AppendBytes(reply, word);
      const std::int32_t results = link_exchange_fuzz::FarEndReply(reply.data() + 1, reply.size() - 1);
      corpus.Add("reply_" + std::to_string(id) + "_" + std::to_string(r) + ".bin", reply,
                 id != kLinkMeasure || results > 0);
    }
  }
  return corpus.Finish();
}
