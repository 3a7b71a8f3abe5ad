#include "gui/qt_bridge.h"

#include "common/code_page.h"
#include "gui/application.h"
#include "gui/form.h"
#include "gui/form_bridge.h"

#include <QApplication>
#include <QWindow>

#include <cmath>
#include <cstdio>

namespace gui::detail {

namespace {

common::CodePage CodePageOf(int charset) {
  return charset == RUSSIAN_CHARSET ? common::CodePage::Windows1251 : common::CodePage::Windows1252;
}

// The fonts the programs name, on their metric-compatible Linux faces.
QString FontFamily(const std::string& name) {
  if (name == "Courier New" || name == "Courier" || name == "Lucida Console") return "Liberation Mono";
  if (name == "Times New Roman" || name == "Times") return "Liberation Serif";
  return "Liberation Sans";
}

}  // namespace

void Peer::Attach(QWidget* w, QWidget* clientArea) {
  widget = w;
  client = clientArea ? clientArea : w;
  w->setProperty("gui_control", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(owner)));
}

QWidget* ClientWidgetOf(Control* parent) {
  return parent ? parent->peer().client.data() : nullptr;
}

void ActivateWindow(QWidget* window) {
  // Without a window manager nothing restacks a window that is mapped. The
  // offscreen platform of the tests has no stacking order to change.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->raise();
  window->activateWindow();
  // A window hidden and shown again before the window system reports its
  // loss of the focus is still Qt's focus window, and Qt ignores the focus
  // coming back to it: the window is made the active one here, or its keys
  // would go nowhere.
  if (window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle() &&
      QApplication::activeWindow() != window) {
    QApplication::setActiveWindow(window);
  }
}

QWidget* ModalWindow() { return QApplication::activeModalWidget(); }

void KeepModalOnTop(const QWidget* shown) {
  QWidget* modal = ModalWindow();
  // A stay-on-top window (a banner the modal form shows) stays above it.
  if (!modal || !modal->isVisible() || modal == shown || (shown->windowFlags() & Qt::WindowStaysOnTopHint)) return;
  ActivateWindow(modal);
}

QWidget* DialogOwner() {
  if (QWidget* modal = ModalWindow()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  Application* app = Application::Instance();
  const Form* main = app ? app->MainForm() : nullptr;
  return main ? FormBridge::OuterWidget(*main) : nullptr;
}

Control* ControlOfWidget(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QVariant v = w->property("gui_control");
    if (v.isValid()) return reinterpret_cast<Control*>(v.value<quintptr>());
  }
  return nullptr;
}

QString ToScreen(const std::string& bytes, int charset) {
  return QString::fromStdString(common::ToUtf8(bytes, CodePageOf(charset)));
}

std::string FromScreen(const QString& text, int charset) {
  return common::FromUtf8(text.toStdString(), CodePageOf(charset));
}

Qt::Alignment ToQtAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::RightJustify:
      return Qt::AlignRight;
    case Alignment::Center:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

QColor ToQColor(Color color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

Color FromQColor(const QColor& color) {
  return static_cast<Color>(color.red()) | static_cast<Color>(color.green()) << 8 |
         static_cast<Color>(color.blue()) << 16;
}

QFont ToQFont(const Font& font, int dpi) {
  QFont f(FontFamily(font.Name));
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * dpi / 72.0))));
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  return f;
}

QString AccessibleText(const std::string& caption, int charset) { return AccessibleText(ToScreen(caption, charset)); }

QString AccessibleText(QString text) {
  // An accelerator marker is not part of the name a screen reader speaks.
  text.replace("&&", QString(QChar(0xE000)));
  text.remove('&');
  text.replace(QChar(0xE000), "&");
  return text;
}

void ReportException(const char* what) {
  if (Application* app = Application::Instance()) {
    app->HandleException(what);
  } else {
    std::fprintf(stderr, "unhandled exception: %s\n", what);
  }
}

}  // namespace gui::detail
