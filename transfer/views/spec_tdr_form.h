// TSpecTdrForm: the modal dialog of the TDR comparison, created once at
// program start and shown again by the TDR window until it answers 1.
// Besides its own trace ("Result 1") a TDR result can hold four stored
// traces, "Result 2" to "Result 5"; the dialog gets one from the
// instrument or loads one from a result file into an empty stored trace,
// clears a stored trace, or stores the difference A - B of two traces.
//
// While it fetches or loads, the dialog stays modal and hidden: the result
// dispatcher hands it the arriving TDR record (CopyOtherTraceToSlots), and
// every failure on the way ends the showing through RestoreCurrentRecord,
// which gives CurrentRecord back as it was when OK was pressed.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "transfer/record/result_record.h"

namespace transfer {

class TSpecTdrForm : public gui::Form {
 public:
  TSpecTdrForm();

  // Before every showing: caption, count of stored traces, the offered
  // operations and the three columns of traces.
  void SetupSpecTdrDialog();
  // TraceCount := 1 + the stored traces present, TdrSpecialPending := 1;
  // closing 1 with none stored ends the comparison (TdrSpecialPending 0).
  void CountStoredTraces(int closing);
  void SetupOperationButtons();
  void SetupTargetColumn();
  void SetupMinuendColumn();
  void SetupSubtrahendColumn();

  // The TDR record in ReceivedRecord into the selected stored trace: only a
  // plain TDR result (error 29) over the same range with the same velocity
  // factor (error 30).
  void CopyOtherTraceToSlots();
  void ClearStoredTraces();
  void SubtractTraces();
  // CurrentRecord := SavedRecord; ok 1 ends the showing with 1, any other
  // value with 2 and the comparison no longer pending.
  void RestoreCurrentRecord(int ok);

  void FormShow();
  void OkButtonClick();
  void CancelButtonClick();

  uint8_t TraceCount = 1;
  ResultRecord SavedRecord{};
  ResultRecord ReceivedRecord{};

  gui::Panel Panel1{this};
  gui::RadioButton GetOtherRadioButton{&Panel1};
  gui::RadioButton LoadOtherRadioButton{&Panel1};
  gui::RadioButton ClearRadioButton{&Panel1};
  gui::RadioButton SubstractRadioButton{&Panel1};

  // The target trace; R21 (Result 1) is never offered.
  gui::Panel Panel2{this};
  gui::RadioButton R21{&Panel2};
  gui::RadioButton R22{&Panel2};
  gui::RadioButton R23{&Panel2};
  gui::RadioButton R24{&Panel2};
  gui::RadioButton R25{&Panel2};
  gui::StaticText StaticText1{this};
  // Trace A of a subtraction.
  gui::Panel Panel3{this};
  gui::RadioButton R31{&Panel3};
  gui::RadioButton R32{&Panel3};
  gui::RadioButton R33{&Panel3};
  gui::RadioButton R34{&Panel3};
  gui::RadioButton R35{&Panel3};
  gui::StaticText StaticText2{this};
  // Trace B of a subtraction.
  gui::Panel Panel4{this};
  gui::RadioButton R41{&Panel4};
  gui::RadioButton R42{&Panel4};
  gui::RadioButton R43{&Panel4};
  gui::RadioButton R44{&Panel4};
  gui::RadioButton R45{&Panel4};

  gui::Button OkButton{this};
  gui::Button CancelButton{this};

 private:
  // Button n (1..5) of the target, minuend and subtrahend columns.
  gui::RadioButton* Target(int n);
  gui::RadioButton* Minuend(int n);
  gui::RadioButton* Subtrahend(int n);
  void OperationClick();
};

// The dialog, made by InitTdrViews; null before.
extern TSpecTdrForm* SpecTdrForm;

}  // namespace transfer
