// The chooser's band-plan pictures and legend as the program draws them at
// start, read back pixel by pixel: axes with arrowheads, bands standing
// apart or over each other, the arrows that mark the directions.
#include "pareditor/forms/band_plan_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pareditor/forms/main_form.h"
#include "pareditor/forms/par_edit1_form.h"
#include "pareditor/forms/tests/editor_fixture.h"

namespace pareditor {
namespace {

bool Ink(const gui::Bitmap& b, int x, int y) {
  return x >= 0 && y >= 0 && x < b.Width() && y < b.Height() && b.Pixel(x, y) == gui::clBlack;
}

// An arrowhead at the tip (x, y): two slanted strokes of three pixels
// going back along (dx, dy), one on either side of the shaft.
bool Head(const gui::Bitmap& b, int x, int y, int dx, int dy) {
  for (int k = 1; k <= 3; ++k) {
    const bool vertical = dx == 0;
    if (vertical && !(Ink(b, x - k, y + dy * k) && Ink(b, x + k, y + dy * k))) return false;
    if (!vertical && !(Ink(b, x + dx * k, y - k) && Ink(b, x + dx * k, y + k))) return false;
  }
  return true;
}

// A black run of one row (horizontal) or one column: its row or column
// and its first and last pixel.
struct Stroke {
  int line = -1, from = 0, to = -1;
  int Length() const { return to - from + 1; }
};

// Every black run of the rows (horizontal) or the columns of area.
std::vector<Stroke> Strokes(const gui::Bitmap& b, bool horizontal, const gui::Rect& area) {
  std::vector<Stroke> strokes;
  const int first = horizontal ? area.Top : area.Left, last = horizontal ? area.Bottom : area.Right;
  const int start = horizontal ? area.Left : area.Top, end = horizontal ? area.Right : area.Bottom;
  for (int line = first; line < last; ++line) {
    auto ink = [&](int i) { return horizontal ? Ink(b, i, line) : Ink(b, line, i); };
    for (int i = start; i < end; ++i) {
      if (!ink(i)) continue;
      int j = i;
      while (j + 1 < end && ink(j + 1)) ++j;
      strokes.push_back(Stroke{line, i, j});
      i = j;
    }
  }
  return strokes;
}

Stroke LongestStroke(const gui::Bitmap& b, bool horizontal) {
  Stroke best;
  for (const Stroke& s : Strokes(b, horizontal, gui::Rect{0, 0, b.Width(), b.Height()})) {
    if (s.Length() > best.Length()) best = s;
  }
  return best;
}

// The arrows in area: vertical strokes of eight pixels or more with a head
// at one end, and horizontal ones with a head at both ends.
struct Arrows {
  int up = 0, down = 0, sideways = 0;
};

Arrows FindArrows(const gui::Bitmap& b, const gui::Rect& area) {
  Arrows found;
  for (const Stroke& s : Strokes(b, false, area)) {
    if (s.Length() < 8) continue;
    found.up += Head(b, s.line, s.from, 0, 1);
    found.down += Head(b, s.line, s.to, 0, -1);
  }
  for (const Stroke& s : Strokes(b, true, area)) {
    if (s.Length() >= 8 && Head(b, s.from, s.line, 1, 0) && Head(b, s.to, s.line, -1, 0)) ++found.sideways;
  }
  return found;
}

struct Picture {
  int32_t n;
  const char* voiceLabel;  // nullptr: no voice band
  int gaps;                // white columns between bands, counted as runs
  bool movableEdge;
};

class BandPlanPicturesTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Start("");
  }
};

