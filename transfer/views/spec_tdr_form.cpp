/*
 * Runs the dialog that adds up to four further traces to the TDR result in the active slot, by
 * transfer, from disc or by subtraction, and clears them again. SetupSpecTdrDialog counts the
 * stored traces, offers the operations that count allows, and then fills the three trace columns
 * from the chosen operation. OkButtonClick saves the current record and starts the operation.
 * Clearing and subtracting end at once, while a fetched or loaded trace is taken from
 * ReceivedRecord by CopyOtherTraceToSlots. RestoreCurrentRecord puts the saved record back and
 * ends the showing.
 */
#include "transfer/views/spec_tdr_form.h"

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "transfer/decode/tdr_result.h"
#include "transfer/shell/error_messages.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

TSpecTdrForm* SpecTdrForm = nullptr;

namespace {

using common::GetLangText;
using common::MultiLangText;

// The texts stand in the order English, German, Russian, here and in the tables below.
const MultiLangText kCaption{"Tdr special mode", "Weitere Funktionen", "Спец. режим"};
const MultiLangText kOk{"Ok", " ", "Ок"};
const MultiLangText kCancel{"Cancel", "Abbrechen", "Отменить"};
const MultiLangText kGetOther{"Get other result", "Empfangen", "Получить другие"};
const MultiLangText kLoadOther{"Load other result", "Laden", "Загрузить другие"};
const MultiLangText kClear{"Clear result", "Löschen", "Сброс"};
const MultiLangText kSubtract{"Subtract result", "Subtrahieren", "Выделить"};
const MultiLangText kResults[kTdrStoredTraces + 1] = {
    MultiLangText{"Result 1", "Ergebnis 1", "Результат 1"}, MultiLangText{"Result 2", "Ergebnis 2", "Результат 2"},
    MultiLangText{"Result 3", "Ergebnis 3", "Результат 3"}, MultiLangText{"Result 4", "Ergebnis 4", "Результат 4"},
    MultiLangText{"Result 5", "Ergebnis 5", "Результат 5"},
};

// Result 1 is the slot's own Trace1 and results 2 to 5 are its stored traces. A result number n
// therefore maps to index n - 2 in StoredTraces and StoredPresent: Result 4 is index 2.
constexpr int kResultCount = kTdrStoredTraces + 1;
// The kind a received record must have before its trace is copied into the slot.
constexpr uint8_t kPlainTdrKind = 30;
constexpr int kBusyLoading = 3;
constexpr int kBusyGetting = 5;

// The number n (1..5) of the selected button of a column, 0 when none is.
template <typename Column>
int SelectedNumber(Column column) {
  for (int n = 1; n <= kResultCount; ++n) {
    if (column(n)->Checked()) return n;
  }
  return 0;
}

// A button that is no longer offered also loses its mark. Otherwise SelectedNumber could return a
// disabled choice, and an operation could run that the count of traces forbids. Offering a button
// does not select it.
void Offer(gui::RadioButton& button, bool enabled) {
  button.SetEnabled(enabled);
  if (!enabled) button.SetChecked(false);
}

}  // namespace

