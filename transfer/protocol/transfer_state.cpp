/*
 * Defines the protocol's shared globals and resets them together to idle: no awaited reply, no
 * transfer, zeroed identity.
 */
#include "transfer/protocol/transfer_state.h"

#include <cstring>

namespace transfer {

uint16_t PendingCommand;
uint16_t TransferMode;
uint8_t PutInstrumentInfo[kInstrumentInfoSize];

void InitTransferState() {
  PendingCommand = 0;
  TransferMode = kTransferNone;
  std::memset(PutInstrumentInfo, 0, sizeof PutInstrumentInfo);
}

}  // namespace transfer
