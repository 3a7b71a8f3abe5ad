// What the standard-system chooser's groups hold for each family: captions,
// items and sizes of the variant and option groups and of the rate and
// gauge groups. Every text is a record of the three languages.
#pragma once
#include <cstdint>
#include <vector>

#include "pareditor/pages/page_selection.h"

namespace pareditor {

inline constexpr int32_t kChooserFamilies = 9;
inline constexpr int32_t kVoiceFamily = 8;

struct ChooserGroup {
  bool shown = false;
  const char* caption = nullptr;
  int width = 0;
  int height = 0;
  std::vector<const char*> items;
  // Top inside its group box; 0 stacks it below the group before.
  int fixedTop = 0;
};

// GroupBox1 with RadioGroup2 to RadioGroup4.
struct StandardGroups {
  const char* boxCaption = nullptr;
  ChooserGroup variant, option1, option2;
};

// GroupBox2 with RadioGroup5 and RadioGroup6; shown false: no GroupBox2.
struct RateGroups {
  bool shown = false;
  const char* boxCaption = nullptr;
  ChooserGroup rate, second;
};

// The items of RadioGroup1 and the chooser's fixed captions.
const char* StandardFamilyItem(int32_t family);
const char* StandardSystemsCaption();
const char* DtSystemsItem();
const char* UkSystemsItem();
const char* ChooserTitle();
const char* ModifyCaption();
const char* CloseCaption();

// The groups of the DT systems (dt true) or of family 0 to 8; nothing shown
// for any other.
StandardGroups StandardGroupsOf(bool dt, int32_t family);
// The ADSL family's option captions follow its variant (RadioGroup2).
const char* AdslOptionCaption(int32_t group, int32_t variant);
// The rate and gauge groups of the choice.
RateGroups RateGroupsOf(const ChooserSelection& choice);

}  // namespace pareditor
