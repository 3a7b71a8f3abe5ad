// Inside the layer only: the Qt side of controls, text and colour
// conversion, and the guard that keeps exceptions out of Qt.
#pragma once

#include "gui/control.h"
#include "gui/types.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>

namespace gui::detail {

struct Peer {
  Control* owner = nullptr;
  QPointer<QWidget> widget;  // the control itself
  QPointer<QWidget> client;  // where its children go (containers only)
  // Places a widget as the control's mirror and applies every property.
  void Attach(QWidget* w, QWidget* clientArea = nullptr);
};

// The Qt widget children of a control are placed in.
QWidget* ClientWidgetOf(Control* parent);
// The control a widget belongs to (the widget itself or an inner part of
// it), null for widgets outside the controls.
Control* ControlOfWidget(const QWidget* w);

QString ToScreen(const std::string& bytes, int charset);
std::string FromScreen(const QString& text, int charset);
// The horizontal part of a text alignment.
Qt::Alignment ToQtAlignment(Alignment alignment);
QColor ToQColor(Color color);
Color FromQColor(const QColor& color);
// A font of the class library in pixels for a device of the given dpi.
QFont ToQFont(const Font& font, int dpi);
QString AccessibleText(const std::string& caption, int charset);
// A text shown on the screen as a screen reader speaks it.
QString AccessibleText(QString text);

// Brings a top-level window to the front of the program's windows and
// gives it the focus.
void ActivateWindow(QWidget* window);
// The window of the innermost modal run (a modal form, a message box, a
// file dialog), null while none runs.
QWidget* ModalWindow();
// Brings the window of the innermost modal run back above the window just
// shown and gives it the focus: another window of the program must not
// cover the question that blocks it. A stay-on-top window (a banner the
// modal form shows) stays above it.
void KeepModalOnTop(const QWidget* shown);
// What a box or dialog of the layer is shown over: the innermost modal
// window, else the active one, else the main form's.
QWidget* DialogOwner();

// Runs an event handler; an exception goes to the application's handler
// instead of unwinding through Qt.
void ReportException(const char* what);
template <class F>
void Guard(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportException(e.what());
  } catch (...) {
    ReportException("unknown exception");
  }
}

template <class Handler, class... Args>
void Fire(const Handler& handler, Args&&... args) {
  if (handler) Guard([&] { handler(std::forward<Args>(args)...); });
}

}  // namespace gui::detail
