// Writes the seeds of the link exchange fuzz target: the master's block of
// every id as the slave's processor delivers it (first byte 0), and the
// slave's replies to the identity and measurement blocks as the master
// receives them (first byte 1). The identity and measurement blocks must
// be answered, and the measurement reply must carry result words. Then
// measurement blocks that read frequencies from the block's list or words
// of the processor's memory, which must be answered with results; blocks
// whose results would not fit the result area, which must go unanswered;
// a block whose place lies outside the processor's memory, and one whose
// reply table the processor reserves outside it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/headless/dsp_command_log.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/tests/link_exchange_fuzz_input.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace firmware;
  vkt_testing::SeedCorpus corpus(argc, argv);
  for (std::int32_t id = 0; id <= kLinkRelayHold; ++id) {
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
  // Measurement blocks: word k of the block at bytes 4 + 4k of the words.
  const struct {
    const char* name;
    std::int32_t num, step, num1;
    bool answered;
  } measurements[] = {
      {"frequency_list", 3, -1, 2, true},     {"memory_words", 2, 40, -4, true},
      {"list_too_long", 26, -1, 1, false},    {"results_over_area", 30, 40, -20, false},
      {"levels_over_limit", 2, 40, 11, false}, {"cycles_over_area", 521, 40, 1, false},
  };
  for (const auto& m : measurements) {
    std::vector<std::uint8_t> words = link_exchange_fuzz::BlockWords(30, kLinkMeasure);
    auto set = [&words](int k, std::int32_t value) { std::memcpy(&words[4 + 4 * k], &value, 4); };
    set(link_word::kNum, m.num);
    set(link_word::kStep, m.step);
    set(link_word::kNum1, m.num1);
    for (int f = 0; f < kLinkFrequencyCount; ++f) set(link_word::kFrequencyList + f, 200 + 40 * f);
    std::vector<std::uint8_t> input = {0};
    input.insert(input.end(), words.begin(), words.end());
    const auto replies = link_exchange_fuzz::SlaveBlock(words.data(), words.size());
    bool results = false;
    for (const auto& reply : replies) {
      std::vector<std::uint8_t> bytes;
      for (const std::int32_t word : reply) vkt_testing::AppendBytes(bytes, word);
      results = results || link_exchange_fuzz::FarEndReply(bytes.data(), bytes.size()) > 0;
    }
    corpus.Add(std::string(m.name) + ".bin", input, m.answered ? results : replies.empty());
  }
  // The block's place in the result words points below the processor's
  // memory: nothing is read from there, the words count as zeros, and the
  // slave answers an identity query of sequence 0.
  std::vector<std::uint8_t> outside = {0};
  const auto identity = link_exchange_fuzz::BlockWords(40, kLinkIdentity);
  outside.insert(outside.end(), identity.begin(), identity.end());
  vkt_testing::AppendBytes(outside, std::int32_t{0x10});
  const auto outsideReplies = link_exchange_fuzz::SlaveBlock(outside.data() + 1, outside.size() - 1);
  corpus.Add("block_outside_memory.bin", outside,
             outsideReplies.size() == 1 && outsideReplies[0][link_reply::kSequence] == 0 &&
                 outsideReplies[0][link_reply::kId] == kLinkIdentity);
  // The block where the far end put it, the reply table reserved at the
  // processor's command register: the slave writes none of its reply there
  // (its sequence word would start a command), so the table it sends holds
  // only the zeros of the memory's start.
  std::vector<std::uint8_t> table = {0};
  const auto query = link_exchange_fuzz::BlockWords(42, kLinkIdentity);
  table.insert(table.end(), query.begin(), query.end());
  vkt_testing::AppendBytes(table, headless::FarEndPeer::kBlockAddress);
  vkt_testing::AppendBytes(table, kDspCommandRegister);
  headless::DspCommandLog commands;
  const auto tableReplies = link_exchange_fuzz::SlaveBlock(table.data() + 1, table.size() - 1);
  bool started = false;
  for (const auto& entry : commands.entries()) started = started || entry.command == 42;
  corpus.Add("table_outside_memory.bin", table,
             !started && tableReplies.size() == 1 && tableReplies[0][link_reply::kSequence] == 0 &&
                 tableReplies[0][link_reply::kId] == 0);
  return corpus.Finish();
}
