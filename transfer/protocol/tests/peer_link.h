// The program's link to the instrument peer over a pseudo-terminal, with the
// main window's 100-ms pump in plain C++: the driver's tick, its events to
// the port manager, the reply to ProcessReply, one step of ContinueTransfer.
// Between ticks the peer takes what the driver put on the line, so that the
// program's time never outruns the pseudo-terminal.
#pragma once

#include <stdlib.h>

#include "common/settings_values.h"
#include "link/com_dlc.h"
#include "link/tests/recording_notifier.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/protocol/transfer_protocol.h"

namespace transfer {

class PeerLink {
 public:
  // Opens the peer and COM1 on it; false when there is no pseudo-terminal
  // or the port does not open.
  bool Open() {
    if (!peer.Open()) return false;
    setenv("VKT_COM1", peer.PortPath().c_str(), 1);
    ComInit(&notifier, &owner);
    common::PortChoice = 1;
    ComOpen(1);
    return PortId >= 0;
  }
  void Close() { ComShutdown(); }

  // The peer takes the frame the driver has on the line and answers. On
  // the virtual clock it waits for a frame that awaits its DLE ACK; on real
  // time the ticks leave the line time enough.
  void ServePeer() {
    const int32_t status = vkt_link::ComDlcStatus(PortId);
    const bool onTheLine = status >= 0 && (status & vkt_link::kEventSending) != 0;
    peer.Serve(onTheLine && !realTime ? 1000 : 0);
  }

  // One tick of the main window's pump.
  void Tick() {
    vkt_link::ComDlcTick();
    for (const vkt_link::Posted& p : notifier.Take()) ComEvent(static_cast<uintptr_t>(p.channel), p.events);
    ComPumpReply();
    if (ReplyReady == 1) {
      ReplyReady = 0;
      ProcessReply();
    }
    ContinueTransfer();
    ServePeer();
  }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }

  // Ticks until pred holds, at most maxTicks; whether it came to hold.
  template <typename Pred>
  bool TickUntil(Pred pred, int maxTicks = 400) {
    for (int i = 0; i < maxTicks; ++i) {
      if (pred()) return true;
      Tick();
    }
    return pred();
  }

  // Ticks 100 ms apart on the real clock.
  bool realTime = false;
  vkt_testing::InstrumentPeer peer;
  vkt_link::RecordingNotifier notifier;
  int owner = 0;
};

}  // namespace transfer
