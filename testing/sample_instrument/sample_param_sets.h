// The parameter sets of the sample instrument, as its memory holds them:
// an ADSL, an ADSL2+, a DSL one pair, a DSL two pair, a VOICE FR. and a
// UK set, each a standard template of the editor with a few values changed
// as a technician would (the UK page has no template; its set holds typed
// values). The build writes the bytes with the editor's own templates and
// page families (pareditor/pages/tools/sample_param_sets_generator.cpp), so
// that every set is one the editor opens, saves and sends back unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vkt_testing {

inline constexpr size_t kSampleParamSetCount = 6;
inline constexpr size_t kSampleParamSetSize = 439;
extern const uint8_t kSampleParamSets[kSampleParamSetCount][kSampleParamSetSize];

}  // namespace vkt_testing
