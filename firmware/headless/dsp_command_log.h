// The commands the firmware sends the signal processor, logged for tests:
// each word written to register 256 with the 17 parameters standing in
// registers 257-273 at that moment.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace firmware::headless {

class DspCommandLog {
 public:
  struct Entry {
    std::int32_t command;
    std::array<std::int32_t, 17> parameters;
  };

  // Starts logging; the destructor stops it.
  DspCommandLog();
  ~DspCommandLog();
  DspCommandLog(const DspCommandLog&) = delete;
  DspCommandLog& operator=(const DspCommandLog&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  static void Observe(std::int32_t command, const std::int32_t* parameters);
  std::vector<Entry> entries_;
};

}  // namespace firmware::headless
