/*
 * Polls the far end as a small state machine advanced one step per call: a step opens a query,
 * later steps collect its answer, and an answered query waits out its deadline before another
 * opens. TakeFarEndAnswer judges the answer and updates the status box. State holds the progress
 * between calls, so ResetFarEndWatch belongs before a new watch.
 */
#include "firmware/xdsl/far_end_watch.h"

#include "firmware/core/device_identity.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/result_storage.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/master_slave_link.h"

namespace firmware {

namespace {

constexpr std::uint32_t kQueryTicks = 200;
constexpr std::uint16_t kLowestTermination = 500;
constexpr int kOptionWord = 22;
constexpr std::uint32_t kOptionBit = 1u << 23;
constexpr std::int32_t kMessageRow = 190;

struct Watch {
  bool pending = false;
  bool answered = false;
  bool ready = false;
  std::uint32_t deadline = 0;
  int retries = 0;
};
Watch State;

}  // namespace

void ResetFarEndWatch() { State = {}; }

bool TakeFarEndAnswer(std::uint8_t answer, FarEndRule rule) {
  if (answer == kFarEndNoAnswer) return false;
  if (answer == kFarEndIncompatible) {
    ShowFarEndStatus(2);
    return false;
  }
  // The identity is taken before the rule is judged, so AutoBodyImage is filled even when the far
  // end then counts as not ready.
  TakeFarEndIdentity(AutoBodyImage);
  const bool ready = rule == FarEndRule::kAnyAnswer ||
                     (FarEndCommonWord >= kLowestTermination &&
                      (static_cast<std::uint32_t>(LinkResultArea[kOptionWord]) & kOptionBit) != 0);
  if (!ready) {
    ShowFarEndStatus(2);
    return false;
  }
  ShowFarEndStatus(1);
  State.retries = 0;
  ClearLine(kMessageRow);
  return true;
}

void WatchFarEndStep(FarEndRule rule) {
  const std::uint32_t now = TickCounter;
  if (!State.pending) {
    QueryFarEnd(1);
    // The miss count is carried into the new query: one timeout passes silently, the second in a
    // row shows status 0.
    State = {true, false, false, now + kQueryTicks, State.retries};
    return;
  }
  if (!State.answered) {
    const std::uint8_t answer = QueryFarEnd(0);
    if (answer != kFarEndNoAnswer) {
      State.answered = true;
      State.ready = TakeFarEndAnswer(answer, rule);
    } else if (now >= State.deadline) {
      if (++State.retries >= 2) ShowFarEndStatus(0);
      State.pending = false;
    }
    return;
  }
  if (now >= State.deadline) {
    if (State.ready) ShowFarEndStatus(4);
    State.pending = false;
  }
}

void WatchFarEndUntilKey(FarEndRule rule) {
  WaitUntil([rule] {
    if (KeyPending()) return true;
    WatchFarEndStep(rule);
    return false;
  });
}

}  // namespace firmware
