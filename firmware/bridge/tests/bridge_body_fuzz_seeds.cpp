// Writes the seeds of the bridge body fuzz target: the body the firmware
// stores for every bridge and DMM test that stores one, from a context of
// plausible readings on the default cable, behind its kind byte. Each
// must name a kind of the stored-results viewer.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace firmware;
  vkt_testing::SeedCorpus corpus(argc, argv);
  std::set<std::uint8_t> kinds;
  for (int test = 0; test < 256; ++test) {
    InitFirmware();
    InitBridgeBoard();
    SelectDefaultXdslCable();
    for (int i = 0; i < kBridgeValueSlots; ++i) BridgeValues[i] = 100.0f + 37.5f * static_cast<float>(i);
    CableTemperature = 20.0;
    LineLengthKm = 1.25;
    CapacitancePerKm = 48.0;
    BridgeBodyImage[bridge_body::kKind] = 0;
    FillBridgeRecord(static_cast<BridgeTestCode>(test));
    const std::uint8_t kind = BridgeBodyImage[bridge_body::kKind];
    if (kind == 0 || !kinds.insert(kind).second) continue;
    std::vector<std::uint8_t> input = {static_cast<std::uint8_t>(kind - 40)};
    input.insert(input.end(), BridgeBodyImage, BridgeBodyImage + bridge_body::kSize);
    corpus.Add("kind_" + std::to_string(kind) + ".bin", input, kind >= 40 && kind <= 77);
  }
  return corpus.Finish();
}
