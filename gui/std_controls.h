// The standard controls. Texts are the program's 8-bit text; what a user
// types comes back in the same code page (the form's character set).
#pragma once

#include "gui/bitmap.h"
#include "gui/control.h"

#include <functional>
#include <string>
#include <vector>

namespace gui {

class Label : public Control {
 public:
  explicit Label(Control* parent);
  ~Label() override;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // A label that other labels name shows a value: its caption is then not
  // its name.
  std::string AccessibleCaption() const override { return NameLabels().empty() ? caption_ : std::string(); }
  // The control the label describes (an edit, combo box or up-down beside
  // it): the label's caption is that control's name for assistive
  // technology, as long as the control has no caption of its own.
  Control* FocusControl() const { return focusControl_; }
  void SetFocusControl(Control* control);
  gui::Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(gui::Alignment alignment);
  // With AutoSize the label takes the size of its text.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  void SetWordWrap(bool wrap);
  void SetTransparent(bool transparent);

 protected:
  void SyncText() override;
  void SyncFont() override;
  void SyncColor() override;
  void SyncDescription() override;

 private:
  friend class Control;
  void FitText();
  std::string caption_;
  Control* focusControl_ = nullptr;
  std::vector<Control*> named_;  // the controls this label helps to name
  gui::Alignment alignment_ = gui::Alignment::LeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
};

enum class StaticBorder { None, Single, Sunken };

class StaticText : public Label {
 public:
  explicit StaticText(Control* parent);
  void SetBorderStyle(StaticBorder border);
  StaticBorder GetBorderStyle() const { return border_; }

 private:
  StaticBorder border_ = StaticBorder::None;
};

// Sender lost the focus to next, another control of the same form.
using ExitEvent = std::function<void(Component* sender, Control* next)>;

// How an edit changes the case of what the user types.
enum class EditCharCase { Normal, UpperCase };

class Edit : public Control {
 public:
  explicit Edit(Control* parent);
  const std::string& Text() const { return text_; }
  // Runs OnChange, as typing does; so does a change of the widget's text
  // from any other source (paste, drop, assistive technology).
  void SetText(const std::string& text);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // Limits what the user can type (0: no limit); text set in code is kept
  // whole.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  // A password character other than 0 masks the text on screen and to
  // assistive technology; Text() keeps what was typed.
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char mask);
  // Upper case: typed letters become capitals as they are typed.
  EditCharCase CharCase() const { return charCase_; }
  void SetCharCase(EditCharCase charCase);
  // Types text as the user would, at the end of the current text.
  void TypeText(const std::string& text);
  // The name a screen reader reads for an edit without a label (a table
  // cell), so that its hint is free for its range.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(const std::string& name);
  std::string AccessibleCaption() const override { return accessibleName_; }
  // The longest text the field can come to hold (the widest value of its
  // range, the longest text of its table), which its width must show whole
  // beside what it holds now.
  const std::string& LongestText() const { return longestText_; }
  void SetLongestText(const std::string& text) { longestText_ = text; }

  NotifyEvent OnChange;
  NotifyEvent OnEnter;
  // The focus moves from the edit to another control of its form, by Tab
  // or by a press on that control; before the press is handled. A handler
  // that gives the focus back (after a message box, say) keeps that press
  // from the control, so a refused button is not clicked. A focus lost to
  // another window (a box opening, the form hiding) is no exit.
  ExitEvent OnExit;

 protected:
  void SyncText() override;

 private:
  friend struct EditBridge;
  void UserEdited(const std::string& text);
  void ApplyMaxLength();
  std::string text_;
  std::string accessibleName_;
  std::string longestText_;
  bool readOnly_ = false;
  int maxLength_ = 0;
  char passwordChar_ = 0;
  EditCharCase charCase_ = EditCharCase::Normal;
};

enum class ScrollStyle { None, Horizontal, Vertical, Both };

class Memo : public Control {
 public:
  explicit Memo(Control* parent);
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  void ClearLines() { SetLines({}); }
  // All lines joined with CR LF, as the class library's Text gives them.
  std::string Text() const;
  void SetText(const std::string& text);
  void SetScrollBars(ScrollStyle style);
  void SetReadOnly(bool readOnly);
  void SetWordWrap(bool wrap);
  // Limits what the user can type or paste (0: no limit), a line break
  // counting as its CR LF; text set in code is kept whole.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  // Types text as the user would, at the end.
  void TypeText(const std::string& text);
  // Return starts a new line; Ctrl+Return is left to the form's default
  // button, and Tab moves on to the next control.
  bool TakesReturn() const override;

  NotifyEvent OnChange;

 protected:
  void SyncText() override;

