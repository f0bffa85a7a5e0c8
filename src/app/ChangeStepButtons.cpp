#include "app/ChangeStepButtons.h"

#include "controller/ConfController.h"

#include <QAction>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace {

QToolButton *stepButton(QStatusBar *bar, const char *name, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(bar->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setFixedSize(19, 17);
    button->setIconSize(QSize(13, 13));
    // A click leaves the focus where the player was typing.
    button->setFocusPolicy(Qt::NoFocus);
    bar->addPermanentWidget(button);
    return button;
}

} // namespace

ChangeStepButtons::ChangeStepButtons(QWidget *window, QStatusBar *statusBar, ConfController &controller)
    : QObject(window), controller_(controller), undo_(new QAction(window)), redo_(new QAction(window)),
      undoButton_(stepButton(statusBar, "UndoBtn", QStyle::SP_ArrowBack)),
      redoButton_(stepButton(statusBar, "RedoBtn", QStyle::SP_ArrowForward))
{
    undo_->setObjectName(QStringLiteral("UndoAction"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_->setObjectName(QStringLiteral("RedoAction"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // A window shortcut: a focused text box takes Ctrl+Z first (Qt asks it
    // with a shortcut override) and undoes its own typing.
    for (QAction *action : {undo_, redo_})
        action->setShortcutContext(Qt::WindowShortcut);
    connect(undo_, &QAction::triggered, &controller_, &ConfController::undo);
    connect(redo_, &QAction::triggered, &controller_, &ConfController::redo);
    connect(undoButton_, &QToolButton::clicked, &controller_, &ConfController::undo);
    connect(redoButton_, &QToolButton::clicked, &controller_, &ConfController::redo);
    connect(&controller_, &ConfController::stepsChanged, this, &ChangeStepButtons::refresh);
    refresh();
}

void ChangeStepButtons::refresh()
{
    const QString undoName = controller_.undoName();
    const QString redoName = controller_.redoName();
    undo_->setText(undoName.isEmpty() ? tr("Отменить") : tr("Отменить: %1").arg(undoName));
    redo_->setText(redoName.isEmpty() ? tr("Повторить") : tr("Повторить: %1").arg(redoName));
    undo_->setEnabled(!undoName.isEmpty());
    redo_->setEnabled(!redoName.isEmpty());
    undoButton_->setEnabled(!undoName.isEmpty());
    redoButton_->setEnabled(!redoName.isEmpty());
    undoButton_->setToolTip(undoName.isEmpty() ? tr("Нечего отменять (Ctrl+Z)")
                                               : tr("Отменить: %1 (Ctrl+Z)").arg(undoName));
    redoButton_->setToolTip(redoName.isEmpty() ? tr("Нечего повторять (Ctrl+Shift+Z)")
                                               : tr("Повторить: %1 (Ctrl+Shift+Z)").arg(redoName));
}
