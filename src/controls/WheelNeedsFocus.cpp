#include "controls/WheelNeedsFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace {

bool takesTheWheel(const QWidget *w)
{
    return (qobject_cast<const QAbstractSlider *>(w) && !qobject_cast<const QScrollBar *>(w))
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

} // namespace

WheelNeedsFocus::WheelNeedsFocus(QObject *parent) : QObject(parent)
{
}

void WheelNeedsFocus::guard(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        if (!takesTheWheel(w))
            continue;
        // Drop-down lists take the focus from the wheel by default.
        if (w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        w->removeEventFilter(this);  // a page prepared again is guarded once
        w->installEventFilter(this);
    }
}

bool WheelNeedsFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && !static_cast<QWidget *>(watched)->hasFocus()) {
        // Ignored, the event goes on to the parents: the page scrolls.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
