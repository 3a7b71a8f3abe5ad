// Arbitrary exchanges over the master-slave link: a block as the slave's
// processor delivers it (first byte even), or a reply as the master receives
// it from the far end (first byte odd).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "firmware/core/dsp_simulation.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/result_storage.h"
#include "firmware/headless/far_end_peer.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace {

constexpr firmware::PanelKeyIndex kPanelEsc = 25;

std::int32_t WordAt(const std::uint8_t* data, std::size_t size, std::size_t k) {
  std::uint8_t bytes[4] = {};
  for (std::size_t b = 0; b < 4; ++b)
    if (4 * k + b < size) bytes[b] = data[4 * k + b];
  std::int32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

void SlaveBlock(const std::uint8_t* data, std::size_t size) {
  firmware::headless::HeadlessHost host;
  firmware::InitFirmware();
  // Every wait of slave mode ends with Esc; a block that kept it longer hangs.
  host.SetTimeLimitMs(120000);
  firmware::headless::FarEndPeer peer;
  std::array<std::int32_t, 51> block{};
  for (std::size_t k = 0; k < block.size(); ++k) block[k] = WordAt(data, size, k + 1);
  const std::int32_t sequence = WordAt(data, size, 0);
  const std::int32_t level = WordAt(data, size, 52);
  const std::int32_t length = WordAt(data, size, 53);
  const std::int32_t address = WordAt(data, size, 54);
  host.At(100, [&] {
    peer.SendBlock(sequence, block, level, length);
    // Now and then the result points the slave elsewhere in (or out of) memory.
    if (size > 4 * 55) firmware::DspResultRegisters[11] = address;
  });
  for (std::uint64_t t = 2000; t <= 10000; t += 2000) host.ClickKey(t, kPanelEsc);
  firmware::RunSlaveMode();
  for (const auto& reply : peer.replies())
    if (reply.size() > static_cast<std::size_t>(firmware::kLinkReplyWords)) __builtin_trap();
}

void FarEndReply(const std::uint8_t* data, std::size_t size) {
  firmware::InitMasterSlaveLink();
  std::int32_t words[firmware::kLinkReplyWords + 8];
  const std::size_t count = size / 4 < std::size(words) ? size / 4 : std::size(words);
  for (std::size_t k = 0; k < count; ++k) words[k] = WordAt(data, size, k);
  firmware::ReceiveLinkReply(words, count);
  if (firmware::LinkResultCount < 0 || firmware::LinkResultCount > firmware::kLinkResultWords) __builtin_trap();
  firmware::TakeFarEndIdentity(firmware::AutoBodyImage);
  if (firmware::AutoBodyImage[firmware::auto_body::kFarEndSerialNumber + 15] != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1)
    FarEndReply(data + 1, size - 1);
  else
    SlaveBlock(data + 1, size - 1);
  return 0;
}
