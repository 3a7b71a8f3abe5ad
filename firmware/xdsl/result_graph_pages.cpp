/*
 * Draws the frame of the result pages: titles, axis labels, grids, shaded limit areas, bottom axes
 * and the row labels of the result lists. DrawResultGraphPage clears the plane and hands the page
 * number to the lists, the velocity pages or the curve pages. Most of the curve pages are rows of
 * kCurveLayouts, which DrawCurveLayout works through part by part; page 5 has its own drawer
 * because its unit changes with the band. Limits and tone counts come from the automatic-test
 * images, so these must hold the record to be shown before a page is drawn.
 */
#include "firmware/xdsl/result_graph_pages.h"

#include <algorithm>
#include <cstdio>

#include "common/byte_order.h"
#include "firmware/bridge/velocity_pages.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/measurement_engine.h"

namespace firmware {

// The band of the page drawn last. DrawResultGraphPage sets it on entry, for list pages too.
std::int16_t GraphBandWord = 0;

namespace {

using cable_limits::kBalanceMinimum;
using cable_limits::kFextMinimum;
using cable_limits::kImpedanceMaximum;
using cable_limits::kImpedanceMinimum;
using cable_limits::kLossMaximum;
using cable_limits::kNextMinimum;
using cable_limits::kReturnLossMinimum;

// The same character code stands as \x04 in the end label of DrawFrequencyAxis.
constexpr std::uint8_t kNarrowBlank = 4;

// Template positions: the same in every language; 3000 + x centres on x,
// 2000 + x ends at x, 10000 + selects the small font.
constexpr TemplateText T(std::int32_t x, std::uint8_t y, TextId id) { return {{{x, y}, {x, y}, {x, y}}, id}; }
// Closes each list. DrawScreenTemplate is given a bare pointer and no length, so a list without
// this entry would be read past its end.
constexpr TemplateText kEnd{};

// By the position code, 3160 centres the title on x 160, and 10060 puts the unit at x 60 in the
// small font.
constexpr TemplateText kLossPage[] = {T(3160, 2, kTextCableLossTitle), T(10060, 34, kTextDb), kEnd};
constexpr TemplateText kNoisePage[] = {T(3160, 2, kTextNoiseLevel), T(10150, 28, kTextDbm), kEnd};
constexpr TemplateText kCapacityPage[] = {T(10, 40, kTextSignalLevelTitle), T(10, 82, kTextNoiseLevel),
                                          T(10, 123, kTextSignalNoiseTitle), T(10, 167, kTextLineCapacityTitle), kEnd};
constexpr TemplateText kReturnLossPage[] = {T(3160, 2, kTextReturnLoss), T(10150, 64, kTextDb), kEnd};
constexpr TemplateText kImpedancePage[] = {T(3160, 2, kTextImpedance), kEnd};
constexpr TemplateText kBalancePage[] = {T(3160, 2, kTextLongitudinalBalanceTitle), T(10150, 49, kTextDb), kEnd};
constexpr TemplateText kFextPage[] = {T(3150, 2, kTextFextTitle), T(10150, 26, kTextDb), kEnd};
constexpr TemplateText kNextPage[] = {T(3150, 2, kTextNextTitle), T(10150, 26, kTextDb), kEnd};
constexpr TemplateText kToneLossPage[] = {T(3160, 2, kTextCableLossTitle), T(10005, 22, kTextDb), kEnd};
constexpr TemplateText kRemoteNoisePage[] = {T(3160, 2, kTextNoiseAtREnd), T(10000, 22, kTextDbmPerHz), kEnd};
constexpr TemplateText kSnDownPage[] = {T(3160, 2, kTextSnRemoteEnd), T(10005, 10, kTextDb), T(10040, 112, kTextBitsDown), kEnd};
constexpr TemplateText kCentralNoisePage[] = {T(3160, 2, kTextNoiseAtCEnd), T(10000, 22, kTextDbmPerHz), kEnd};
constexpr TemplateText kSnUpPage[] = {T(3160, 2, kTextSnCentralEnd), T(10015, 10, kTextDb), T(10052, 112, kTextBitsUp), kEnd};
constexpr TemplateText kAdslReturnLossPage[] = {T(3160, 2, kTextReturnLoss), T(10079, 60, kTextAtRemoteEnd),
                                                T(10244, 60, kTextAtCentralEnd), T(10152, 64, kTextDb), kEnd};
constexpr TemplateText kAdslImpedancePage[] = {T(3160, 2, kTextImpedance), T(10079, 30, kTextAtRemoteEnd),
                                               T(10244, 30, kTextAtCentralEnd), T(10150, 36, kTextOhm), kEnd};
constexpr TemplateText kAdslBalancePage[] = {T(3160, 2, kTextLongitudinalBalanceTitle), T(10079, 45, kTextAtRemoteEnd),
                                             T(10244, 45, kTextAtCentralEnd), T(10152, 49, kTextDb), kEnd};
constexpr TemplateText kTxPsdPage[] = {T(3160, 2, kTextTxPsdTitle), T(10000, 22, kTextDbmPerHz), kEnd};

// The result lists: header labels, then one label per row from y 104.
#define LIST_HEADER(title)                                                                              \
  T(3160, 2, title), T(2064, 28, kTextSystemLabel), T(2064, 40, kTextProgramLabel), T(2064, 64, kTextDateLabel), \
      T(2064, 82, kTextResultLabel), T(10, 104, kTextLossRow)
// LIST_HEADER expands to six entries, the last being the loss row at y 104. The rows that follow
// are 12 pixels apart, so the next one stands at 116.
constexpr TemplateText kDslShortList[] = {LIST_HEADER(kTextShortFormResult), T(10, 116, kTextNoiseRow),
                                          T(10, 128, kTextBitrate), kEnd};
// The DMM row at y 176 is the one DrawResultList erases on page 15. Moving it means changing the
// number there too.
constexpr TemplateText kDslLongList[] = {LIST_HEADER(kTextLongFormResult), T(10, 116, kTextNoiseRow),
                                         T(10, 128, kTextBitrate), T(10, 140, kTextReturnLossRow),
                                         T(10, 152, kTextImpedanceRow), T(10, 164, kTextBalanceRow),
                                         T(10, 176, kTextDmmRow), kEnd};
constexpr TemplateText kTwoPairShortList[] = {LIST_HEADER(kTextShortFormResult), T(10, 116, kTextNoiseRow),
                                              T(10, 128, kTextBitrate), kEnd};
// With FEXT and NEXT added, the DMM row moves down to y 200, as in the long ADSL list, and
// DrawResultList counts on both.
constexpr TemplateText kTwoPairLongList[] = {LIST_HEADER(kTextLongFormResult), T(10, 116, kTextNoiseRow),
                                             T(10, 128, kTextBitrate), T(10, 140, kTextReturnLossRow),
                                             T(10, 152, kTextImpedanceRow), T(10, 164, kTextBalanceRow),
                                             T(10, 176, kTextFext), T(10, 188, kTextNext), T(10, 200, kTextDmmRow), kEnd};
// Noise and bitrate take two rows each, one per end or direction, told apart by a second label at
// x 80 on the same row.
constexpr TemplateText kAdslShortList[] = {LIST_HEADER(kTextShortFormResult), T(10, 116, kTextNoiseRow),
                                           T(80, 116, kTextRemoteEnd), T(10, 128, kTextNoiseRow),
                                           T(80, 128, kTextCentralEnd), T(10, 140, kTextBitrate), T(80, 140, kTextDown),
                                           T(10, 152, kTextBitrate), T(80, 152, kTextUp), kEnd};
constexpr TemplateText kAdslLongList[] = {LIST_HEADER(kTextLongFormResult), T(10, 116, kTextNoiseRow),
                                          T(80, 116, kTextRemoteEnd), T(10, 128, kTextNoiseRow),
                                          T(80, 128, kTextCentralEnd), T(10, 140, kTextBitrate), T(80, 140, kTextDown),
                                          T(10, 152, kTextBitrate), T(80, 152, kTextUp),
                                          T(10, 164, kTextReturnLossRow), T(10, 176, kTextImpedanceRow),
                                          T(10, 188, kTextBalanceRow), T(10, 200, kTextDmmRow), kEnd};
#undef LIST_HEADER

std::uint8_t Kind() { return AutoEntryImage[auto_entry::kKind]; }
// What offset 12 means depends on the kind of record: the quick crosstalk test keeps its impedance
// code there. The result is a tone number only for records of systems that work with tones.
std::int32_t HighestTone() {
  return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + 12);
}

struct Breakpoints {
  std::int16_t f[12];
};
Breakpoints LimitFrequencies() {
  Breakpoints b{};
  // The words are read byte by byte in little-endian order, two bytes apart, so neither the
  // alignment of the image nor the processor's own byte order matters.
  for (int i = 0; i < 12; ++i) b.f[i] = common::ReadS16LE(AutoLimitsImage + cable_limits::kFrequencies + 2 * i);
  return b;
}

// Only the first word of the column is tested; kNoValue there marks the whole column as empty.
bool HasLimits(std::size_t column) { return common::ReadS16LE(AutoLimitsImage + column) != kNoValue; }

// One limit area of a 55-point graph over the band's frequency range; the
// 2000 kHz band in its two pieces of the compressed scale.
void ShadeBand(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t vmin,
               std::int32_t vmax, std::size_t column, bool minima, std::int16_t band) {
  if (band == 2000) {
    // The first 117 pixels carry 40 to 1600 kHz and the last 30 carry 1600 to 2200, so the upper
    // part is squeezed. The second piece starts at x + 118 and ends 148 pixels from x, the
    // limitWidth of the band layouts; width itself is not used here.
    DrawLimitColumnShading(x, y, 117, height, 40, 1600, vmin, vmax, AutoLimitsImage + column, minima);
    DrawLimitColumnShading(x + 118, y, 30, height, 1600, 2200, vmin, vmax, AutoLimitsImage + column, minima);
    return;
  }
  // The 5 and 10 kHz bands count their breakpoints in Hz.
  const std::int32_t top = band <= 10 ? band * 1000 : band;
  // The scale starts at a fiftieth of its top: band 400 runs from 8 to 400 kHz, band 5 from 100 to
  // 5000 Hz. DrawFrequencyAxis prints the same start.
  DrawLimitColumnShading(x, y, width, height, top / 50, top, vmin, vmax, AutoLimitsImage + column, minima);
}

void Grid(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t first = 4,
          std::int32_t step = 15) {
  DrawDottedGridBox(x, y, w, h, first, step, 1);
}

// Language 1 takes the first position; every other language takes the second.
std::int32_t LabelX(std::int32_t english, std::int32_t german) { return FirmwareLanguage == 1 ? english : german; }

// Only 'S' selects the short form; any other variant gives the long one. A page other than 15 and
// 16 gets the ADSL lists, which the caller uses for page 17.
void DrawResultList(std::uint8_t page, std::uint8_t variant) {
  const bool shortForm = variant == 'S';
  const TemplateText* list = page == 15   ? (shortForm ? kDslShortList : kDslLongList)
                             : page == 16 ? (shortForm ? kTwoPairShortList : kTwoPairLongList)
                                          : (shortForm ? kAdslShortList : kAdslLongList);
  DrawScreenTemplate(list);
  if (!shortForm && !HasDmmResults()) {
    // The template has already drawn the DMM label, so it is wiped out again when there are no
    // such results. The rows must match the last entries of the long lists.
    const std::int32_t row = page == 15 ? 176 : 200;
    FillBox(0, row, 240, CurrentFont.height + 1, 0);
  }
}

// The parts a curve page is drawn from, in the order they are drawn; a part
// left empty (zero) is not drawn.
struct AxisLabels {
  // On the loss page x 73, y 44, pitch 15, first 80, step -10 and count 9 give the labels 80, 70
  // and so on down to 0, each 15 pixels below the one before.
  std::int32_t x, y, pitch, first, step, digits, count;  // as DrawAxisLabels takes them
};
struct GridBox {
  // The default step of 15 equals a label pitch of 15, so grid lines and labels keep pace. The
  // lower graphs of pages 20 and 22 have a pitch of 10 and give a step of 10.
  std::int32_t x, y, w, h, first = 4, step = 15;
};
struct LimitArea {
  // A byte offset into the limits image. Zero marks an unused area, so a real column cannot stand
  // at offset 0.
  std::size_t column;
  bool minima;
  // In the unit of the stored limits. On the loss page -200 to 8200 means -2 to 82 dB around
  // labels from 0 to 80, which leaves 2 dB free at either end.
  std::int32_t vmin, vmax;
};
// What runs along the bottom of the graphs, and how limits are laid over it.
enum class Scale : std::uint8_t { kBand, kTonesDown, kTonesUp, kPoints };
struct AxisAt {
  std::int32_t x, y;
};
// The table below names these fields in its initialisers, and C++ wants them in the order of
// declaration. A field moved here has to move in every row as well.
struct CurveLayout {
  std::uint8_t page = 0;
  const TemplateText* text = nullptr;
  AxisLabels labels[2] = {};
  GridBox grids[2] = {};
  Scale scale = Scale::kBand;
  // The areas lie over the first grid's rows at each x; all are shaded when
  // the last one's column holds limits (an impedance page shades its maxima
  // only beside minima).
  LimitArea limits[2] = {};
  std::int32_t limitX[2] = {}, limitWidth = 0;
  std::int32_t ticksY = 0, ticks[6] = {};
  AxisAt axes[2] = {};
  std::int32_t lineEnglish = 0, lineGerman = 0, lineY = 0;
  std::int32_t tones = 0;  // the tones of a tone-scale shading; 0: as the system's highest tone
};

// Page 5 is missing because DrawImpedancePage draws it. Pages 18 and 31 differ only in tones: 31
// shades up to tone 511 whatever the record's highest tone is.
constexpr CurveLayout kCurveLayouts[] = {
    {.page = 1, .text = kLossPage, .labels = {{73, 44, 15, 80, -10, 2, 9}}, .grids = {{89, 44, 152, 129}},
     .scale = Scale::kBand, .limits = {{kLossMaximum, false, -200, 8200}}, .limitX = {91}, .limitWidth = 148,
     .ticksY = 173, .ticks = {91, 163, 238}, .axes = {{91, 177}}, .lineEnglish = 228, .lineGerman = 226, .lineY = 13},
    {.page = 2, .text = kNoisePage, .labels = {{151, 38, 15, 0, -10, 3, 8}},
     .grids = {{0, 38, 150, 114}, {169, 38, 150, 114}}, .scale = Scale::kBand, .ticksY = 152,
     .ticks = {1, 73, 148, 170, 242, 317}, .axes = {{1, 156}, {170, 155}}, .lineEnglish = 228, .lineGerman = 226,
     .lineY = 8},
    {.page = 3, .text = kCapacityPage, .lineEnglish = 241, .lineGerman = 241, .lineY = 8},
    {.page = 4, .text = kReturnLossPage, .labels = {{147, 74, 15, 40, -10, 3, 5}},
     .grids = {{0, 74, 152, 69}, {168, 74, 152, 69}}, .scale = Scale::kBand,
     .limits = {{kReturnLossMinimum, true, -200, 4200}}, .limitX = {2, 170}, .limitWidth = 148, .ticksY = 143,
     .ticks = {2, 74, 150, 170, 242, 318}, .axes = {{2, 147}, {170, 147}}, .lineEnglish = 226, .lineGerman = 227,
     .lineY = 12},
    {.page = 6, .text = kBalancePage, .labels = {{147, 59, 15, 50, -10, 3, 6}},
     .grids = {{0, 59, 152, 84}, {168, 59, 152, 84}}, .scale = Scale::kBand,
     .limits = {{kBalanceMinimum, true, -200, 5200}}, .limitX = {2, 170}, .limitWidth = 148,
     .axes = {{2, 147}, {170, 147}}, .lineEnglish = 266, .lineGerman = 263, .lineY = 12},
    {.page = 7, .text = kFextPage, .labels = {{147, 36, 15, 80, -10, 3, 9}},
     .grids = {{0, 36, 152, 129}, {168, 36, 152, 129}}, .scale = Scale::kBand,
     .limits = {{kFextMinimum, true, -200, 8200}}, .limitX = {2, 170}, .limitWidth = 148,
     .axes = {{2, 169}, {170, 169}}},
    {.page = 8, .text = kNextPage, .labels = {{147, 36, 15, 80, -10, 3, 9}},
     .grids = {{0, 36, 152, 129}, {168, 36, 152, 129}}, .scale = Scale::kBand,
     .limits = {{kNextMinimum, true, -200, 8200}}, .limitX = {2, 170}, .limitWidth = 148,
     .axes = {{2, 169}, {170, 169}}},
    {.page = 18, .text = kToneLossPage, .labels = {{15, 32, 15, 80, -10, 2, 9}}, .grids = {{30, 32, 259, 129}},
     .scale = Scale::kTonesDown, .limits = {{kLossMaximum, false, -200, 8200}}, .limitX = {32}, .limitWidth = 255,
     .axes = {{30, 160}}},
    {.page = 31, .text = kToneLossPage, .labels = {{15, 32, 15, 80, -10, 2, 9}}, .grids = {{30, 32, 259, 129}},
     .scale = Scale::kTonesDown, .limits = {{kLossMaximum, false, -200, 8200}}, .limitX = {32}, .limitWidth = 255,
     .axes = {{30, 160}}, .tones = 511},
    {.page = 19, .text = kRemoteNoisePage, .labels = {{11, 32, 15, 0, -10, 3, 9}}, .grids = {{30, 32, 259, 129}},
     .scale = Scale::kTonesDown, .axes = {{30, 160}}},
    {.page = 20, .text = kSnDownPage, .labels = {{18, 20, 15, 60, -10, 2, 6}, {18, 119, 10, 15, -5, 2, 4}},
     .grids = {{30, 19, 259, 84}, {30, 122, 259, 33, 1, 10}}, .scale = Scale::kTonesDown, .axes = {{30, 154}}},
    {.page = 21, .text = kCentralNoisePage, .labels = {{18, 32, 15, 0, -10, 3, 9}}, .grids = {{42, 32, 242, 129}},
     .scale = Scale::kTonesUp, .axes = {{42, 160}}},
    {.page = 22, .text = kSnUpPage, .labels = {{29, 20, 15, 60, -10, 2, 6}, {29, 119, 10, 15, -5, 2, 4}},
     .grids = {{42, 19, 242, 84}, {42, 122, 242, 33, 1, 10}}, .scale = Scale::kTonesUp, .axes = {{42, 154}}},
    {.page = 23, .text = kAdslReturnLossPage, .labels = {{149, 74, 15, 40, -10, 3, 5}},
     .grids = {{12, 74, 134, 69}, {177, 74, 134, 69}}, .scale = Scale::kPoints,
     .limits = {{kReturnLossMinimum, true, -200, 4200}}, .limitX = {13, 178}, .limitWidth = 131,
     .axes = {{12, 147}, {177, 147}}},
    {.page = 24, .text = kAdslImpedancePage, .labels = {{152, 55, 20, 400, -100, 3, 5}},
     .grids = {{12, 44, 134, 99, 5, 10}, {177, 44, 134, 99, 5, 10}}, .scale = Scale::kPoints,
     .limits = {{kImpedanceMaximum, false, -20, 470}, {kImpedanceMinimum, true, -20, 470}}, .limitX = {13, 178},
     .limitWidth = 131, .axes = {{12, 147}, {177, 147}}},
    {.page = 25, .text = kAdslBalancePage, .labels = {{149, 59, 15, 50, -10, 3, 6}},
     .grids = {{12, 59, 134, 84}, {177, 59, 134, 84}}, .scale = Scale::kPoints,
     .limits = {{kBalanceMinimum, true, -200, 5200}}, .limitX = {13, 177}, .limitWidth = 131,
     .axes = {{12, 142}, {177, 142}}},
    {.page = 32, .text = kTxPsdPage, .labels = {{5, 32, 15, -30, -10, 4, 9}}, .grids = {{30, 32, 259, 129}},
     .scale = Scale::kTonesDown, .axes = {{30, 160}}},
};

void ShadeLimits(const CurveLayout& layout, std::int16_t band) {
  const LimitArea& last = layout.limits[1].column != 0 ? layout.limits[1] : layout.limits[0];
  // A page without a limit column, or a record that holds no limits for it, keeps its plain grid.
  if (last.column == 0 || !HasLimits(last.column)) return;
  const GridBox& grid = layout.grids[0];
  std::int32_t tones = layout.tones;
  // DrawAdslPointAxis picks its end label by the same class, so the shading and the axis below it
  // cover the same range.
  if (layout.scale == Scale::kPoints) tones = ToneCountClass();
  // The step between 255 and 256 is the one DrawToneAxisDown uses to choose its end label; the two
  // have to change together.
  if (tones == 0) tones = HighestTone() > 255 ? 511 : 255;
  for (const LimitArea& area : layout.limits) {
    if (area.column == 0) continue;
    // The same area is laid over each graph of the page. Rows and height come from the first grid
    // alone, so two graphs side by side must stand level.
    for (const std::int32_t x : layout.limitX) {
      if (x == 0) continue;
      // On a band scale the breakpoints are compared with frequencies. On the other scales x runs
      // from 1 to the tone count, so the same twelve words are compared with tone numbers.
      if (layout.scale == Scale::kBand)
        ShadeBand(x, grid.y, layout.limitWidth, grid.h, area.vmin, area.vmax, area.column, area.minima, band);
      else
        DrawLimitColumnShading(x, grid.y, layout.limitWidth, grid.h, 1, tones, area.vmin, area.vmax,
                               AutoLimitsImage + area.column, area.minima);
    }
  }
}

void DrawBottomAxis(Scale scale, const AxisAt& at, std::int16_t band) {
  switch (scale) {
    case Scale::kBand: DrawFrequencyAxis(at.x, at.y, band); break;
    case Scale::kTonesDown: DrawToneAxisDown(at.x, at.y); break;
    case Scale::kTonesUp: DrawToneAxisUp(at.x, at.y); break;
    case Scale::kPoints: DrawAdslPointAxis(at.x, at.y); break;
  }
}

// Unused array slots are zero and are skipped, but the field that tells differs: count for labels,
// w for grids, x for ticks, y for axes. A grid may therefore stand at x 0, as on page 2, while a
// tick may not.
void DrawCurveLayout(const CurveLayout& layout, std::uint8_t line, std::int16_t band) {
  DrawScreenTemplate(layout.text);
  for (const AxisLabels& l : layout.labels)
    if (l.count != 0) DrawAxisLabels(l.x, l.y, l.pitch, l.first, l.step, l.digits, l.count);
  for (const GridBox& g : layout.grids)
    if (g.w != 0) Grid(g.x, g.y, g.w, g.h, g.first, g.step);
  ShadeLimits(layout, band);
  for (const std::int32_t x : layout.ticks)
    if (x != 0) DrawVLine(x, layout.ticksY, 3, 1);
  for (const AxisAt& at : layout.axes)
    if (at.y != 0) DrawBottomAxis(layout.scale, at, band);
  if (layout.lineY != 0) DrawLineLabelAt(LabelX(layout.lineEnglish, layout.lineGerman), layout.lineY, line);
}

// The impedance page scales in kilohms on the 5 and 10 kHz bands.
void DrawImpedancePage(std::uint8_t line, std::int16_t band) {
  DrawScreenTemplate(kImpedancePage);
  // Both label sets have five entries 30 pixels apart, so one grid serves either scale, with 1600
  // standing where 400 stands otherwise.
  const bool kilo = band < 20;
  SetTextPosition(150, 26);
  DrawTextIdSmall(kilo ? kTextKohm : kTextOhm);
  if (kilo)
    DrawTightLabelsK(151, 36, 30, 1600, -400, 3, 5);
  else
    DrawAxisLabels(151, 36, 30, 400, -100, 3, 5);
  Grid(0, 36, 150, 129);
  Grid(169, 36, 150, 129);
  if (HasLimits(kImpedanceMinimum)) {
    // The top of the value range follows the labels and lies a little above the highest one, so
    // that the shading meets the scale in either unit.
    const std::int32_t vmax = kilo ? 1670 : 415;
    for (const std::int32_t x : {2, 171}) {
      ShadeBand(x, 36, 146, 129, -20, vmax, kImpedanceMaximum, false, band);
      ShadeBand(x, 36, 146, 129, -20, vmax, kImpedanceMinimum, true, band);
    }
  }
  DrawFrequencyAxis(1, 169, band);
  DrawFrequencyAxis(170, 169, band);
  DrawLineLabelAt(LabelX(216, 215), 9, line);
}

void DrawCurvePage(std::uint8_t page, std::uint8_t line, std::int16_t band) {
  if (page == 5) {
    DrawImpedancePage(line, band);
    return;
  }
  // A page number found in no row draws nothing here and leaves the cleared plane empty but for
  // the battery gauge.
  for (const CurveLayout& layout : kCurveLayouts)
    if (layout.page == page) DrawCurveLayout(layout, line, band);
}

}  // namespace

