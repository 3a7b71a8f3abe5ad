/*
 * Wraps Qt's standard widgets as controls whose own fields hold the text, check marks and
 * selection. A setter changes the field and then writes it to the widget, with signals blocked
 * where the widget would report the change as the user's. What the user does comes back through a
 * Qt signal, which updates the field and fires the handler. Text is kept as bytes and converted
 * with the control's charset whenever it crosses to or from Qt. Constructors make the widget and
 * attach it to the peer before they set any property, and end with Attached.
 */
#include "gui/std_controls.h"

#include "gui/bitmap_impl.h"
#include "gui/caption_measure.h"
#include "gui/form.h"
#include "gui/qt_bridge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <functional>

namespace gui {

namespace {

// The cast is unchecked: the caller must name the class the constructor attached, or a base of it.
// The peer holds a QPointer, so the result is null once Qt has destroyed the widget.
template <class W>
W* WidgetAs(const Control& c) {
  return static_cast<W*>(c.peer().widget.data());
}

// A label that reports clicks.
class ClickLabel : public QLabel {
 public:
  ClickLabel(Control* owner, QWidget* parent) : QLabel(parent), owner_(owner) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Only a left release still inside the label counts, so dragging off it before letting go
    // cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
      detail::Fire(owner_->OnClick, owner_);
    }
  }

 private:
  Control* owner_;
};

// Sets a radio item's mark without signals. Qt keeps an exclusive item
// from being unchecked, so exclusivity is lifted for that moment; the items
// stay exclusive so that they report themselves as radio buttons and move
// the check with the arrow keys.
void ShowChecked(QAbstractButton* b, bool checked) {
  // The toggled handlers call back into SetChecked or ClickItem, so the change made here must not
  // reach them.
  QSignalBlocker block(b);
  b->setAutoExclusive(false);
  b->setChecked(checked);
  b->setAutoExclusive(true);
}

// A group box as the class library draws one: an etched frame whose top
// line runs through the middle of the caption, the caption on the window's
// colour over it.
class FrameBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect title = detail::GroupTitleRect(this);
    const int top = title.isNull() ? 0 : title.center().y();
    // The 2 pixels leave room for the light copy drawn one pixel right and down. In a box 100 wide
    // the dark line on the right is at x 98 and the light one at 99, the last column.
    const QRect frame = rect().adjusted(0, top, -2, -2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(frame);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.translated(1, 1));
    if (title.isNull()) return;
    // Filled after both frames are drawn, which cuts the gap in the top line where the caption
    // stands.
    p.fillRect(title, palette().color(backgroundRole()));
    style()->drawItemText(&p, title, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                          this->title(), QPalette::WindowText);
  }
};

}  // namespace

// ---- Label ----

Label::Label(Control* parent) : Control(parent) {
  auto* w = new ClickLabel(this, detail::ClientWidgetOf(parent));
  w->setTextFormat(Qt::PlainText);
  w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  peer().Attach(w);
  SetColor(parent ? parent->GetColor() : clBtnFace);
  Attached();
}

Label::~Label() {
  // The controls this label names keep its address in nameLabels_; it is taken out here so that
  // none is left pointing at a destroyed label.
  for (Control* control : named_) std::erase(control->nameLabels_, this);
}

// The old target loses its whole list of name labels, and the new one gets this label as its only
// one. Clearing comes first, so setting the same control again leaves it named. Null just releases
// the old target.
void Label::SetFocusControl(Control* control) {
  if (focusControl_) focusControl_->SetNameLabels({});
  if (control) control->SetNameLabels({this});
  focusControl_ = control;
}

void Label::SyncDescription() {
  // A label named by other labels is a value: the name says what it is,
  // the description reads the value.
  auto* w = WidgetAs<QLabel>(*this);
  w->setAccessibleDescription(NameLabels().empty() ? QString() : detail::ToScreen(caption_, Charset()));
}

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  SyncText();
}

void Label::SyncText() {
  auto* w = WidgetAs<QLabel>(*this);
  const QString text = detail::ToScreen(caption_, Charset());
  w->setText(text);
  SyncName();
  // The controls this label names carry its caption in their accessible names, so they follow the
  // change.
  for (Control* control : named_) control->SyncName();
  // Comes after setText, because it measures the text the widget holds.
  FitText();
}

void Label::SyncFont() {
  Control::SyncFont();
  // The width depends on the font, so the label is measured again once the base class has applied
  // it.
  FitText();
}

void Label::SyncColor() {
  Control::SyncColor();
  WidgetAs<QLabel>(*this)->setAutoFillBackground(!transparent_);
}

