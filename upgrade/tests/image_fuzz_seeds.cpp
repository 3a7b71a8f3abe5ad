// Writes the seeds of the image fuzz target into the directory given: a
// typical image plain and SZDD-packed. Each must pass every check of the
// loader, or the seeds would not lead the fuzzer into the checks at all.
#include <cstdio>
#include <string>
#include <vector>

#include "testing/upgrade_loader/upgrade_image_builder.h"
#include "upgrade/image_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  const std::vector<uint8_t> plain =
      vkt_testing::UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC", "S1").Bytes();
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
      {"typical.bin", plain}, {"typical_szdd.bin", vkt_testing::PackSzdd(plain)}};
  for (const auto& [name, bytes] : seeds) {
    upgrade::ReadImageBytes(bytes.data(), bytes.size());
    if (!upgrade::MainImageValid || !upgrade::DspImageValid) {
      std::fprintf(stderr, "seed %s does not pass the image checks\n", name.c_str());
      return 1;
    }
    if (!vkt_testing::WriteFile(std::string(argv[1]) + "/" + name, bytes)) {
      std::fprintf(stderr, "cannot write seed %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