 private:
  friend struct MemoBridge;
  void UserEdited();
  void CutInsertionToMaxLength();
  std::vector<std::string> lines_;
  // The widget's text as last seen, to tell what an edit inserted.
  std::u16string shown_;
  bool wordWrap_ = true;
  int maxLength_ = 0;
};

class Button : public Control {
 public:
  explicit Button(Control* parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::string AccessibleCaption() const override { return caption_; }
  // Return presses the default button, Escape the cancel button.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool isCancel) { cancel_ = isCancel; }
  // Given to the form as its modal result on every click.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // A click, by the user or from code: modal result first, then OnClick.
  void Click();
  // The width the caption needs in the button's font, the style's frame and
  // margins included: the width a button laid out for it takes.
  int CaptionWidth() const;

 protected:
  void SyncText() override;

 public:
  bool HandleRoleKey(uint16_t key) override;
  bool PressedByReturn() override;

 private:
  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = mrNone;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(Control* parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::string AccessibleCaption() const override { return caption_; }
  bool Checked() const { return checked_; }
  // A change, by the user or from code, runs OnClick.
  void SetChecked(bool checked);
  // Toggles as a click of the user does.
  void Click() { SetChecked(!checked_); }

 protected:
  void SyncText() override;

 private:
  std::string caption_;
  bool checked_ = false;
};

class RadioButton : public Control {
 public:
  explicit RadioButton(Control* parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::string AccessibleCaption() const override { return caption_; }
  bool Checked() const { return checked_; }
  // Checking clears the other radio buttons of the same parent and runs
  // OnClick.
  void SetChecked(bool checked);
  void Click() { SetChecked(true); }

 protected:
  void SyncText() override;

 private:
  std::string caption_;
  bool checked_ = false;
};

class RadioGroup : public Control {
 public:
  explicit RadioGroup(Control* parent);
  ~RadioGroup() override;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::string AccessibleCaption() const override { return caption_; }
  const std::vector<std::string>& Items() const { return items_; }
  // The selection stays while its item exists: clearing the items clears it.
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& item);
  void ClearItems() { SetItems({}); }
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  // -1 means none. A new index other than -1 runs OnClick at once; an index
  // at or past the count selects the last item, one below -1 means none.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  void SetItemEnabled(int index, bool enabled);
  // A click of the user on item index; what checks an item by keyboard or
  // assistive technology comes here too.
  void ClickItem(int index);
  // The width that shows the widest item whole beside its mark in each
  // column, with the frame and a little room on either side, and the
  // caption whole.
  int ItemsWidth() const;

 protected:
  void SyncText() override;
  void SyncBounds() override;

 private:
  void Rebuild();
  void Place();
  // The marks of the items show ItemIndex.
  void ShowItemIndex();
  std::string caption_;
  std::vector<std::string> items_;
  std::vector<bool> itemEnabled_;
  int columns_ = 1;
  int itemIndex_ = -1;
  struct Buttons;
  Buttons* buttons_;
};

class ComboBox : public Control {
 public:
  explicit ComboBox(Control* parent);
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& item);
  void ClearItems() { SetItems({}); }
  int ItemIndex() const { return itemIndex_; }
  // Selecting in code runs no event.
  void SetItemIndex(int index);
  // The selected item's text.
  std::string Text() const;
  // A choice of the user: selects and runs OnChange.
  void ChooseItem(int index);

  NotifyEvent OnChange;

 protected:
  void SyncText() override;

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

class ListBox : public Control {
 public:
  explicit ListBox(Control* parent);
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& item);
  void ClearItems() { SetItems({}); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // A click of the user on an item: selects it and runs OnClick.
  void ClickItem(int index);
  void DoubleClickItem(int index);

  NotifyEvent OnDblClick;

 protected:
  void SyncText() override;

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

class GroupBox : public Control {
 public:
  explicit GroupBox(Control* parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::string AccessibleCaption() const override { return caption_; }

 protected:
  void SyncText() override;

 private:
  std::string caption_;
};

enum class Bevel { None, Raised, Lowered };

class Panel : public Control {
 public:
  explicit Panel(Control* parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::string AccessibleCaption() const override { return caption_; }
  void SetBevelOuter(Bevel bevel);
  Bevel BevelOuter() const { return bevel_; }

 protected:
  void SyncText() override;

 private:
  std::string caption_;
  Bevel bevel_ = Bevel::Raised;
};

class Image : public Control {
 public:
  explicit Image(Control* parent);
  // The picture shown; call Invalidate after drawing into it.
  Bitmap& Picture() { return picture_; }
  const Bitmap& Picture() const { return picture_; }
  void SetPicture(const Bitmap& picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Center() const { return center_; }
  void SetCenter(bool center);

 private:
  friend struct ImageBridge;
  Bitmap picture_;
  bool stretch_ = false;
  bool center_ = false;
};

}  // namespace gui
