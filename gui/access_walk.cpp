#include "gui/access_walk.h"

#include "gui/form.h"
#include "gui/qt_bridge.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMetaEnum>
#include <QTreeView>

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

// Controls that show or take a value, which the label beside or above them
// describes.
bool ValueControl(QObject* o) {
  return o->inherits("QLineEdit") || o->inherits("QComboBox") || o->inherits("QAbstractSpinBox") ||
         o->inherits("QPlainTextEdit");
}

struct Shown {
  QWidget* widget;
  QRect rect;  // on the screen
  QString text;
};

QRect ScreenRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// A label speaks for the controls of its own container and the panels in
// it, not for those of a group box it is not in.
bool InScope(const QWidget* label, const QWidget* control) {
  const QWidget* home = label->parentWidget();
  for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
    if (w == home) return true;
    if (qobject_cast<const QGroupBox*>(w)) return false;
  }
  return false;
}

bool Between(const QRect& r, const QRect& from, const QRect& to, bool horizontal) {
  return horizontal ? r.left() >= from.right() && r.right() <= to.left() && r.center().y() >= to.top() &&
                          r.center().y() <= to.bottom()
                    : r.top() >= from.bottom() && r.bottom() <= to.top() && r.center().x() >= to.left() &&
                          r.center().x() <= to.right();
}

// The labels that describe a value control as a reader of the form sees
// them: the nearest one to its left on its line, else the heading right
// above it in its column with the labels stacked over that heading; none
// when another value control stands in between.
std::vector<const Shown*> DescribingLabels(const std::vector<Shown>& labels, const std::vector<Shown>& values,
                                           const Shown& c) {
  const Shown* left = nullptr;
  const Shown* above = nullptr;
  for (const Shown& l : labels) {
    if (!InScope(l.widget, c.widget)) continue;
    const QPoint centre = l.rect.center();
    if (centre.y() >= c.rect.top() && centre.y() <= c.rect.bottom() && l.rect.right() <= c.rect.left()) {
      if (!left || l.rect.right() > left->rect.right()) left = &l;
    }
    if (centre.x() >= c.rect.left() && centre.x() <= c.rect.right() && l.rect.bottom() <= c.rect.top()) {
      if (!above || l.rect.bottom() > above->rect.bottom()) above = &l;
    }
  }
  for (const Shown& v : values) {
    if (left && Between(v.rect, left->rect, c.rect, true)) left = nullptr;
    if (above && Between(v.rect, above->rect, c.rect, false)) above = nullptr;
  }
  if (left) return {left};
  if (!above) return {};
  std::vector<const Shown*> stack{above};
  for (const Shown& l : labels) {
    const bool over = l.rect.bottom() <= above->rect.top() && l.rect.right() >= c.rect.left() &&
                      l.rect.left() <= c.rect.right();
    if (over && InScope(l.widget, c.widget)) stack.push_back(&l);
  }
  return stack;
}

// Qt names a control without a name after its group box: right for the one
// edit of a group, a misreading for a label (an empty value) or for one of
// several values.
bool NamedByItsGroup(const QWidget* w, const QString& name, const std::vector<Shown>& values) {
  auto* group = qobject_cast<const QGroupBox*>(w->parentWidget());
  if (!group || group->title().isEmpty() || name != detail::AccessibleText(group->title())) return false;
  const auto inGroup = std::count_if(values.begin(), values.end(), [&](const Shown& v) { return v.widget->parentWidget() == group; });
  return qobject_cast<const QLabel*>(w) || inGroup > 1;
}

}  // namespace

