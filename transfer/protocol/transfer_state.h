// The state of the transfer protocol that the shell reads and resets: the
// reply awaited, whether a get or a put is running, and the identity of the
// instrument that answered the last identify before a put.
#pragma once

#include <cstddef>
#include <cstdint>

namespace transfer {

// The request code whose reply is awaited; 0 none.
extern uint16_t PendingCommand;

enum TransferModeCode : uint16_t {
  kTransferNone = 0,
  kTransferGet = 1,
  kTransferPut = 2,
};
extern uint16_t TransferMode;

inline constexpr size_t kInstrumentInfoSize = 94;
extern uint8_t PutInstrumentInfo[kInstrumentInfoSize];

// All of it back to zero.
void InitTransferState();

}  // namespace transfer
