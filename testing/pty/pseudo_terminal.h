// A pseudo-terminal pair for tests that play the peer of a program on a
// serial port: the program opens the slave by its path, the test reads and
// writes the master side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vkt_testing {

class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal();

  // Opens the pair, both sides raw; false when the system has no ptys.
  bool Open();
  const std::string& SlavePath() const { return slavePath_; }
  int MasterFd() const { return master_; }

  // Writes all bytes to the master side.
  bool Write(const std::vector<uint8_t>& bytes);
  // Waits until the slave side has at least count unread bytes.
  bool WaitForSlaveInput(size_t count, int timeoutMs);
  // Reads from the master side until count bytes came or timeoutMs passed.
  std::vector<uint8_t> Read(size_t count, int timeoutMs);

 private:
  int master_ = -1;
  // Held open so that the master keeps working while the program under
  // test closes and reopens the slave.
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace vkt_testing
