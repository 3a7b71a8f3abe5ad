/*
 * Runs the sample instrument as a child process and learns its terminal from the lines it prints,
 * read through a pipe.
 */
#include "testing/sample_instrument/sample_instrument_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vkt_testing {

// Without the test, a pid_ of -1 would make kill signal every process it may reach.
SampleInstrumentProcess::~SampleInstrumentProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool SampleInstrumentProcess::StartAsCom1(const char* program) {
  int out[2];
  if (pipe(out) != 0) return false;
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  // While this copy of the write end stayed open, fgets would never see the end of a child that
  // quit without naming a terminal.
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  if (!lines) return false;
  // "vkt_transfer and vkt_pareditor:  VKT_COM1=/dev/pts/N"
  const std::string prefix = "vkt_transfer and vkt_pareditor:";
  const std::string variable = "VKT_COM1=";
  std::string port;
  char line[256];
  while (port.empty() && fgets(line, sizeof line, lines)) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t at = text.find(variable);
    // The prefix is needed too, for the loader's line also holds VKT_COM1=.
    if (text.rfind(prefix, 0) == 0 && at != std::string::npos) port = text.substr(at + variable.size());
  }
  fclose(lines);
  return !port.empty() && setenv("VKT_COM1", port.c_str(), 1) == 0;
}

}  // namespace vkt_testing