void DrawLimitShading(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t fmin,
                      std::int32_t fmax, std::int32_t vmin, std::int32_t vmax, const std::int16_t* breakpoints,
                      const std::int16_t* limits, std::int32_t count, bool minima) {
  // Keeps the two divisions below from dividing by zero: width - 1 needs a width of 2 or more, and
  // vmax - vmin must not be 0.
  if (width < 2 || height < 1 || vmax == vmin) return;
  const std::int32_t bottom = y + height - 1;
  for (std::int32_t c = 0; c < width; c += 2) {
    // Maps the column to a frequency. With width 148 and a range of 8 to 400, column 74 gives 8 +
    // 74 / 147 * 392, cut to 205.
    const auto f = static_cast<std::int32_t>(fmin + static_cast<double>(c) / (width - 1) * (fmax - fmin));
    const std::int32_t limit = LimitAt(f, breakpoints, limits, count, minima);
    if (limit == kNoValue) continue;
    // Larger values lie higher up. On the loss page, with y 44, height 129 and a range of -200 to
    // 8200, a limit of 4000 is half the range: 172 - 64 gives row 108.
    const auto yl = static_cast<std::int32_t>(bottom - static_cast<double>(limit - vmin) / (vmax - vmin) * (height - 1));
    // The shaded side is the one that breaks the limit: below the line for a minimum, above it for
    // a maximum. With the limit at row 108, a maximum shades rows 44 to 108.
    std::int32_t from = minima ? yl : y, to = minima ? bottom : yl;
    // A limit off the scale would otherwise put dots outside the graph; clamped, it shades the
    // whole height or no more than the edge row.
    from = std::clamp(from, y, bottom);
    to = std::clamp(to, y, bottom);
    // Starting on an even row keeps the dots of neighbouring columns in line, however the limit
    // moves. If this steps past the last row, the column stays empty.
    if (from % 2 != 0) ++from;
    for (std::int32_t row = from; row <= to; row += 2) PixelOn(x + c, row);
  }
}

