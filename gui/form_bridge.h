// Inside the layer only: the Qt widgets behind a form and the hooks the
// application object and the key filter use.
#pragma once

#include "gui/form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace gui {

// Sees every key press first, so that a form with KeyPreview gets it
// before its controls and Return and Escape reach the default and cancel
// buttons.
class KeyPreviewFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

struct FormBridge {
  static void ShowIfCreatedVisible(Form& form);
  static void QuitModalLoops();
  static Form* FormOfWidget(QWidget* w);
  // Outer window of a form: its top-level widget, or its MDI sub-window.
  static QWidget* OuterWidget(const Form& form);
  static QWidget* MenuBarHost(const Form& form);

  // Events of the widgets, handed to the form.
  static void UserClose(Form& form);
  static void UserResize(Form& form, int clientWidth, int clientHeight);
  static void UserMove(Form& form, int left, int top);
  static void Activate(Form& form, bool active);
  static bool Key(Form& form, uint16_t key, ShiftState shift, bool preview);
  static void StateChanged(Form& form, WindowState state);
  static bool Syncing(const Form& form);
  // A top-level form run modally or bordered as a dialog.
  static bool ShowsAsDialog(const Form& form);
};

uint16_t VirtualKeyFromQt(int qtKey);
int QtKeyFromVirtualKey(uint16_t vk);

}  // namespace gui
