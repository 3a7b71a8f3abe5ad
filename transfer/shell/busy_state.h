// The busy states of vkt_transfer: every operation shows one in the status
// bar while it runs and ends with the idle state, whose text is the number
// of free result slots.
#pragma once

#include <cstddef>

#include "common/port_panel_text.h"

namespace transfer {

enum BusyState : int {
  kBusyStateIdle = 0,
  kBusyPrint = 1,
  kBusyExport = 2,
  kBusyLoad = 3,
  kBusySave = 4,
  kBusyGet = 5,
  kBusyPut = 6,
  kBusyChecking = 7,
  kBusyDirectory = 8,
  kBusyStateWorking = 9,
  kBusyDelete = 16,
};

// The status text of a busy code in the current language, or null for the
// idle state and for codes without a text (which still mean busy).
const char* BusyStateText(int code);

// The idle text: "Free memory: " and the free and total slots of the four
// pools, in the current language.
void FormatMemoryStatus(char* text, size_t size);

// The port panel's text for a PortChoice, in the current language.
using common::PortPanelText;

}  // namespace transfer