void Label::FitText() {
  // A wrapped label keeps the bounds it was given, since its width decides where the lines break.
  if (!autoSize_ || wordWrap_) return;
  auto* w = WidgetAs<QLabel>(*this);
  if (!w) return;
  // One pixel more for the overhang of the last glyph.
  const int width = w->text().isEmpty() ? 2 * w->frameWidth() : detail::CaptionNeededWidth(w) + 1;
  // The height is that of one line with the frame above and below: a font height of 15 and a frame
  // of 1 give 17. Left and Top stay, so the label grows to the right and down.
  SetBounds(Left(), Top(), width, QFontMetrics(w->font()).height() + 2 * w->frameWidth());
}

void Label::SetAlignment(gui::Alignment alignment) {
  alignment_ = alignment;
  WidgetAs<QLabel>(*this)->setAlignment(detail::ToQtAlignment(alignment) | Qt::AlignTop);
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitText();
}

void Label::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  WidgetAs<QLabel>(*this)->setWordWrap(wrap);
}

void Label::SetTransparent(bool transparent) {
  transparent_ = transparent;
  SyncColor();
}

StaticText::StaticText(Control* parent) : Label(parent) {}

void StaticText::SetBorderStyle(StaticBorder border) {
  border_ = border;
  auto* w = static_cast<QLabel*>(peer().widget.data());
  w->setFrameStyle(border == StaticBorder::None     ? QFrame::NoFrame
                   : border == StaticBorder::Single ? QFrame::Box | QFrame::Plain
                                                    : QFrame::Panel | QFrame::Sunken);
  // The frame takes room of its own. SyncText ends in FitText, which adds the new frame width on
  // both sides when the text sizes itself.
  SyncText();
}

// ---- Edit ----

namespace {

// Qt moves the focus on a mouse press before it hands the press to the
// control. When an exit handler took that focus back, the press that is
// still on its way is eaten here, so the refused control is not clicked.
class RefusedPress : public QObject {
 public:
  void Arm(Control* target) {
    // The filter is installed only when none is armed; arming again while one waits just changes
    // the target.
    if (!target_) QApplication::instance()->installEventFilter(this);
    target_ = target;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
    // An application filter sees other objects than widgets, so the type is tested before the
    // cast. ControlOfWidget also finds the target from an inner part of it. A press elsewhere
    // passes and leaves the refusal armed.
    if (!watched->isWidgetType() || detail::ControlOfWidget(static_cast<QWidget*>(watched)) != target_) {
      return false;
    }
    // One press is eaten for each arming: the filter is taken off, and returning true stops Qt
    // from delivering the press.
    target_ = nullptr;
    QApplication::instance()->removeEventFilter(this);
    return true;
  }

 private:
  Control* target_ = nullptr;
};

RefusedPress& PressRefusal() {
  static RefusedPress refusal;
  return refusal;
}

class LineEdit : public QLineEdit {
 public:
  LineEdit(Edit* owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    detail::Fire(owner_->OnEnter, owner_);
  }
  void focusOutEvent(QFocusEvent* e) override;

 private:
  Edit* owner_;
};

}  // namespace

struct EditBridge {
  static void Edited(Edit& e, const QString& text) { e.UserEdited(detail::FromScreen(text, e.Charset())); }
  // Qt has already made the widget that receives the focus the focused one.
  static void Left(Edit& e, Qt::FocusReason reason) {
    QWidget* nextWidget = QApplication::focusWidget();
    Control* next = detail::ControlOfWidget(nextWidget);
    // OnExit runs only when the focus goes to another control of the same form. With no widget
    // focused, a widget outside the controls, a part of this edit or a control of another form,
    // the edit does not count as left.
    if (!next || next == &e || next->OwnerForm() != e.OwnerForm()) return;
    detail::Fire(e.OnExit, &e, next);
    // A handler that refuses the exit moves the focus, so the focused widget then differs from the
    // one noted before the call. Only a focus change made by the mouse has a press on its way that
    // must be eaten.
    if (reason == Qt::MouseFocusReason && QApplication::focusWidget() != nextWidget) PressRefusal().Arm(next);
  }
};

void LineEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  EditBridge::Left(*owner_, e->reason());
}

Edit::Edit(Control* parent) : Control(parent) {
  auto* w = new LineEdit(this, detail::ClientWidgetOf(parent));
  peer().Attach(w);
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  // Every change the program does not make itself is the user's: typing,
  // paste, drop, undo and a screen reader's set-text alike. The program's
  // own changes come through SyncText, which holds the signal back.
  QObject::connect(w, &QLineEdit::textChanged, [this](const QString& t) { EditBridge::Edited(*this, t); });
  Attached();
}

// SyncText holds the widget's signal back, so OnChange is fired here, once for each call, even
// when the text is the same as before.
void Edit::SetText(const std::string& text) {
  text_ = text;
  SyncText();
  detail::Fire(OnChange, this);
}

void Edit::SetAccessibleName(const std::string& name) {
  accessibleName_ = name;
  SyncName();
}

