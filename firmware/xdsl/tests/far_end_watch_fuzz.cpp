// Arbitrary far-end answers to the watches of the TOVA measurement and the
// quick crosstalk test: byte 0 the answer and the rule, bytes 1-2 the
// termination the far end offers, then the reply words (area and count).
// With bit 3 of byte 0 the watch itself runs too: a query opened, polled
// and closed over steps that advance the clock by 25 ticks times bits 4-7,
// the far end answering each poll with the answer of byte 0 (0: it never
// answers, so the watch retries and gives up); then the watch as a screen
// runs it, until a key the user presses after 1.5 s times bits 4-7, which
// must still be pending when it returns.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "firmware/core/device_identity.h"
#include "firmware/core/hardware.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/result_storage.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/far_end_watch.h"
#include "firmware/xdsl/master_slave_link.h"

namespace {
std::uint8_t PolledAnswer = firmware::kFarEndNoAnswer;
std::uint8_t AnswerEachPoll(std::uint8_t) { return PolledAnswer; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static firmware::headless::HeadlessHost host;
  static const bool initialised = (firmware::InitFirmware(), true);
  (void)initialised;
  const std::uint8_t answer = data[0] & 3;
  const auto rule = (data[0] & 4) ? firmware::FarEndRule::kTermination : firmware::FarEndRule::kAnyAnswer;
  firmware::FarEndCommonWord = static_cast<std::uint16_t>(data[1] | data[2] << 8);
  std::int32_t words[firmware::kLinkReplyWords + 8] = {};
  const std::size_t count = (size - 3) / 4 < std::size(words) ? (size - 3) / 4 : std::size(words);
  std::memcpy(words, data + 3, count * 4);
  firmware::ReceiveLinkReply(words, count);
  firmware::ResetFarEndWatch();
  firmware::TakeFarEndAnswer(answer, rule);
  if (data[0] & 8) {
    firmware::ResetFarEndWatch();
    PolledAnswer = answer;
    firmware::FarEndQueryAnswer = AnswerEachPoll;
    const std::uint32_t step = 25u * (data[0] >> 4);
    for (int i = 0; i < 8; ++i) {
      firmware::WatchFarEndStep(rule);
      firmware::TickCounter += step;
    }
    firmware::ResetFarEndWatch();
    firmware::ClearKeyRing();
    host.ClickKey(host.NowMs() + 1500u * (data[0] >> 4), firmware::kPanelEsc);
    firmware::WatchFarEndUntilKey(rule);
    if (!firmware::KeyPending() || firmware::WaitKey() != firmware::kPanelEsc) __builtin_trap();
    firmware::FarEndQueryAnswer = nullptr;
  }
  // The far end's serial number always ends inside its field.
  if (firmware::AutoBodyImage[firmware::auto_body::kFarEndSerialNumber + 15] != 0) __builtin_trap();
  return 0;
}
