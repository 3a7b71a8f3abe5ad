// The application object: one per program (and one per test binary). It
// starts Qt, keeps the C library's numeric locale at "C", runs the message
// loop and ends it on Terminate or when the main form closes.
#pragma once

#include "gui/types.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gui {

class Form;

class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Instance();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // The first form made main: closing it ends the program.
  Form* MainForm() const { return mainForm_; }
  void SetMainForm(Form* form) { mainForm_ = form; }

  // Creates a form the application owns until it is freed (close action
  // Free) or the application ends. A form whose Visible is set by its
  // constructor (MDI children) is shown once constructed.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    auto* form = new T(std::forward<Args>(args)...);
    Adopt(form);
    return form;
  }

  // Runs the loop until Terminate; returns the exit code. A request made
  // before Run makes it return at once.
  int Run();
  void Terminate(int exitCode = 0);
  bool Terminated() const { return terminated_; }
  int ExitCode() const { return exitCode_; }
  // Handles every pending event, timer and posted message, then returns.
  void ProcessMessages();
  // Like ProcessMessages, but when nothing is pending it first waits up to
  // maxMs for something to arrive, so a program that polls in a loop does
  // not keep a core busy; kNoTimeLimit waits for the next event however long
  // it takes, with no timer. On the virtual clock it never waits.
  static constexpr int kNoTimeLimit = -1;
  void WaitMessages(int maxMs);

  // An exception that reached the loop: shown as an error, then the program
  // ends with exit code 1.
  void HandleException(const char* what);
  // Clears a termination request (the layer's Init does this for tests).
  void ResetTermination();

 private:
  void Adopt(Form* form);
  friend class Form;
  void Release(Form* form);

  std::string title_;
  Form* mainForm_ = nullptr;
  bool terminated_ = false;
  int exitCode_ = 0;
  std::vector<std::unique_ptr<Form>> owned_;
  struct Qt;
  std::unique_ptr<Qt> qt_;
};

// Resets the layer's globals: clock back to real, posted queue emptied,
// dialog scripts off, cursor default, no termination pending.
void Init();

}  // namespace gui
