// The sample instrument one can try the suite with, without an instrument:
// the instrument peer with one stored result of each family and a
// parameter memory, and the upgrade loader with an image to write into it.
// The results are laid out field by field as the instrument stores them,
// so that each opens in its window with sensible values.
#pragma once

#include <cstdint>
#include <vector>

#include "testing/instrument_peer/instrument_peer.h"
#include "testing/upgrade_loader/fake_upgrade_loader.h"

namespace vkt_testing {

// The identity of a current instrument (software 5.10, serial SN000001),
// in its memories an ADSL2+ test, an insertion loss, a Murray
// fault location and a TDR trace, each told by its object text, and a
// parameter memory of 36 slots holding three sets.
void FillSampleInstrument(InstrumentPeer& peer);

// The loader of an instrument whose identity the sample image fits, with
// software 4.6 installed.
void FillSampleLoader(FakeUpgradeLoader& loader);
// The upgrade image file (vkt2.bin) of software 4.7 for that instrument.
std::vector<uint8_t> SampleUpgradeImage();

}  // namespace vkt_testing
