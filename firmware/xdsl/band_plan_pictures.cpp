#include "firmware/xdsl/band_plan_pictures.h"

#include <array>
#include <vector>

#include "firmware/core/picture_canvas.h"

namespace firmware {
namespace {

constexpr int kAxisY = 45;
constexpr int kAxisRight = 120;
constexpr int kUpHeight = 14;
constexpr int kDownHeight = 28;

enum class Voice { kNone, kPots, kIsdn, kEtsiIsdn };
struct BandPlan {
  Voice voice;
  int upFrom, upTo;
  int downFrom, downTo;
  bool variableUp;  // the upstream edge moves with the mask: a double arrow
};

void Axis(PictureCanvas& c) {
  c.Line(2, kAxisY, kAxisRight, kAxisY);
  c.Line(kAxisRight - 3, kAxisY - 3, kAxisRight, kAxisY);
  c.Line(kAxisRight - 3, kAxisY + 3, kAxisRight, kAxisY);
  c.Line(2, 2, 2, kAxisY);
}

// A vertical arrow in the middle of a band, pointing up or down.
void Arrow(PictureCanvas& c, int x, int top, int bottom, bool up) {
  c.Line(x, top, x, bottom);
  const int tip = up ? top : bottom, dir = up ? 1 : -1;
  c.Line(x - 2, tip + 2 * dir, x, tip);
  c.Line(x + 2, tip + 2 * dir, x, tip);
}

std::vector<std::uint8_t> Draw(const BandPlan& p) {
  PictureCanvas c(kBandPictureRows, kBandPictureWidth);
  Axis(c);
  switch (p.voice) {
    case Voice::kPots: c.Fill(3, kAxisY - 6, 5, 6); break;
    case Voice::kIsdn:
      for (int x = 3; x <= 22; x += 2) c.Line(x, kAxisY - 8, x, kAxisY);
      break;
    case Voice::kEtsiIsdn:
      for (int x = 3; x <= 20; x += 2) c.Line(x, kAxisY - 10, x, kAxisY);
      c.Line(3, kAxisY - 10, 20, kAxisY - 10);
      break;
    case Voice::kNone: break;
  }
  c.Frame(p.upFrom, kAxisY - kUpHeight, p.upTo - p.upFrom + 1, kUpHeight);
  Arrow(c, (p.upFrom + p.upTo) / 2, kAxisY - kUpHeight + 2, kAxisY - 2, true);
  if (p.variableUp) {
    const int y = kAxisY - kUpHeight - 4;
    c.Line(p.upTo - 6, y, p.upTo + 6, y);
    c.Line(p.upTo - 6, y, p.upTo - 4, y - 2);
    c.Line(p.upTo - 6, y, p.upTo - 4, y + 2);
    c.Line(p.upTo + 6, y, p.upTo + 4, y - 2);
    c.Line(p.upTo + 6, y, p.upTo + 4, y + 2);
  }
  c.Frame(p.downFrom, kAxisY - kDownHeight, p.downTo - p.downFrom + 1, kDownHeight);
  Arrow(c, (p.downFrom + p.downTo) / 2 + 8, kAxisY - kDownHeight + 2, kAxisY - 2, false);
  return c.Packed();
}

// Index 0-9: pictures 1-10, index 10: picture 17.
constexpr BandPlan kPlans[11] = {
    {Voice::kIsdn, 26, 46, 26, 116, false},  // 1 over ISDN, EC
    {Voice::kPots, 10, 30, 10, 116, false},  // 2 over POTS, EC
    {Voice::kNone, 5, 30, 5, 116, false},    // 3 all digital, EC
    {Voice::kNone, 5, 40, 5, 116, true},     // 4 all digital, EC, variable upstream
    {Voice::kPots, 10, 40, 10, 116, true},   // 5 over POTS, EC, variable upstream
    {Voice::kIsdn, 26, 46, 49, 116, false},  // 6 over ISDN, FDD
    {Voice::kPots, 10, 30, 33, 116, false},  // 7 over POTS, FDD
    {Voice::kNone, 5, 30, 33, 116, false},   // 8 all digital, FDD
    {Voice::kNone, 5, 40, 48, 116, true},    // 9 all digital, FDD, variable upstream
    {Voice::kPots, 10, 40, 48, 116, true},   // 10 over POTS, FDD, variable upstream
    {Voice::kEtsiIsdn, 23, 44, 47, 116, false},  // 17 ETSI over ISDN, FDD
};

const std::array<std::vector<std::uint8_t>, 11>& Pictures() {
  static const std::array<std::vector<std::uint8_t>, 11> pictures = [] {
    std::array<std::vector<std::uint8_t>, 11> p;
    for (int i = 0; i < 11; ++i) p[i] = Draw(kPlans[i]);
    return p;
  }();
  return pictures;
}

}  // namespace

PackedImage GenericBandPicture() {
  static const std::vector<std::uint8_t> picture = [] {
    PictureCanvas c(kBandPictureRows, kBandPictureWidth);
    Axis(c);
    return c.Packed();
  }();
  return picture;
}

PackedImage BandPlanPicture(int number) {
  if (number >= 1 && number <= 10) return Pictures()[number - 1];
  if (number == 17) return Pictures()[10];
  return GenericBandPicture();
}

}  // namespace firmware
