/*
 * Picks the status bar's port text from a table of records, in the current language.
 */
#include "common/port_panel_text.h"

#include "common/lang_text.h"

namespace common {
namespace {

const MultiLangText kComNone{"COM: None", "COM: Kein", "COM: Никакой"};
const MultiLangText kPorts[] = {MultiLangText{"COM: Com1"}, MultiLangText{"COM: Com2"}, MultiLangText{"COM: Com3"},
                                MultiLangText{"COM: Com4"}, MultiLangText{"COM: PCU40"}};

}  // namespace

const char* PortPanelText(unsigned portChoice) {
  // Choice 5 takes kPorts[4], the last; 0 must stay out, as 0 - 1 wraps around.
  if (portChoice >= 1 && portChoice <= 5) return GetLangText(kPorts[portChoice - 1]);
  return GetLangText(kComNone);
}

}  // namespace common
