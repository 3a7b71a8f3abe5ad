// The band plan of the standard-system chooser's current choice: which of
// its pictures stands beside the groups and the upstream and downstream
// band texts under it.
#pragma once
#include <cstdint>

#include "pareditor/pages/page_selection.h"

namespace pareditor {

// The pictures: 1 to 4 and 7 to 10 show an upstream and a downstream band
// (1, 3, 7, 9 overlapping, 2, 4, 8, 10 separate; 1, 2 over ISDN, 3, 4, 9,
// 10 over POTS, 9, 10 and 7, 8 with a movable upstream edge), 11 a single
// band holding both directions. 0: none.
inline constexpr int32_t kBandPictureNone = 0;
inline constexpr int32_t kSingleBandPicture = 11;

struct BandPlan {
  int32_t picture = kBandPictureNone;
  // Records of the three languages; nullptr for no text.
  const char* upstream = nullptr;
  const char* downstream = nullptr;
};

BandPlan ChooserBandPlan(const ChooserSelection& choice);

}  // namespace pareditor
