// A header strip: one row of sections added at run time, each with its
// text, width and alignment, clickable or not. The programs build their
// result tables from rows of these.
#pragma once

#include "gui/control.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gui {

class HeaderControl;

class HeaderSection {
 public:
  int Index() const { return index_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  // What assistive technology reads for the section; empty: its text.
  // Meant for a section without text, which says nothing by itself.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(const std::string& name);
  // Kept within MinWidth and MaxWidth.
  int Width() const { return width_; }
  void SetWidth(int width);
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int width);
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int width);
  gui::Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(gui::Alignment alignment);
  bool AllowClick() const { return allowClick_; }
  void SetAllowClick(bool allow);
  // Left edge within the strip.
  int Left() const;

 private:
  friend class HeaderControl;
  HeaderSection(HeaderControl* owner, int index) : owner_(owner), index_(index) {}
  HeaderControl* owner_;
  int index_;
  std::string text_;
  std::string accessibleName_;
  int width_ = 50;
  int minWidth_ = 0;
  int maxWidth_ = 10000;
  gui::Alignment alignment_ = gui::Alignment::LeftJustify;
  bool allowClick_ = true;
};

using SectionClickEvent = std::function<void(HeaderControl* sender, HeaderSection* section)>;

class HeaderControl : public Control {
 public:
  explicit HeaderControl(Control* parent);
  ~HeaderControl() override;

  HeaderSection* AddSection();
  void ClearSections();
  int SectionCount() const { return static_cast<int>(sections_.size()); }
  HeaderSection* Section(int index) const;
  // A click of the user on a section: OnSectionClick runs only for a
  // section that allows clicks.
  void ClickSection(HeaderSection* section);

  SectionClickEvent OnSectionClick;

  struct Qt;

 protected:
  void SyncText() override;
  void SyncFont() override;
  void SyncBounds() override;

 private:
  friend class HeaderSection;
  void Layout();
  std::vector<std::unique_ptr<HeaderSection>> sections_;
  std::unique_ptr<Qt> qt_;
};

}  // namespace gui
