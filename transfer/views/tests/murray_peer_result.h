// The instrument's stored Murray fault location, as the peer keeps it: its
// directory entry and bridge body built field by field through the bridge
// view fixture, for tests that fetch it over the link.
#pragma once

#include <algorithm>

#include "testing/instrument_peer/instrument_peer.h"
#include "transfer/views/tests/bridge_view_fixture.h"

namespace transfer {

inline vkt_testing::PeerResult MurrayPeerResult() {
  using F = BridgeViewTest;
  F::NewRecord(46, 100);
  F::Text(rec::kBodySerial, "SN000001");
  F::Value(0, 182.5f), F::Value(1, 365.0f), F::Value(2, 61.25f), F::Value(3, 2.5e6f), F::Value(4, 1.25f);
  common::WriteF32BE(F::Body() + bridge_body::kCableTemperature, 12.0f);
  F::CablePerMetre(0.0896f);
  F::CableName("KX-04");
  vkt_testing::PeerResult result =
      vkt_testing::InstrumentPeer::MakeResult(vkt_testing::PeerFamily::Bridge, 46, "", 0, 1);
  std::copy_n(&CurrentRecord[rec::kEntry], result.entry.size(), result.entry.begin());
  std::copy_n(&CurrentRecord[rec::kBody], result.blocks[0].size(), result.blocks[0].begin());
  CurrentRecord.fill(0);
  return result;
}

}  // namespace transfer
