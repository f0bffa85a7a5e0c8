/*
 * Copies one axis curve between rows of a JoystickPage, using key presses and a context menu on
 * the axis list. The curve is held in this object, not on the system clipboard. copy() takes the
 * curve the page shows and sets held_; paste() hands it back to the page only once something is
 * held. Event filters on the list and its viewport catch the keys and menu requests before the
 * list handles them.
 */
#include "joystick/AxisCurveClipboard.h"

#include "joystick/JoystickPage.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>

AxisCurveClipboard::AxisCurveClipboard(JoystickPage *page, QListWidget *axisList)
    : QObject(page), page_(page), axisList_(axisList)
{
    // Keys reach the list; a click of the right button reaches its viewport.
    axisList_->installEventFilter(this);
    axisList_->viewport()->installEventFilter(this);
}

// Returns false and keeps any earlier curve when the page shows none.
bool AxisCurveClipboard::copy()
{
    CurveRow shown;
    if (!page_->shownCurve(shown))
        return false;
    curve_ = shown;
    held_ = true;
    return true;
}

bool AxisCurveClipboard::paste()
{
    // The page is asked only after something has been copied.
    return held_ && page_->pasteCurve(curve_);
}

bool AxisCurveClipboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == axisList_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            copy();
            // Copy and Paste keys are consumed even when they do nothing, so the list never acts
            // on them itself.
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            paste();
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        if (watched != axisList_ && watched != axisList_->viewport())
            return false;
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        // The menu acts on the axis under the pointer: it is selected first,
        // as a click would.
        if (menuEvent->reason() == QContextMenuEvent::Mouse) {
            // itemAt takes viewport coordinates: a position from the list itself is mapped into
            // the viewport, one from the viewport is used as it is.
            const QPoint at = watched == axisList_ ? axisList_->viewport()->mapFrom(axisList_, menuEvent->pos())
                                                   : menuEvent->pos();
            if (QListWidgetItem *item = axisList_->itemAt(at))
                axisList_->setCurrentItem(item);
        }
        // A menu opened from the keyboard keeps the current selection and opens at the event's
        // global position.
        showMenu(menuEvent->globalPos());
        return true;
    }
    return false;
}

void AxisCurveClipboard::showMenu(const QPoint &globalPos)
{
    QMenu menu(axisList_);
    // Both entries need a selected row, and Paste also needs a held curve; with a row selected and
    // nothing copied, only Copy is enabled.
    const bool selected = page_->selectedRow() >= 0;
    QAction *copyAction = menu.addAction(tr("Копировать кривую"));
    connect(copyAction, &QAction::triggered, this, &AxisCurveClipboard::copy);
    // The shortcuts label the entries with the same keys that eventFilter handles.
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(selected);
    QAction *pasteAction = menu.addAction(tr("Вставить кривую"));
    connect(pasteAction, &QAction::triggered, this, &AxisCurveClipboard::paste);
    pasteAction->setShortcut(QKeySequence::Paste);
    pasteAction->setEnabled(selected && held_);
    // exec blocks until the menu closes; the menu lives on the stack and is destroyed on return.
    menu.exec(globalPos);
}
