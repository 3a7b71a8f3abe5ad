#include "gui/key_strokes.h"

#include "gui/form.h"
#include "gui/form_bridge.h"
#include "gui/qt_bridge.h"

#include <QApplication>
#include <QKeyEvent>

namespace gui {

namespace {

// The widget a key press of the form reaches first: its focused control,
// else its window.
QWidget* FirstReceiver(const Form& form) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && FormBridge::FormOfWidget(focus) == &form) return focus;
  return FormBridge::OuterWidget(form);
}

}  // namespace

struct KeyStrokes::Filter : QObject {
  explicit Filter(KeyStrokes& owner) : owner_(owner) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // Qt offers an unused key to each parent in turn; only the first offer counts.
    if (static_cast<QWidget*>(watched) != FirstReceiver(owner_.form_) || !owner_.OnKeyStroke) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    KeyStroke stroke;
    stroke.VirtualKey = VirtualKeyFromQt(key->key());
    const std::string typed = detail::FromScreen(key->text(), owner_.form_.GetCharset());
    // With Alt held the key is a menu shortcut and types nothing.
    if (typed.size() == 1 && !(key->modifiers() & Qt::AltModifier)) stroke.Character = static_cast<uint8_t>(typed[0]);
    stroke.RepeatCount = key->count() > 0 ? key->count() : 1;
    bool handled = false;
    detail::Fire(owner_.OnKeyStroke, &owner_, stroke, handled);
    return handled;
  }

  KeyStrokes& owner_;
};

KeyStrokes::KeyStrokes(Form& form) : form_(form), filter_(std::make_unique<Filter>(*this)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(filter_.get());
}

KeyStrokes::~KeyStrokes() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(filter_.get());
}

void KeyStrokes::Type(const KeyStroke& stroke) {
  QWidget* target = FirstReceiver(form_);
  if (!target) return;
  QString text;
  if (stroke.Character != 0) text = detail::ToScreen(std::string(1, static_cast<char>(stroke.Character)), form_.GetCharset());
  const int qtKey = stroke.VirtualKey ? QtKeyFromVirtualKey(stroke.VirtualKey) : Qt::Key_unknown;
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text, false, static_cast<quint16>(stroke.RepeatCount));
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text, false, static_cast<quint16>(stroke.RepeatCount));
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

}  // namespace gui