void Edit::SyncText() {
  auto* w = WidgetAs<QLineEdit>(*this);
  QSignalBlocker block(w);
  // Must come before setText: with the old limit in force Qt would cut a longer text.
  ApplyMaxLength();
  w->setText(detail::ToScreen(text_, Charset()));
}

void Edit::ApplyMaxLength() {
  // Qt would cut text set in code; the limit is only for typing.
  auto* w = WidgetAs<QLineEdit>(*this);
  // With a maxLength_ of 5 and a text of 8 set in code the limit is 8. As the user deletes down to
  // 6 it follows to 6, and from 5 down it stays at 5. Zero means no limit of the program's, and Qt
  // gets 32767.
  const int limit = maxLength_ > 0 ? std::max<int>(maxLength_, static_cast<int>(text_.size())) : 32767;
  w->setMaxLength(limit);
}

void Edit::UserEdited(const std::string& text) {
  // Assistive technology can set the text of a read-only or disabled edit,
  // which the user cannot change: the shown text goes back.
  if (readOnly_ || !Enabled()) return SyncText();
  text_ = text;
  if (charCase_ == EditCharCase::UpperCase) {
    bool changed = false;
    for (char& c : text_) {
      // Only a to z are raised, byte for byte, so the length stays the same and other letters are
      // left as typed.
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
        changed = true;
      }
    }
    if (changed) {
      auto* w = WidgetAs<QLineEdit>(*this);
      // Without the block setText would report a change and enter this method again.
      QSignalBlocker block(w);
      // setText puts the cursor at the end, so its place is saved and restored. Typing b into AC
      // gives AbC with the cursor at 2, and it is still at 2 in ABC.
      const int cursor = w->cursorPosition();
      w->setText(detail::ToScreen(text_, Charset()));
      w->setCursorPosition(cursor);
    }
  }
  // The text may have become shorter, and a limit raised for a long text then comes down with it.
  ApplyMaxLength();
  detail::Fire(OnChange, this);
}

void Edit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  WidgetAs<QLineEdit>(*this)->setReadOnly(readOnly);
}

void Edit::SetMaxLength(int maxLength) {
  maxLength_ = std::max(0, maxLength);
  ApplyMaxLength();
}

void Edit::SetPasswordChar(char mask) {
  passwordChar_ = mask;
  WidgetAs<QLineEdit>(*this)->setEchoMode(mask ? QLineEdit::Password : QLineEdit::Normal);
}

// The text already there is not converted; the setting takes effect at the next edit by the user.
void Edit::SetCharCase(EditCharCase charCase) { charCase_ = charCase; }

// Types at the end, one character at a time with signals live, so each character that goes in
// passes through UserEdited and fires OnChange as a key would. The widget's length limit applies
// here too.
void Edit::TypeText(const std::string& text) {
  if (readOnly_ || !Enabled()) return;
  auto* w = WidgetAs<QLineEdit>(*this);
  w->end(false);
  for (QChar ch : detail::ToScreen(text, Charset())) {
    w->insert(QString(ch));
  }
}

// ---- Memo ----

struct MemoBridge {
  static void Changed(Memo& m) { m.UserEdited(); }
};

Memo::Memo(Control* parent) : Control(parent) {
  auto* w = new QPlainTextEdit(detail::ClientWidgetOf(parent));
  peer().Attach(w);
  SetBounds(0, 0, 185, 89);
  SetColor(clWindow);
  QObject::connect(w, &QPlainTextEdit::textChanged, [this] { MemoBridge::Changed(*this); });
  // Tab moves on to the next control instead of going into the text.
  w->setTabChangesFocus(true);
  SetScrollBars(ScrollStyle::None);
  Attached();
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  lines_ = lines;
  SyncText();
  detail::Fire(OnChange, this);
}

void Memo::AddLine(const std::string& line) {
  lines_.push_back(line);
  SyncText();
  detail::Fire(OnChange, this);
}

// Every line ends in CR LF, the last one too: the lines ab and c give 7 characters. A memo without
// lines gives an empty string.
std::string Memo::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

// CR, LF and CR LF each end one line, and a break at the very end adds no empty line. What Text
// returns therefore comes back as the same lines, provided no line holds a break itself.
void Memo::SetText(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // CR LF is stepped over as one break. For a CR LF LF b the first line ends at 1, start moves
    // to 3, the LF there gives an empty line, and b is the third.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  SetLines(lines);
}

void Memo::SyncText() {
  auto* w = WidgetAs<QPlainTextEdit>(*this);
  QSignalBlocker block(w);
  QStringList list;
  for (const std::string& line : lines_) list << detail::ToScreen(line, Charset());
  w->setPlainText(list.join('\n'));
  // What the widget shows now is the base the next edit is compared with. It is read back from the
  // widget so that both sides of that comparison come from toPlainText.
  shown_ = w->toPlainText().toStdU16String();
}