std::vector<std::string> AccessProblems(const Form& form) {
  QAccessibleInterface* root = RootOf(form);
  if (!root || !form.peer().widget->isVisible()) return {"the form is not shown"};
  std::vector<std::string> problems;
  const QString top = root->text(QAccessible::Name);
  std::vector<Shown> labels, values;
  Walk(root, top, [&](QAccessibleInterface* a, const QString&) {
    auto* w = qobject_cast<QWidget*>(a->object());
    if (!w) return false;
    const QString name = a->text(QAccessible::Name);
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().trimmed().isEmpty()) {
      labels.push_back({w, ScreenRect(w), detail::AccessibleText(label->text()).trimmed()});
    }
    if (ValueControl(w)) values.push_back({w, ScreenRect(w), name});
    return false;
  });
  Walk(root, top, [&](QAccessibleInterface* a, const QString& path) {
    const Role role = a->role();
    const QString where = ClassOf(a->object()) + " (" + RoleName(role) + ") in '" + path + "'";
    const QString name = a->text(QAccessible::Name);
    if ((a->state().focusable || Actionable(a)) && name.trimmed().isEmpty()) {
      problems.push_back((where + ": no name").toStdString());
    }
    auto* w = qobject_cast<QWidget*>(a->object());
    if (w && NamedByItsGroup(w, name, values)) {
      problems.push_back((where + ": named by its group '" + name + "'").toStdString());
    }
    if (w && ValueControl(w)) {
      const std::vector<const Shown*> described = DescribingLabels(labels, values, {w, ScreenRect(w), name});
      const bool named = std::any_of(described.begin(), described.end(), [&](const Shown* l) { return name.contains(l->text); });
      if (!described.empty() && !named) {
        problems.push_back((where + ": named '" + name + "', not by its label '" + described.front()->text + "'").toStdString());
      }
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

std::vector<std::string> AccessNameClashes(const Form& form) {
  QAccessibleInterface* root = RootOf(form);
  if (!root || !form.peer().widget->isVisible()) return {"the form is not shown"};
  std::vector<std::string> problems;
  const QString top = root->text(QAccessible::Name);
  std::vector<Shown> fields;
  Walk(root, top, [&](QAccessibleInterface* a, const QString& path) {
    auto* w = qobject_cast<QWidget*>(a->object());
    if (!w) return false;
    const QString name = a->text(QAccessible::Name);
    const QString where = ClassOf(a->object()) + " (" + RoleName(a->role()) + ") in '" + path + "'";
    // A value label is named by its row, not by the value it shows.
    auto* valueLabel = qobject_cast<QLabel*>(w);
    if (ValueControl(w) || (valueLabel && !name.isEmpty() && name != detail::AccessibleText(valueLabel->text()).trimmed())) {
      fields.push_back({w, ScreenRect(w), name});
    }
    auto* tree = qobject_cast<QTreeView*>(a->object());
    if (QAccessibleTableInterface* table = a->tableInterface(); table && tree && tree->isHeaderHidden()) {
      // A list without a header row of its own (a header strip drawn above
      // it) still names its columns through its table, as a screen reader
      // reads a cell's column.
      for (int c = 0; c < table->columnCount(); ++c) {
        if (table->columnDescription(c).trimmed().isEmpty()) {
          problems.push_back((where + ": column " + QString::number(c + 1) + " has no name").toStdString());
        }
      }
    } else if (table) {
      // A cell is read with the header of its column: a header without a
      // name leaves the column unnamed.
      for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* header = a->child(i);
        if (header && header->role() == QAccessible::ColumnHeader && header->text(QAccessible::Name).trimmed().isEmpty()) {
          problems.push_back((where + ": column header " + QString::number(i + 1) + " has no name").toStdString());
        }
      }
    }
    return false;
  });
  // Two fields of one window under the same name cannot be told apart by
  // ear: a label repeated in several groups needs its group in the name.
  for (auto v = fields.begin(); v != fields.end(); ++v) {
    if (v->text.trimmed().isEmpty()) continue;
    const bool first = std::none_of(fields.begin(), v, [&](const Shown& o) { return o.text == v->text; });
    const auto same = std::count_if(fields.begin(), fields.end(), [&](const Shown& o) { return o.text == v->text; });
    if (first && same > 1) {
      problems.push_back((QString::number(same) + " fields named '" + v->text + "' in '" + top + "'").toStdString());
    }
  }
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

std::string AccessDescription(const Form& form, const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  QAccessibleInterface* a =
      Find(form, [&](QAccessibleInterface* e) { return e->state().focusable && e->text(QAccessible::Name) == wanted; });
  return a ? a->text(QAccessible::Description).toStdString() : std::string();
}

std::string AccessWindowRole(const Form& form) {
  QAccessibleInterface* root = RootOf(form);
  return root ? RoleName(root->role()).toStdString() : std::string();
}

namespace {

void CollectTexts(QAccessibleInterface* a, std::vector<std::string>& texts) {
  for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
    const QString text = a->text(t);
    if (!text.isEmpty()) texts.push_back(text.toStdString());
  }
  if (QAccessibleTableInterface* table = a->tableInterface()) {
    for (int r = 0; r < table->rowCount(); ++r) {
      for (int c = 0; c < table->columnCount(); ++c) {
        if (QAccessibleInterface* cell = table->cellAt(r, c)) CollectTexts(cell, texts);
      }
    }
    return;
  }
  for (int i = 0; i < a->childCount(); ++i) {
    if (QAccessibleInterface* child = a->child(i)) CollectTexts(child, texts);
  }
}

}  // namespace

std::vector<std::string> AccessTexts(const Form& form) {
  // A client reads once the program is back in its loop, where a list lays
  // out its new rows.
  QCoreApplication::processEvents();
  std::vector<std::string> texts;
  if (QAccessibleInterface* root = RootOf(form)) CollectTexts(root, texts);
  return texts;
}

}  // namespace gui::test
