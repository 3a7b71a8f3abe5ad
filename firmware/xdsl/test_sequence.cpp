/*
 * Holds the test sequence's two settings and restores their defaults.
 */
#include "firmware/xdsl/test_sequence.h"

namespace firmware {

std::int32_t SequenceBand = 6;
std::int32_t SequenceImpedance = 1;

void InitTestSequence() {
  SequenceBand = 6;
  SequenceImpedance = 1;
}

}  // namespace firmware
