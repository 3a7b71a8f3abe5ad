/*
 * Feeds whole lines to ParseCommandLine and reads the outcome from the shell's globals, then
 * checks how JoinCommandLine builds such a line from argv. Switches count only before the file
 * name, which runs to the end of the line with its blanks.
 */
#include "transfer/shell/command_line.h"

#include <gtest/gtest.h>

#include <string>

#include "transfer/shell/shell_state.h"

namespace transfer {
namespace {

TEST(CommandLine, SwitchesAndName) {
  struct Case {
    const char* line;
    uint32_t debug, fullTone;
    const char* file;
  };
  const Case cases[] = {
      {"", 0, 0, ""},
      {"-d -f name.Vkt2PRes", 1, 1, "name.Vkt2PRes"},
      {"name.Vkt2PRes -d", 0, 0, "name.Vkt2PRes -d"},  // a name takes the rest of the line
      {"-D", 1, 0, ""},
      {"-F", 0, 1, ""},
      {"-x -f", 0, 1, ""},  // another letter is ignored
      {"-df", 1, 0, ""},    // one letter per dash
      {"-d my result.Vkt2PRes", 1, 0, "my result.Vkt2PRes"},
      {"-", 0, 0, ""},
      {"-d ", 1, 0, ""},
  };
  for (const Case& c : cases) {
    // The value 7 is neither result, so a case expecting 0 proves that the parser resets the
    // switches itself.
    DebugSwitch = FullToneRangeSwitch = 7;
    ParseCommandLine(c.line);
    EXPECT_EQ(DebugSwitch, c.debug) << c.line;
    EXPECT_EQ(FullToneRangeSwitch, c.fullTone) << c.line;
    EXPECT_STREQ(CommandLineFile, c.file) << c.line;
  }
}

TEST(CommandLine, LongLineIsCutNotOverrun) {
  const std::string name(2000, 'a');
  ParseCommandLine(("-d " + name).c_str());
  EXPECT_EQ(DebugSwitch, 1u);
  // The name is cut to 517 characters and still ends with a zero.
  EXPECT_EQ(std::string(CommandLineFile), std::string(517, 'a'));
}

TEST(CommandLine, ArgumentsJoinedWithBlanks) {
  char a0[] = "vkt_transfer", a1[] = "-d", a2[] = "my file";
  char* argv[] = {a0, a1, a2};
  char line[16];
  // The program name is left out, and an argument with a blank gets no quotes.
  JoinCommandLine(3, argv, line, sizeof line);
  EXPECT_STREQ(line, "-d my file");
  JoinCommandLine(1, argv, line, sizeof line);
  EXPECT_STREQ(line, "");
}

}  // namespace
}  // namespace transfer
