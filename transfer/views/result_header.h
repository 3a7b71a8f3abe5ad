// What the headers of the single-test, TDR and bridge/DMM result windows
// share: the captions of their labels and Close button, the remark length,
// and the storing of an edited remark.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "transfer/record/result_record.h"

namespace transfer {

inline constexpr int kRemarkLength = 80;

// A label and the edit right of it, the edit where it was designed to start.
struct LabelledEdit {
  const gui::StaticText* label;
  gui::Edit* edit;
  int editLeft;
};

// Labels wider in this language than their designed room push the edits of
// their column (the rows whose labels start at the same left) to the right;
// each edit keeps its right edge.
void FitEditsRightOfLabels(const std::vector<LabelledEdit>& rows);

// A label of fixed size widened to its caption where the caption is longer.
void WidenToCaption(gui::StaticText& label);

// "Object", "Operator", "Remark", "Date", "Time" and "Close" in the current
// language.
void ShowHeaderCaptions(gui::StaticText& object, gui::StaticText& operatorLabel, gui::StaticText& remark,
                        gui::StaticText& date, gui::StaticText& time, gui::Button& close);

// The remark, cut to kRemarkLength characters, into the remark field of a
// result's record copy and of CurrentRecord; an empty remark clears both.
void StoreRemark(ResultRecord& copy, std::string remark);

// The activation of a result window, after its slot became current: its
// comment into the comment editor, its record into CurrentRecord, no graph
// window active, and the commands for it.
void ActivateResultRecord(const ResultRecord& copy);

// A result window made by the application object; null when it cannot be
// created.
template <typename T>
T* CreateResultForm() {
  gui::Application* app = gui::Application::Instance();
  if (!app) return nullptr;
  try {
    return app->CreateForm<T>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace transfer
