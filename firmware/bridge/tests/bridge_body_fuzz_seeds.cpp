// Writes the seeds of the bridge body fuzz target: the body the firmware
// stores for every bridge and DMM test that stores one, from a context of
// readings of every order of magnitude on the default cable, behind the byte of every kind
// of the stored-results viewer. Every kind from 40 must have a body.
#include <cstdint>
#include <iterator>
#include <map>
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
  // Readings of every order of magnitude the pages format differently.
  const float scales[] = {1.0f, 0.01f, 1.0e4f, 1.0e7f, 1.0e10f, -1.0f};
  for (std::size_t s = 0; s < std::size(scales); ++s) {
    // The body of each kind a test stores; a kind no test of the demo
    // stores (records of other instruments) gets the body stored last before it.
    std::map<std::uint8_t, std::vector<std::uint8_t>> bodies;
    for (int test = 0; test < 256; ++test) {
      InitFirmware();
      InitBridgeBoard();
      SelectDefaultXdslCable();
      for (int i = 0; i < kBridgeValueSlots; ++i)
        BridgeValues[i] = scales[s] * (100.0f + 37.5f * static_cast<float>(i));
      CableTemperature = 20.0;
      LineLengthKm = 1.25;
      CapacitancePerKm = 48.0;
      BridgeBodyImage[bridge_body::kKind] = 0;
      FillBridgeRecord(static_cast<BridgeTestCode>(test));
      const std::uint8_t kind = BridgeBodyImage[bridge_body::kKind];
      if (kind != 0 && !bodies.count(kind))
        bodies[kind].assign(BridgeBodyImage, BridgeBodyImage + bridge_body::kSize);
    }
    const std::vector<std::uint8_t>* last = nullptr;
    for (std::uint8_t kind = 40; kind <= 77; ++kind) {
      if (bodies.count(kind)) last = &bodies[kind];
      std::vector<std::uint8_t> input = {static_cast<std::uint8_t>(kind - 40)};
      if (last) input.insert(input.end(), last->begin(), last->end());
      corpus.Add("kind_" + std::to_string(kind) + "_scale" + std::to_string(s) + ".bin", input,
                 input.size() == 1 + bridge_body::kSize);
    }
  }
  return corpus.Finish();
}