void DrawLimitColumnShading(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            std::int32_t fmin, std::int32_t fmax, std::int32_t vmin, std::int32_t vmax,
                            const std::uint8_t* column, bool minima) {
  const Breakpoints b = LimitFrequencies();
  // LimitColumn's result is held in a local because the call below works through a pointer into
  // it. The count of 12 must match the size of Breakpoints.
  const auto limits = LimitColumn(column);
  DrawLimitShading(x, y, width, height, fmin, fmax, vmin, vmax, b.f, limits.data(), 12, minima);
}

void DrawLineLabelAt(std::int32_t x, std::int32_t y, std::uint8_t line) {
  DrawPlane = kPlane0;
  SetTextPosition(x, y);
  PutChar(kNarrowBlank);
  // Relies on the two line labels having neighbouring text ids: 0 gives the first, any other value
  // the second.
  DrawTextId(line ? kTextLineL1 + 1 : kTextLineL1);
}

void DrawFrequencyAxis(std::int32_t x, std::int32_t y, std::int16_t band) {
  // The font in use is put back at the end, so callers can go on drawing in their own font.
  const std::uint8_t font = CurrentFontNumber;
  SelectLcdFont(kFontSmall);
  SetTextPosition(x - 1, y);
  // The 5 and 10 kHz bands start below 1 kHz.
  if (band <= 10)
    LcdPrintf("%3.1f", band / 50.0);
  else
    LcdPrintf("%d", band / 50);
  char middle[16];
  // A decimal is needed where half the band is not whole: band 5 prints 2.5, while the integer
  // division would print 2.
  const bool voice = Kind() == 6 || band <= 10;
  if (voice)
    std::snprintf(middle, sizeof middle, "%3.1f", band * 0.5);
  else
    std::snprintf(middle, sizeof middle, "%d", band / 2);
  TextX = x + 71;
  DrawStringCentered(middle);
  // ShadeBand carries its second piece of the 2000 band up to 2200, the end printed here when
  // Bandwidth exceeds 2000.
  const std::int32_t top = band == 2000 && Bandwidth > 2000 ? 2200 : band;
  char end[24];
  // The hex escape ends at the k, which is no hex digit. A unit beginning with a to f would be
  // swallowed into the character code.
  std::snprintf(end, sizeof end, "%d\x04kHz", top);
  TextX = x + 153;
  DrawStringRight(end);
  SelectLcdFont(font);
}

