// vkt_instrument_peer: the sample instrument on pseudo-terminals, to try
// the suite without an instrument. One terminal is the instrument as
// vkt_transfer and vkt_pareditor meet it, the other its upgrade loader for
// vkt_upgrade; each program takes the one it should use as COM1 from
// VKT_COM1. With a folder as its first argument it writes the sample
// upgrade image vkt2.bin there, where vkt_upgrade is to be started, and
// the sample's UK set as a parameter file, which vkt_pareditor opens; with
// the programs' folder as its second, the codes file TovaCodes.txt that
// opens the sample's Tova result there, unless a codes file of someone
// else's lies there already. Runs until it is ended (Ctrl+C).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "testing/sample_instrument/sample_instrument.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"

namespace {

// A codes file the sample did not write is left as it is.
bool OthersCodesFile(const std::string& path) {
  std::ifstream in(path);
  std::string first;
  return in && std::getline(in, first) && first != vkt_testing::kSampleTovaCodesMark;
}

bool WriteTovaCodes(const std::string& folder) {
  const std::string path = folder + "/TovaCodes.txt";
  if (OthersCodesFile(path)) {
    std::printf("the Tova codes:                  %s holds codes of its own; the sample's are not added\n",
                path.c_str());
    return true;
  }
  if (!vkt_testing::WriteSampleTovaCodes(path)) {
    std::fprintf(stderr, "vkt_instrument_peer: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("the Tova codes:                  %s\n", path.c_str());
  std::printf("To try the access levels of the Tova result, type %s (level 1), then %s (level 2).\n",
              vkt_testing::kSampleTovaLevel1Code, vkt_testing::kSampleTovaLevel2Code);
  return true;
}

bool WriteSample(const std::string& path, const std::vector<uint8_t>& bytes, const char* what) {
  if (!vkt_testing::WriteFile(path, bytes)) {
    std::fprintf(stderr, "vkt_instrument_peer: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%-32s %s\n", what, path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::InstrumentPeer instrument;
  vkt_testing::FakeUpgradeLoader loader;
  if (!instrument.Open() || !loader.Open()) {
    std::fprintf(stderr, "vkt_instrument_peer: this system gives no pseudo-terminal\n");
    return 1;
  }
  vkt_testing::FillSampleInstrument(instrument);
  vkt_testing::FillSampleLoader(loader);
  // As on the instrument's line: 38400 baud, 8 data bits and 2 stop bits.
  instrument.SetPacing(38400.0 / 11);
  std::printf("vkt_transfer and vkt_pareditor:  VKT_COM1=%s\n", instrument.PortPath().c_str());
  std::printf("vkt_upgrade:                     VKT_COM1=%s\n", loader.PortPath().c_str());
  if (argc > 1) {
    const std::string folder = argv[1];
    if (!WriteSample(folder + "/vkt2.bin", vkt_testing::SampleUpgradeImage(), "the upgrade image:") ||
        !WriteSample(folder + "/" + vkt_testing::kSampleUkParamFileName, vkt_testing::SampleUkParamFile(instrument),
                     "the UK parameter set:")) {
      return 1;
    }
  }
  if (argc > 2 && !WriteTovaCodes(argv[2])) return 1;
  std::printf("Both programs use COM1. Ctrl+C ends the instrument.\n");
  std::fflush(stdout);
  for (;;) {
    instrument.Serve(1);
    loader.Serve(instrument.Sending() ? 0 : 1);
  }
}
