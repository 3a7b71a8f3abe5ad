/*
 * Ends a template applier: reports a code without a template, or refreshes the window from the new
 * working copy.
 */
#include "pareditor/pages/applier_frame.h"

#include <cstring>
#include <string>

#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

void ReportNoTemplate() { ReportError(kErrorProgram); }

// A null page skips the page refresh. The name is set last, as showing a page may clear it;
// strnlen stops at kSystemNameSize if no zero ends it.
void ShowAppliedTemplate(const FamilyPageOps* page, int32_t keepName) {
  ParEdit2Form->FillImpedanceItems();
  if (page != nullptr) {
    page->show();
    page->fill(1);
    page->hints();
  }
  ParEdit2Form->Edit300.SetText(keepName == 1 ? std::string(WorkingSetName, strnlen(WorkingSetName, kSystemNameSize))
                                              : std::string());
}

}  // namespace pareditor
