// Collects the driver's posts, from any thread, for the tests to check.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "link/com_dlc.h"

namespace vkt_link {

struct Posted {
  ComDlcOwner owner;
  uint32_t message;
  int32_t channel;
  ComDlcEvents events;
  bool operator==(const Posted&) const = default;
};

class RecordingNotifier final : public ComDlcNotifier {
 public:
  void Post(ComDlcOwner owner, uint32_t message, int32_t channel, ComDlcEvents events) override {
    {
      std::lock_guard lock(mutex_);
      posts_.push_back({owner, message, channel, events});
    }
    changed_.notify_all();
  }

  std::vector<Posted> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(posts_, {});
  }

  // Waits until a post carries all bits of mask; the posts seen so far are
  // returned (and taken).
  std::vector<Posted> WaitFor(ComDlcEvents mask, int timeoutMs = 3000) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
      for (const Posted& p : posts_) {
        if ((p.events & mask) == mask) return true;
      }
      return false;
    });
    return std::exchange(posts_, {});
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Posted> posts_;
};

}  // namespace vkt_link
