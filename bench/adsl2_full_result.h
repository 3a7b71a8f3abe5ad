// The ADSL2+ result the window benchmarks open: a record over the full tone
// range (512 tones, every curve) with both ends of the grid measured.
#pragma once

#include <cstring>
#include <vector>

#include "bench/offscreen_gui.h"
#include "bench/result_program.h"
#include "gui/application.h"
#include "testing/record_builder/adsl2_record.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/adsl2_views.h"
#include "transfer/views/auto/res_adsl2_form.h"

// A clean program state with the ADSL2+ decoder and the full tone range.
inline void StartAdsl2Program() {
  StartResultProgram();
  transfer::InitAdsl2Views();
  transfer::FullToneRangeSwitch = 1;
}

// Writes the full-range record into CurrentRecord, from an instrument whose
// results the program accepts.
inline void BuildFullAdsl2Record() {
  using namespace testing_records::adsl2;
  transfer::CurrentRecord.fill(0);
  std::memcpy(transfer::CurrentRecord.data() + transfer::rec::kSoftwareVersion, "5.60", 4);
  BaseLine(transfer::CurrentRecord.data(), transfer::CurrentRecord.size()).Word(kDsLast, 511);
  testing_records::RecordBuilder b(transfer::CurrentRecord.data(), transfer::CurrentRecord.size());
  for (size_t block : kGridBlocks) b.Words(block, 88, 2500);
}

// Opens CurrentRecord as the program does; the window, or null.
inline transfer::TResAdsl2Form* OpenAdsl2Record() {
  using namespace transfer;
  OpenResultRecord();
  return ActiveAuto() ? dynamic_cast<TResAdsl2Form*>(ActiveAuto()->Window) : nullptr;
}

// The offscreen program with the full-range result open; its window, or null.
inline transfer::TResAdsl2Form* OpenFullAdsl2Result() {
  StartOffscreenGui();
  StartAdsl2Program();
  BuildFullAdsl2Record();
  return OpenAdsl2Record();
}

// Closes the windows as the program's exit does and empties the slots.
inline void CloseResults(const std::vector<transfer::TResAdsl2Form*>& forms) {
  using namespace transfer;
  ExitingFlag = 1;
  for (TResAdsl2Form* form : forms) form->Close();
  gui::Application::Instance()->ProcessMessages();
  ClearSlots();
  ExitingFlag = 0;
}