TEST_F(BandPlanPicturesTest, EveryPictureHasItsAxesBandsAndArrows) {
  const Picture pictures[] = {
      {1, "ISDN", 1, false}, {2, "ISDN", 2, false}, {3, "POTS", 1, false}, {4, "POTS", 2, false},
      {7, nullptr, 0, true}, {8, nullptr, 1, true}, {9, "POTS", 1, true},  {10, "POTS", 2, true},
      {11, nullptr, 0, false},
  };
  // The first band beside the power axis, per voice label, to compare.
  std::vector<std::pair<std::string, std::vector<gui::Color>>> voiceBands;
  for (const Picture& p : pictures) {
    SCOPED_TRACE("Image" + std::to_string(p.n));
    const gui::Bitmap& b = ParEdit1Form->BandPicture(p.n)->Picture();
    ASSERT_EQ(b.Width(), 124);
    ASSERT_EQ(b.Height(), 50);
    EXPECT_TRUE(b.Monochrome());
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 124; ++x) ASSERT_TRUE(Ink(b, x, y) || b.Pixel(x, y) == gui::clWhite) << x << "," << y;
    }
    const Stroke power = LongestStroke(b, false);
    const Stroke freq = LongestStroke(b, true);
    ASSERT_GE(power.Length(), 30);
    ASSERT_GE(freq.Length(), 80);
    EXPECT_LT(power.line, 30) << "the power axis stands at the left";
    EXPECT_EQ(power.to, freq.line) << "the axes meet";
    EXPECT_TRUE(Head(b, power.line, power.from, 0, 1)) << "power arrowhead";
    EXPECT_TRUE(Head(b, freq.to, freq.line, -1, 0)) << "frequency arrowhead";
    int labelInk = 0;  // "PSD" above the axis' left, "fr" beyond its tip
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < power.line - 3; ++x) labelInk += Ink(b, x, y);
    }
    EXPECT_GT(labelInk, 10);
    labelInk = 0;
    for (int y = freq.line - 6; y < freq.line + 6; ++y) {
      for (int x = freq.to + 1; x < 124; ++x) labelInk += Ink(b, x, y);
    }
    EXPECT_GT(labelInk, 5);

    // The sides of the bands, in the row just above the axis.
    const int row = freq.line - 1;
    std::vector<int> sides;
    for (int x = power.line + 1; x < freq.to - 3; ++x) {  // left of the arrowhead
      if (Ink(b, x, row)) sides.push_back(x);
    }
    ASSERT_GE(sides.size(), 2u);
    int gaps = 0;
    bool inGap = false;
    for (int x = sides.front(); x <= sides.back(); ++x) {
      bool white = true;
      for (int y = 0; y <= row && white; ++y) white = !Ink(b, x, y);
      if (white && !inGap) ++gaps;
      inGap = white;
    }
    EXPECT_EQ(gaps, p.gaps);
    int firstSideHeight = 0;
    while (Ink(b, sides.front(), row - firstSideHeight)) ++firstSideHeight;
    if (p.voiceLabel) {
      EXPECT_LT(firstSideHeight, 12) << "a low voice band comes first";
    } else {
      EXPECT_LE(sides.front(), power.line + 3) << "a band starts at the lowest frequency";
      EXPECT_GE(firstSideHeight, 15);
    }

    const Arrows arrows = FindArrows(b, gui::Rect{power.line + 3, 0, freq.to - 3, freq.line});
    EXPECT_EQ(arrows.up, 1);
    EXPECT_EQ(arrows.down, 1);
    EXPECT_EQ(arrows.sideways, p.movableEdge ? 1 : 0);

    if (p.voiceLabel) {
      // The voice band with its label, up to the gap behind it: the same
      // drawing wherever the label is the same, another for the other.
      std::vector<gui::Color> pixels;
      for (int y = 0; y <= row; ++y) {
        for (int x = sides.front(); x < sides.front() + 24; ++x) pixels.push_back(b.Pixel(x, y));
      }
      bool seen = false;
      for (const auto& [label, known] : voiceBands) {
        EXPECT_EQ(label == p.voiceLabel, known == pixels) << label;
        seen = seen || label == p.voiceLabel;
      }
      if (!seen) voiceBands.emplace_back(p.voiceLabel, pixels);
    }
  }
  EXPECT_EQ(voiceBands.size(), 2u);
}

TEST_F(BandPlanPicturesTest, LegendHasAnUpArrowAboveADownArrowOnTheFaceColour) {
  const gui::Bitmap& legend = ParEdit1Form->Image12.Picture();
  ASSERT_EQ(legend.Width(), 10);
  ASSERT_EQ(legend.Height(), 50);
  EXPECT_EQ(legend.Pixel(0, 0), gui::clBtnFace);
  const Arrows top = FindArrows(legend, gui::Rect{0, 0, 10, 25});
  EXPECT_EQ(top.up, 1);
  EXPECT_EQ(top.down, 0);
  const Arrows bottom = FindArrows(legend, gui::Rect{0, 25, 10, 50});
  EXPECT_EQ(bottom.up, 0);
  EXPECT_EQ(bottom.down, 1);
}

TEST_F(BandPlanPicturesTest, FirstOpeningShowsTheDtPictureWithItsTextsInOneFixedWidth) {
  gui::test::AnswerModal([](gui::Form& form) {
    TParEdit1Form& f = *ParEdit1Form;
    ASSERT_EQ(&form, &f);
    EXPECT_TRUE(f.Image2.Visible());
    EXPECT_EQ(f.Image2.Picture().Width(), 124);
    EXPECT_TRUE(f.Image12.Visible());
    EXPECT_TRUE(f.StaticText1.Visible());
    EXPECT_TRUE(f.StaticText2.Visible());
    EXPECT_EQ(f.StaticText1.Caption(), "142 -  276 kHz");
    EXPECT_EQ(f.StaticText2.Caption(), "280 - 1100 kHz");
    // The blanks line the two texts up only in a font of one width.
    EXPECT_EQ(f.StaticText1.Width(), f.StaticText2.Width());
    EXPECT_GE(f.StaticText1.Height(), 11);
    EXPECT_LE(f.StaticText1.Height(), 14);
    form.SetModalResult(gui::mrCancel);
  });
  MainForm->ParametereditorClick(nullptr);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

}  // namespace
}  // namespace pareditor
