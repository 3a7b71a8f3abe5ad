#include "firmware/xdsl/crosstalk_pictures.h"

#include <cstdint>
#include <vector>

#include "firmware/core/picture_canvas.h"

namespace firmware {
namespace {

constexpr int kWidth = 198, kRows = 47;
constexpr int kPairLeft = 24, kPairRight = 174;
constexpr int kFirstPair = 6, kSecondPair = 34;

// Two pairs between two end boxes, the sender on the first pair at the left
// and an arrow from it to where the second pair picks up its crosstalk.
std::vector<std::uint8_t> Build(bool farEnd) {
  PictureCanvas canvas(kRows, kWidth);
  for (const int y : {kFirstPair, kSecondPair}) {
    canvas.Line(kPairLeft, y, kPairRight, y);
    canvas.Line(kPairLeft, y + 4, kPairRight, y + 4);
  }
  canvas.Frame(2, 2, 20, 43);
  canvas.Frame(176, 2, 20, 43);
  // The sender: a circle of strokes on the first pair.
  canvas.Frame(7, kFirstPair - 1, 10, 7);
  canvas.Line(9, kFirstPair + 2, 15, kFirstPair + 2);
  // The receiver on the second pair, at the near or at the far end.
  const int rx = farEnd ? 181 : 7;
  canvas.Frame(rx, kSecondPair - 1, 10, 7);
  canvas.Fill(rx + 3, kSecondPair + 1, 4, 3);
  // The coupling: a dotted slant from the first pair to the receiver's end.
  const int x0 = farEnd ? 60 : 140, x1 = farEnd ? 150 : 40;
  for (int k = 0; k <= 20; ++k) {
    const int x = x0 + (x1 - x0) * k / 20, y = kFirstPair + 6 + (kSecondPair - kFirstPair - 8) * k / 20;
    canvas.Set(x, y);
  }
  // The arrow head at the second pair.
  const int dx = x1 > x0 ? -1 : 1;
  canvas.Line(x1, kSecondPair - 2, x1 + 5 * dx, kSecondPair - 5);
  canvas.Line(x1, kSecondPair - 2, x1 + dx, kSecondPair - 8);
  return canvas.Packed();
}

struct Pictures {
  std::vector<std::uint8_t> next = Build(false);
  std::vector<std::uint8_t> fext = Build(true);
};
const Pictures& AllPictures() {
  static const Pictures pictures;
  return pictures;
}

}  // namespace

PackedImage NextCouplingPicture() { return AllPictures().next; }
PackedImage FextCouplingPicture() { return AllPictures().fext; }

}  // namespace firmware
