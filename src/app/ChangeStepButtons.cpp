#include "app/ChangeStepButtons.h"

#include "controller/ConfController.h"

#include <QAction>
#include <QFont>
#include <QRect>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kButtonWidth = 27;

// The arrows are the font's characters: a style's icon would load the
// icon theme at start.
QToolButton *stepButton(QWidget *window, const char *name, QChar arrow)
{
    auto *button = new QToolButton(window);
    button->setObjectName(QLatin1String(name));
    button->setText(QString(arrow));
    QFont font = button->font();
    font.setPixelSize(17);  // the arrows read at a glance
    button->setFont(font);
    // A click leaves the focus where the player was typing.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

ChangeStepButtons::ChangeStepButtons(QWidget *window, ConfController &controller)
    : QObject(window), controller_(controller), undo_(new QAction(window)), redo_(new QAction(window)),
      undoButton_(stepButton(window, "UndoBtn", QChar(0x21B6))),
      redoButton_(stepButton(window, "RedoBtn", QChar(0x21B7)))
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

QRect ChangeStepButtons::placeInRow(const QRect &row)
{
    // The arrow whole, whatever the font.
    const int width = std::max({kButtonWidth, undoButton_->sizeHint().width(), redoButton_->sizeHint().width()});
    const int right = row.x() + row.width();
    undoButton_->setGeometry(right - 2 * width, row.y(), width, row.height());
    redoButton_->setGeometry(right - width, row.y(), width, row.height());
    return QRect(row.x(), row.y(), row.width() - 2 * width - 1, row.height());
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
