#include "gui/caption_measure.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

namespace gui::detail {

namespace {
// A group title starts this far in from the frame's left end and keeps this
// much of the window's colour on either side of its text, as the class
// library's group boxes draw it; it ends before the frame's right line.
constexpr int kTitleInset = 8;
constexpr int kTitlePad = 2;
constexpr int kFrameLine = 2;
// Inside the frame and text margins an edit keeps this much beside its text
// on each side (Qt's line edit margin).
constexpr int kEditTextMargin = 2;

QString Without(QString text) { return text.remove('&'); }
}  // namespace

QString CaptionOf(const QWidget* w) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return Without(b->text());
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) return Without(g->title());
  if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap()) return l->text();
  return QString();
}

int CaptionTextWidth(const QWidget* w) {
  const QString text = CaptionOf(w);
  return text.isEmpty() ? 0 : QFontMetrics(w->font()).horizontalAdvance(text);
}

int CaptionChrome(const QWidget* w) {
  const QStyle* style = w->style();
  if (const auto* p = qobject_cast<const QPushButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(p);
    // The frame and the style's margin on either side of the text: the
    // caption is whole and clear of the frame, whose bevel is drawn wider
    // than its metric.
    return 2 * (style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, p) +
                style->pixelMetric(QStyle::PM_ButtonMargin, &option, p));
  }
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(b);
    const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
    return style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, b) +
           style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &option,
                              b);
  }
  if (qobject_cast<const QGroupBox*>(w)) return kTitleInset + 2 * kTitlePad + kFrameLine;
  if (const auto* l = qobject_cast<const QLabel*>(w)) return 2 * l->frameWidth();
  return 0;
}

QRect GroupTitleRect(const QWidget* box) {
  const int text = CaptionTextWidth(box);
  if (text == 0) return QRect();
  return QRect(kTitleInset, 0, text + 2 * kTitlePad, QFontMetrics(box->font()).height());
}

int EditTextRoom(const QLineEdit* edit) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  const QMargins margins = edit->textMargins();
  return contents.width() - margins.left() - margins.right() - 2 * kEditTextMargin;
}

}  // namespace gui::detail