namespace {

// The length the text takes in the program: one character per code point,
// two for a line break, which the program's text holds as CR LF.
int ProgramLength(QStringView text) {
  int length = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The low half of a surrogate pair is skipped, so the pair adds 1. The letter a, a line break
    // and one emoji are 4 QChars and count 1 + 2 + 1.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    length += text[i] == '\n' ? 2 : 1;
  }
  return length;
}

}  // namespace

// What an edit inserted lies between the parts the text kept at its start
// and at its end; of it, only what fits the limit stays, so typing at the
// limit stops and a paste is cut where it went in.
void Memo::CutInsertionToMaxLength() {
  auto* w = WidgetAs<QPlainTextEdit>(*this);
  const QString now = w->toPlainText();
  const QStringView before(shown_.data(), static_cast<qsizetype>(shown_.size()));
  const qsizetype shorter = std::min(before.size(), now.size());
  qsizetype head = 0;
  while (head < shorter && before[head] == now[head]) ++head;
  // The tail is searched only in what the head left over, so no character counts on both sides.
  // From aa to aaa the head is 2, the tail 0, and the last a is the insertion.
  qsizetype tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
  const qsizetype insertedEnd = now.size() - tail;
  const QStringView inserted = QStringView(now).mid(head, insertedEnd - head);
  // The kept parts are charged first. With a limit of 5, pasting XYZ into the middle of abcd
  // leaves room for 5 - 4 = 1, and the result is abXcd. If the kept text alone is over the limit,
  // as text set in code may be, room is negative and the whole insertion goes.
  int room = maxLength_ - (ProgramLength(now) - ProgramLength(inserted));
  qsizetype kept = head;
  while (kept < insertedEnd) {
    // A surrogate pair is kept or cut as one step, so half of it does not stay behind.
    const qsizetype step =
        now[kept].isHighSurrogate() && kept + 1 < insertedEnd && now[kept + 1].isLowSurrogate() ? 2 : 1;
    const int length = ProgramLength(QStringView(now).mid(kept, step));
    // A line break needs room for 2, so with 1 left it is cut along with all that follows it.
    if (length > room) break;
    room -= length;
    kept += step;
  }
  // Everything fitted, or the edit only deleted: then the insertion is empty and kept already
  // stands at its end.
  if (kept == insertedEnd) return;
  // Removing text makes the widget report a change, which would enter UserEdited again in the
  // middle of the cut.
  QSignalBlocker block(w);
  QTextCursor cut(w->document());
  cut.setPosition(static_cast<int>(kept));
  cut.setPosition(static_cast<int>(insertedEnd), QTextCursor::KeepAnchor);
  // One undo step with the edit it cuts.
  cut.joinPreviousEditBlock();
  cut.removeSelectedText();
  cut.endEditBlock();
}

void Memo::UserEdited() {
  auto* w = WidgetAs<QPlainTextEdit>(*this);
  // The cut comes before the widget is read, so shown_, lines_ and OnChange know only the text
  // that stays.
  if (maxLength_ > 0) CutInsertionToMaxLength();
  shown_ = w->toPlainText().toStdU16String();
  lines_.clear();
  const QStringList list = w->toPlainText().split('\n');
  for (const QString& line : list) lines_.push_back(detail::FromScreen(line, Charset()));
  // Splitting an empty text gives one empty string, while an empty memo has no lines at all in the
  // program.
  if (lines_.size() == 1 && lines_[0].empty()) lines_.clear();
  detail::Fire(OnChange, this);
}

