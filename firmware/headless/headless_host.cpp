/*
 * Runs the firmware on a virtual clock driven by one queue of events. Scripted keys, button
 * repeats and the two shell timers are all queued actions, and AdvanceTo runs those that are due
 * when the firmware pumps or sleeps. An action may call back into the host and move the clock
 * itself, so the advancing code has to bear being entered again and never turn the clock back.
 */
#include "firmware/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "firmware/core/lcd_model.h"

namespace firmware::headless {

namespace {
constexpr std::uint64_t kTickPeriodMs = 50;
constexpr std::uint64_t kSecondPeriodMs = 1000;
}  // namespace

HeadlessHost::HeadlessHost() {
  SetHost(this);
  // The two shell timers reschedule themselves at their periods.
  struct Timers {
    static void Tick(HeadlessHost* host) {
      ShellTickTimer();
      // Counted from the clock after the handler has run, so a handler that moves the clock delays
      // the next tick and missed ticks do not pile up.
      host->Schedule(host->now_ + kTickPeriodMs, [host] { Tick(host); });
    }
    static void Second(HeadlessHost* host) {
      ShellSecondTimer();
      host->Schedule(host->now_ + kSecondPeriodMs, [host] { Second(host); });
    }
  };
  Schedule(kTickPeriodMs, [this] { Timers::Tick(this); });
  Schedule(kSecondPeriodMs, [this] { Timers::Second(this); });
}

HeadlessHost::~HeadlessHost() {
  if (CurrentHost() == this) SetHost(nullptr);
}

void HeadlessHost::Schedule(std::uint64_t atMs, std::function<void()> action) {
  // The order number breaks ties: events due at the same millisecond run as they were scheduled. A
  // click needs this, since its press and release share one time.
  events_.push(Event{atMs, nextOrder_++, std::move(action)});
}

void HeadlessHost::ClickKey(std::uint64_t atMs, PanelKeyIndex key) { HoldKey(atMs, key, 0); }

void HeadlessHost::HoldKey(std::uint64_t atMs, PanelKeyIndex key, std::uint32_t holdMs) {
  if (key < 0 || key >= kPanelKeyCount) return;
  Schedule(atMs, [this, key] {
    // Each press gets a fresh number, and a button timer acts only while its own number is still
    // stored. A repeat left over from one press therefore cannot fire into the next press of the
    // same key. Counting starts at 1, as 0 stands for released.
    const std::uint64_t pressId = ++nextPressId_;
    pressIds_[key] = pressId;
    RoutePanelButton(key, buttons_[key].Press());
    ScheduleButtonTimer(now_ + buttons_[key].nextDelayMs(), key, pressId);
  });
  Schedule(atMs + holdMs, [this, key] {
    buttons_[key].Release();
    pressIds_[key] = 0;
  });
}

void HeadlessHost::ScheduleButtonTimer(std::uint64_t atMs, PanelKeyIndex key, std::uint64_t pressId) {
  Schedule(atMs, [this, key, pressId] {
    if (pressIds_[key] != pressId || !buttons_[key].pressed()) return;
    RoutePanelButton(key, buttons_[key].TimerFired());
    ScheduleButtonTimer(now_ + buttons_[key].nextDelayMs(), key, pressId);
  });
}

void HeadlessHost::TypeVirtualKey(std::uint64_t atMs, std::uint16_t virtualKey) {
  Schedule(atMs, [virtualKey] { RouteVirtualKey(virtualKey, 1); });
}

void HeadlessHost::TypeCharacter(std::uint64_t atMs, std::uint8_t character) {
  Schedule(atMs, [character] { RouteCharacter(character, 1); });
}

void HeadlessHost::At(std::uint64_t atMs, std::function<void()> action) { Schedule(atMs, std::move(action)); }

void HeadlessHost::AdvanceTo(std::uint64_t target) {
  while (!events_.empty() && events_.top().atMs <= target) {
    // Taken off the queue before it runs, because the action may schedule more events or advance
    // the clock itself.
    Event event = events_.top();
    events_.pop();
    // An event scheduled for a time already past runs late, without setting the clock back.
    now_ = std::max(now_, event.atMs);
    event.action();
  }
  now_ = std::max(now_, target);
  if (now_ > limit_) {
    std::fprintf(stderr, "headless host: virtual time limit of %llu ms passed\n",
                 static_cast<unsigned long long>(limit_));
    std::abort();
  }
}

void HeadlessHost::DispatchPending(bool) {
  ++pumps_;
  std::uint64_t target = now_ + step_;
  // Inside a sleep the step is cut at its end: with a step of 10 and 4 ms left, the pump advances
  // 4.
  if (sleeping_) target = std::min(target, stepLimit_);
  AdvanceTo(target);
}

void HeadlessHost::WaitForEvent() {
  if (events_.empty()) return;
  std::uint64_t next = events_.top().atMs;
  if (sleeping_) next = std::min(next, stepLimit_);
  // At 100 with a step of 1 and the next event at 150, the clock goes to 149. No event is skipped,
  // since the top of the queue is the earliest.
  if (next > now_ + step_) now_ = next - step_;
}

void HeadlessHost::SleepMs(std::uint32_t ms) {
  const bool outerSleeping = sleeping_;
  const std::uint64_t outerLimit = stepLimit_;
  const std::uint64_t target = now_ + ms;
  sleeping_ = true;
  // A sleep begun inside another ends no later than the outer one: with an outer limit of 500,
  // sleeping 300 from 400 stops at 500, not 700. The saved values give the outer sleep its own
  // limit back.
  stepLimit_ = outerSleeping ? std::min(target, outerLimit) : target;
  do {
    PumpMessages();
  } while (now_ < stepLimit_);
  sleeping_ = outerSleeping;
  stepLimit_ = outerLimit;
}

bool HeadlessHost::AskYesNo(const char* text, const char* title) {
  questions_.push_back(std::string(title) + ": " + text);
  if (answers_.empty()) return false;
  const bool yes = answers_.front();
  answers_.erase(answers_.begin());
  return yes;
}

void HeadlessHost::ShowMessage(const char* text, const char* title, MessageIcon) {
  messages_.push_back(std::string(title) + ": " + text);
}

void HeadlessHost::ExitProgram() {
  std::fflush(nullptr);
  std::exit(0);
}

std::string HeadlessHost::DisplayPbm() {
  ComposedDisplay lit;
  ComposeDisplay(lit);
  std::string pbm = "P4\n" + std::to_string(kLcdWidth) + " " + std::to_string(kLcdHeight) + "\n";
  for (int y = 0; y < kLcdHeight; ++y) {
    // Eight pixels go into a byte, the leftmost in the high bit: pixels 0 and 2 lit give 0xA0. The
    // display width must be a multiple of 8, as the inner loop reads all eight.
    for (int x = 0; x < kLcdWidth; x += 8) {
      unsigned char byte = 0;
      for (int b = 0; b < 8; ++b)
        if (lit[static_cast<std::size_t>(y * kLcdWidth + x + b)]) byte |= static_cast<unsigned char>(0x80 >> b);
      pbm.push_back(static_cast<char>(byte));
    }
  }
  return pbm;
}

bool HeadlessHost::WriteDisplayPbm(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const std::string pbm = DisplayPbm();
  const bool ok = std::fwrite(pbm.data(), 1, pbm.size(), f) == pbm.size();
  // Closing comes first so that the file is closed even after a short write, and its result
  // catches data that failed to reach the file.
  return std::fclose(f) == 0 && ok;
}

}  // namespace firmware::headless
