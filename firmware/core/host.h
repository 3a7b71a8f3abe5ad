// The one boundary between the firmware and the program that runs it.
//
// The firmware never knows which host it runs on: the window program serves
// real timers, mouse and keyboard; the headless host serves virtual time and a
// key script. Both call the shell timers below at their periods and implement
// this interface; the firmware only ever calls PumpMessages, SleepMs and
// WaitUntil.
#pragma once

#include <cstdint>
#include <functional>

namespace firmware {

enum class MessageIcon { Warning, Error };

class Host {
 public:
  virtual ~Host() = default;
  // Serves everything pending: timers, key presses, menu commands. With
  // mayWait, and nothing pending, it may first wait briefly for something to
  // arrive, so a firmware loop that polls while it works keeps its pace
  // without keeping a core busy; without it, it never waits.
  virtual void DispatchPending(bool mayWait) = 0;
  // Blocks until the host has served its next event: a key, a timer (the
  // firmware's tick among them), a repaint, the window closing. It arms no
  // timer of its own.
  virtual void WaitForEvent() = 0;
  // The display changed since the last pump; show it again.
  virtual void RepaintDisplay() = 0;
  // Waits ms milliseconds, calling PumpMessages meanwhile.
  virtual void SleepMs(std::uint32_t ms) = 0;
  virtual void LedChanged(int led, bool on) = 0;
  // "Con&tinue" is on the menu bar while a key-sequence file is paused.
  virtual void ContinueShown(bool shown) = 0;
  virtual bool AskYesNo(const char* text, const char* title) = 0;
  virtual void ShowMessage(const char* text, const char* title, MessageIcon icon) = 0;
  // Ends the program cleanly; called from inside whatever wait the firmware is in.
  [[noreturn]] virtual void ExitProgram() = 0;
};

// The host in charge; nullptr until one is installed (drawing still works,
// waits return at once).
void SetHost(Host* host);
Host* CurrentHost();

// Set by Exit; the next pump ends the program, however deep the firmware waits.
extern bool QuitRequested;
void RequestQuit();

// The shell's only message loop, called by every firmware wait: repaints a
// changed display (not while powering off), serves pending events, and ends
// the program when a quit was requested.
void PumpMessages();
void SleepMs(std::uint32_t ms);
// The firmware's idle wait: polls ready (which pumps) and, while it is
// false, blocks in the host until its next event. The pumps made meanwhile
// never wait by themselves, so an idle instrument wakes only when something
// happens. Without a host it polls.
void WaitUntil(const std::function<bool()>& ready);

// The shell's two timers: every 1000 ms the real-time counter advances; every
// 50 ms the firmware tick and the movie advance.
void ShellSecondTimer();
void ShellTickTimer();

}  // namespace firmware
