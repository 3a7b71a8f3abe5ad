/*
 * Maps a page kind to its family of callbacks and runs them in a fixed order, so that callers need
 * to know only the page kind. Families is the shared table: InitPageFamilies empties it and hooks
 * up the capability check, so the families have to connect after that call or their entries are
 * lost.
 */
#include "pareditor/pages/page_families.h"

#include "pareditor/pages/page_selection.h"
#include "pareditor/shell/param_set.h"

namespace pareditor {

ParamSetFamily Families[kFamilyCount]{};

ParamSetFamily* FamilyOfPage(int32_t pageKind) {
  switch (pageKind) {
    case 1: return &Families[static_cast<int>(FamilyId::Dsl1)];
    // Page kinds 2 and 8 to 11 are separate pages in the chooser but share one set of ADSL
    // callbacks.
    case 2:
    case 8:
    case 9:
    case 10:
    case 11: return &Families[static_cast<int>(FamilyId::Adsl)];
    case 3: return &Families[static_cast<int>(FamilyId::Dsl2)];
    case 7: return &Families[static_cast<int>(FamilyId::Voice)];
    case 12: return &Families[static_cast<int>(FamilyId::Uk)];
    default: return nullptr;
  }
}

void ShowFamilyPage(int32_t pageKind) {
  const ParamSetFamily* family = FamilyOfPage(pageKind);
  if (!family) return;
  if (family->ShowSystem) family->ShowSystem();
  if (family->FillCable) family->FillCable(1);
  if (family->ShowHints) family->ShowHints();
}

void ReadFamilyPage(int32_t pageKind) {
  const ParamSetFamily* family = FamilyOfPage(pageKind);
  if (!family) return;
  if (family->ReadSystem) family->ReadSystem();
  if (family->ReadCable) family->ReadCable();
}

void ArrangeFamilyPage(int32_t pageKind) {
  const ParamSetFamily* family = FamilyOfPage(pageKind);
  if (family && family->Arrange) family->Arrange();
}

namespace {

void FamilyCapabilityValues(int32_t setType, CapabilityValues* values) {
  // The instrument's own ADSL type is the editor's type 1.
  const ParamSetFamily* family = FamilyOfPage(PageKindOfSetType(setType == 10 ? kSetTypeAdsl : setType));
  // A type without a page gives kind 0 and so no family; values is then left untouched.
  if (family && family->CapabilityValues) family->CapabilityValues(values);
}

}  // namespace

void InitPageFamilies() {
  for (ParamSetFamily& family : Families) family = ParamSetFamily{};
  Memory.CapabilityValuesOf = FamilyCapabilityValues;
}

}  // namespace pareditor
