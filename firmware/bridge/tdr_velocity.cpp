// The velocity page of the reflectometer: the factor as PVF, V or V/2,
// picked from or stored into the cable library, or computed from a known
// distance to the cursor or between cursor and marker.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/byte_order.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/cable_library_screens.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/bridge/tdr_screen.h"
#include "firmware/bridge/velocity_pages.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/text_engine.h"

namespace firmware {

namespace {

// Lets the user edit the velocity factor and returns to the reflectometer through
// EditVelocityFactor. The page works on a local value that is always a factor, whatever form is
// displayed; DrawValue multiplies by Scale and typed input is divided by it. Enter copies the
// value to TdrVelocityFactor. CalculateByKnownDistance is the other way to store: it writes the
// factor itself, and the page then closes at once. Cursor and marker are shared with the TDR
// screen, so moves made here remain there. The power key leaves each page and stays in CurrentKey
// for the caller.
constexpr std::int32_t kValueX = 150;
constexpr std::uint8_t kValueY = 158;
constexpr int kValueDigits = 5;
constexpr std::int32_t kDistanceX = 200;
constexpr std::uint8_t kDistanceY = 190;
constexpr int kDistanceDigits = 7;
constexpr std::uint8_t kRangeY = 210;

// A value that is not a number fails both comparisons and so counts as out of range.
bool InRange(double factor) { return factor >= kTdrFactorMin && factor <= kTdrFactorMax; }
bool IsDigit(std::uint8_t key) { return key >= '0' && key <= '9'; }

using page::At;

// Factor per shown unit: 1 for PVF, 300 for V, 150 for V/2.
double Scale() { return TdrVelocityDisplay == 1 ? 300.0 : TdrVelocityDisplay == 2 ? 150.0 : 1.0; }

void DrawValue(double factor) {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  FillBox(kValueX, kValueY, 320 - kValueX, 11, 0);
  At(kValueX, kValueY);
  if (TdrVelocityDisplay == 0) {
    LcdPrintf("%.3f", factor);
    DrawTextId(kTextPvfLimits);
  } else {
    LcdPrintf("%.1f", factor * Scale());
    DrawTextId(kTextMetresPerMicrosecond);
    DrawTextId(TdrVelocityDisplay == 1 ? kTextVelocityLimits : kTextHalfVelocityLimits);
  }
  HighlightField(kValueX, kValueY, kValueDigits);
}

// F3 and F4 offer the two forms not shown, in the order PVF, V, V/2.
std::uint8_t OtherForm(int slot) {
  // The display forms are 0 for PVF, 1 for V and 2 for V/2. F3 and F4 thus offer 1 and 2 in form
  // 0, 0 and 2 in form 1, 0 and 1 in form 2. DrawPage and the key handling both ask here, so
  // labels and keys agree.
  const std::uint8_t first = TdrVelocityDisplay == 0 ? 1 : 0;
  const std::uint8_t second = TdrVelocityDisplay == 2 ? 1 : 2;
  return slot == 3 ? first : second;
}

void DrawPage(double factor) {
  static constexpr TextId kFormKeys[3] = {kTextPvfColumn, kTextVelocityKey, kTextHalfVelocityKey};
  ClearThreePlanes();
  DrawVelocityPage(static_cast<std::uint8_t>(101 + (TdrVelocityDisplay <= 2 ? TdrVelocityDisplay : 0)));
  DrawSoftKeyLabel(1, kTextSaveKey);
  DrawSoftKeyLabel(2, kTextRecallKey);
  DrawSoftKeyLabel(3, kFormKeys[OtherForm(3)]);
  DrawSoftKeyLabel(4, kFormKeys[OtherForm(4)]);
  DrawSoftKeyLabel(5, kTextCursorKey);
  DrawSoftKeyLabel(6, kTextCurMarKey);
  DrawValue(factor);
}

// Metres between the cursor (and the marker) at the current factor.
double KnownDistanceBase(bool fromMarker) {
  // The marker may lie on either side of the cursor, so the absolute difference is used. Cursor
  // 400 on a 100 m range gives 40 m.
  const int samples = fromMarker ? std::abs(TdrMarker - TdrCursor) : TdrCursor;
  return samples * 0.001 * TdrRangeMetres();
}

void DrawAcceptableRange(double d) {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  FillBox(kValueX, kRangeY, 320 - kValueX, 11, 0);
  At(kValueX, kRangeY);
  // A distance grows in proportion to the factor, so the shown limits are the distances that the
  // smallest and largest factor would give for the same samples.
  LcdPrintf("%7.1f ", d * kTdrFactorMin / TdrVelocityFactor);
  DrawTextId(kTextTo);
  LcdPrintf(" %7.1f ", d * kTdrFactorMax / TdrVelocityFactor);
  DrawTextId(kTextMetre);
  HighlightField(kDistanceX, kDistanceY, kDistanceDigits);
}

void DrawKnownDistancePage(bool fromMarker) {
  ClearThreePlanes();
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  At(50, 7);
  DrawTextId(kTextKnownDistanceTitle);
  At(70, 170);
  DrawTextId(kTextEnterKnownDistance);
  At(150, kRangeY);
  DrawTextIdRight(kTextAcceptable);
  At(195, kDistanceY);
  DrawTextIdRight(fromMarker ? kTextCursorMinusMarker : kTextDistanceToCursor);
  // The marker may be hidden on the TDR screen, but this calculation measures from it, so it has
  // to be visible.
  if (fromMarker) TdrMarkerShown = 1;
  DrawTdrPlot();
}

// The factor that makes the known distance L of the cursor (or of cursor to
// marker) come out right; true when one was stored.
bool CalculateByKnownDistance(bool fromMarker) {
  DrawKnownDistancePage(fromMarker);
  for (;;) {
    // Computed again on each pass, because the last key may have moved the cursor or the marker
    // and with them the accepted distances.
    const double d = KnownDistanceBase(fromMarker);
    DrawAcceptableRange(d);
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyEsc || key == kKeyPower) return false;
    if (key == kKeyLeft || key == kKeyRight || key == kKeyLeftLong || key == kKeyRightLong) {
      const int held = key == kKeyLeftLong || key == kKeyRightLong ? 10 : 1;
      MoveTdrCursor((key == kKeyLeft || key == kKeyLeftLong ? -1 : 1) * held * TdrZoom);
      DrawTdrPlot();
    } else if (key == kKeyEnter) {
      // In the cursor to marker form this makes the distance 0, and typed values are refused until
      // the cursor moves away.
      TdrMarker = TdrCursor;
      TdrMarkerShown = 1;
      DrawTdrPlot();
    } else if (IsDigit(key)) {
      // The key already read is the first digit of the entry, so it is passed on instead of being
      // read again.
      const bool entered = EditNumberFromKey(kDistanceX, kDistanceY, kDistanceDigits, kEditNumberPoint);
      const double known = ReadTypedNumber();
      // With no distance on screen (cursor on marker or at 0) nothing can be computed.
      if (entered && d > 0 && known >= d * kTdrFactorMin / TdrVelocityFactor &&
          known <= d * kTdrFactorMax / TdrVelocityFactor) {
        // The factor scales by known over shown distance: 44 m typed for 40 m shown at 0.60 gives
        // 0.66.
        const double factor = known / d * TdrVelocityFactor;
        // The distance test and this product round separately, so a distance right at a limit can
        // still give a factor just outside it.
        if (InRange(factor)) {
          TdrVelocityFactor = factor;
          return true;
        }
      }
      // Reached when the entry was ended without a value or was refused. The field is blanked, and
      // the loop shows the limits again.
      DrawPlane = kPlane0;
      FillBox(kDistanceX, kDistanceY, kDistanceDigits * 6, 11, 0);
      if (CurrentKey == kKeyPower) return false;
    }
  }
}

// The factor of the current cable when it has a valid one.
bool CableFactor(double& factor) {
  const float f = common::ReadF32LE(CurrentCable + current_cable::kVelocityFactor);
  // Fails without touching the output, so the page keeps its value when the picked cable has no
  // usable factor.
  if (CurrentCable[current_cable::kVelocityValid] == 0 || !InRange(f)) return false;
  factor = f;
  return true;
}

}  // namespace

