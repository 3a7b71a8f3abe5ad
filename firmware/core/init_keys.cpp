/*
 * Queues keys from a file in stretches, each running to the next pause byte or the file's end.
 * InitKeyResumeOffset carries the position between calls; it also records that the host was told
 * to show its continue item.
 */
#include "firmware/core/init_keys.h"

#include <cstdio>

#include "common/file_blocks.h"
#include "firmware/core/host.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/shell_state.h"

namespace firmware {

long InitKeyResumeOffset = 0;

namespace {

void ShowContinue(bool shown) {
  if (Host* host = CurrentHost()) host->ContinueShown(shown);
}

}  // namespace

void ReadInitKeys() {
  if (!DisplayMode) return;
  std::FILE* f = common::OpenFileStreamForRead(InitKeyFileName);
  if (!f) return;
  if (std::fseek(f, InitKeyResumeOffset, SEEK_SET) != 0) {
    std::fclose(f);
    return;
  }
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c != kInitKeyPause) {
      PushKey(c);
      continue;
    }
    if (InitKeyResumeOffset == 0) ShowContinue(true);
    // The position is already past the pause byte: a pause at offset 4 stores 5, so even a leading
    // pause gives a nonzero value.
    InitKeyResumeOffset = std::ftell(f);
    std::fclose(f);
    return;
  }
  std::fclose(f);
  if (InitKeyResumeOffset != 0) ShowContinue(false);
  InitKeyResumeOffset = 0;
}

void StopInitKeys() {
  if (InitKeyResumeOffset == 0) return;
  ShowContinue(false);
  InitKeyResumeOffset = 0;
}

}  // namespace firmware