namespace {

// Frequencies in kHz stand on the upper line, tone numbers in brackets 7 pixels below. ADSL tones
// are 4.3125 kHz apart, so tone 1 is shown as 4, tone 255 as 1100 and tone 511 as 2204.
void ToneAxis(std::int32_t x, std::int32_t y, std::int32_t width, const char* frequency, const char* tone) {
  const std::uint8_t font = CurrentFontNumber;
  SelectLcdFont(kFontSmall);
  SetTextPosition(x, y);
  LcdPrintf("4");
  SetTextPosition(x, y + 7);
  LcdPrintf("(1)");
  SetTextPosition(x + width, y);
  DrawStringRight(frequency);
  SetTextPosition(x + width, y + 7);
  DrawStringRight(tone);
  SelectLcdFont(font);
}

}  // namespace

// 259 is the grid width of the layouts with this scale, so the right-hand labels end at the edge
// of the graph.
void DrawToneAxisDown(std::int32_t x, std::int32_t y) {
  if (HighestTone() < 256)
    ToneAxis(x, y, 259, "1100", "(255)");
  else
    ToneAxis(x, y, 259, "2204", "(511)");
}

// The width of 242 matches the grids of pages 21 and 22. Tone 80 times 4.3125 gives the 345 kHz of
// the second label.
void DrawToneAxisUp(std::int32_t x, std::int32_t y) {
  if (HighestTone() < 256)
    ToneAxis(x, y, 242, "1100", "(255)");
  else
    ToneAxis(x, y, 242, "345", "(80)");
}

