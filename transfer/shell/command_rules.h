// Which commands of the main window are available, as a function of the
// program state. UpdateCommands applies the answer to the menus and tool
// buttons; a busy state disables everything (DisabledCommands).
#pragma once

#include <cstdint>

#include "transfer/shell/shell_state.h"

namespace transfer {

// The menus and menu items whose availability changes.
enum class Command {
  File,
  Setupcommunication,
  Setupothers,
  Operation,
  Language,
  About,
  Debug,
  Getresultfrominstrument,
  Putresulttoinstrument,
  Loadresultfromdisc,
  Saveresulttodisc,
  Printresult,
  ExportCsv,
  ExportRtf,
  ExportPdf,
  ExportTxt,
  Comment,
  Copy,
  Setupcolors,
  Info,
};
inline constexpr int kCommandCount = static_cast<int>(Command::Info) + 1;

struct CommandEnables {
  bool Enabled[kCommandCount];
  bool operator[](Command c) const { return Enabled[static_cast<int>(c)]; }
  bool& operator[](Command c) { return Enabled[static_cast<int>(c)]; }
};

// What the rules read.
struct CommandInputs {
  bool AnyResultOpen;          // a pool holds a result with a window
  uint16_t PortChoice;
  GraphWindowFlags Graphs;
  uint32_t TdrSpecialPending;
  uint32_t ResultWindowShown;  // some result window is not minimised
  uint32_t ChildWindowShown;   // some MDI child is not minimised
  bool HasActiveChild;         // the main window has an active MDI child
  uint8_t Family;              // ResultFamily of CurrentRecord
  uint8_t AutoType;            // AutoTestType of CurrentRecord
};

// The program's own state; only the active MDI child is the window's to say.
CommandInputs CurrentCommandInputs(bool hasActiveChild);

CommandEnables EnabledCommands(const CommandInputs& in);
// Every menu and item of the table off: the look of a busy program.
CommandEnables DisabledCommands();

// The tool buttons and the images of their two looks.
enum class ToolButtonId { Get, Put, Load, Save, Print, Csv, Rtf, Pdf, Txt, Comment };
inline constexpr int kToolButtonCount = 10;
// The command a tool button follows.
Command ToolButtonCommand(ToolButtonId button);
// The image of a button: its enabled or disabled look; the comment button
// has two enabled looks, one for a result without auxiliary texts.
int ToolButtonImage(ToolButtonId button, bool enabled, bool commentEmpty = true);
// True when the comment, customer name, location and object of
// CurrentRecord are all empty.
bool CurrentCommentEmpty();

}  // namespace transfer
