// A window stand-in for the upgrade logic's tests: records what the logic
// shows and sends, answers boxes from a script and hands it reply frames.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "upgrade/upgrade_host.h"
#include "upgrade/upgrade_state.h"

namespace upgrade {

struct ShownBox {
  UpgradeBox box;
  int stateWhenShown;
  int timeoutWhenShown;
};

class ScriptedHost : public UpgradeHost {
 public:
  std::vector<std::vector<uint8_t>> sent;
  std::deque<std::vector<uint8_t>> replies;
  std::vector<ShownBox> boxes;
  std::deque<bool> answers;  // box answers; true when the script is empty
  std::string title;
  std::string versionText;
  std::vector<std::string> percents;
  uint32_t lastPosition = 0;
  uint32_t lastTotal = 0;
  int controlUpdates = 0;
  // Called for every frame sent; may queue the answer into replies.
  std::function<void(const std::vector<uint8_t>&)> onSend;
  // Called while a box is open, as the box's message loop would serve the
  // link and the timer meanwhile.
  std::function<void()> whileBoxOpen;

  int32_t SendFrame(const uint8_t* data, int32_t length) override {
    sent.emplace_back(data, data + length);
    if (onSend) onSend(sent.back());
    return 0;
  }
  int32_t ReceiveFrame(uint8_t* buffer) override {
    if (replies.empty()) return 0;
    std::vector<uint8_t> frame = replies.front();
    replies.pop_front();
    std::copy(frame.begin(), frame.end(), buffer);
    return static_cast<int32_t>(frame.size());
  }
  void UpdateControls() override { ++controlUpdates; }
  void SetTitle(const char* text) override { title = text; }
  void SetVersionText(const char* text) override { versionText = text; }
  void ShowProgress(uint32_t position, uint32_t total, const char* percent) override {
    lastPosition = position;
    lastTotal = total;
    percents.emplace_back(percent);
  }
  bool ShowBox(const UpgradeBox& box) override {
    boxes.push_back({box, UpgradeState, ReplyTimeout});
    if (whileBoxOpen) whileBoxOpen();
    if (answers.empty()) return true;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const ShownBox& shown : boxes) texts.push_back(shown.box.text);
    return texts;
  }
};

}  // namespace upgrade
