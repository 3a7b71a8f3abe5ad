// Arbitrary bridge/DMM and TDR bodies through their decoders. The first
// byte picks the family and the language; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/lang_text.h"
#include "transfer/decode/bridge_result.h"
#include "transfer/decode/tdr_result.h"

namespace {

template <size_t N>
void CheckTerminated(const char (&text)[N]) {
  // strnlen returns N only when none of the N bytes is zero, so a text that fills its field
  // without a terminator aborts, which the fuzzer reports as a crash.
  if (strnlen(text, N) == N) abort();
}

void FuzzBridge(const uint8_t* body, size_t size) {
  auto slot = std::make_unique<transfer::BridgeResultSlot>();
  slot->Record[transfer::rec::kFamily] = static_cast<uint8_t>(transfer::ResultFamily::Bridge);
  // The copy is clamped to the body area, so longer input is cut off, and a shorter body leaves
  // the remaining bytes as make_unique initialised them.
  memcpy(&slot->Record[transfer::rec::kBody], body,
         size < transfer::rec::kBodyAreaSize ? size : transfer::rec::kBodyAreaSize);
  transfer::DecodeBridgeResult(*slot);
  for (const auto& label : slot->RowLabels) CheckTerminated(label);
  for (const auto& value : slot->RowValues) CheckTerminated(value);
  CheckTerminated(slot->NoteText);
  CheckTerminated(slot->Cable.Name);
}

void FuzzTdr(const uint8_t* body, size_t size) {
  auto slot = std::make_unique<transfer::TdrResultSlot>();
  slot->Record[transfer::rec::kFamily] = static_cast<uint8_t>(transfer::ResultFamily::Tdr);
  memcpy(&slot->Record[transfer::rec::kBody], body,
         size < transfer::rec::kBodyAreaSize ? size : transfer::rec::kBodyAreaSize);
  // A refused body ends the run here; the graph and label steps run only on a slot that decoded.
  if (!transfer::DecodeTdrResult(*slot)) return;
  transfer::FillTdrGraphBlock(*slot);
  transfer::FillTdrLabels(*slot);
  CheckTerminated(slot->PulseText);
  CheckTerminated(slot->RangeText);
  CheckTerminated(slot->GainText);
  CheckTerminated(slot->VelocityFactorText);
  CheckTerminated(slot->SpeedText);
  CheckTerminated(slot->HalfSpeedText);
  for (const auto& text : slot->DistanceTexts) CheckTerminated(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The modulo keeps the index within 0 to 2 for every byte. Byte 5, for example, gives 5 >> 1 = 2
  // as the language, and its set bit 0 picks TDR.
  common::LangIndex = (data[0] >> 1) % 3;
  if (data[0] & 1) {
    FuzzTdr(data + 1, size - 1);
  } else {
    FuzzBridge(data + 1, size - 1);
  }
  return 0;
}
