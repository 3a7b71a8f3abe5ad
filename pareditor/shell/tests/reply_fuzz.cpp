// Arbitrary replies of the instrument to the parameter memory reply handler
// in every state it can wait in: the first byte picks the state, the second
// the slot count of the identity, the rest is the frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/slot_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pareditor;
  if (size < 2) return 0;
  InitEditorShell();
  ConnectParamMemorySteps();
  InstrumentSlotCount = data[1];
  ReplyState = data[0];
  const size_t length = std::min(size - 2, kReceiveBufferSize);
  std::memcpy(ReceiveBuffer, data + 2, length);
  LastReceiveLength = static_cast<int32_t>(length);
  // Run on through what the reply starts (reads, the write's read-back).
  for (int i = 0; i < 3 && ReplyState != 0; ++i) HandleInstrumentReply();
  return 0;
}
