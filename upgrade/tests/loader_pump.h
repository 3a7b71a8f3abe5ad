// Keeps the fake upgrade loader in step with a program that runs on virtual
// time: after every link tick the loader takes the request the driver has
// put on the line, so that virtual time never outruns the pseudo-terminal.
#pragma once

#include "common/byte_order.h"
#include "link/com_dlc.h"
#include "testing/upgrade_loader/fake_upgrade_loader.h"
#include "upgrade/upgrade_state.h"

namespace upgrade {

inline bool LoaderHasCurrentRequest(const vkt_testing::FakeUpgradeLoader& loader) {
  if (loader.Requests().empty()) return false;
  const vkt_testing::LoaderRequest& last = loader.Requests().back();
  return last.command == common::ReadU32BE(UpgradeRequest.data() + kCommandOffset) &&
         last.argument == common::ReadU32BE(UpgradeRequest.data() + kArgumentOffset) &&
         last.length == static_cast<size_t>(UpgradeRequestLength);
}

inline void ServeLoader(vkt_testing::FakeUpgradeLoader& loader) {
  int32_t status = vkt_link::ComDlcStatus(UpgradePortId);
  bool onTheLine = status >= 0 && (status & (vkt_link::kEventSending | vkt_link::kEventTxPending)) == 0;
  bool awaited = ReplyTimeout > 0 && !LoaderHasCurrentRequest(loader);
  loader.Serve(awaited && onTheLine ? 2000 : 0);
}

}  // namespace upgrade
