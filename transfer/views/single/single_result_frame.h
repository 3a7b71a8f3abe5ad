// The frame that the four single-test result windows share: the header with
// object, operator, date, time and the editable remark, the Close button,
// the caption and placement rules, and what happens when a window becomes
// active, when its remark changes and when it closes. Each window derives
// from it, lays out its own result below the header and calls SetUpFrame
// and PlaceInMainForm from its set-up.
#pragma once

#include <string>

#include "gui/gui.h"
#include "transfer/decode/single_result_open.h"

namespace transfer {

class SingleResultFrame : public gui::Form, public SingleResultView {
 public:
  SingleResultFrame();

  void FormActivate();
  void FormClose(gui::CloseAction& action);
  void CloseButtonClick();
  void Edit3Change();

  void SetHeaderEdits(const ResultHeaderTexts& header) override;
  void CompleteOpening() override;
  // The slot store closes the window through its handle.
  void Close() override { gui::Form::Close(); }

  gui::GroupBox GroupBox{this};
  gui::StaticText StaticText1{&GroupBox};
  gui::StaticText StaticText2{&GroupBox};
  gui::StaticText StaticText3{&GroupBox};
  gui::StaticText StaticText4{&GroupBox};
  gui::StaticText StaticText5{&GroupBox};
  gui::Edit Edit1{&GroupBox};
  gui::Edit Edit2{&GroupBox};
  gui::Edit Edit3{&GroupBox};
  gui::Edit Edit4{&GroupBox};
  gui::Edit Edit5{&GroupBox};
  gui::Button CloseButton{this};

 protected:
  // The first steps of every set-up: character set, remark length, the
  // caption "Single Test Result: " + test name + the window's suffix, and
  // the header and button captions in the current language.
  void SetUpFrame(const SingleResultSlot& slot, const std::string& captionSuffix);
  // Sizes the window and centres it in the main window's client area,
  // topOffset pixels lower.
  void PlaceInMainForm(int width, int height, int topOffset);

 private:
  // The slot whose window this is, or null.
  SingleResultSlot* OwnSlot() const;
};

}  // namespace transfer
