// On a screen below 1024 x 768 (the offscreen default), the program asks
// to change the mode; Linux cannot, so it ends with the failure message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/bounded_text.h"

#include "common/program_dir.h"
#include "gui/gui.h"
#include "transfer/forms/display_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/startup_forms.h"

namespace transfer {
namespace {

// No fixture is used here, so the test does the set-up and clean-up itself.
TEST(SmallScreen, QuestionThenFailureAndTheEnd) {
  // Checked before anything is built: on a screen of full width neither of the two boxes below
  // would be the expected outcome.
  ASSERT_LT(gui::ScreenWidth(), 1024);
  gui::test::Begin();
  InitTransferProgram();
  ASSERT_TRUE(StartTransferProgram(""));
  std::string dir = (std::filesystem::temp_directory_path() / "vkt_small_XXXXXX").string();
  common::CopyText(common::ProgramDir, mkdtemp(dir.data()));
  EXPECT_FALSE(DisplayForm->ResolutionOk());
  std::vector<std::string> captions;
  // Both answers are queued before the clock moves, because the boxes run inside Advance; the
  // order of queueing is the order in which the forms must appear.
  gui::test::AnswerModal([&captions](gui::Form& f) {
    captions.push_back(f.Caption());
    EXPECT_TRUE(DisplayForm->CheckBox.Visible());
    f.SetModalResult(gui::mrOk);
  });
  gui::test::AnswerModal([&captions](gui::Form& f) {
    captions.push_back(f.Caption());
    EXPECT_EQ(DisplayForm->StaticText1.Caption(), "Resolution change failed !");
    f.SetModalResult(gui::mrOk);
  });
  // Three startup ticks in one step. When the call returns, both boxes have been answered and
  // captions is complete.
  gui::Clock::Advance(3000);
  EXPECT_EQ(captions, (std::vector<std::string>{"Warning !", "Error !"}));
  EXPECT_TRUE(gui::Application::Instance()->Terminated());
  EXPECT_FALSE(MainForm->Visible());
  DestroyStartupForms();
  rmdir(dir.c_str());
}

}  // namespace
}  // namespace transfer

// The environment is set before the Application exists, since Qt picks its platform plugin when
// the application object is built.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LC_ALL", "C", 1);
  std::string runtime = (std::filesystem::temp_directory_path() / "vkt_runtime_XXXXXX").string();
  if (!mkdtemp(runtime.data())) return 1;
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  int result;
  {
    // The inner block destroys the application before its runtime directory is removed.
    gui::Application app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  rmdir(runtime.c_str());
  return result;
}