TSpecTdrForm::TSpecTdrForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetClientSize(532, 183);

  Panel1.SetBounds(8, 8, 150, 130);
  // Kept as an array so that placing, unchecking and connecting the four operations cannot miss
  // one.
  gui::RadioButton* operations[] = {&GetOtherRadioButton, &LoadOtherRadioButton, &ClearRadioButton,
                                    &SubstractRadioButton};
  for (int i = 0; i < 4; ++i) operations[i]->SetBounds(8, 10 + 28 * i, 136, 20);
  Panel2.SetBounds(166, 8, 100, 130);
  Panel3.SetBounds(300, 8, 100, 130);
  Panel4.SetBounds(424, 8, 100, 130);
  for (int n = 1; n <= kResultCount; ++n) {
    const int top = 6 + 24 * (n - 1);
    Target(n)->SetBounds(8, top, 88, 20);
    Minuend(n)->SetBounds(8, top, 88, 20);
    Subtrahend(n)->SetBounds(8, top, 88, 20);
  }
  gui::Font sign = StaticText1.GetFont();
  sign.Bold = true;
  sign.Size = 24;  // 32 pixels at the screen's 96 dots per inch
  StaticText1.SetFont(sign);
  StaticText2.SetFont(sign);
  StaticText1.SetBounds(276, 50, 16, 32);
  StaticText2.SetBounds(406, 50, 12, 32);
  StaticText1.SetCaption("=");
  StaticText2.SetCaption("-");

  OkButton.SetBounds(180, 148, 75, 25);
  OkButton.SetDefault(true);
  CancelButton.SetBounds(276, 148, 75, 25);
  CancelButton.SetCancel(true);
  // Cancel also ends the showing with mrOk, so the modal result does not tell it from a finished
  // operation. RestoreCurrentRecord gives mrCancel when it is called with anything but 1.
  CancelButton.SetModalResult(gui::mrOk);

  for (gui::RadioButton* op : operations) op->SetChecked(false);
  for (int n = 1; n <= kResultCount; ++n) {
    Target(n)->SetChecked(false);
    Minuend(n)->SetChecked(false);
    Subtrahend(n)->SetChecked(false);
  }
  // Handlers are connected last, so none of the placing and unchecking above can run them on a
  // half-built form.
  for (gui::RadioButton* op : operations) op->OnClick = [this](gui::Component*) { OperationClick(); };
  OnShow = [this](gui::Component*) { FormShow(); };
  OkButton.OnClick = [this](gui::Component*) { OkButtonClick(); };
  CancelButton.OnClick = [this](gui::Component*) { CancelButtonClick(); };
}

// Entry 0 is a null filler that lets the result number serve as index. There is no range check: n
// must be 1 to 5, here and in the two methods below.
gui::RadioButton* TSpecTdrForm::Target(int n) {
  gui::RadioButton* const column[] = {nullptr, &R21, &R22, &R23, &R24, &R25};
  return column[n];
}

gui::RadioButton* TSpecTdrForm::Minuend(int n) {
  gui::RadioButton* const column[] = {nullptr, &R31, &R32, &R33, &R34, &R35};
  return column[n];
}

gui::RadioButton* TSpecTdrForm::Subtrahend(int n) {
  gui::RadioButton* const column[] = {nullptr, &R41, &R42, &R43, &R44, &R45};
  return column[n];
}

// The order matters. The operations depend on TraceCount, and the columns read which operation is
// checked, so they come last.
void TSpecTdrForm::SetupSpecTdrDialog() {
  SetCaption(GetLangText(kCaption));
  CountStoredTraces(0);
  SetupOperationButtons();
  SetupTargetColumn();
  SetupMinuendColumn();
  SetupSubtrahendColumn();
}

// Counts Result 1 as always there: with two of the four stored traces present TraceCount is 3, and
// without an active slot it is 1. The pending mark is set on every call and taken back only when
// the dialog closes with nothing stored.
void TSpecTdrForm::CountStoredTraces(int closing) {
  TraceCount = 1;
  TdrSpecialPending = 1;
  if (const TdrResultSlot* slot = ActiveTdr()) {
    for (uint32_t present : slot->StoredPresent) {
      if (present == 1) ++TraceCount;
    }
  }
  if (closing == 1 && TraceCount == 1) TdrSpecialPending = 0;
}

// A count of 5 leaves no room for another trace, so only Clear is offered. A count of 1 leaves
// nothing to clear or subtract. In between all four are offered, except that fetching also needs a
// chosen port.
void TSpecTdrForm::SetupOperationButtons() {
  const bool full = TraceCount == kResultCount;
  const bool none = TraceCount == 1;
  Offer(GetOtherRadioButton, !full && common::PortChoice != 0);
  Offer(LoadOtherRadioButton, !full);
  Offer(ClearRadioButton, !none);
  Offer(SubstractRadioButton, !none && !full);
  if (!LoadOtherRadioButton.Enabled()) {
    // With Load disabled the slots are full, and Clear is the one operation left.
    ClearRadioButton.SetChecked(true);
  } else if (!GetOtherRadioButton.Checked() && !LoadOtherRadioButton.Checked() && !ClearRadioButton.Checked() &&
             !SubstractRadioButton.Checked()) {
    // Reached when no earlier choice survived, for example after the last stored trace was cleared
    // and Clear lost its mark. A choice that is still allowed is kept.
    if (GetOtherRadioButton.Enabled()) {
      GetOtherRadioButton.SetChecked(true);
    } else {
      LoadOtherRadioButton.SetChecked(true);
    }
  }
}