void Memo::SetScrollBars(ScrollStyle style) {
  auto* w = WidgetAs<QPlainTextEdit>(*this);
  const bool h = style == ScrollStyle::Horizontal || style == ScrollStyle::Both;
  const bool v = style == ScrollStyle::Vertical || style == ScrollStyle::Both;
  w->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  w->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void Memo::SetReadOnly(bool readOnly) { WidgetAs<QPlainTextEdit>(*this)->setReadOnly(readOnly); }

void Memo::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  WidgetAs<QPlainTextEdit>(*this)->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// Zero or less means no limit. Text already over a new limit stays; the limit is looked at when
// the user next edits.
void Memo::SetMaxLength(int maxLength) { maxLength_ = std::max(0, maxLength); }

bool Memo::TakesReturn() const { return !WidgetAs<QPlainTextEdit>(*this)->isReadOnly() && Enabled(); }

void Memo::TypeText(const std::string& text) {
  auto* w = WidgetAs<QPlainTextEdit>(*this);
  if (w->isReadOnly() || !Enabled()) return;
  // Moved to the end once; each insertion leaves the cursor behind the new character. The signal
  // is live, so every character that goes in passes through UserEdited with its length limit.
  w->moveCursor(QTextCursor::End);
  for (QChar ch : detail::ToScreen(text, Charset())) w->insertPlainText(QString(ch));
}

// ---- Button ----

Button::Button(Control* parent) : Control(parent) {
  auto* w = new QPushButton(detail::ClientWidgetOf(parent));
  // In a dialog Qt would otherwise let a focused button take over as the default; here SetDefault
  // alone decides.
  w->setAutoDefault(false);
  peer().Attach(w);
  SetBounds(0, 0, 75, 25);
  QObject::connect(w, &QPushButton::clicked, [this] { detail::Guard([this] { Click(); }); });
  Attached();
}

void Button::SetCaption(const std::string& caption) {
  caption_ = caption;
  SyncText();
}

void Button::SyncText() {
  auto* w = WidgetAs<QPushButton>(*this);
  w->setText(detail::ToScreen(caption_, Charset()));
  SyncName();
}

void Button::SetDefault(bool isDefault) {
  default_ = isDefault;
  WidgetAs<QPushButton>(*this)->setDefault(isDefault);
}

void Button::Click() {
  // Set before the handler runs, so a handler that sets another result on the form has the last
  // word.
  if (Form* form = OwnerForm()) form->SetModalResult(modalResult_);
  FireClick();
}

int Button::CaptionWidth() const { return detail::CaptionNeededWidth(WidgetAs<QPushButton>(*this)); }

// Return works only with default_ set and Escape only with cancel_. The result tells the caller
// whether the key was used up.
bool Button::HandleRoleKey(uint16_t key) {
  if ((key == VK_RETURN && default_) || (key == VK_ESCAPE && cancel_)) {
    Click();
    return true;
  }
  return false;
}

// Asks for no default_ flag, unlike HandleRoleKey.
bool Button::PressedByReturn() {
  Click();
  return true;
}

// ---- CheckBox ----

CheckBox::CheckBox(Control* parent) : Control(parent) {
  auto* w = new QCheckBox(detail::ClientWidgetOf(parent));
  peer().Attach(w);
  SetBounds(0, 0, 97, 17);
  // Qt sends clicked for the user's action and not for setChecked, so changes from code do not
  // arrive here. The widget's mark has already changed, and only checked_ has to follow.
  QObject::connect(w, &QCheckBox::clicked, [this](bool checked) {
    checked_ = checked;
    FireClick();
  });
  Attached();
}

void CheckBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  SyncText();
}

void CheckBox::SyncText() {
  auto* w = WidgetAs<QCheckBox>(*this);
  w->setText(detail::ToScreen(caption_, Charset()));
  SyncName();
}

void CheckBox::SetChecked(bool checked) {
  // Setting the value it already has fires nothing; a real change from code goes to FireClick just
  // as the user's click does.
  if (checked == checked_) return;
  checked_ = checked;
  auto* w = WidgetAs<QCheckBox>(*this);
  QSignalBlocker block(w);
  w->setChecked(checked);
  FireClick();
}

// ---- RadioButton ----

RadioButton::RadioButton(Control* parent) : Control(parent) {
  auto* w = new QRadioButton(detail::ClientWidgetOf(parent));
  peer().Attach(w);
  SetBounds(0, 0, 113, 17);
  // A click, an arrow key, Space or an assistive toggle all check the item
  // through SetChecked; Qt's own unchecking of the sibling is redone there.
  QObject::connect(w, &QRadioButton::toggled, [this](bool on) {
    // Unchecking is ignored here: the item that gains the check clears its siblings from within
    // its own SetChecked.
    if (on) detail::Guard([this] { SetChecked(true); });
  });
  Attached();
}

void RadioButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  SyncText();
}

void RadioButton::SyncText() {
  auto* w = WidgetAs<QRadioButton>(*this);
  w->setText(detail::ToScreen(caption_, Charset()));
  SyncName();
}

void RadioButton::SetChecked(bool checked) {
  // Written even when checked_ does not change, because Qt may have moved the mark by itself.
  ShowChecked(WidgetAs<QRadioButton>(*this), checked);
  if (checked == checked_) return;
  checked_ = checked;
  // Siblings are called with false and leave here, before the loop and before FireClick. The
  // recursion is thus one level deep, and one check gives one click, from the item that was
  // checked.
  if (!checked) return;
  if (Parent()) {
    for (Control* sibling : Parent()->Controls()) {
      auto* other = dynamic_cast<RadioButton*>(sibling);
      if (other && other != this) other->SetChecked(false);
    }
  }
  FireClick();
}

// ---- RadioGroup ----

struct RadioGroup::Buttons {
  std::vector<QRadioButton*> list;
};

RadioGroup::RadioGroup(Control* parent) : Control(parent), buttons_(new Buttons) {
  auto* w = new FrameBox(detail::ClientWidgetOf(parent));
  peer().Attach(w);
  SetBounds(0, 0, 185, 105);
  Attached();
}

