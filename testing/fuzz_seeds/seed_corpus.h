// The seed corpus of a fuzz target, written by its seed program into the
// directory named on its command line at build time. Each seed is a valid
// input built by the project's own builders; the program checks that it
// passes the target's own checks before it is added, and a seed that does
// not, or a file that cannot be written, makes the program (and so the
// build) fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vkt_testing {

class SeedCorpus {
 public:
  // argv[1] is the directory; a missing one is a usage error.
  SeedCorpus(int argc, char** argv);

  // Writes bytes as the seed name when passes is true; records a failure
  // naming the seed otherwise. passes is the outcome of the check the seed
  // program ran the seed through: every seed states one, none passes unchecked.
  void Add(const std::string& name, const std::vector<uint8_t>& bytes, bool passes);
  void Add(const std::string& name, const std::string& text, bool passes);

  // The exit code of the seed program: 0 when every seed was written.
  int Finish() const;

 private:
  std::string dir_;
  bool failed_ = false;
  size_t written_ = 0;
};

// The bytes of a trivially copyable value in host order, for the seed
// headers of targets that read words.
template <typename T>
void AppendBytes(std::vector<uint8_t>& bytes, const T& value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

}  // namespace vkt_testing
