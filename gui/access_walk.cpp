#include "gui/access_walk.h"

#include "gui/form.h"
#include "gui/qt_bridge.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaEnum>

#include <cxxabi.h>

#include <algorithm>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <typeinfo>

namespace gui::test {

namespace {

using Role = QAccessible::Role;

// The roles a widget class may report; a role outside its row contradicts
// what the control is. More derived classes come first.
struct RoleRule {
  const char* qtClass;
  std::initializer_list<Role> roles;
};
const RoleRule kRoleRules[] = {
    {"QRadioButton", {QAccessible::RadioButton}},
    {"QCheckBox", {QAccessible::CheckBox}},
    {"QPushButton", {QAccessible::Button, QAccessible::ButtonMenu}},
    {"QToolButton", {QAccessible::Button, QAccessible::ButtonMenu, QAccessible::ButtonDropDown}},
    {"QAbstractButton", {QAccessible::Button}},
    {"QLineEdit", {QAccessible::EditableText}},
    {"QPlainTextEdit", {QAccessible::EditableText}},
    {"QComboBox", {QAccessible::ComboBox}},
    {"QTreeView", {QAccessible::Tree, QAccessible::Table, QAccessible::List}},
    {"QListView", {QAccessible::List}},
};

QString RoleName(Role role) {
  const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
  return key ? QString::fromLatin1(key) : QString::number(role);
}

QString Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return QString::fromLatin1(status == 0 ? plain.get() : name);
}

// The gui class of the control a widget mirrors; an inner part (a radio
// item, an arrow) is named after its Qt class and the control it is part of.
QString ClassOf(QObject* object) {
  QString inner;
  for (QObject* o = object; o; o = o->parent()) {
    const QVariant owner = o->property("gui_control");
    if (owner.isValid()) {
      const QString name = Demangled(typeid(*reinterpret_cast<Control*>(owner.value<quintptr>())).name());
      return inner.isEmpty() ? name : inner + " of " + name;
    }
    if (inner.isEmpty()) inner = QString::fromLatin1(o->metaObject()->className());
  }
  return inner;
}

bool Actionable(QAccessibleInterface* a) {
  QAccessibleActionInterface* actions = a->actionInterface();
  if (!actions) return false;
  for (const QString& name : actions->actionNames()) {
    if (name != QAccessibleActionInterface::setFocusAction()) return true;
  }
  return false;
}

// Item views and combo boxes are walked as one control: their cells and
// popups are data, named by their text.
bool Leaf(QAccessibleInterface* a) {
  QObject* o = a->object();
  return o && (o->inherits("QAbstractItemView") || o->inherits("QComboBox"));
}

// Visits every shown element below a (not a itself) with the names of its
// ancestors; the visitor returns true to stop.
bool Walk(QAccessibleInterface* a, const QString& path,
          const std::function<bool(QAccessibleInterface*, const QString&)>& visit) {
  for (int i = 0; i < a->childCount(); ++i) {
    QAccessibleInterface* child = a->child(i);
    if (!child || child->state().invisible) continue;
    QObject* o = child->object();
    if (!o || !(o->isWidgetType() || o->inherits("QAction"))) continue;
    if (visit(child, path)) return true;
    if (Leaf(child)) continue;
    const QString name = child->text(QAccessible::Name);
    if (Walk(child, name.isEmpty() ? path : path + " > " + name, visit)) return true;
  }
  return false;
}

QAccessibleInterface* RootOf(const Form& form) {
  QWidget* w = form.peer().widget;
  return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

QAccessibleInterface* Find(const Form& form, const std::function<bool(QAccessibleInterface*)>& match) {
  QAccessibleInterface* root = RootOf(form);
  if (!root || !form.peer().widget->isVisible()) return nullptr;
  QAccessibleInterface* found = nullptr;
  Walk(root, {}, [&](QAccessibleInterface* a, const QString&) {
    if (match(a)) found = a;
    return found != nullptr;
  });
  return found;
}

QAccessibleInterface* FindNamed(const Form& form, const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  return Find(form, [&](QAccessibleInterface* a) { return a->text(QAccessible::Name) == wanted; });
}

QAccessibleTableInterface* FindTable(const Form& form, const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  QAccessibleInterface* a = Find(form, [&](QAccessibleInterface* e) {
    return e->tableInterface() && (wanted.isEmpty() || e->text(QAccessible::Name) == wanted);
  });
  return a ? a->tableInterface() : nullptr;
}

// A button's press action holds it down for a moment on Qt's own timer;
// the action is done when it comes up again.
void FinishPress(QObject* object) {
  auto* button = qobject_cast<QAbstractButton*>(object);
  QElapsedTimer waited;
  waited.start();
  while (button && button->isDown() && waited.elapsed() < 2000) QCoreApplication::processEvents();
}

}  // namespace

std::vector<std::string> AccessProblems(const Form& form) {
  QAccessibleInterface* root = RootOf(form);
  if (!root || !form.peer().widget->isVisible()) return {"the form is not shown"};
  std::vector<std::string> problems;
  const QString top = root->text(QAccessible::Name);
  Walk(root, top, [&](QAccessibleInterface* a, const QString& path) {
    const Role role = a->role();
    const QString where = ClassOf(a->object()) + " (" + RoleName(role) + ") in '" + path + "'";
    if ((a->state().focusable || Actionable(a)) && a->text(QAccessible::Name).trimmed().isEmpty()) {
      problems.push_back((where + ": no name").toStdString());
    }
    for (const RoleRule& rule : kRoleRules) {
      if (!a->object()->inherits(rule.qtClass)) continue;
      if (std::find(rule.roles.begin(), rule.roles.end(), role) == rule.roles.end()) {
        problems.push_back((where + ": role contradicts " + rule.qtClass).toStdString());
      }
      break;
    }
    return false;
  });
  return problems;
}

bool AccessAction(const Form& form, const std::string& name, Act act) {
  QAccessibleInterface* a = FindNamed(form, name);
  QAccessibleActionInterface* actions = a ? a->actionInterface() : nullptr;
  if (!actions) return false;
  const QString action = act == Act::Press    ? QAccessibleActionInterface::pressAction()
                         : act == Act::Toggle ? QAccessibleActionInterface::toggleAction()
                                              : QAccessibleActionInterface::setFocusAction();
  if (!actions->actionNames().contains(action)) return false;
  actions->doAction(action);
  if (act == Act::Press) FinishPress(a->object());
  return true;
}

bool AccessSelectRow(const Form& form, const std::string& name, int row) {
  QAccessibleTableInterface* table = FindTable(form, name);
  return table && row >= 0 && row < table->rowCount() && table->selectRow(row);
}

bool AccessCellAction(const Form& form, const std::string& name, int row, int column) {
  QAccessibleTableInterface* table = FindTable(form, name);
  if (!table || row < 0 || row >= table->rowCount() || column < 0 || column >= table->columnCount()) return false;
  QAccessibleInterface* cell = table->cellAt(row, column);
  QAccessibleActionInterface* actions = cell ? cell->actionInterface() : nullptr;
  if (!actions || actions->actionNames().isEmpty()) return false;
  actions->doAction(actions->actionNames().front());
  return true;
}

bool AccessSetText(const Form& form, const std::string& name, const std::string& text) {
  const QString wanted = QString::fromStdString(name);
  QAccessibleInterface* a =
      Find(form, [&](QAccessibleInterface* e) { return e->state().editable && e->text(QAccessible::Name) == wanted; });
  if (!a) return false;
  a->setText(QAccessible::Value, QString::fromStdString(text));
  return true;
}

std::string AccessRole(const Form& form, const std::string& name) {
  QAccessibleInterface* a = FindNamed(form, name);
  return a ? RoleName(a->role()).toStdString() : std::string();
}

}  // namespace gui::test
