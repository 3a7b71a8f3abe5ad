/*
 * Decides which commands are available and which image each tool button shows.
 * CurrentCommandInputs takes a snapshot of the global state, and EnabledCommands works from that
 * snapshot alone, so the rules can be run on made-up inputs. The rules are applied in sequence and
 * later ones overwrite earlier ones. Tool buttons have no rules of their own: each follows the
 * command that kLooks gives it.
 */
#include "transfer/shell/command_rules.h"

#include "common/settings_values.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

// The commands that need a result to work on, switched as a group. Info is left out because it
// stays on while a graph window is active.
constexpr Command kResultCommands[] = {
    Command::Saveresulttodisc, Command::Putresulttoinstrument, Command::Printresult, Command::ExportCsv,
    Command::ExportRtf,        Command::ExportPdf,             Command::ExportTxt,   Command::Comment,
};

void SetResultCommands(CommandEnables& e, bool on) {
  for (Command c : kResultCommands) e[c] = on;
}

struct ToolButtonLook {
  Command command;
  int enabledImage;
  int disabledImage;
};

// Indexed by ToolButtonId. The comment button's enabled image is 10 or 11.
constexpr ToolButtonLook kLooks[kToolButtonCount] = {
    {Command::Getresultfrominstrument, 0, 1}, {Command::Putresulttoinstrument, 2, 3},
    {Command::Loadresultfromdisc, 4, 5},      {Command::Saveresulttodisc, 6, 7},
    {Command::Printresult, 8, 9},             {Command::ExportCsv, 13, 14},
    {Command::ExportRtf, 15, 16},             {Command::ExportPdf, 19, 20},
    {Command::ExportTxt, 17, 18},             {Command::Comment, 10, 12},
};

}  // namespace

// The open flags count only when they equal 1. Family and AutoType are read from CurrentRecord
// even when no result is open.
CommandInputs CurrentCommandInputs(bool hasActiveChild) {
  CommandInputs in{};
  in.AnyResultOpen = AutoResultsOpen == 1 || TdrResultsOpen == 1 || SingleResultsOpen == 1 || BridgeResultsOpen == 1;
  in.PortChoice = common::PortChoice;
  in.Graphs = GraphWindowActiveFlags;
  in.TdrSpecialPending = TdrSpecialPending;
  in.ResultWindowShown = ResultWindowShown;
  in.ChildWindowShown = ChildWindowShown;
  in.HasActiveChild = hasActiveChild;
  in.Family = CurrentRecord[rec::kFamily];
  in.AutoType = CurrentRecord[rec::kKind];
  return in;
}

// Starts with everything off, so a command that no rule mentions stays disabled. Moving a rule
// changes the outcome wherever two of them set the same command.
CommandEnables EnabledCommands(const CommandInputs& in) {
  CommandEnables e{};
  for (Command c : {Command::File, Command::Setupcommunication, Command::Setupothers, Command::Operation,
                    Command::About, Command::Debug, Command::Loadresultfromdisc,
                    Command::Getresultfrominstrument}) {
    e[c] = true;
  }
  // Language and colours change only while no result is open: the open
  // results keep the texts and colours they were decoded with.
  SetResultCommands(e, in.AnyResultOpen);
  e[Command::Info] = in.AnyResultOpen;
  e[Command::Language] = !in.AnyResultOpen;
  e[Command::Setupcolors] = !in.AnyResultOpen;

  // Without a port neither transfer direction is possible; loading from disc is unaffected.
  if (in.PortChoice == 0) {
    e[Command::Getresultfrominstrument] = false;
    e[Command::Putresulttoinstrument] = false;
  }
  const GraphWindowFlags& g = in.Graphs;
  if (g.AutoGraphActive == 1 || g.SweepGraphActive == 1 || g.BreakGraphActive == 1 || g.GroupGraphActive == 1) {
    SetResultCommands(e, false);
  }
  // Putting to the instrument and the PDF export keep the state they had before this rule, and so
  // does saving unless TdrSpecialPending is 1.
  if (g.TdrGraphActive == 1) {
    for (Command c : {Command::Printresult, Command::ExportCsv, Command::ExportRtf, Command::ExportTxt,
                      Command::Comment}) {
      e[c] = false;
    }
    if (in.TdrSpecialPending == 1) e[Command::Saveresulttodisc] = false;
  }
  // Unlike the graph rule above, this one takes Info away as well.
  if (in.ResultWindowShown == 0) {
    SetResultCommands(e, false);
    e[Command::Info] = false;
  }
  e[Command::Copy] = in.ChildWindowShown != 0 && in.HasActiveChild;

  const auto family = static_cast<ResultFamily>(in.Family);
  // An old layout blocks only saving and putting; printing and exporting stay as the earlier rules
  // left them.
  if (IsOldLayout(family)) {
    e[Command::Saveresulttodisc] = false;
    e[Command::Putresulttoinstrument] = false;
  }
  // Comes last because it overrides the rules above: put and save are switched on whatever the
  // port, the windows or the layout say. File, the setup items other than colours, Operation,
  // About and Debug are not touched and stay on.
  if (static_cast<AutoTestType>(in.AutoType) == AutoTestType::Uk40) {
    for (Command c : {Command::Loadresultfromdisc, Command::Getresultfrominstrument, Command::Printresult,
                      Command::ExportCsv, Command::ExportRtf, Command::ExportPdf, Command::ExportTxt,
                      Command::Comment, Command::Info, Command::Language, Command::Setupcolors, Command::Copy}) {
      e[c] = false;
    }
    e[Command::Putresulttoinstrument] = true;
    e[Command::Saveresulttodisc] = true;
  }
  return e;
}

CommandEnables DisabledCommands() { return CommandEnables{}; }

Command ToolButtonCommand(ToolButtonId button) { return kLooks[static_cast<int>(button)].command; }

// The comment state matters only for an enabled comment button: disabled it gives 12, enabled 10
// without texts and 11 with some. An enabled Csv button gives 13.
int ToolButtonImage(ToolButtonId button, bool enabled, bool commentEmpty) {
  const ToolButtonLook& look = kLooks[static_cast<int>(button)];
  if (!enabled) return look.disabledImage;
  if (button == ToolButtonId::Comment) return commentEmpty ? 10 : 11;
  return look.enabledImage;
}

// Looks at the first byte of each field only, since a zero there means an empty text. A field that
// starts with a blank counts as filled.
bool CurrentCommentEmpty() {
  for (size_t offset : {rec::kComment, rec::kCustomerName, rec::kLocation, rec::kObjectUnderTest}) {
    if (CurrentRecord[offset] != 0) return false;
  }
  return true;
}

}  // namespace transfer
