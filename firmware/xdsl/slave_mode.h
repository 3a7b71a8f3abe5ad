// Slave mode: the unit as the far end of a master. It waits for the blocks
// the master sends over the line, carries out its half of each measurement
// and sends its results back. RunSlaveMode (xdsl_entries.h) is the SLAVE
// item of the MAIN MENU and the main loop of a slave-only unit.
#pragma once

#include <cstdint>

#include "firmware/xdsl/master_slave_link.h"

namespace firmware {

// The far-end switch adapter is in use; the hook-state line mode is in use
// (never switched on in the demo); an Esc inside a slave measurement.
extern std::uint8_t SlaveSwitchAdapter;
extern std::uint8_t SlaveLineMode;
extern std::uint8_t SlaveAbort;

// The slave acts on a measurement block only when its cycles stay inside the
// frequency list and its results inside the result area.
bool SlaveBlockFits(const LinkCommandWords& block);

// The slave's halves of the paired measurements on LinkCommandBlock: 1 when
// Esc aborted (SlaveAbort set, count 0), else 0. The timed transmission
// always returns 1: it has nothing to send back.
std::uint8_t RunSlaveMeasurement();
std::uint8_t RunSlaveTimedReceive();
std::uint8_t RunSlaveTimedTransmit();
// The reply as it stands answers the identity query.
std::uint8_t AnswerIdentityQuery();
// 1 when the master's signal (or the line's) was found, 0 on Esc.
std::uint8_t WaitForMasterSignal();
std::uint8_t WaitForLineSignal();
// Transmitter and receiver for the commands that transmit, else the receiver.
void SelectLinkPowerRelays(std::int32_t command);
// Relay set 6 or 7 by num for num1 x 25 ticks, then set 13; 1 when Esc
// ended the hold.
std::uint8_t HoldLineRelays();
// The received block's fields on layer 0, for the debug flag.
void ShowLinkDebugView();

void InitSlaveMode();

}  // namespace firmware
