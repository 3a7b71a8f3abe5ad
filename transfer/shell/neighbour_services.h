// What the shell calls of the parts of vkt_transfer that plug into it: the
// transfer protocol and the directory dialogs, the result files, the report
// and the TDR comparison of the views. Each part connects its functions
// here when it starts (members named as the functions they take); a member
// left empty makes its call do nothing and, where it answers, answer "no".
#pragma once

#include <cstdint>

namespace transfer {

struct NeighbourServices {
  // Transfer protocol.
  void (*ProcessReply)();
  void (*ContinueTransfer)();
  void (*SendIdentifyForGet)();
  void (*SendIdentifyForPut)();
  void (*RequestDirectory)();
  int (*CheckLoadedVersion)();  // 1 when the loaded record may be opened
  // Result-type dialog of a get: fill it, show it modally (modal result),
  // take the choice into CurrentRecord.
  void (*FillResultTypeChoices)();
  int (*ShowResultTypeDialog)();
  void (*TakeResultTypeChoice)();
  // Result files.
  void (*LoadResultFromDisc)();
  int (*SaveResultToDisc)(int rename);          // 1 when saved
  // Report: prepare and show the options dialog (modal result), take its
  // choices, write the report of CurrentRecord.
  void (*PrepareForOutput)();
  int (*ShowPrintOptions)();
  void (*ControlsToOptions)();
  void (*BuildReport)(const char* fileName);
  // Views: the TDR comparison gives back the record it saved (ok 0 also
  // ends the comparison), and the access level of the active Tova result.
  void (*RestoreCurrentRecord)(int ok);
  int (*TovaAccessLevel)();
};

extern NeighbourServices Services;

// Empties every member.
void ResetNeighbourServices();

// Calls a member when it is connected; Answer gives its result or 0.
template <typename... Args>
void CallService(void (*fn)(Args...), Args... args) {
  if (fn) fn(args...);
}
template <typename... Args>
int AnswerService(int (*fn)(Args...), Args... args) {
  return fn ? fn(args...) : 0;
}

}  // namespace transfer
