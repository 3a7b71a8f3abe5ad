// The program's own message box: an error, warning or question image, one
// or two lines of text and "Ok" or "Yes"/"No". It shows the error box of
// ReportError, three questions and one report.
#pragma once

#include <string>

#include "gui/gui.h"

namespace transfer {

enum class MBoxKind { Error = 1, Warning = 2, Question = 3 };
enum class MBoxButtons { Ok = 1, YesNo = 2 };

class TMBoxForm : public gui::Form {
 public:
  TMBoxForm();
  // The text is split at its first carriage return into two lines (the
  // line feed after it is skipped).
  void SetFormA(MBoxKind kind, MBoxButtons buttons, const char* text, const char* caption);
  int LastResult() const { return lastResult_; }

  gui::Button Button1{this};
  gui::Button Button2{this};
  gui::Image ErrorImage{this};
  gui::Image WarningImage{this};
  gui::Image QuestionImage{this};
  gui::StaticText StaticText1{this};
  gui::StaticText StaticText2{this};

 private:
  friend int RunMessageBox(MBoxKind, MBoxButtons, const char*, const char*);
  void FormShow();
  gui::Image* image_ = nullptr;
  MBoxButtons buttons_ = MBoxButtons::Ok;
  int lastResult_ = gui::mrNone;
};

// The questions: true on Yes.
bool AskOverwriteEntry();
bool AskAreYouSure();
bool AskDiscardUnsaved();
void ReportSavedToInstrument();
// The box modally between DisableCommands and UpdateCommands; its result.
int RunMessageBox(MBoxKind kind, MBoxButtons buttons, const char* text, const char* caption);

}  // namespace transfer
