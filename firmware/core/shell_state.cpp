/*
 * Defines the shell's shared globals and puts them back to their start values on request.
 */
#include "firmware/core/shell_state.h"

#include "common/bounded_text.h"

namespace firmware {

std::int32_t FirmwareState = kFirmwareStopped;
bool DisplayMode = false;
std::uint32_t RtcCounter = 0;
// As static arrays both names begin empty; the default names appear once ResetShellState has run.
char InitKeyFileName[kShellFileNameSize];
char MovieFileName[kShellFileNameSize];
std::int32_t ShellConfigIndex = 2;
std::uint8_t LanguageSetting = 0;

void SelectConfiguration() { ShellConfigIndex = 2; }

void ResetShellState() {
  FirmwareState = kFirmwareStopped;
  DisplayMode = false;
  RtcCounter = 0;
  common::CopyText(InitKeyFileName, "vktinit.dat");
  common::CopyText(MovieFileName, "vktmovie.dat");
  ShellConfigIndex = 2;
  LanguageSetting = 0;
}

}  // namespace firmware
