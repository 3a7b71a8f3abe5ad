// A host for tests: the firmware runs on virtual time (every pump advances
// the clock by a small step, every sleep by its length; nothing waits in real
// time), keys come from a script, and the display, LEDs and flash are read
// directly. The shell timers run at their periods on the virtual clock.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "firmware/core/host.h"
#include "firmware/core/panel_keys.h"

namespace firmware::headless {

class HeadlessHost : public Host {
 public:
  // Installs itself as the current host; the destructor removes it.
  HeadlessHost();
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  std::uint64_t NowMs() const { return now_; }
  // How far one pump advances the clock (default 1 ms).
  void SetPumpStepMs(std::uint32_t ms) { step_ = ms ? ms : 1; }
  // A test whose firmware never returns aborts once the clock passes this.
  void SetTimeLimitMs(std::uint64_t ms) { limit_ = ms; }

  // Script, in virtual milliseconds from the host's creation.
  // A mouse click on a panel button (pressed and released at once).
  void ClickKey(std::uint64_t atMs, PanelKeyIndex key);
  // A panel button held for holdMs: auto-repeat and long press as the button gives them.
  void HoldKey(std::uint64_t atMs, PanelKeyIndex key, std::uint32_t holdMs);
  void TypeVirtualKey(std::uint64_t atMs, std::uint16_t virtualKey);
  void TypeCharacter(std::uint64_t atMs, std::uint8_t character);
  // Anything else a person does at that time: a menu command, for instance.
  void At(std::uint64_t atMs, std::function<void()> action);
  // Answers of the next questions, in order; unanswered questions get No.
  void AnswerNextQuestion(bool yes) { answers_.push_back(yes); }

  // Runs the clock for ms from outside the firmware, pumping as a wait would.
  void RunFor(std::uint32_t ms) { SleepMs(ms); }

  struct LedEvent {
    std::uint64_t atMs;
    int led;
    bool on;
  };
  const std::vector<LedEvent>& ledEvents() const { return ledEvents_; }
  const std::vector<std::string>& questions() const { return questions_; }
  const std::vector<std::string>& messages() const { return messages_; }
  bool continueShown() const { return continueShown_; }
  int repaints() const { return repaints_; }
  // The pumps so far: a screen that polls pumps at every step of the clock,
  // one that waits in the host about once per event.
  std::uint64_t pumps() const { return pumps_; }

  // The composed display as a binary PBM image (on pixels black).
  static std::string DisplayPbm();
  static bool WriteDisplayPbm(const char* path);

  // Host
  // A pump advances the clock by one step whether or not it may wait.
  void DispatchPending(bool mayWait) override;
  // Nothing happens between two scheduled events: the clock moves to one
  // step before the next, so the pump that follows lands on it, as a run of
  // idle pumps would have.
  void WaitForEvent() override;
  void RepaintDisplay() override { ++repaints_; }
  void SleepMs(std::uint32_t ms) override;
  void LedChanged(int led, bool on) override { ledEvents_.push_back({now_, led, on}); }
  void ContinueShown(bool shown) override { continueShown_ = shown; }
  bool AskYesNo(const char* text, const char* title) override;
  void ShowMessage(const char* text, const char* title, MessageIcon icon) override;
  [[noreturn]] void ExitProgram() override;

 private:
  struct Event {
    std::uint64_t atMs;
    std::uint64_t order;
    std::function<void()> action;
    bool operator>(const Event& other) const {
      return atMs != other.atMs ? atMs > other.atMs : order > other.order;
    }
  };
  void Schedule(std::uint64_t atMs, std::function<void()> action);
  void ScheduleButtonTimer(std::uint64_t atMs, PanelKeyIndex key, std::uint64_t pressId);
  void AdvanceTo(std::uint64_t target);

  std::uint64_t now_ = 0;
  std::uint64_t stepLimit_ = 0;
  bool sleeping_ = false;
  std::uint32_t step_ = 1;
  std::uint64_t limit_ = 24ull * 3600 * 1000;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t nextPressId_ = 0;
  std::priority_queue<Event, std::vector<Event>, std::greater<Event>> events_;
  PanelButton buttons_[kPanelKeyCount];
  std::uint64_t pressIds_[kPanelKeyCount] = {};
  std::vector<bool> answers_;
  std::vector<LedEvent> ledEvents_;
  std::vector<std::string> questions_;
  std::vector<std::string> messages_;
  bool continueShown_ = false;
  int repaints_ = 0;
  std::uint64_t pumps_ = 0;
};

}  // namespace firmware::headless
