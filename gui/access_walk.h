// What a test uses to reach a form as a screen reader or a desktop test
// robot does: through the accessibility interfaces of its widgets, in
// process. Names are UTF-8, as assistive technology reads them.
//
//   EXPECT_THAT(gui::test::AccessProblems(form), testing::IsEmpty());
//   gui::test::AccessAction(form, "Bridge", gui::test::Act::Toggle);
#pragma once

#include <string>
#include <vector>

namespace gui {
class Form;
}

namespace gui::test {

// Every shown control of the form (its menus, MDI children and inner parts
// included) that takes focus or offers an action but has no accessible
// name, that is named after its group box, whose name leaves out the label
// that describes it (beside it on its line, else above it in its column),
// or whose role contradicts its class (a radio item reported as a check
// box). One line each: class, role, where it sits and what is wrong.
std::vector<std::string> AccessProblems(const Form& form);
// What a listener cannot tell apart: a shown list or table column header
// without a name (a list without a header row: a column without one),
// and fields of the form (edits, boxes, memos, value labels
// named by their row) that share one name, as a label repeated in several
// groups gives them without the group. One line each.
std::vector<std::string> AccessNameClashes(const Form& form);

enum class Act { Press, Toggle, SetFocus };

// Runs the action on the first shown element of the form with that name;
// false when there is none or it does not offer the action.
bool AccessAction(const Form& form, const std::string& name, Act act);

// A list or table element of the form with that name (empty: the first
// one): selects a row through its table interface, or runs the action of
// one of its cells (what a screen reader's "select" does). False when
// there is no such element, row or cell.
bool AccessSelectRow(const Form& form, const std::string& name, int row);
bool AccessCellAction(const Form& form, const std::string& name, int row, int column);

// Every text the form's elements offer to assistive technology (names,
// values, descriptions and the texts of list cells), hidden elements
// included: what any client can read out of the window once the program
// has handled its pending events.
std::vector<std::string> AccessTexts(const Form& form);

// The role the form's own window reports ("Dialog" for a form run
// modally or bordered as a dialog).
std::string AccessWindowRole(const Form& form);

// Sets the text (UTF-8) of the first shown editable element of the form
// with that name through its accessible value, as a screen reader or a
// form filler does; false when there is none.
bool AccessSetText(const Form& form, const std::string& name, const std::string& text);

// The role the element with that name reports ("RadioButton", "CheckBox",
// "Button", ...); empty when there is none.
std::string AccessRole(const Form& form, const std::string& name);
// The description (what is read after the name, a hint shown as tool tip)
// of the control with that name that takes the focus, not of the label
// that names it; empty when there is none.
std::string AccessDescription(const Form& form, const std::string& name);

}  // namespace gui::test