// Serves both graphs of a page, so it is called once for each, with the width of one 134-pixel
// grid. Tone 128 comes to 552 kHz and is labelled with the round 550.
void DrawAdslPointAxis(std::int32_t x, std::int32_t y) {
  const std::int32_t tones = ToneCountClass();
  if (tones <= 128)
    ToneAxis(x, y, 134, "550", "(128)");
  else if (tones <= 255)
    ToneAxis(x, y, 134, "1100", "(255)");
  else
    ToneAxis(x, y, 134, "2204", "(511)");
}

// variant has two meanings: for the list pages it is the form, 'S' for short, and for the curve
// pages it is the line whose label is drawn. Velocity pages get only the page number.
void DrawResultGraphPage(std::uint8_t page, std::uint8_t variant, std::int16_t band) {
  GraphBandWord = band;
  ClearLayer(kPlane0);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  if (page == 15 || page == 16 || page == 17)
    DrawResultList(page, variant);
  else if (page >= 101 && page <= 103)
    DrawVelocityPage(page);
  else
    DrawCurvePage(page, variant, band);
  // Plane and font are globals that the page drawers share and can change. Both are set again, so
  // the gauge lands on plane 0 and the caller finds the normal font.
  DrawPlane = kPlane0;
  DrawBatteryGauge();
  SelectLcdFont(kFontNormal);
}

}  // namespace firmware