void EditVelocityFactor() {
  // A working copy: steps, typing and the library change this value, and TdrVelocityFactor stays
  // as it was until Enter.
  double value = TdrVelocityFactor;
  bool stepped = false;
  DrawPage(value);
  for (;;) {
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyPower) return;
    if (key == kKeyUp || key == kKeyUpLong || key == kKeyDown || key == kKeyDownLong) {
      const double step = key == kKeyUpLong || key == kKeyDownLong ? 0.01 : 0.001;
      // Steps are taken on the factor in all three forms, so a short press of 0.001 changes V by
      // 0.3 and V/2 by 0.15.
      const double next = value + (key == kKeyUp || key == kKeyUpLong ? step : -step);
      // Thousandths, so that repeated steps do not drift off the shown digits.
      value = std::clamp(std::round(next * 1000.0) / 1000.0, kTdrFactorMin, kTdrFactorMax);
      // Makes the next Esc restore the stored factor instead of leaving. Typed or picked values do
      // not set it, so after those alone Esc leaves, and the value is dropped.
      stepped = true;
      DrawValue(value);
    } else if (IsDigit(key)) {
      const bool entered = EditNumberFromKey(kValueX, kValueY, kValueDigits, kEditNumberPoint);
      // The entry is in the displayed unit: 198 typed in the V form becomes 0.66 before the range
      // check. A refused entry keeps the former value.
      const double typed = ReadTypedNumber() / Scale();
      if (entered && InRange(typed)) value = typed;
      if (CurrentKey == kKeyPower) return;
      DrawValue(value);
    } else if (key == kKeyF3 || key == kKeyF4) {
      // Changes the form of display alone; value remains the same factor, so no precision is lost
      // by switching.
      TdrVelocityDisplay = OtherForm(key == kKeyF3 ? 3 : 4);
      DrawPage(value);
    } else if (key == kKeyF2 || key == kKeyF1) {
      if (key == kKeyF2) {
        ShowCableLibrary(CurrentCableGroup(), CurrentCableIndex(), 2, 1, 0, 0.0f, 0.0f);
        double picked = 0;
        // The library reports through CurrentKey and CurrentCable, so the factor is taken from the
        // current cable after Enter and not from a return value.
        if (CurrentKey == kKeyEnter && CableFactor(picked)) value = picked;
      } else {
        // Hands over the factor being edited, which may differ from TdrVelocityFactor as long as
        // Enter has not been pressed.
        ShowCableLibrary(CurrentCableGroup(), CurrentCableIndex(), 2, 1, 1, static_cast<float>(value), 0.0f);
      }
      if (CurrentKey == kKeyPower) return;
      DrawPage(value);
    } else if (key == kKeyHelp) {
      ShowHelp(2206);
      if (CurrentKey == kKeyPower) return;
      DrawPage(value);
    } else if (key == kKeyF5 || key == kKeyF6) {
      // On success the new factor is already stored, so the page closes without copying value,
      // which would overwrite it with the old one.
      if (CalculateByKnownDistance(key == kKeyF6) || CurrentKey == kKeyPower) return;
      DrawPage(value);
    } else if (key == kKeyEnter) {
      TdrVelocityFactor = value;
      return;
    } else if (key == kKeyEsc) {
      if (!stepped) return;
      // The first Esc after stepping goes back to the stored factor and stays on the page; a
      // second one leaves.
      value = TdrVelocityFactor;
      stepped = false;
      DrawValue(value);
    }
  }
}

}  // namespace firmware
