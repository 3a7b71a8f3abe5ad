#include "pareditor/pages/chooser_band_plan.h"

#include <algorithm>
#include <map>
#include <string>

#include "common/lang_text.h"

namespace pareditor {
namespace {

// The record of an English band text; the Russian one ends in "кГц", the
// German one is the English one. Blanks inside the texts are kept: in the
// fixed-width font they line the upstream text up with the downstream one.
const char* Band(const std::string& english) {
  static std::map<std::string, common::MultiLangText> records;
  auto found = records.find(english);
  if (found == records.end()) {
    std::string russian = english;
    russian.replace(russian.rfind("kHz"), 3, "кГц");
    found = records.emplace(english, common::MultiLangText(english.c_str(), " ", russian.c_str())).first;
  }
  return found->second.Record();
}

BandPlan Plan(int32_t picture, const std::string& up, const std::string& down = {}) {
  return BandPlan{picture, Band(up), down.empty() ? nullptr : Band(down)};
}

// The six-item option groups of ADSL, READSL2 and G-LITE: items 0 to 2 EC,
// 3 to 5 FDD.
bool IsFdd(int32_t item) { return item >= 3; }

// The EC and the FDD band plan of one six-item option group.
struct OptionBands {
  int32_t ecPicture;
  const char* ecUp;
  const char* ecDown;
  int32_t fddPicture;
  const char* fddUp;
  const char* fddDown;
};

BandPlan OptionPlan(int32_t item, const OptionBands& b) {
  return IsFdd(item) ? Plan(b.fddPicture, b.fddUp, b.fddDown) : Plan(b.ecPicture, b.ecUp, b.ecDown);
}

// The plan of whichever of the two option groups has the selection.
BandPlan OptionGroupsPlan(const ChooserSelection& c, const OptionBands& group3, const OptionBands& group4) {
  if (c.RadioGroup3 >= 0) return OptionPlan(c.RadioGroup3, group3);
  if (c.RadioGroup4 >= 0) return OptionPlan(c.RadioGroup4, group4);
  return {};
}

BandPlan AdslPlan(const ChooserSelection& c) {
  static constexpr OptionBands kIsdnB{1, "142 -  276 kHz", "142 - 1100 kHz", 2, "142 -  276 kHz", "280 - 1100 kHz"};
  static constexpr OptionBands kIsdnEtsi{1, "125 -  272 kHz", "125 - 1100 kHz", 2, "125 -  272 kHz", "259 - 1100 kHz"};
  static constexpr OptionBands kPots{1, "26 -  138 kHz", "26 - 1100 kHz", 2, " 26 -  138 kHz", "142 - 1100 kHz"};
  return OptionGroupsPlan(c, c.RadioGroup2 == 1 ? kIsdnEtsi : kIsdnB, kPots);
}

BandPlan Readsl2Plan(const ChooserSelection& c) {
  static constexpr OptionBands kWide{1, "26 - 104 kHz", "26 - 552 kHz", 2, " 26 - 104 kHz", "142 - 552 kHz"};
  static constexpr OptionBands kNarrow{1, "26 -  60 kHz", "26 - 552 kHz", 2, " 26 -  60 kHz", "142 - 552 kHz"};
  return OptionGroupsPlan(c, kWide, kNarrow);
}

BandPlan GlitePlan(const ChooserSelection& c) {
  static constexpr OptionBands kPots{3, "26 - 138 kHz", "26 - 552 kHz", 4, " 26 - 138 kHz", "142 - 552 kHz"};
  static constexpr OptionBands kAllDigital{3, "4 - 138 kHz", "4 - 552 kHz", 4, "  4 - 138 kHz", "142 - 552 kHz"};
  return OptionGroupsPlan(c, kPots, kAllDigital);
}

// The upstream text of the pictures with the movable edge, by UP rate item.
std::string UpEdge(int32_t upItem, const char* lowEdge) {
  static const char* const kEdges[9] = {"138", "155", "173", "190", "207", "224", "241", "259", "276"};
  return std::string(lowEdge) + " -  " + kEdges[std::clamp(upItem, 0, 8)] + " kHz";
}

BandPlan Adsl2Plan(const ChooserSelection& c, bool plus) {
  const bool fdd = c.RadioGroup2 == 1;
  const char* end = plus ? " - 2204 kHz" : " - 1100 kHz";
  const auto plan = [&](int32_t picture, const std::string& up, const char* low) {
    return Plan(picture, up, low + std::string(end));
  };
  if (c.RadioGroup3 == 0) return fdd ? plan(2, "142 -  276 kHz", "280") : plan(1, "142 -  276 kHz", "142");
  if (c.RadioGroup3 == 1) return fdd ? plan(4, " 26 -  138 kHz", "142") : plan(3, "26 -  138 kHz", "26");
  if (c.RadioGroup3 == 2) return fdd ? plan(10, UpEdge(c.RadioGroup6, " 26"), "280") : plan(9, UpEdge(c.RadioGroup6, "26"), "26");
  if (c.RadioGroup4 == 0) return fdd ? plan(8, UpEdge(c.RadioGroup6, "  4"), "280") : plan(7, UpEdge(c.RadioGroup6, "4"), "4");
  if (c.RadioGroup4 == 1) return fdd ? plan(4, "  4 -  138 kHz", "142") : plan(3, "4 -  138 kHz", "4");
  return {};
}

// The text of item in list, or nullptr past its end.
template <size_t N>
const char* ItemOf(const char* const (&list)[N], int32_t item) {
  return item >= 0 && static_cast<size_t>(item) < N ? list[item] : nullptr;
}

BandPlan Single(const char* text) { return text == nullptr ? BandPlan{} : Plan(kSingleBandPicture, std::string(text)); }

BandPlan HdslPlan(const ChooserSelection& c) {
  static const char* const kBands[] = {"0 - 485 kHz", "33 - 420 kHz", "0 - 292 kHz", "22 - 255 kHz"};
  return Single(ItemOf(kBands, c.RadioGroup3));
}

BandPlan ShdslPlan(const ChooserSelection& c) {
  static const char* const kTcpam[] = {"0 - 44 kHz",  "0 - 87 kHz",  "0 - 130 kHz", "0 - 172 kHz",
                                       "0 - 215 kHz", "0 - 258 kHz", "0 - 343 kHz", "0 - 386 kHz"};
  static const char* const kUcpam16[] = {"0 - 87 kHz", "0 - 172 kHz", "0 - 343 kHz", "0 - 643 kHz"};
  static const char* const kUcpam32[] = {"0 - 97 kHz", "0 - 193 kHz", "0 - 481 kHz", "0 - 713 kHz"};
  if (c.RadioGroup3 == 0 || c.RadioGroup3 == 1) return Single(ItemOf(kTcpam, c.RadioGroup5));
  if (c.RadioGroup4 == 0 || c.RadioGroup4 == 1) return Single(ItemOf(kUcpam16, c.RadioGroup5));
  if (c.RadioGroup4 == 2 || c.RadioGroup4 == 3) return Single(ItemOf(kUcpam32, c.RadioGroup5));
  return {};
}

BandPlan IsdnPlan(const ChooserSelection& c) { return Single(c.RadioGroup3 == 0 ? "10 - 50 kHz" : "0 - 2048 kHz"); }

}  // namespace

BandPlan ChooserBandPlan(const ChooserSelection& c) {
  if (c.DTAGRadioGroup >= 0) return Plan(2, "142 -  276 kHz", c.RadioGroup2 == 1 ? "280 - 2204 kHz" : "280 - 1100 kHz");
  switch (c.RadioGroup1) {
    case 0: return AdslPlan(c);
    case 1: return Adsl2Plan(c, false);
    case 2: return Adsl2Plan(c, true);
    case 3: return Readsl2Plan(c);
    case 4: return GlitePlan(c);
    case 5: return HdslPlan(c);
    case 6: return ShdslPlan(c);
    case 7: return IsdnPlan(c);
    default: return {};  // VOICE FR., the UK systems or nothing: no picture
  }
}

}  // namespace pareditor
