// Restores arbitrary single-test bodies behind a valid entry, as the stored
// results do before a result is shown, and works the values out from the
// restored settings.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "firmware/core/device_identity.h"
#include "firmware/core/result_storage.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/single_test_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace firmware;
  InitDeviceIdentity();
  InitResultStorage();
  InitSingleTestSettings();
  InitSingleTestRunner();
  ImpedanceChoiceMax = 5;
  const std::size_t n = size < single_body::kSize ? size : single_body::kSize;
  std::memcpy(SingleBodyImage, data, n);
  SingleEntryImage[result_entry::kKind] = SingleResultKind(SingleBodyImage[single_body::kTestCode]);
  SingleEntryImage[result_entry::kChecksum] = ChecksumOf(SingleEntryImage, result_entry::kChecksum);
  RestoreSingleResult();
  volatile double sink = LevelToMillivolts(ImpulseThreshold) + ImpedanceFactor(ImpedanceIndex) +
                         ImpedanceFactor(SweepImpedanceIndex);
  (void)sink;
  return 0;
}
