/*
 * Shows a row of column headings, with one Qt button per section painted as a header cell. The
 * section objects hold the properties, and their setters store a value and then call Layout, which
 * copies every section's state to its button and places the buttons side by side. Sections and
 * buttons are two lists matched by index, so they must grow and be emptied together. A click
 * travels from the button through ClickSection to OnSectionClick.
 */
#include "gui/header_control.h"

#include "gui/qt_bridge.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

namespace gui {

namespace {

// One section: drawn as a header cell, a button for the user and for
// assistive technology, named by its text.
class SectionButton : public QAbstractButton {
 public:
  explicit SectionButton(QWidget* parent) : QAbstractButton(parent) {}
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOptionHeader opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.text = text();
    opt.textAlignment = align;
    // Added after initFrom, which assigns the state and would wipe the flag.
    opt.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    opt.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &opt, &p, this);
  }
};

}  // namespace

struct HeaderControl::Qt {
  std::vector<SectionButton*> buttons;
};

void HeaderSection::SetText(const std::string& text) {
  text_ = text;
  owner_->Layout();
}

void HeaderSection::SetAccessibleName(const std::string& name) {
  accessibleName_ = name;
  owner_->Layout();
}

void HeaderSection::SetWidth(int width) {
  // The upper bound is raised to the minimum because std::clamp needs ordered bounds, so the
  // minimum wins: with minimum 50 and maximum 30, a width of 40 becomes 50.
  width_ = std::clamp(width, minWidth_, std::max(minWidth_, maxWidth_));
  owner_->Layout();
}

void HeaderSection::SetMinWidth(int width) {
  minWidth_ = std::max(0, width);
  SetWidth(width_);
}

void HeaderSection::SetMaxWidth(int width) {
  maxWidth_ = std::max(0, width);
  // Fits the current width to the new limit. A width cut this way does not come back: 100 under a
  // maximum of 60 becomes 60 and stays 60 when the maximum rises to 200.
  SetWidth(width_);
}

void HeaderSection::SetAlignment(gui::Alignment alignment) {
  alignment_ = alignment;
  owner_->Layout();
}

void HeaderSection::SetAllowClick(bool allow) {
  allowClick_ = allow;
  owner_->Layout();
}

int HeaderSection::Left() const {
  int x = 0;
  for (int i = 0; i < index_; ++i) x += owner_->Section(i)->Width();
  return x;
}

HeaderControl::HeaderControl(Control* parent) : Control(parent), qt_(std::make_unique<Qt>()) {
  auto* w = new QWidget(detail::ClientWidgetOf(parent));
  w->setAutoFillBackground(true);
  peer().Attach(w);
  SetBounds(0, 0, 200, 17);
  Attached();
}

HeaderControl::~HeaderControl() = default;

HeaderSection* HeaderControl::AddSection() {
  sections_.emplace_back(new HeaderSection(this, SectionCount()));
  auto* button = new SectionButton(peer().widget);
  HeaderSection* section = sections_.back().get();
  QObject::connect(button, &QAbstractButton::clicked, [this, section] { ClickSection(section); });
  // A child added to a parent already on the screen stays hidden until shown.
  button->show();
  qt_->buttons.push_back(button);
  Layout();
  return section;
}

void HeaderControl::ClearSections() {
  // The buttons go first, since their click handlers hold pointers to the sections.
  for (SectionButton* b : qt_->buttons) delete b;
  qt_->buttons.clear();
  sections_.clear();
}

HeaderSection* HeaderControl::Section(int index) const {
  if (index < 0 || index >= SectionCount()) return nullptr;
  return sections_[static_cast<size_t>(index)].get();
}

void HeaderControl::ClickSection(HeaderSection* section) {
  if (!section || section->owner_ != this || !section->allowClick_ || !Enabled()) return;
  detail::Fire(OnSectionClick, this, section);
}

void HeaderControl::Layout() {
  int x = 0;
  for (size_t i = 0; i < sections_.size() && i < qt_->buttons.size(); ++i) {
    const HeaderSection& s = *sections_[i];
    SectionButton* b = qt_->buttons[i];
    b->setGeometry(x, 0, s.width_, Height());
    b->setText(detail::ToScreen(s.text_, Charset()));
    // Falls back to the button's text, so the text must be set first.
    b->setAccessibleName(s.accessibleName_.empty() ? b->text() : detail::ToScreen(s.accessibleName_, Charset()));
    b->align = detail::ToQtAlignment(s.alignment_) | ::Qt::AlignVCenter;
    // A section that takes no clicks is not offered as a button.
    b->setFocusPolicy(s.allowClick_ ? ::Qt::TabFocus : ::Qt::NoFocus);
    b->setAttribute(::Qt::WA_TransparentForMouseEvents, !s.allowClick_);
    // The alignment is a plain member that Qt does not watch, so the repaint is requested here.
    b->update();
    x += s.width_;
  }
}

void HeaderControl::SyncText() { Layout(); }

void HeaderControl::SyncBounds() {
  Control::SyncBounds();
  if (qt_) Layout();
}

void HeaderControl::SyncFont() {
  Control::SyncFont();
  if (qt_) Layout();
}

}  // namespace gui