void TSpecTdrForm::SetupTargetColumn() {
  const TdrResultSlot* slot = ActiveTdr();
  // Result 1 is the measured trace of the slot itself and can be neither overwritten nor cleared.
  Offer(R21, false);
  // Clear picks among the stored traces, every other operation an empty one.
  const uint32_t wanted = ClearRadioButton.Checked() ? 1 : 0;
  for (int n = 2; n <= kResultCount; ++n) Offer(*Target(n), slot && slot->StoredPresent[n - 2] == wanted);
  for (int n = 2; n <= kResultCount; ++n) {
    // The lowest offered trace becomes the target. With results 2 and 5 stored, Clear starts on 2,
    // while the other operations start on 3. If no trace fits, nothing is selected and
    // SelectedNumber gives 0.
    if (Target(n)->Enabled()) {
      Target(n)->SetChecked(true);
      break;
    }
  }
}

// Offers the traces that exist, and only for subtraction; with any other operation the whole
// column is disabled and unmarked.
void TSpecTdrForm::SetupMinuendColumn() {
  const TdrResultSlot* slot = ActiveTdr();
  const bool subtract = SubstractRadioButton.Checked();
  for (int n = 1; n <= kResultCount; ++n) {
    const bool present = n == 1 || (slot && slot->StoredPresent[n - 2] == 1);
    Offer(*Minuend(n), subtract && present);
  }
  // Selected from Result 5 down, so the lowest offered one, Result 1, stays.
  for (int n = kResultCount; n >= 1; --n) {
    if (Minuend(n)->Enabled()) Minuend(n)->SetChecked(true);
  }
}

// Follows the rule of the minuend column, so both begin on Result 1.
void TSpecTdrForm::SetupSubtrahendColumn() {
  const TdrResultSlot* slot = ActiveTdr();
  const bool subtract = SubstractRadioButton.Checked();
  for (int n = 1; n <= kResultCount; ++n) {
    const bool present = n == 1 || (slot && slot->StoredPresent[n - 2] == 1);
    Offer(*Subtrahend(n), subtract && present);
  }
  for (int n = kResultCount; n >= 1; --n) {
    if (Subtrahend(n)->Enabled()) Subtrahend(n)->SetChecked(true);
  }
}

// The operations themselves are not worked out again, since a click does not change the number of
// stored traces.
void TSpecTdrForm::OperationClick() {
  SetupTargetColumn();
  SetupMinuendColumn();
  SetupSubtrahendColumn();
}

// Captions and colours are set at each showing and not in the constructor, so a change of language
// or graph colours made in between is picked up.
void TSpecTdrForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  OkButton.SetCaption(GetLangText(kOk));
  CancelButton.SetCaption(GetLangText(kCancel));
  GetOtherRadioButton.SetCaption(GetLangText(kGetOther));
  LoadOtherRadioButton.SetCaption(GetLangText(kLoadOther));
  ClearRadioButton.SetCaption(GetLangText(kClear));
  SubstractRadioButton.SetCaption(GetLangText(kSubtract));
  for (int n = 1; n <= kResultCount; ++n) {
    // Each trace in the colour it has in the TDR window.
    const gui::Color color = common::GraphColors[common::kTdrResult1Color + static_cast<size_t>(n - 1)];
    for (gui::RadioButton* button : {Target(n), Minuend(n), Subtrahend(n)}) {
      button->SetCaption(GetLangText(kResults[n - 1]));
      button->SetFontColor(color);
    }
  }
  const gui::Application* app = gui::Application::Instance();
  // Centred over the main window; the position stays as it is when there is no main window or when
  // this form is the main one.
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    SetBounds(main->Left() + (main->Width() - Width()) / 2, main->Top() + (main->Height() - Height()) / 2, Width(),
              Height());
  }
  ViewDisableCommands();
}

