// What a test uses to drive forms without a person: scripted answers for
// message boxes, file, colour and printer dialogs and modal forms, and a log
// of everything that was asked. Begin() also puts the program on the
// virtual clock.
//
//   gui::test::Begin();
//   gui::test::AnswerFile("/data/out.csv");
//   gui::test::AnswerModal([](gui::Form& f) { f.SetModalResult(gui::mrOk); });
#pragma once

#include "gui/types.h"

#include <functional>
#include <string>
#include <vector>

namespace gui {
class Button;
class Control;
class Form;
class ListView;
class MenuItem;
class RadioGroup;
}

namespace gui::test {

// FileHandler: the desktop's handler of a MIME type was asked (text: the
// type); LocalFile: a local file was opened with it (text: the path).
enum class Kind { MessageBox, OpenFile, SaveFile, Color, PrinterSetup, Modal, Url, FileHandler, LocalFile };

struct Asked {
  Kind kind = Kind::MessageBox;
  std::string caption;  // message box caption, dialog title, form caption
  std::string text;     // message box text, URL
  unsigned flags = 0;   // message box flags, file dialog options
  std::string filter, defaultExt, initialDir, fileName;
  const Form* form = nullptr;  // the form of a modal run
};

// gui::Init(), virtual clock, scripted dialogs.
void Begin();
// Scripts off, answers and log emptied.
void Reset();
bool ScriptsActive();

// Answers are taken in the order given, one queue per kind. A message box
// with only an OK button needs no answer.
void AnswerMessageBox(int result);
void AnswerFile(const std::string& path);
void CancelFile();
void AnswerColor(Color color);
void CancelColor();
void AnswerPrinterSetup(bool ok);
// One step of a modal run: called with the form while its ModalResult is
// 0; the next step runs if the form is still open afterwards. A modal run
// with no step left ends with Cancel and counts as unanswered.
void AnswerModal(std::function<void(Form&)> step);

// The screen size ScreenWidth and ScreenHeight give from now on, in place
// of the platform's (offscreen: 800 x 800); Reset goes back to it.
void SetScreenSize(int width, int height);

// What DefaultFileHandler answers from now on, for every type (empty: the
// desktop has none, as after Reset).
void AnswerFileHandler(const std::string& handler);

// The user drags the frame of a shown form to an outer size of width x
// height: its window gets the size as the window system would give it.
void ResizeByUser(Form& form, int width, int height);

// For tests that drive the program through a real X server: where a
// control, and the title-bar close box of an MDI child, are on the screen
// (empty while not showing), and the event loop run until done() holds or
// maxMs have passed (true when it holds).
Rect ScreenRectOf(const Control& control);
Rect CloseBoxOf(const Form& mdiChild);
// Where an MDI frame's children may stand on the screen: its client area
// between the tool and status bars (empty for a form that is no frame).
Rect MdiAreaOf(const Form& frame);
// True when the control shows whole: it lies inside its window and at its
// corners and its centre no other control lies over it.
bool ShowsWhole(const Control& control);
// The showing controls of a form that do not show whole, whose caption is
// wider than their room (by the measure the controls grow by), an edit too
// narrow for its text or for the longest text its field can hold, a control
// reaching past its parent's inside or a group frame on the edge of its
// window, a control over a group's title, a menu bar entry not shown whole;
// each as its class, name and place in its parent.
std::vector<std::string> CoveredControls(const Form& form);
// The width in pixels of a button's caption drawn in the button's font.
int CaptionTextWidth(const Button& button);
// The X window of a top-level form (0 while it has none).
unsigned long NativeWindowOf(const Form& form);
// The text of the tool tip on the screen, UTF-8 as the user reads it;
// empty while none shows.
std::string ShownToolTip();
bool WaitFor(const std::function<bool()>& done, int maxMs);
// Where item index of a radio group, and row index of a list view, are on
// the screen (empty while not showing).
Rect ScreenRectOfItem(const RadioGroup& group, int index);
Rect ScreenRectOfItem(const ListView& view, int index);
// Where a menu item is on the screen: an entry of the menu bar while the
// bar shows, an item of a pop-up while that pop-up is open (else empty).
Rect ScreenRectOfItem(const MenuItem& item);
// For a test whose person works on a thread of its own while the program
// runs its loop, modal runs included: runs fn on the GUI thread and returns
// once it has run.
void OnGuiThread(const std::function<void()>& fn);

const std::vector<Asked>& Log();
// Dialogs and modal runs that found no answer.
size_t Unanswered();

// Used by the layer itself.
bool TakeMessageBoxAnswer(int& result);
bool TakeFileAnswer(std::string& path);  // false: cancelled or none given
bool TakeColorAnswer(Color& color);
bool TakePrinterSetupAnswer();
bool RunModalStep(Form& form);
// False while no size was set.
bool ScriptedScreenSize(int& width, int& height);
const std::string& ScriptedFileHandler();
void Note(const Asked& asked);
void NoteUnanswered();

}  // namespace gui::test
