/*
 * Empties and recreates the seed directory, writes each accepted seed as a file and turns the
 * outcome into an exit code. A failure is remembered in failed_ and does not stop later seeds.
 */
#include "testing/fuzz_seeds/seed_corpus.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vkt_testing {

SeedCorpus::SeedCorpus(int argc, char** argv) {
  if (argc == 2) {
    dir_ = argv[1];
    // Only this run's seeds: one that a change of the program dropped goes.
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
    // With an error code these calls do not throw; an unusable directory shows when Add opens its
    // file.
    std::filesystem::create_directories(dir_, error);
  } else {
    std::fprintf(stderr, "usage: %s <directory>\n", argc > 0 ? argv[0] : "seeder");
    failed_ = true;
  }
}

void SeedCorpus::Add(const std::string& name, const std::vector<uint8_t>& bytes, bool passes) {
  // Empty after a usage error, which is already recorded.
  if (dir_.empty()) return;
  if (!passes) {
    std::fprintf(stderr, "seed %s does not pass the target's checks\n", name.c_str());
    failed_ = true;
    return;
  }
  const std::string path = dir_ + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  const bool written =
      f && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  // fclose runs even after a short write, so the file is closed on both paths.
  if (!f || std::fclose(f) != 0 || !written) {
    std::fprintf(stderr, "cannot write seed %s\n", path.c_str());
    failed_ = true;
    return;
  }
  ++written_;
}

void SeedCorpus::Add(const std::string& name, const std::string& text, bool passes) {
  Add(name, std::vector<uint8_t>(text.begin(), text.end()), passes);
}

int SeedCorpus::Finish() const {
  if (!failed_ && written_ == 0) std::fprintf(stderr, "no seed written\n");
  return failed_ || written_ == 0 ? 1 : 0;
}

}  // namespace vkt_testing