// Frees the list alone; the radio buttons are children of the group's widget, and Qt destroys them
// with it.
RadioGroup::~RadioGroup() { delete buttons_; }

void RadioGroup::SetCaption(const std::string& caption) {
  caption_ = caption;
  SyncText();
}

void RadioGroup::SyncText() {
  auto* w = WidgetAs<QGroupBox>(*this);
  w->setTitle(detail::ToScreen(caption_, Charset()));
  SyncName();
  for (size_t i = 0; i < buttons_->list.size() && i < items_.size(); ++i) {
    buttons_->list[i]->setText(detail::ToScreen(items_[i], Charset()));
    buttons_->list[i]->setAccessibleName(detail::AccessibleText(items_[i], Charset()));
  }
  // The caption decides where the inside of the frame begins.
  Place();
}

void RadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  // Replacing the items enables them all. The flags always get the length of items_, as Rebuild
  // reads both with the same index.
  itemEnabled_.assign(items_.size(), true);
  // The selection stays while its item exists; clearing the items clears it.
  itemIndex_ = std::min(itemIndex_, static_cast<int>(items_.size()) - 1);
  // If the old index was 3 and two items came in, itemIndex_ is now 1, the last one; with no items
  // it is -1. No click is fired for such a move.
  Rebuild();
}

void RadioGroup::AddItem(const std::string& item) {
  std::vector<std::string> items = items_;
  items.push_back(item);
  // SetItems enables every item, so the flags are saved before it and put back afterwards, on the
  // buttons as well.
  std::vector<bool> enabled = itemEnabled_;
  enabled.push_back(true);
  SetItems(items);
  itemEnabled_ = enabled;
  for (size_t i = 0; i < enabled.size(); ++i) buttons_->list[i]->setEnabled(enabled[i]);
}

void RadioGroup::Rebuild() {
  // The buttons already there stay and take the new texts: a screen reader
  // that holds them (read when the window came up, before its texts were
  // set) goes on reading live buttons. Only a change of count adds or
  // removes any.
  while (buttons_->list.size() > items_.size()) {
    // Each button's lambda holds its own index, so buttons go from the end only; removing one from
    // the middle would leave the later ones reporting a wrong index.
    delete buttons_->list.back();
    buttons_->list.pop_back();
  }
  for (size_t i = 0; i < buttons_->list.size(); ++i) buttons_->list[i]->setEnabled(itemEnabled_[i]);
  auto* w = WidgetAs<QGroupBox>(*this);
  for (size_t i = buttons_->list.size(); i < items_.size(); ++i) {
    auto* b = new QRadioButton(w);
    b->setEnabled(itemEnabled_[i]);
    // Whatever checks an item (click, arrow key, Space, an assistive
    // toggle) is a click on it: ClickItem decides, and the marks follow.
    QObject::connect(b, &QRadioButton::toggled, [this, i](bool on) {
      if (on) detail::Guard([this, i] { ClickItem(static_cast<int>(i)); });
    });
    // A child added to a widget already on screen stays hidden until it is shown.
    b->show();
    buttons_->list.push_back(b);
  }
  ShowItemIndex();
  SyncText();
  Place();
}

void RadioGroup::SyncBounds() {
  Control::SyncBounds();
  Place();
}

void RadioGroup::Place() {
  // With no buttons rows would be 0, and the row height below divides by it.
  if (!buttons_ || buttons_->list.empty()) return;
  // The class library's layout: items in columns, rows spread evenly over
  // the inside of the frame, which the style puts below the caption.
  const QRect inside = WidgetAs<QGroupBox>(*this)->contentsRect();
  const int count = static_cast<int>(buttons_->list.size());
  const int columns = std::max(1, columns_);
  // Rounded up, and filled column by column: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, with
  // items 0 to 2 in the first column and 3 and 4 in the second.
  const int rows = (count + columns - 1) / columns;
  const int top = std::max(14, inside.top() + 1);
  const int colWidth = (Width() - 10) / columns;
  // With a height of 105, top at 14 and 3 rows, each row gets (105 - 14 - 4) / 3 = 29 pixels, so
  // the items start at 14, 43 and 72. A frame too low for its rows still gives each of them 1
  // pixel.
  const int rowHeight = std::max(1, (Height() - top - 4) / rows);
  for (int i = 0; i < count; ++i) {
    const int col = i / rows, row = i % rows;
    buttons_->list[static_cast<size_t>(i)]->setGeometry(8 + col * colWidth, top + row * rowHeight, colWidth - 4,
                                                        std::min(rowHeight, 17));
  }
}

