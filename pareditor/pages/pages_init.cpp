/*
 * Brings up the state shared by the pages by running six initializers in a fixed order, from the
 * chooser's selection to the ADSL family.
 */
#include "pareditor/pages/pages_init.h"

#include "pareditor/pages/adsl_family.h"
#include "pareditor/pages/dsl_family.h"
#include "pareditor/pages/frequency_raster.h"
#include "pareditor/pages/page_families.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/uk_family.h"

namespace pareditor {

void InitEditorPages() {
  InitPageSelection();
  InitFrequencyRaster();
  InitPageFamilies();
  InitDslFamilies();
  InitUkFamily();
  InitAdslFamily();
}

}  // namespace pareditor
