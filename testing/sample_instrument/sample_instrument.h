// The sample instrument one can try the suite with, without an instrument:
// the instrument peer with one stored result of each family and a
// parameter memory, and the upgrade loader with an image to write into it.
// The results are laid out field by field as the instrument stores them,
// so that each opens in its window with sensible values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testing/instrument_peer/instrument_peer.h"
#include "testing/upgrade_loader/fake_upgrade_loader.h"

namespace vkt_testing {

// The identity of a current instrument (software 5.10, serial SN000001),
// in its memories an ADSL2+ test, a Tova loss test (type 13), an insertion
// loss, a Murray fault location and a TDR trace, each told by its object
// text, and a parameter memory of 36 slots whose first six hold the sets
// of sample_param_sets.h.
void FillSampleInstrument(InstrumentPeer& peer);

// The access codes of the sample's Tova result, level 1 and level 2, and
// the first line of the codes file that grants them, by which the sample
// knows the file as its own.
inline constexpr char kSampleTovaLevel1Code[] = "1357";
inline constexpr char kSampleTovaLevel2Code[] = "2468";
inline constexpr char kSampleTovaCodesMark[] = "# The access codes of the sample instrument's Tova result";
// Writes the codes file (TovaCodes.txt) granting the two codes, each line
// with a salt of its own; false when it cannot be written.
bool WriteSampleTovaCodes(const std::string& path);

// The sample's UK set ("UK 3 KM 0.5 MM") as a parameter file, as the editor
// saves it to disc after fetching it from peer: the file the editor opens
// that set from, for its Get lists no UK sets. Its name, as the editor
// proposes it.
inline constexpr char kSampleUkParamFileName[] = "UK 3 KM 0-5 MM.Vkt2PPar";
std::vector<uint8_t> SampleUkParamFile(const InstrumentPeer& peer);

// The loader of an instrument whose identity the sample image fits, with
// software 4.6 installed.
void FillSampleLoader(FakeUpgradeLoader& loader);
// The upgrade image file (vkt2.bin) of software 4.7 for that instrument.
std::vector<uint8_t> SampleUpgradeImage();

}  // namespace vkt_testing