// The reverse of the sum in Place. A widest text of 60 in 2 columns needs 2 * 68 + 10 = 146; Place
// then makes columns of 68 and items of 64, which leaves the 4 clear.
int RadioGroup::ItemsWidth() const {
  int widest = 0;
  for (const QRadioButton* b : buttons_->list) widest = std::max(widest, detail::CaptionNeededWidth(b));
  // Place gives each item its column less 4 pixels, 8 in from the frame;
  // the text keeps 4 clear at its end. The caption shows whole too.
  return std::max(std::max(1, columns_) * (widest + 8) + 10, detail::CaptionNeededWidth(WidgetAs<QGroupBox>(*this)));
}

void RadioGroup::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  Place();
}

void RadioGroup::SetItemIndex(int index) {
  const int count = static_cast<int>(items_.size());
  // An index out of range is moved to the nearest valid one: with 3 items 7 becomes 2 and -5
  // becomes -1. With no items the result is -1.
  if (index < -1) index = -1;
  if (index >= count) index = count - 1;
  // The marks are written again even without a change, but no click is fired.
  if (index == itemIndex_) return ShowItemIndex();
  itemIndex_ = index;
  ShowItemIndex();
  // Clearing the selection is not a click.
  if (index >= 0) FireClick();
}

void RadioGroup::ShowItemIndex() {
  for (size_t i = 0; i < buttons_->list.size(); ++i) ShowChecked(buttons_->list[i], static_cast<int>(i) == itemIndex_);
}

// Disabling the selected item does not deselect it, and an index out of range is ignored.
void RadioGroup::SetItemEnabled(int index, bool enabled) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  itemEnabled_[static_cast<size_t>(index)] = enabled;
  buttons_->list[static_cast<size_t>(index)]->setEnabled(enabled);
}

void RadioGroup::ClickItem(int index) {
  // Qt has moved the mark before this runs, and an assistive toggle may reach an item the user
  // cannot click, so the flags of the group and of the item are both asked.
  const bool allowed = index >= 0 && index < static_cast<int>(items_.size()) && Enabled() &&
                       itemEnabled_[static_cast<size_t>(index)];
  // A refused click leaves the marks as ItemIndex has them.
  if (!allowed) return ShowItemIndex();
  SetItemIndex(index);
}

// ---- ComboBox ----

ComboBox::ComboBox(Control* parent) : Control(parent) {
  auto* w = new QComboBox(detail::ClientWidgetOf(parent));
  peer().Attach(w);
  SetBounds(0, 0, 145, 21);
  // Qt sends activated for a choice by the user, also when the same item is picked again; OnChange
  // then fires again.
  QObject::connect(w, QOverload<int>::of(&QComboBox::activated), [this](int index) { ChooseItem(index); });
  Attached();
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  // New items drop the selection, where a RadioGroup tries to keep it. No OnChange is fired.
  itemIndex_ = -1;
  SyncText();
}

void ComboBox::AddItem(const std::string& item) {
  items_.push_back(item);
  SyncText();
}

void ComboBox::SyncText() {
  auto* w = WidgetAs<QComboBox>(*this);
  QSignalBlocker block(w);
  w->clear();
  for (const std::string& item : items_) w->addItem(detail::ToScreen(item, Charset()));
  // Set after the filling: clear loses the current item, and Qt selects the first item added to an
  // empty list by itself.
  w->setCurrentIndex(itemIndex_);
}

void ComboBox::SetItemIndex(int index) {
  // An index out of range clears the selection and is not moved to the nearest item: with 3 items
  // 7 gives -1.
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  itemIndex_ = index;
  auto* w = WidgetAs<QComboBox>(*this);
  QSignalBlocker block(w);
  w->setCurrentIndex(index);
}

std::string ComboBox::Text() const {
  return itemIndex_ >= 0 ? items_[static_cast<size_t>(itemIndex_)] : std::string();
}

// The path of a user's choice. SetItemIndex is silent, so OnChange is fired here; a bad index
// leaves the selection as it was.
void ComboBox::ChooseItem(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  SetItemIndex(index);
  detail::Fire(OnChange, this);
}

// ---- ListBox ----

ListBox::ListBox(Control* parent) : Control(parent) {
  auto* w = new QListWidget(detail::ClientWidgetOf(parent));
  peer().Attach(w);
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  // The item is turned into its row through w, which outlives the lambda because the connection
  // belongs to it.
  QObject::connect(w, &QListWidget::itemClicked, [this, w](QListWidgetItem* item) { ClickItem(w->row(item)); });
  QObject::connect(w, &QListWidget::itemDoubleClicked,
                   [this, w](QListWidgetItem* item) { DoubleClickItem(w->row(item)); });
  Attached();
}

void ListBox::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  itemIndex_ = -1;
  SyncText();
}

void ListBox::AddItem(const std::string& item) {
  items_.push_back(item);
  SyncText();
}

void ListBox::SyncText() {
  auto* w = WidgetAs<QListWidget>(*this);
  QSignalBlocker block(w);
  w->clear();
  for (const std::string& item : items_) w->addItem(detail::ToScreen(item, Charset()));
  // Filling the list anew loses the current row, so it is set again; -1 leaves none.
  w->setCurrentRow(itemIndex_);
}

void ListBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  itemIndex_ = index;
  auto* w = WidgetAs<QListWidget>(*this);
  QSignalBlocker block(w);
  w->setCurrentRow(index);
  // With -1 there is no item to scroll to.
  if (index >= 0) w->scrollToItem(w->item(index));
}

void ListBox::ClickItem(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // The field is updated before FireClick, so the handler reads the new index. Clicking the
  // selected row again fires again.
  SetItemIndex(index);
  FireClick();
}

// With the mouse Qt reports a click for the first press of a double click, so FireClick has run
// before OnDblClick does.
void ListBox::DoubleClickItem(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  SetItemIndex(index);
  detail::Fire(OnDblClick, this);
}

// ---- GroupBox, Panel ----

GroupBox::GroupBox(Control* parent) : Control(parent) {
  auto* w = new FrameBox(detail::ClientWidgetOf(parent));
  peer().Attach(w);
  SetBounds(0, 0, 185, 105);
  Attached();
}

void GroupBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  SyncText();
}

void GroupBox::SyncText() {
  auto* w = WidgetAs<QGroupBox>(*this);
  w->setTitle(detail::ToScreen(caption_, Charset()));
  SyncName();
  // The fields inside that carry the caption in their names follow it.
  const std::function<void(const Control&)> rename = [&](const Control& c) {
    // The walk goes to every depth: a child without the flag is not renamed, but its own children
    // are still visited.
    for (Control* child : c.Controls()) {
      if (child->groupInName_) child->SyncName();
      rename(*child);
    }
  };
  rename(*this);
}

namespace {
class PanelWidget : public QFrame {
 public:
  PanelWidget(Control* owner, QWidget* parent) : QFrame(parent), owner_(owner) { setAutoFillBackground(true); }
  QString caption;

 protected:
  void paintEvent(QPaintEvent* e) override {
    // The base class draws the bevel first, so the caption lies over it.
    QFrame::paintEvent(e);
    if (caption.isEmpty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, caption);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) detail::Fire(owner_->OnClick, owner_);
  }

 private:
  Control* owner_;
};
}  // namespace

Panel::Panel(Control* parent) : Control(parent) {
  auto* w = new PanelWidget(this, detail::ClientWidgetOf(parent));
  peer().Attach(w);
  SetBounds(0, 0, 185, 41);
  SetBevelOuter(Bevel::Raised);
  Attached();
}

void Panel::SetCaption(const std::string& caption) {
  caption_ = caption;
  SyncText();
}

void Panel::SyncText() {
  auto* w = static_cast<PanelWidget*>(peer().widget.data());
  w->caption = detail::ToScreen(caption_, Charset());
  SyncName();
  // caption is a plain field that Qt does not watch, so the repaint has to be asked for.
  w->update();
}

void Panel::SetBevelOuter(Bevel bevel) {
  bevel_ = bevel;
  auto* w = static_cast<QFrame*>(peer().widget.data());
  w->setFrameStyle(bevel == Bevel::None ? QFrame::NoFrame
                   : bevel == Bevel::Raised ? QFrame::Panel | QFrame::Raised
                                            : QFrame::Panel | QFrame::Sunken);
}

// ---- Image ----

struct ImageBridge {
  static void Paint(Image& image, QPainter& p, const QRect& area) {
    const QImage& picture = detail::ImageOf(image.picture_);
    if (picture.isNull()) return;
    // Stretching wins over centring when both are set, and it does not keep the picture's
    // proportions.
    if (image.stretch_) {
      p.drawImage(area, picture);
    } else if (image.center_) {
      // A picture larger than the area gets a negative offset: 205 wide in an area of 105 starts
      // at -50, so both sides are cut alike.
      p.drawImage(QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2), picture);
    } else {
      p.drawImage(QPoint(0, 0), picture);
    }
  }
};

namespace {
class ImageWidget : public QWidget {
 public:
  ImageWidget(Image* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    ImageBridge::Paint(*owner_, p, rect());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) detail::Fire(owner_->OnClick, owner_);
  }

 private:
  Image* owner_;
};
}  // namespace

Image::Image(Control* parent) : Control(parent) {
  peer().Attach(new ImageWidget(this, detail::ClientWidgetOf(parent)));
  SetBounds(0, 0, 105, 105);
  Attached();
}

void Image::SetPicture(const Bitmap& picture) {
  // The control keeps its bounds whatever the picture's size; the next paint fits the picture in
  // by the stretch and centre flags.
  picture_ = picture;
  Invalidate();
}

void Image::SetStretch(bool stretch) {
  stretch_ = stretch;
  Invalidate();
}

void Image::SetCenter(bool center) {
  center_ = center;
  Invalidate();
}

}  // namespace gui
