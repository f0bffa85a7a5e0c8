#pragma once
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace MenuSupport {

// Opens `target`'s context menu as a right click at `at` does, and chooses
// `command` in it with the keyboard when it is enabled (else closes it).
// Returns the commands that were enabled; shown says whether a menu came.
inline QStringList useContextMenu(QWidget *target, const QPoint &at, const QString &command, bool *shown = nullptr)
{
    QStringList enabled;
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMenu *menu = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
                menu = m;
        if (!menu)
            return;
        poll.stop();
        seen = true;
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            if (!a->isEnabled() || a->isSeparator())
                continue;
            enabled << a->text();
            if (a->text() == command)
                chosen = a;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    poll.stop();
    if (shown)
        *shown = seen;
    return enabled;
}

} // namespace MenuSupport
