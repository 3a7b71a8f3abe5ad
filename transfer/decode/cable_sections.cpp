/*
 * Turns the resistance up to a fault and up to the far end into display texts of their distances.
 * FaultDistanceTexts picks the way by the cable's group: one division for a cable with a single
 * resistance per metre, or WalkCableSections, which uses the resistance up section by section. The
 * walk yields numbers only; SectionDistanceText makes the text from them and adds the section
 * number. Nothing is kept between calls.
 */
#include "transfer/decode/cable_sections.h"

#include <cmath>

#include "common/bounded_text.h"
#include "transfer/decode/bridge_row_texts.h"

namespace transfer {

namespace {

const common::MultiLangText kSectionMark{"\\S"};

// One distance of a multi-section cable with the number of its section.
bool SectionDistanceText(const CableRecord& cable, float celsius, float resistance, EngText& text) {
  SectionHit hit{};
  if (!WalkCableSections(cable, celsius, resistance, hit)) return false;
  // A distance that is not finite still returns true with the missing-value text, so the other
  // distance can be shown; false is left to a bad section index.
  if (!std::isfinite(hit.Distance)) {
    text = EngText{};
    common::CopyText(text.Text, kMissingValue);
    return true;
  }
  const int last = cable.SectionCount;
  int section = hit.Section;
  const char* mark = common::GetLangText(kSectionMark);
  if (hit.Distance < cable.SectionLengths[last]) {
    if (section == last) section -= 1;
    text = FormatEngValue(hit.Distance, EngUnit::Metre);
    char tail[16];
    common::FormatText(tail, sizeof tail, " %s%d", mark, section + 1);
    AppendText(text, tail);
  } else {
    text = EngText{};
    common::FormatText(text.Text, sizeof text.Text, "> 100 %s%s %s%d", PrefixString(kPrefixKilo).Text,
                       common::GetLangText(kUnitMetre), mark, section + 1);
  }
  return true;
}

}  // namespace

bool WalkCableSections(const CableRecord& cable, float celsius, float resistance, SectionHit& hit) {
  const int last = cable.SectionCount;
  if (last > kLastCableSection) return false;
  const float start = resistance;
  float passedResistance = 0.0f;
  float passedLength = 0.0f;
  for (int s = 0; s <= last; ++s) {
    const float r = ScaleFrom20C(celsius, cable.SectionResistances[s]);
    resistance -= r * cable.SectionLengths[s];
    // Strictly below zero, so a resistance ending exactly on a boundary passes into the next
    // section. With 100 m at 0.1 ohm per metre and then 200 m at 0.2, 20 ohm leaves 10 after the
    // first section and -30 after the second: (20 - 10) / 0.2 + 100 = 150 m, section index 1.
    if (resistance < 0) {
      hit = SectionHit{s, (start - passedResistance) / r + passedLength};
      return true;
    }
    passedResistance += r * cable.SectionLengths[s];
    passedLength += cable.SectionLengths[s];
  }
  hit = SectionHit{last + 1, passedLength};
  return true;
}

FaultDistances FaultDistanceTexts(const CableRecord& cable, float celsius, float farResistance, float faultResistance) {
  FaultDistances out{};
  if (static_cast<char>(cable.Group) != kMultiSectionGroup) {
    const float r = ScaleFrom20C(celsius, cable.ResistancePerMetre);
    // Both distances in metres, as the section walk gives them for a
    // multi-section cable.
    const auto distance = [r](float resistance) {
      float metres = 0;
      if (RecordQuotient(resistance, r, metres)) return FormatEngValue(metres, EngUnit::Metre);
      EngText missing{};
      common::CopyText(missing.Text, kMissingValue);
      return missing;
    };
    out.ToFault = distance(faultResistance);
    out.ToEnd = distance(farResistance);
    return out;
  }
  if (!SectionDistanceText(cable, celsius, faultResistance, out.ToFault) ||
      !SectionDistanceText(cable, celsius, farResistance, out.ToEnd)) {
    return FaultDistances{};
  }
  return out;
}

}  // namespace transfer
