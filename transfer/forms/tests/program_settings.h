// The settings the whole-program tests start vkt_transfer with: beside the
// program, COM1 chosen, in English.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/common_init.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"

namespace transfer::test {

// Writes them; the settings file's path, for the test to remove.
inline std::string SaveProgramSettings() {
  common::InitCommon();
  EXPECT_EQ(common::SetProgramDir(), 1);
  common::BuildSettingsPath();
  common::SetDefaultSettings();
  common::PortChoice = 1;
  common::LangIndex = 0;
  EXPECT_EQ(common::SaveSettings(), 1);
  return common::SettingsPath;
}

}  // namespace transfer::test
