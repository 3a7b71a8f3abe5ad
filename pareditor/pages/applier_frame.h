// What every template applier does around its own table: a code without a
// template reports a program error and touches nothing; a template put into
// the working copy is shown on its page family, and the name edit follows
// KeepName.
#pragma once
#include <cstdint>

namespace pareditor {

// A page family's show, fill and hint operations.
struct FamilyPageOps {
  void (*show)();
  void (*fill)(int newData);
  void (*hints)();
};

// Error 4, "Program error !".
void ReportNoTemplate();

// After the templates went into the working copy: the impedance choice, the
// page's system values, cable table (new data) and hints (page nullptr: no
// page operations), then the name edit: the working set's name when
// keepName is 1, else empty.
void ShowAppliedTemplate(const FamilyPageOps* page, int32_t keepName);

}  // namespace pareditor
