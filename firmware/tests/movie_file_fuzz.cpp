// Arbitrary bytes as a movie file (see movie_file_input.h).
#include <cstddef>
#include <cstdint>

#include "firmware/tests/movie_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!movie_file_fuzz::RunMovieInput(data, size).kept) __builtin_trap();
  return 0;
}