void TSpecTdrForm::OkButtonClick() {
  Hide();
  // Saved before any operation starts, because loading or fetching may replace CurrentRecord while
  // the window behind still belongs to the old one.
  SavedRecord = CurrentRecord;
  if (LoadOtherRadioButton.Checked()) {
    ShellSetBusyState(kBusyLoading);
    CallService(Services.LoadResultFromDisc);
    // A loaded record and every failure end the showing; a cancelled file
    // dialog leaves it waiting for the next choice.
    if (ModalResult() != gui::mrNone) return;
    Show();
    CurrentRecord = SavedRecord;
    ShellSetBusyState(kBusyIdle);
    SetupSpecTdrDialog();
    return;
  }
  if (GetOtherRadioButton.Checked()) {
    ShellSetBusyState(kBusyGetting);
    // The transfer runs on the main window's timer; its record or its
    // failure ends the showing.
    ViewGetResultFromInstrument();
    // Returns with the dialog hidden and no modal result yet. SavedRecord must stay untouched
    // until the transfer ends, as RestoreCurrentRecord reads it then.
    return;
  }
  if (ClearRadioButton.Checked()) {
    ClearStoredTraces();
  } else if (SubstractRadioButton.Checked()) {
    SubtractTraces();
  }
  RestoreCurrentRecord(1);
}

void TSpecTdrForm::CancelButtonClick() { CountStoredTraces(1); }

// Adds the trace of ReceivedRecord to the active slot at the chosen target. The record is accepted
// only if its kind, range code and velocity factor fit the slot; on a mismatch an error is
// reported and the slot keeps its traces. These early returns set no modal result here.
void TSpecTdrForm::CopyOtherTraceToSlots() {
  TdrResultSlot* slot = ActiveTdr();
  if (!slot) return;
  if (ReceivedRecord[rec::kResultKind] != kPlainTdrKind) {
    ShellReportError(kErrorTdrMode);
    return;
  }
  const uint8_t* body = &ReceivedRecord[rec::kBody];
  // The factor must match exactly: the distances of both traces are
  // computed from it.
  const float factor = DecodeRawFloat(body + tdr_body::kVelocityFactor);
  if (body[tdr_body::kRangeCode] != slot->RangeCode || factor != slot->VelocityFactor) {
    ShellReportError(kErrorTdrParameters);
    return;
  }
  if (const int n = SelectedNumber([this](int k) { return Target(k); }); n >= 2) {
    float* trace = slot->StoredTraces[n - 2];
    // Points are 16-bit values, so point 3 lies 6 bytes after the start of the trace. They are
    // stored as floats without scaling, which lets subtraction work on them directly.
    for (int i = 0; i < kTdrPoints; ++i) trace[i] = DecodeRawInt16(body + tdr_body::kTrace1 + 2 * i);
    slot->StoredPresent[n - 2] = 1;
  }
  RestoreCurrentRecord(1);
}

void TSpecTdrForm::ClearStoredTraces() {
  TdrResultSlot* slot = ActiveTdr();
  const int n = SelectedNumber([this](int k) { return Target(k); });
  // The values stay; the trace is no longer drawn.
  if (slot && n >= 2) slot->StoredPresent[n - 2] = 0;
}

// Nothing happens unless a slot, a target from 2 to 5 and both operands are given. The target
// column offers only empty traces for this operation, so no stored trace is overwritten.
void TSpecTdrForm::SubtractTraces() {
  TdrResultSlot* slot = ActiveTdr();
  const int t = SelectedNumber([this](int k) { return Target(k); });
  const int a = SelectedNumber([this](int k) { return Minuend(k); });
  const int b = SelectedNumber([this](int k) { return Subtrahend(k); });
  if (!slot || t < 2 || a == 0 || b == 0) return;
  // Needs n of at least 1; the check above has ruled out 0, which would give index -2.
  auto trace = [slot](int n) -> float* { return n == 1 ? slot->Trace1 : slot->StoredTraces[n - 2]; };
  float* target = trace(t);
  const float* minuend = trace(a);
  const float* subtrahend = trace(b);
  slot->StoredPresent[t - 2] = 1;
  // No clamping here: the window clamps when it draws.
  for (int i = 0; i < kTdrPoints; ++i) target[i] = minuend[i] - subtrahend[i];
}

// Ends an operation. Setting the modal result is also what OkButtonClick looks at after loading to
// tell a finished load from a cancelled file dialog. Any value of ok but 1 counts as failure and
// drops the pending mark as well.
void TSpecTdrForm::RestoreCurrentRecord(int ok) {
  CurrentRecord = SavedRecord;
  if (ok == 1) {
    SetModalResult(gui::mrOk);
  } else {
    SetModalResult(gui::mrCancel);
    TdrSpecialPending = 0;
  }
}

}  // namespace transfer
