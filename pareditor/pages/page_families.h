// The page families of the editor window (ADSL, DSL 1 pair, DSL 2 pair,
// VOICE FR., UK): what the window needs of each. Each family connects its
// operations here; an unset operation does nothing, and an unset check
// passes nothing (it answers 0).
#pragma once

#include <cstdint>

namespace pareditor {

struct ParamSetFamily {
  // The working blocks into the page's edits, with new data 1 for a set
  // just filled; then the limit hints.
  void (*ShowSystem)();
  void (*FillCable)(int newData);
  void (*ShowHints)();
  // 1 when every field passes; else the first fault was reported.
  int (*ValidateSystem)();
  int (*ValidateCable)();
};

enum class FamilyId : uint8_t { Adsl, Dsl1, Dsl2, Voice, Uk };
inline constexpr int kFamilyCount = 5;
extern ParamSetFamily Families[kFamilyCount];

// The family of a page kind; null for a kind without one.
ParamSetFamily* FamilyOfPage(int32_t pageKind);

// Show, fill with new data and hints of the page's family.
void ShowFamilyPage(int32_t pageKind);

// The UK system values the window's choices show; the UK page unpacks
// them from its working block.
struct UkShownValues {
  uint16_t LineImpedance;  // Ohm
  uint16_t FilterIndex;    // into FilterNames
};
extern UkShownValues UkSystemValues;

void InitPageFamilies();

}  // namespace pareditor
