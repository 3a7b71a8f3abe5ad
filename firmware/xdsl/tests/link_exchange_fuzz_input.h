// The inputs of the link exchange fuzz target, exchanges over the
// master-slave link: a block as the slave's
// processor delivers it (first byte even), or a reply as the master receives
// it from the far end (first byte odd).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "firmware/core/dsp_port.h"
#include "firmware/core/dsp_simulation.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/result_storage.h"
#include "firmware/headless/far_end_peer.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/xdsl_entries.h"
#include "testing/fuzz_seeds/seed_corpus.h"

namespace link_exchange_fuzz {

inline constexpr firmware::PanelKeyIndex kPanelEsc = 25;

// The words of an input: word k at bytes 4k to 4k + 3 in host order.
// The block's address (54) and the reply table's (55) count only in an
// input that holds them.
inline constexpr std::size_t kSequenceWord = 0, kFirstBlockWord = 1, kLevelWord = 52, kLengthWord = 53,
                             kAddressWord = 54, kTableAddressWord = 55;

inline std::int32_t WordAt(const std::uint8_t* data, std::size_t size, std::size_t k) {
  std::uint8_t bytes[4] = {};
  for (std::size_t b = 0; b < 4; ++b)
    if (4 * k + b < size) bytes[b] = data[4 * k + b];
  std::int32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The replies the slave sent to the block.
inline std::vector<std::vector<std::int32_t>> SlaveBlock(const std::uint8_t* data, std::size_t size) {
  firmware::headless::HeadlessHost host;
  firmware::InitFirmware();
  // Now and then the processor reserves the reply table elsewhere in (or out of) memory.
  if (size >= 4 * (kTableAddressWord + 1))
    firmware::DspReservedTableAddress = WordAt(data, size, kTableAddressWord);
  // Every wait of slave mode ends with Esc; a block that kept it longer hangs.
  host.SetTimeLimitMs(120000);
  firmware::headless::FarEndPeer peer;
  std::array<std::int32_t, 51> block{};
  for (std::size_t k = 0; k < block.size(); ++k) block[k] = WordAt(data, size, kFirstBlockWord + k);
  const std::int32_t sequence = WordAt(data, size, kSequenceWord);
  const std::int32_t level = WordAt(data, size, kLevelWord);
  const std::int32_t length = WordAt(data, size, kLengthWord);
  const std::int32_t address = WordAt(data, size, kAddressWord);
  host.At(100, [&] {
    peer.SendBlock(sequence, block, level, length);
    // Now and then the result points the slave elsewhere in (or out of) memory.
    if (size >= 4 * (kAddressWord + 1)) firmware::DspResultRegisters[11] = address;
  });
  for (std::uint64_t t = 2000; t <= 10000; t += 2000) host.ClickKey(t, kPanelEsc);
  firmware::RunSlaveMode();
  for (const auto& reply : peer.replies())
    if (reply.size() > static_cast<std::size_t>(firmware::kLinkReplyWords)) __builtin_trap();
  return peer.replies();
}

// The result words the master took from the reply.
inline std::int32_t FarEndReply(const std::uint8_t* data, std::size_t size) {
  firmware::InitMasterSlaveLink();
  std::int32_t words[firmware::kLinkReplyWords + 8];
  const std::size_t count = size / 4 < std::size(words) ? size / 4 : std::size(words);
  for (std::size_t k = 0; k < count; ++k) words[k] = WordAt(data, size, k);
  firmware::ReceiveLinkReply(words, count);
  if (firmware::LinkResultCount < 0 || firmware::LinkResultCount > firmware::kLinkResultWords) __builtin_trap();
  firmware::TakeFarEndIdentity(firmware::AutoBodyImage);
  if (firmware::AutoBodyImage[firmware::auto_body::kFarEndSerialNumber + 15] != 0) __builtin_trap();
  return firmware::LinkResultCount;
}

// The words of a slave block input (without its first byte): the master's
// block of id, the measurement block with paired cycles whose command
// answers at once, a first receive level of 1 and the length word 52.
inline std::vector<std::uint8_t> BlockWords(std::int32_t sequence, std::int32_t id) {
  using namespace firmware;
  std::array<std::int32_t, kLinkBlockWords> block{};
  block[link_word::kId] = id;
  block[link_word::kSlaveImp] = 4;
  if (id == kLinkMeasure) {
    block[link_word::kNum] = 2;
    block[link_word::kNum1] = 3;
    block[link_word::kStep] = 40;
    block[link_word::kFreq] = 100;
    block[link_word::kResolution] = 1;
    block[link_word::kAvg] = 10;
    block[link_word::kSlaveCmd] = kDspTransmissionHigh;
  }
  std::vector<std::uint8_t> words;
  vkt_testing::AppendBytes(words, sequence);
  for (const std::int32_t w : block) vkt_testing::AppendBytes(words, w);
  vkt_testing::AppendBytes(words, std::int32_t{1});
  vkt_testing::AppendBytes(words, std::int32_t{52});
  return words;
}

}  // namespace link_exchange_fuzz
