#include "firmware/core/help_pictures.h"

#include <cstdint>
#include <vector>

#include "firmware/core/picture_canvas.h"

namespace firmware {
namespace {

// A level trace over time that drops out three times for growing spans,
// under a frame with a time axis and the threshold as a dotted line.
std::vector<std::uint8_t> BuildLevelPicture() {
  constexpr int kRows = 104, kLeft = 20, kRight = 300, kHigh = 30, kLow = 86, kThreshold = 58;
  PictureCanvas canvas(kRows);
  canvas.Frame(kLeft - 4, 4, kRight - kLeft + 8, kRows - 8);
  for (int x = kLeft; x <= kRight; x += 4) canvas.Set(x, kThreshold);
  struct Drop {
    int from, to;
  };
  constexpr Drop kDrops[] = {{70, 76}, {140, 156}, {210, 240}};
  int x = kLeft;
  for (const Drop& drop : kDrops) {
    canvas.Line(x, kHigh, drop.from, kHigh);
    canvas.Line(drop.from, kHigh, drop.from + 2, kLow);
    canvas.Line(drop.from + 2, kLow, drop.to - 2, kLow);
    canvas.Line(drop.to - 2, kLow, drop.to, kHigh);
    // The span of the drop, marked under the trace.
    canvas.Line(drop.from, kLow + 6, drop.to, kLow + 6);
    x = drop.to;
  }
  canvas.Line(x, kHigh, kRight, kHigh);
  canvas.Text(kLeft + 2, 8, "dBm", 1);
  return canvas.Packed();
}

// Five duration categories as columns of counters.
std::vector<std::uint8_t> BuildTablePicture() {
  constexpr int kRows = 70, kColumns = 5, kWidth = 56, kLeft = 20;
  PictureCanvas canvas(kRows);
  for (int c = 0; c < kColumns; ++c) {
    const int x = kLeft + c * kWidth;
    canvas.Frame(x, 4, kWidth, kRows - 8);
    canvas.Fill(x, 24, kWidth, 1);
    // Fewer interruptions the longer they last.
    const int bar = 36 - 7 * c;
    canvas.Fill(x + 20, kRows - 8 - bar, 16, bar);
  }
  canvas.Text(kLeft + 6, 6, "ms", 1);
  return canvas.Packed();
}

// The soft-key row of the running test: six framed keys.
std::vector<std::uint8_t> BuildKeysPicture() {
  constexpr int kRows = 28, kPitch = 53;
  PictureCanvas canvas(kRows);
  for (int k = 0; k < 6; ++k) canvas.Frame(k * kPitch + 2, 4, kPitch - 4, kRows - 8);
  canvas.Fill(2 + 8, 12, kPitch - 20, 4);
  return canvas.Packed();
}

struct Pictures {
  std::vector<std::uint8_t> level = BuildLevelPicture();
  std::vector<std::uint8_t> table = BuildTablePicture();
  std::vector<std::uint8_t> keys = BuildKeysPicture();
};

const Pictures& AllPictures() {
  static const Pictures pictures;
  return pictures;
}

}  // namespace

PackedImage MicroInterruptionLevelPicture() { return AllPictures().level; }
PackedImage MicroInterruptionTablePicture() { return AllPictures().table; }
PackedImage MicroInterruptionKeysPicture() { return AllPictures().keys; }

}  // namespace firmware
