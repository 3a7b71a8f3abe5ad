// Writes the seeds of the single-result restore fuzz target: the body the
// firmware stores for every single test, from the settings at start-up and
// a curve of values; and, from changed settings, the spectrum in density
// units, the level in dB and the user impedance of the swept and the other
// tests. Each must name a stored kind, and restoring it must give back its
// test and those settings, and the target must restore it and pass its
// checks. A body whose impedance choice lies past the screen's must be
// refused.
#include <cstdint>
#include <cstring>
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
#include "firmware/xdsl/tests/single_result_restore_fuzz_input.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace firmware;
  vkt_testing::SeedCorpus corpus(argc, argv);
  // settings: 0 as at start-up; 1 the spectrum in dBm/Hz, the level in dB;
  // 2 the user impedance as well.
  const auto seed = [&](std::uint8_t code, int settings) {
    headless::HeadlessHost host;
    host.SetTimeLimitMs(20000);
    InitFirmware();
    InitDeviceIdentity();
    InitResultStorage();
    InitSingleTestSettings();
    InitSingleTestRunner();
    CurrentTestCode = code;
    if (settings >= 1) {
      SpectrumDensity = 2;
      LevelUnitSetting = 1;
    }
    if (settings == 2) {
      ImpedanceChoiceMax = 5;
      ImpedanceIndex = SweepImpedanceIndex = 5;
      UserImpedance = 470;
    }
    for (int i = 0; i < kSingleValueCount; ++i) SingleValues[i] = static_cast<std::int16_t>(-3000 + 13 * i);
    // The save writes the body, then asks for the slot: Esc keeps it unstored.
    host.ClickKey(500, 25);  // panel key 25: Esc
    SaveSingleResult();
    const std::vector<std::uint8_t> body(SingleBodyImage, SingleBodyImage + single_body::kSize);
    // Restored from start-up settings, so that only the body brings them back.
    InitSingleTestSettings();
    InitSingleTestRunner();
    const bool restored = RestoreSingleResult();
    const bool unitsBack = settings == 0 || (code == kCodeSpectrum ? SpectrumDensity == 2 : LevelUnitSetting == 1);
    // The swept tests keep their own impedance, the others the common one.
    const bool impedanceBack = settings < 2 || SweepImpedanceIndex == 5 || ImpedanceIndex == 5;
    corpus.Add("code_" + std::to_string(code) + (settings ? "_settings" + std::to_string(settings) : "") + ".bin",
               body,
               restored && SingleResultKind(code) != 0 && body[single_body::kTestCode] == code &&
                   CurrentTestCode == code && unitsBack && impedanceBack &&
                   single_restore_fuzz::RunRestoreInput(body.data(), body.size()));
    return body;
  };
  for (const std::uint8_t code : {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 38, 39, 101, 102, 103}) {
    seed(code, 0);
  }
  for (const std::uint8_t code : {21, 22, 33, 34}) seed(code, 1);
  for (const std::uint8_t code : {21, 22, 34}) seed(code, 2);
  std::vector<std::uint8_t> wrong = seed(21, 0);
  // The word is little-endian.
  wrong[single_body::kImpedance] = 6;
  wrong[single_body::kImpedance + 1] = 0;
  std::memcpy(SingleBodyImage, wrong.data(), wrong.size());
  corpus.Add("impedance_past_choices.bin", wrong,
             !RestoreSingleResult() && !single_restore_fuzz::RunRestoreInput(wrong.data(), wrong.size()));
  return corpus.Finish();
}
