// The help texts of the help pages, English and German, in three blocks by
// number: A 2001-2079, B 2101-2137, C 2201-2223.
#pragma once

#include <span>

#include "firmware/core/text_tables.h"

namespace firmware {

struct HelpTextBlock {
  TextId first;
  std::span<const TextPair> texts;
};
extern const HelpTextBlock kHelpTextsA;
extern const HelpTextBlock kHelpTextsB;
extern const HelpTextBlock kHelpTextsC;

}  // namespace firmware
