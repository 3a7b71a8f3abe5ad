// Inside the layer only: how much room a control gives its caption, the one
// measure by which controls grow to their captions and the layout check
// finds a caption cut.
#pragma once

#include <QRect>
#include <QString>

class QWidget;
class QLineEdit;

namespace gui::detail {

// The caption a push button, check box, radio button, one-line label or
// group title shows, without its mnemonic marks; empty for other widgets.
QString CaptionOf(const QWidget* w);
// The caption's width in the widget's font.
int CaptionTextWidth(const QWidget* w);
// What the widget's style keeps beside its caption: a button's frame and
// margins, the mark of a check or radio button and the space after it, a
// label's frame, a group title's inset, its padding and the frame's line.
int CaptionChrome(const QWidget* w);
// The width at which the whole caption shows.
inline int CaptionNeededWidth(const QWidget* w) { return CaptionTextWidth(w) + CaptionChrome(w); }
// Where a group box draws its title, in the box; the frame line runs
// through its middle.
QRect GroupTitleRect(const QWidget* box);
// The width of text inside an edit's frame and margins.
int EditTextRoom(const QLineEdit* edit);

}  // namespace gui::detail
