// Writes the seeds of the single-result restore fuzz target: the body the
// firmware stores for every single test, from the settings at start-up and
// a curve of values. Each must name a stored kind, and restoring it must
// give back its test.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/core/device_identity.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace firmware;
  vkt_testing::SeedCorpus corpus(argc, argv);
  for (const std::uint8_t code : {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 38, 39, 101, 102, 103}) {
    headless::HeadlessHost host;
    host.SetTimeLimitMs(20000);
    InitFirmware();
    InitDeviceIdentity();
    InitResultStorage();
    InitSingleTestSettings();
    InitSingleTestRunner();
    CurrentTestCode = code;
    for (int i = 0; i < kSingleValueCount; ++i) SingleValues[i] = static_cast<std::int16_t>(-3000 + 13 * i);
    // The save writes the body, then asks for the slot: Esc keeps it unstored.
    host.ClickKey(500, 25);  // panel key 25: Esc
    SaveSingleResult();
    const std::vector<std::uint8_t> body(SingleBodyImage, SingleBodyImage + single_body::kSize);
    RestoreSingleResult();
    corpus.Add("code_" + std::to_string(code) + ".bin", body,
               SingleResultKind(code) != 0 && body[single_body::kTestCode] == code && CurrentTestCode == code);
  }
  return corpus.Finish();
}
