// The master at the far end of the line, for tests of slave mode: it puts a
// block on the line as the master's processor would deliver it to the
// slave's, and keeps every reply the slave sends back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace firmware::headless {

class FarEndPeer {
 public:
  // Where the delivered block lies in the slave's processor memory.
  static constexpr std::int32_t kBlockAddress = 0x1000 + 2048;

  // Starts listening for replies; the destructor stops.
  FarEndPeer();
  ~FarEndPeer();
  FarEndPeer(const FarEndPeer&) = delete;
  FarEndPeer& operator=(const FarEndPeer&) = delete;

  // The sequence word and block words 0-50, with the result's first receive
  // level and length word as the line delivers them.
  void SendBlock(std::int32_t sequence, const std::array<std::int32_t, 51>& words, std::int32_t firstLevel = 1,
                 std::int32_t length = 52);

  // Each reply: the words the slave sent (header and results).
  const std::vector<std::vector<std::int32_t>>& replies() const { return replies_; }

 private:
  static void Observe(const std::int32_t* words, std::int32_t length);
  std::vector<std::vector<std::int32_t>> replies_;
};

}  // namespace firmware::headless
