// The sample instrument as scripts/instrument-peer starts it: the program
// vkt_instrument_peer in a process of its own, for tests that run a
// program of the suite beside it on the real clock. Ended with the object.
#pragma once

#include <sys/types.h>

namespace vkt_testing {

class SampleInstrumentProcess {
 public:
  SampleInstrumentProcess() = default;
  SampleInstrumentProcess(const SampleInstrumentProcess&) = delete;
  SampleInstrumentProcess& operator=(const SampleInstrumentProcess&) = delete;
  ~SampleInstrumentProcess();

  // Starts the program, reads the terminal it names for vkt_transfer and
  // vkt_pareditor and makes it COM1 (VKT_COM1) of this process and those it
  // starts; false when it does not start or names none.
  bool StartAsCom1(const char* program);

 private:
  pid_t pid_ = -1;
};

}  // namespace vkt_testing
