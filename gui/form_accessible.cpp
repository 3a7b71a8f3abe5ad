#include "gui/form_accessible.h"

#include "gui/form_bridge.h"

#include <QAccessibleWidget>

namespace gui::detail {

namespace {

// A form's window is a plain widget to Qt, which reports it as a filler; a
// screen reader announces a dialog only by its role, so a form run modally
// or bordered as a dialog reports that role.
class FormAccessible : public QAccessibleWidget {
 public:
  explicit FormAccessible(QWidget* w) : QAccessibleWidget(w) {}
  QAccessible::Role role() const override {
    const Form* form = FormBridge::FormOfWidget(widget());
    return form && FormBridge::ShowsAsDialog(*form) ? QAccessible::Dialog : QAccessibleWidget::role();
  }
};

QAccessibleInterface* FormAccessibleFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) return nullptr;
  if (!object->property("gui_form").isValid()) return nullptr;
  return new FormAccessible(static_cast<QWidget*>(object));
}

}  // namespace

void InstallFormAccessibility() { QAccessible::installFactory(FormAccessibleFactory); }

}  // namespace gui::detail
