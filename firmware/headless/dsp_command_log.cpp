/*
 * Copies each observed command with its parameters into the log constructed last, which activeLog
 * names because the static callback has no instance.
 */
#include "firmware/headless/dsp_command_log.h"

#include <algorithm>

#include "firmware/core/dsp_simulation.h"

namespace firmware::headless {

namespace {
DspCommandLog* activeLog = nullptr;
}

DspCommandLog::DspCommandLog() {
  activeLog = this;
  SetDspCommandObserver(Observe);
}

DspCommandLog::~DspCommandLog() {
  if (activeLog != this) return;
  activeLog = nullptr;
  SetDspCommandObserver(nullptr);
}

void DspCommandLog::Observe(std::int32_t command, const std::int32_t* parameters) {
  if (!activeLog) return;
  Entry entry{command, {}};
  // The count comes from the array, so the pointer must have 17 readable words behind it.
  std::copy(parameters, parameters + entry.parameters.size(), entry.parameters.begin());
  activeLog->entries_.push_back(entry);
}

}  // namespace firmware::headless
