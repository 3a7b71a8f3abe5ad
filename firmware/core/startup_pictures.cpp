/*
 * Draws the power-on pictures in code on a PictureCanvas and hands them out in packed form. The
 * first request for either kind builds the whole set through AllPictures. Later requests read the
 * same set, which lives until the program ends.
 */
#include "firmware/core/startup_pictures.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "firmware/core/picture_canvas.h"

namespace firmware {
namespace {

// Two wires twisted round each other between the instrument's terminals.
void DrawTwistedPair(PictureCanvas& canvas, int centreY) {
  // The span of 268 columns is exactly four periods of 67, so the wires meet on the centre line at
  // both terminals.
  constexpr int kLeft = 26, kRight = 294, kAmplitude = 10, kPeriod = 67;
  for (int x = kLeft; x <= kRight; ++x) {
    const double phase = 2.0 * std::numbers::pi * (x - kLeft) / kPeriod;
    const int offset = static_cast<int>(std::lround(kAmplitude * std::sin(phase)));
    // The second wire mirrors the first. At x 43 the offset is 10, so with centreY 98 the wires
    // start at rows 107 and 87.
    canvas.Fill(x, centreY + offset - 1, 1, 2);
    canvas.Fill(x, centreY - offset - 1, 1, 2);
  }
  canvas.Fill(14, centreY - 16, 12, 32);
  canvas.Fill(294, centreY - 16, 12, 32);
}

std::vector<std::uint8_t> BuildStartupPicture() {
  PictureCanvas canvas(kStartupPictureRows);
  canvas.Frame(2, 2, kLcdWidth - 4, kStartupPictureRows - 4);
  canvas.Frame(5, 5, kLcdWidth - 10, kStartupPictureRows - 10);
  canvas.CentredText(16, "VKT2", 4);
  DrawTwistedPair(canvas, 98);
  canvas.CentredText(128, "COPPER PAIR TESTER", 1);
  canvas.Fill(60, 146, kLcdWidth - 120, 1);
  return canvas.Packed();
}

std::vector<std::uint8_t> BuildModelPicture(const char* name) {
  PictureCanvas canvas(kModelPictureRows);
  canvas.Fill(8, 2, kLcdWidth - 16, 1);
  canvas.Fill(8, kModelPictureRows - 4, kLcdWidth - 16, 1);
  canvas.CentredText(12, name, 2);
  return canvas.Packed();
}

struct Pictures {
  std::vector<std::uint8_t> startup = BuildStartupPicture();
  // The order has to follow ModelPicture, whose value is the index: kModelPlus is 2 and finds
  // "VKT2+".
  std::array<std::vector<std::uint8_t>, kModelPictureCount> models = {
      BuildModelPicture("VKT2 DT A"), BuildModelPicture("VKT2 DT"), BuildModelPicture("VKT2+"),
      BuildModelPicture("VKT2")};
};

const Pictures& AllPictures() {
  static const Pictures pictures;
  return pictures;
}

}  // namespace

PackedImage StartupPicture() { return AllPictures().startup; }

PackedImage ModelPictureImage(ModelPicture model) { return AllPictures().models[model]; }

}  // namespace firmware
