// The page families of the editor window (ADSL, DSL 1 pair, DSL 2 pair,
// VOICE FR., UK): what the window needs of each. Each family connects its
// operations here; an unset operation does nothing, and an unset check
// passes nothing (it answers 0).
#pragma once

#include <cstdint>

#include "pareditor/shell/param_memory.h"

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
  // The page's edits into the decoded values and the working blocks.
  void (*ReadSystem)();
  void (*ReadCable)();
  // The cable table checked and shown sorted by frequency.
  void (*Arrange)();
  // What the capability check takes of the set.
  void (*CapabilityValues)(CapabilityValues* values);
};

enum class FamilyId : uint8_t { Adsl, Dsl1, Dsl2, Voice, Uk };
inline constexpr int kFamilyCount = 5;
extern ParamSetFamily Families[kFamilyCount];

// The family of a page kind; null for a kind without one.
ParamSetFamily* FamilyOfPage(int32_t pageKind);

// Show, fill with new data and hints of the page's family.
void ShowFamilyPage(int32_t pageKind);
// The page's family read back into the working copy, system block first.
void ReadFamilyPage(int32_t pageKind);
void ArrangeFamilyPage(int32_t pageKind);

// Families unset; the capability check asks the family of the set type.
void InitPageFamilies();

}  // namespace pareditor
