#include "firmware/core/startup_pictures.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "common/byte_order.h"
#include "firmware/core/font_glyphs.h"
#include "firmware/core/lcd_model.h"

namespace firmware {
namespace {

// The pictures are drawn here with a few strokes and the large LCD font,
// then packed the way the display's pictures are stored, so the firmware
// draws them like any other picture.

constexpr int kLargeSpacing = 2;
// Runs are marked by the two top bits; a run covers up to 64 bytes.
constexpr std::uint8_t kRunMask = 0xC0;
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr int kLongestRun = 64;

class Canvas {
 public:
  explicit Canvas(int rows) : rows_(rows), bits_(static_cast<std::size_t>(kBytesPerRow) * rows, 0) {}

  void Set(int x, int y) {
    if (x < 0 || x >= kLcdWidth || y < 0 || y >= rows_) return;
    bits_[static_cast<std::size_t>(y) * kBytesPerRow + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  void Fill(int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row)
      for (int col = x; col < x + width; ++col) Set(col, row);
  }
  void Frame(int x, int y, int width, int height) {
    Fill(x, y, width, 1);
    Fill(x, y + height - 1, width, 1);
    Fill(x, y, 1, height);
    Fill(x + width - 1, y, 1, height);
  }
  // Text in the large font, each glyph pixel drawn as a scale x scale block.
  void Text(int x, int y, const char* text, int scale) {
    for (const char* p = text; *p; ++p) {
      const auto code = static_cast<std::uint8_t>(*p);
      const std::uint8_t* glyph = kLargeGlyphsLow + code * kLargeFontRows * 2;
      for (int row = 0; row < kLargeFontRows; ++row) {
        const int bits = glyph[2 * row] << 8 | glyph[2 * row + 1];
        for (int col = 0; col < 16; ++col)
          if (bits & (0x8000 >> col)) Fill(x + col * scale, y + row * scale, scale, scale);
      }
      x += (kLargeWidthsLow[code] + kLargeSpacing) * scale;
    }
  }
  static int TextWidth(const char* text, int scale) {
    int width = 0;
    for (const char* p = text; *p; ++p) width += (kLargeWidthsLow[static_cast<std::uint8_t>(*p)] + kLargeSpacing) * scale;
    return width - kLargeSpacing * scale;
  }
  void CentredText(int y, const char* text, int scale) { Text((kLcdWidth - TextWidth(text, scale)) / 2, y, text, scale); }

  // Header, then the rows as one stream of literal bytes and runs.
  std::vector<std::uint8_t> Packed() const {
    std::vector<std::uint8_t> out(kPackedImageHeader, 0);
    common::WriteU16LE(out.data(), static_cast<std::uint16_t>(kLcdWidth));
    out[2] = static_cast<std::uint8_t>(rows_);
    out[4] = kRunMask;
    out[5] = kRunMarker;
    for (std::size_t i = 0; i < bits_.size();) {
      const std::uint8_t value = bits_[i];
      std::size_t run = 1;
      while (i + run < bits_.size() && run < kLongestRun && bits_[i + run] == value) ++run;
      // A lone byte that looks like a run marker goes out as a run of one.
      if (run > 1 || (value & kRunMask) == kRunMarker) {
        out.push_back(static_cast<std::uint8_t>(kRunMarker | (run - 1)));
        out.push_back(value);
      } else {
        out.push_back(value);
      }
      i += run;
    }
    return out;
  }

 private:
  static constexpr int kBytesPerRow = kLcdWidth / 8;
  int rows_;
  std::vector<std::uint8_t> bits_;
};

// Two wires twisted round each other between the instrument's terminals.
void DrawTwistedPair(Canvas& canvas, int centreY) {
  constexpr int kLeft = 26, kRight = 294, kAmplitude = 10, kPeriod = 67;
  for (int x = kLeft; x <= kRight; ++x) {
    const double phase = 2.0 * std::numbers::pi * (x - kLeft) / kPeriod;
    const int offset = static_cast<int>(std::lround(kAmplitude * std::sin(phase)));
    canvas.Fill(x, centreY + offset - 1, 1, 2);
    canvas.Fill(x, centreY - offset - 1, 1, 2);
  }
  canvas.Fill(14, centreY - 16, 12, 32);
  canvas.Fill(294, centreY - 16, 12, 32);
}

std::vector<std::uint8_t> BuildStartupPicture() {
  Canvas canvas(kStartupPictureRows);
  canvas.Frame(2, 2, kLcdWidth - 4, kStartupPictureRows - 4);
  canvas.Frame(5, 5, kLcdWidth - 10, kStartupPictureRows - 10);
  canvas.CentredText(16, "VKT2", 4);
  DrawTwistedPair(canvas, 98);
  canvas.CentredText(128, "COPPER PAIR TESTER", 1);
  canvas.Fill(60, 146, kLcdWidth - 120, 1);
  return canvas.Packed();
}

std::vector<std::uint8_t> BuildModelPicture(const char* name) {
  Canvas canvas(kModelPictureRows);
  canvas.Fill(8, 2, kLcdWidth - 16, 1);
  canvas.Fill(8, kModelPictureRows - 4, kLcdWidth - 16, 1);
  canvas.CentredText(12, name, 2);
  return canvas.Packed();
}

struct Pictures {
  std::vector<std::uint8_t> startup = BuildStartupPicture();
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
