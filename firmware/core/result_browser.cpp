/*
 * Runs one list screen over two directory layouts. Each public browse function describes its
 * directory in a DirectoryView and hands it to Browse, which keeps the cursor and counts in a
 * BrowserState that the drawing functions read. Browse mode then loops over keys that move the
 * cursor, delete or empty, while store mode draws once and goes straight to the name input. The
 * drawing trusts the counts, so they must be brought up to date before a redraw. InputBuffer,
 * ObjectName and CurrentKey are shared with the code outside.
 */
#include "firmware/core/result_browser.h"

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/core/clock.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/text_engine.h"

namespace firmware {

// Indexed by kind minus 10, so kind 32 reads element 22. The zeros keep kinds 33-39 in place; an
// entry left out would shift all later names and still compile, as the array fills up with zeros.
const std::array<TextId, kLastModeKind - kFirstModeKind + 1> ResultModeNames = {
    kTextModeRec, kTextModeMtRec, kTextModeLoss, kTextModeSweepLoss, kTextModeBalance,            // 10-14
    kTextModeSweepBalance, kTextModeReflection, kTextModeSweepReflection, kTextModeImpedance,     // 15-18
    kTextModeSweepImpedance, kTextModeWidebandNoise, kTextModeImpulseNoise, kTextModeNext,        // 19-22
    kTextModeSweepNext, kTextModeSpectrum, kTextModeLoadCoil, kTextModeSpectrum,                  // 23-26
    kTextModeGroupDelay, kTextModeInterruptions, kTextModeSeLoss, kTextModeTdr, kTextModeTdrLt,  // 27-31
    kTextModeTdrXtalk, 0, 0, 0, 0, 0, 0, 0,                                                       // 32-39
    kTextModeVolt, kTextModeInsulation, kTextModeLoopResistance, kTextModeResistanceDifference,  // 40-43
    kTextModeCapacitance, kTextModeTemperature, kTextModeMurray, kTextModeThreePoint,             // 44-47
    kTextModeKuepfmueller, kTextModeBreak, kTextModeBreakLeak, kTextModeVoltInsulation,           // 48-51
    kTextModeYearlyResistance, kTextModeYearlyCapacitance, kTextModeYearlyVoltage,                // 52-54
    kTextModeCalResistance, kTextModeCalCapacitance, kTextModeCalAcVoltage,                       // 55-57
    kTextModeCalDcVoltage, kTextModeCalCommonDc, kTextModeVoltage, kTextModeInsulation,           // 58-61
    kTextModeLoopResistance, kTextModeCurrent, kTextModeDmmCalVoltage, kTextModeDmmCalVoltage,    // 62-65
    kTextModeDmmCalVoltage, kTextModeDmmCalVoltage, kTextModeDmmCalVoltage,                       // 66-68
    kTextModeDmmCalVoltage, kTextModeDmmCalCurrent, kTextModeDmmCalLoop, kTextModeDmmCalInsulation,  // 69-72
    kTextModeCapacitance, kTextModeDmmCal100nF, kTextModeDmmCal500nF, kTextModeResistance2Wire,   // 73-76
    kTextModeCapacitiveUnbalance,                                                                 // 77
};

TextId ResultModeName(std::uint8_t kind) {
  if (kind < kFirstModeKind || kind > kLastModeKind) return 0;
  return ResultModeNames[kind - kFirstModeKind];
}

// Returns a pointer into program, not a copy. For "ADSL 5km" the blank is at 4 and end is 8, so
// length becomes 3 and the result points at "5km".
const std::uint8_t* ProgramLengthText(const std::uint8_t* program, std::size_t size, std::size_t& length) {
  std::size_t end = 0;
  while (end < size && program[end] != 0) ++end;
  for (std::size_t i = 0; i < end; ++i) {
    if (program[i] != ' ') continue;
    if (i + 1 < end && program[i + 1] != ' ') {
      length = end - i - 1;
      return program + i + 1;
    }
    // Only the first blank counts: a text with two blanks in a row there, or with a blank at its
    // end, is shown whole.
    break;
  }
  length = end;
  return program;
}

namespace {

constexpr int kPageRows = 10;
constexpr std::int32_t kTopRow = 80;
constexpr std::int32_t kRowStep = 12;
constexpr std::int32_t kInfoX = 78;
constexpr std::uint8_t kSystemLine = 26;
constexpr std::uint8_t kProgramLine = 38;
constexpr std::uint8_t kOperatorLine = 50;
constexpr std::uint8_t kQuestionLine = 211;

// Where one directory keeps the fields the list shows.
struct DirectoryView {
  std::uint8_t* entries;
  std::size_t entrySize;
  int slotCount;
  std::uint8_t* recordImage;
  DeleteEntryFunction deleteEntry;
  TextId title;
  // Selects the auto_entry layout: when true, the drawing also reads the system and program fields
  // at their fixed offsets, so entries must then hold auto_entry records.
  bool automatic;
  std::size_t objectOffset;
  std::size_t operatorOffset;
  std::size_t operatorSize;
  std::size_t timeOffset;
};

struct BrowserState {
  // Held by reference, so the view must outlive this state.
  const DirectoryView& view;
  bool store;
  int usedEntries;  // leading used entries
  int rows;         // rows of the list, with the free row in store mode
  int cursor;
};

std::uint8_t* Entry(const DirectoryView& view, int slot) {
  return view.entries + static_cast<std::size_t>(slot) * view.entrySize;
}

// A first byte of 0 marks a free slot. Counting stops at the first one, so used entries behind a
// gap would not be listed.
int CountUsed(const DirectoryView& view) {
  int used = 0;
  while (used < view.slotCount && Entry(view, used)[0] != 0) ++used;
  return used;
}

// A stored text field drawn no further than its size, whether or not it
// holds its terminator.
void DrawField(const std::uint8_t* field, std::size_t size, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  LcdPrintf("%.*s", static_cast<int>(size), reinterpret_cast<const char*>(field));
}

std::int32_t RowY(int row) { return kTopRow + kRowStep * row; }
// Integer division rounds down to the page start: cursor 23 gives 20, and the bar then stands on
// row 3.
int PageFirst(int cursor) { return cursor / kPageRows * kPageRows; }

void DrawRow(const BrowserState& s, int slot, int row) {
  const DirectoryView& v = s.view;
  const std::uint8_t* entry = Entry(v, slot);
  const std::int32_t y = RowY(row);
  const std::int32_t textX = v.automatic ? 8 : 7;
  DrawField(entry + v.objectOffset, result_entry::kObjectNameSize, textX, y);
  const std::uint32_t seconds = common::ReadU32LE(entry + v.timeOffset);
  // Rows 0 to 9 lie at y 80 to 188, so the cast to 8 bits loses nothing.
  DrawDateShort(seconds, 146, static_cast<std::uint8_t>(y));
  DrawTime(seconds, 207, static_cast<std::uint8_t>(y));
  if (v.automatic) {
    std::size_t length = 0;
    const std::uint8_t* text =
        ProgramLengthText(entry + auto_entry::kProgramName, auto_entry::kProgramNameSize, length);
    // The text may run to the end of its field without a terminator, so it is drawn by its length.
    DrawField(text, length, 249, y);
  } else if (const TextId mode = ResultModeName(entry[0])) {
    TextAt(mode, 249, y);
  }
}

void DrawInfoLines(const BrowserState& s) {
  const DirectoryView& v = s.view;
  // The old texts are filled over first, because a shorter name would leave the tail of a longer
  // one standing.
  for (const std::uint8_t line : {kSystemLine, kProgramLine, kOperatorLine})
    FillBox(kInfoX, line, 310 - kInfoX, CurrentFont.height, 0);
  const bool used = s.cursor < s.usedEntries;
  if (used) {
    const std::uint8_t* entry = Entry(v, s.cursor);
    if (v.automatic) {
      DrawField(entry + auto_entry::kSystemName, auto_entry::kSystemNameSize, kInfoX, kSystemLine);
      DrawField(entry + auto_entry::kProgramName, auto_entry::kProgramNameSize, kInfoX, kProgramLine);
    }
    DrawField(entry + v.operatorOffset, v.operatorSize, kInfoX, kOperatorLine);
  } else if (s.store) {
    // The cursor is on the free row, which has no entry yet, so the operator comes from the record
    // about to be stored.
    DrawField(v.recordImage + v.operatorOffset, v.operatorSize, kInfoX, kOperatorLine);
  }
  // The labels follow the same condition as the F1 and F3 branches in Browse, which need a used
  // entry under the cursor.
  if (used && !s.store) {
    DrawSoftKeyLabel(1, kTextEmptyKey);
    DrawSoftKeyLabel(3, kTextDeleteKey);
  } else {
    ClearSoftKeyLabel(1);
    ClearSoftKeyLabel(3);
  }
}

void DrawBar(const BrowserState& s) {
  // An empty list has no row to mark in browse mode. In store mode the bar is still drawn, since
  // row 0 is then the free row.
  if (!s.store && s.rows == 0) return;
  HighlightBar(7, RowY(s.cursor - PageFirst(s.cursor)), 308);
}

void DrawScreen(const BrowserState& s) {
  const DirectoryView& v = s.view;
  HighlightBar(0, 0, 0);
  ClearThreePlanes();
  CentredAt(v.title, 160, 5);
  if (v.automatic) {
    RightAt(kTextSystemLabel, 72, kSystemLine);
    RightAt(kTextProgramLabel, 72, kProgramLine);
  }
  RightAt(kTextOperatorLabel, 72, kOperatorLine);
  const std::int32_t left = v.automatic ? 6 : 5;
  DrawFrame(left, 65, 310, 13, 1);
  CentredAt(kTextObjectColumn, 74, 67);
  CentredAt(kTextDateColumn, 172, 67);
  CentredAt(kTextTimeColumn, 222, 67);
  CentredAt(v.automatic ? kTextLengthColumn : kTextModeColumn, 277, 67);
  // The height 120 is kPageRows times kRowStep, and the column lines end at the same y, 198.
  // Changing either constant means changing these numbers too.
  DrawRuledBox(left, 78, 310, 120, kRowStep, 1);
  for (const std::int32_t x : {143, 201, 244}) DrawVLine(x, 66, 132, 1);

  const int first = PageFirst(s.cursor);
  if (!s.store) {
    if (first > 0) DrawSoftKeyLabel(5, kTextPageUpKey);
    if (first + kPageRows < s.rows) DrawSoftKeyLabel(6, kTextPageDownKey);
  }
  SetTextPosition(120, 200);
  LcdPrintf("%d/%d ", v.slotCount - s.usedEntries, v.slotCount);
  DrawTextId(kTextFree);
  // Stops at usedEntries rather than rows, which leaves the free row blank for the name input.
  for (int row = 0; row < kPageRows && first + row < s.usedEntries; ++row) DrawRow(s, first + row, row);
  DrawInfoLines(s);
  DrawBar(s);
}

// Moves the cursor; a cursor leaving the page redraws the page.
void MoveCursor(BrowserState& s, int cursor) {
  if (cursor < 0) cursor = 0;
  if (cursor > s.rows - 1) cursor = s.rows - 1;
  // With no rows the clamp above gives -1, which is caught here before it can become an index.
  if (cursor < 0 || cursor == s.cursor) return;
  const bool samePage = PageFirst(cursor) == PageFirst(s.cursor);
  s.cursor = cursor;
  if (!samePage) {
    DrawScreen(s);
    return;
  }
  DrawInfoLines(s);
  DrawBar(s);
}

std::int8_t StoreOnFreeRow(BrowserState& s) {
  const DirectoryView& v = s.view;
  if (s.usedEntries >= v.slotCount) {
    SetTextPosition(160, 211);
    DrawTextIdCentered(kTextMemoryFull);
    DelayMs(2000);
    ClearLine(211);
    // Set by hand, so that the caller sees a full directory as a cancelled input and not as a row
    // to store into.
    CurrentKey = kKeyEsc;
    return static_cast<std::int8_t>(s.cursor);
  }
  // The last object name is offered as the default. Only Enter copies the edited text back, so any
  // other ending leaves both the record image and ObjectName as they were.
  common::CopyText(InputBuffer, ObjectName);
  const std::int32_t y = RowY(s.cursor - PageFirst(s.cursor));
  EditTextLettersFirst(v.automatic ? 8 : 7, y, kObjectNameSize);
  if (CurrentKey == kKeyEnter) {
    common::WriteFixedText(v.recordImage + v.objectOffset, result_entry::kObjectNameSize, InputBuffer);
    common::CopyText(ObjectName, InputBuffer);
  }
  HighlightBar(0, 0, 0);
  return static_cast<std::int8_t>(s.cursor);
}

void EmptyDirectory(BrowserState& s) {
  // Clearing the first byte is enough to free a slot; the other bytes stay, and deleteEntry is not
  // called.
  for (int slot = 0; slot < s.view.slotCount; ++slot) Entry(s.view, slot)[0] = 0;
  s.usedEntries = s.rows = 0;
  s.cursor = 0;
}

std::int8_t Browse(const DirectoryView& view, bool store, std::int8_t start) {
  BrowserState s{view, store, CountUsed(view), 0, start};
  s.rows = s.usedEntries;
  // With 12 of 50 slots used, rows becomes 13 and the cursor 12, drawn at y 104. An empty
  // directory keeps rows at 0, and the check below puts the cursor on slot 0, which is the free
  // one.
  if (store && s.rows > 0 && s.rows < view.slotCount) {
    ++s.rows;
    s.cursor = s.rows - 1;
  }
  if (s.cursor < 0 || s.cursor > s.rows - 1) s.cursor = 0;
  DrawScreen(s);
  if (store) return StoreOnFreeRow(s);

  for (;;) {
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    const bool onEntry = s.cursor < s.usedEntries;
    if (key == kKeyPower) return static_cast<std::int8_t>(s.cursor);
    if (key == kKeyEsc || (key == kKeyEnter && onEntry)) {
      HighlightBar(0, 0, 0);
      return static_cast<std::int8_t>(s.cursor);
    }
    if (key == kKeyF3 && onEntry) {
      if (ConfirmLine(kQuestionLine, kTextDeleteQuestion)) {
        // Taken before the deletion, because usedEntries changes with it. Deleting entry 2 of 0-2
        // moves the cursor to 1; deleting the only entry leaves it at 0.
        const bool wasLast = s.cursor == s.usedEntries - 1;
        view.deleteEntry(static_cast<std::uint8_t>(s.cursor));
        s.usedEntries = s.rows = CountUsed(view);
        if (wasLast && s.cursor > 0) --s.cursor;
      }
      // Tests CurrentKey and not key, since the question may have read a further key.
      if (CurrentKey == kKeyPower) return static_cast<std::int8_t>(s.cursor);
      DrawScreen(s);
    } else if (key == kKeyF1 && onEntry) {
      // The second question is asked only after a yes to the first, and both are needed to empty
      // the directory.
      if (ConfirmLine(kQuestionLine, kTextEmptyQuestion) && ConfirmLine(kQuestionLine, kTextAreYouSureQuestion))
        EmptyDirectory(s);
      if (CurrentKey == kKeyPower) return static_cast<std::int8_t>(s.cursor);
      DrawScreen(s);
    } else if (key == kKeyF6 && PageFirst(s.cursor) + kPageRows < s.rows) {
      // MoveCursor limits the target to the last row: with 13 rows, cursor 7 asks for 17 and lands
      // on 12.
      MoveCursor(s, s.cursor + kPageRows);
    } else if (key == kKeyF5 && PageFirst(s.cursor) > 0) {
      MoveCursor(s, s.cursor - kPageRows);
    } else if (key == kKeyUp || key == kKeyUpLong) {
      MoveCursor(s, s.cursor - 1);
    } else if (key == kKeyDown || key == kKeyDownLong) {
      MoveCursor(s, s.cursor + 1);
    }
  }
}

}  // namespace

std::int8_t BrowseResultDirectory(std::uint8_t (*entries)[result_entry::kSize], int slotCount,
                                  std::uint8_t* recordImage, DeleteEntryFunction deleteEntry, TextId title,
                                  bool storeMode, std::int8_t start) {
  // The values are matched to the fields by position. Several neighbours share the type
  // std::size_t, so two swapped offsets would compile and show the wrong fields.
  const DirectoryView view{entries[0], result_entry::kSize, slotCount, recordImage, deleteEntry, title, false,
                           result_entry::kObjectName, result_entry::kOperator, result_entry::kOperatorSize,
                           result_entry::kSaveTime};
  return Browse(view, storeMode, start);
}

std::int8_t BrowseAutoResults(bool storeMode, std::int8_t start) {
  const DirectoryView view{AutoDirectory[0], auto_entry::kSize, AutoCapacity(), AutoEntryImage, DeleteAutoResult,
                           kTextAutomaticTests, true, auto_entry::kObjectName, auto_entry::kOperator,
                           auto_entry::kOperatorSize, auto_entry::kStartTime};
  return Browse(view, storeMode, start);
}

}  // namespace firmware
