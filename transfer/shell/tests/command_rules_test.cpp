/*
 * Checks which commands are enabled for a given program state, and which images the tool buttons
 * show. Most tests fill a CommandInputs, pass it to EnabledCommands and read the answer per
 * command, so no window is needed. They start from an idle state or from WithResult and change a
 * few inputs at a time, which ties each difference in the answer to those inputs.
 */
#include "transfer/shell/command_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "transfer/record/result_record.h"

namespace transfer {
namespace {

using C = Command;

// These commands work on the current result and are mostly switched together. Info and Copy are
// left out because they follow other inputs, as the graph window and minimised window tests show.
const std::vector<C> kResultCommands = {C::Saveresulttodisc, C::Putresulttoinstrument, C::Printresult, C::ExportCsv,
                                        C::ExportRtf,        C::ExportPdf,             C::ExportTxt,   C::Comment};

// A state in which every result command is enabled. The braces zero the rest, so the family is 0
// and no graph window is active until a test says otherwise.
CommandInputs WithResult() {
  CommandInputs in{};
  in.AnyResultOpen = true;
  in.PortChoice = 1;
  in.ResultWindowShown = 1;
  in.ChildWindowShown = 1;
  in.HasActiveChild = true;
  return in;
}

TEST(CommandRules, IdleWithoutResult) {
  CommandInputs in{};
  in.PortChoice = 1;
  const CommandEnables e = EnabledCommands(in);
  for (C c : {C::File, C::Setupcommunication, C::Setupothers, C::Operation, C::About, C::Debug,
              C::Loadresultfromdisc, C::Getresultfrominstrument, C::Language, C::Setupcolors}) {
    EXPECT_TRUE(e[c]) << static_cast<int>(c);
  }
  for (C c : kResultCommands) EXPECT_FALSE(e[c]) << static_cast<int>(c);
  EXPECT_FALSE(e[C::Info]);
  EXPECT_FALSE(e[C::Copy]);
}

TEST(CommandRules, ResultOfEachFamilyOpen) {
  // These are the family numbers of the current layout; the older ones, 16, 17 and 20, have fewer
  // commands and their own test.
  for (uint8_t family : {0, 1, 2, 3, 4}) {
    CommandInputs in = WithResult();
    in.Family = family;
    const CommandEnables e = EnabledCommands(in);
    for (C c : kResultCommands) EXPECT_TRUE(e[c]) << int(family) << " " << static_cast<int>(c);
    EXPECT_TRUE(e[C::Info]);
    EXPECT_TRUE(e[C::Copy]);
    EXPECT_FALSE(e[C::Language]) << "no language change while results are open";
    EXPECT_FALSE(e[C::Setupcolors]);
  }
}

// Get and put need the instrument, so a missing port takes only these two away while the disc
// commands stay.
TEST(CommandRules, NoPortDisablesGetAndPutOnly) {
  CommandInputs in = WithResult();
  in.PortChoice = 0;
  const CommandEnables e = EnabledCommands(in);
  EXPECT_FALSE(e[C::Getresultfrominstrument]);
  EXPECT_FALSE(e[C::Putresulttoinstrument]);
  EXPECT_TRUE(e[C::Saveresulttodisc]);
  EXPECT_TRUE(e[C::Loadresultfromdisc]);
}

TEST(CommandRules, ActiveGraphWindows) {
  for (int kind = 0; kind < 4; ++kind) {
    CommandInputs in = WithResult();
    // The array allows one flag to be set by index. Since the inputs are built anew in each pass,
    // no flag is left from the pass before.
    uint32_t* flags[] = {&in.Graphs.AutoGraphActive, &in.Graphs.SweepGraphActive, &in.Graphs.BreakGraphActive,
                         &in.Graphs.GroupGraphActive};
    *flags[kind] = 1;
    const CommandEnables e = EnabledCommands(in);
    for (C c : kResultCommands) EXPECT_FALSE(e[c]) << kind;
    EXPECT_TRUE(e[C::Info]);
  }
  // The TDR graph differs from the other four: PDF export and saving stay enabled. A pending
  // comparison then takes saving away too, but leaves PDF export.
  CommandInputs in = WithResult();
  in.Graphs.TdrGraphActive = 1;
  CommandEnables e = EnabledCommands(in);
  for (C c : {C::Printresult, C::ExportCsv, C::ExportRtf, C::ExportTxt, C::Comment}) EXPECT_FALSE(e[c]);
  EXPECT_TRUE(e[C::ExportPdf]);
  EXPECT_TRUE(e[C::Saveresulttodisc]);
  in.TdrSpecialPending = 1;
  e = EnabledCommands(in);
  EXPECT_FALSE(e[C::Saveresulttodisc]);
  EXPECT_TRUE(e[C::ExportPdf]);
}

TEST(CommandRules, EveryResultWindowMinimised) {
  CommandInputs in = WithResult();
  in.ResultWindowShown = 0;
  const CommandEnables e = EnabledCommands(in);
  for (C c : kResultCommands) EXPECT_FALSE(e[c]);
  EXPECT_FALSE(e[C::Info]);
  EXPECT_TRUE(e[C::Copy]) << "Copy follows the MDI children, not the result windows";
  // Copy needs both a shown child window and an active child, so each condition is removed once
  // while the other holds.
  in.ChildWindowShown = 0;
  EXPECT_FALSE(EnabledCommands(in)[C::Copy]);
  in.ChildWindowShown = 1;
  in.HasActiveChild = false;
  EXPECT_FALSE(EnabledCommands(in)[C::Copy]);
}

TEST(CommandRules, OlderLayoutAndQualificationView) {
  // Results in the older layout can be printed but neither saved nor sent to the instrument.
  for (uint8_t family : {16, 17, 20}) {
    CommandInputs in = WithResult();
    in.Family = family;
    const CommandEnables e = EnabledCommands(in);
    EXPECT_FALSE(e[C::Saveresulttodisc]) << int(family);
    EXPECT_FALSE(e[C::Putresulttoinstrument]) << int(family);
    EXPECT_TRUE(e[C::Printresult]);
  }
  // No result is open and no port is chosen here, yet put and save are enabled: this automatic
  // type overrides the usual conditions and turns the listed commands off.
  CommandInputs in{};
  in.AutoType = static_cast<uint8_t>(AutoTestType::Uk40);
  const CommandEnables e = EnabledCommands(in);
  EXPECT_TRUE(e[C::Putresulttoinstrument]);
  EXPECT_TRUE(e[C::Saveresulttodisc]);
  for (C c : {C::Loadresultfromdisc, C::Getresultfrominstrument, C::Printresult, C::ExportCsv, C::ExportRtf,
              C::ExportPdf, C::ExportTxt, C::Comment, C::Info, C::Language, C::Setupcolors, C::Copy}) {
    EXPECT_FALSE(e[c]) << static_cast<int>(c);
  }
}

TEST(CommandRules, BusyDisablesEverything) {
  const CommandEnables e = DisabledCommands();
  // Looping over the indexes up to kCommandCount also covers a command that is added later.
  for (int i = 0; i < kCommandCount; ++i) EXPECT_FALSE(e.Enabled[i]) << i;
}

TEST(CommandRules, ToolButtonImages) {
  struct Case {
    ToolButtonId button;
    int on, off;
  };
  // For these buttons the disabled image directly follows the enabled one, as 0 and 1 for Get.
  // Comment has three images: two enabled ones, chosen by the third argument, and 12 for disabled.
  const Case cases[] = {{ToolButtonId::Get, 0, 1},   {ToolButtonId::Put, 2, 3},   {ToolButtonId::Load, 4, 5},
                        {ToolButtonId::Save, 6, 7},  {ToolButtonId::Print, 8, 9}, {ToolButtonId::Csv, 13, 14},
                        {ToolButtonId::Rtf, 15, 16}, {ToolButtonId::Pdf, 19, 20}, {ToolButtonId::Txt, 17, 18}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToolButtonImage(c.button, true), c.on);
    EXPECT_EQ(ToolButtonImage(c.button, false), c.off);
  }
  EXPECT_EQ(ToolButtonImage(ToolButtonId::Comment, true, true), 10);
  EXPECT_EQ(ToolButtonImage(ToolButtonId::Comment, true, false), 11);
  EXPECT_EQ(ToolButtonImage(ToolButtonId::Comment, false, false), 12);
}

TEST(CommandRules, CommentEmptyReadsTheFourFields) {
  InitResultRecord();
  EXPECT_TRUE(CurrentCommentEmpty());
  // One character in a single field is enough to make the comment count as present.
  CurrentRecord[rec::kLocation] = 'x';
  EXPECT_FALSE(CurrentCommentEmpty());
  // Clears the shared record again so that the character does not reach later tests.
  InitResultRecord();
}

}  // namespace
}  // namespace transfer
