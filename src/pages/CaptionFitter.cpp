#include "pages/CaptionFitter.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {
// Beyond these Cyrillic gets hard to read.
constexpr int kNarrowestStretch = 85;
constexpr int kSmallestPixels = 9;
// Far more than a check box's square and its gap to the caption take.
constexpr int kSurelyEnoughRoom = 64;
} // namespace

CaptionFitter::CaptionFitter(QWidget *control, const QString &text, int width, bool resizeToText)
    : QObject(control), text_(text), width_(width), resizeToText_(resizeToText)
{
    control->installEventFilter(this);
}

void CaptionFitter::fitWhenShown(QWidget *control, const QString &text, int width, bool resizeToText)
{
    if (control->isVisible())
        fitAndSize(control, text, width, resizeToText);
    else
        new CaptionFitter(control, text, width, resizeToText);
}

void CaptionFitter::fitAndSize(QWidget *control, const QString &text, int width, bool resizeToText)
{
    fit(control, text, width);
    if (resizeToText)
        control->adjustSize();
}

bool CaptionFitter::eventFilter(QObject *watched, QEvent *event)
{
    // Show comes before the first paint.
    if (event->type() == QEvent::Show) {
        auto *control = static_cast<QWidget *>(watched);
        control->removeEventFilter(this);
        fitAndSize(control, text_, width_, resizeToText_);
        deleteLater();
    }
    return false;
}

void CaptionFitter::fit(QWidget *control, const QString &text, int width)
{
    if (width <= 0)
        return;
    QFont font = control->font();
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    // Most captions fit with room to spare; measuring a control's size is
    // slow, so it is done only near the limit.
    if (needed + kSurelyEnoughRoom <= width)
        return;
    // What the control needs besides its text (a check box's square).
    int extra = 0;
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        const QString own = button->text();
        extra = button->sizeHint().width() - (own == text ? needed : QFontMetrics(font).horizontalAdvance(own));
    }
    if (needed + extra <= width)
        return;
    auto fits = [&] { return QFontMetrics(font).horizontalAdvance(text) + extra <= width; };
    // Narrow the letters just enough, then, if that is not enough, make them smaller.
    int stretch = std::max(kNarrowestStretch, 100 * (width - extra) / needed);
    font.setStretch(stretch);
    while (!fits() && stretch > kNarrowestStretch)
        font.setStretch(--stretch);
    int pixels = QFontInfo(font).pixelSize();
    while (!fits() && pixels > kSmallestPixels)
        font.setPixelSize(--pixels);
    control->setFont(font);
}
