#pragma once
#include <QObject>

class ConfController;
class QAction;
class QRect;
class QToolButton;
class QWidget;

// Undo and redo in the window: the actions "Отменить: …" (Ctrl+Z) and
// "Повторить: …" (Ctrl+Shift+Z, Ctrl+Y) of its context menu, and two small
// buttons at the right end of the save row whose hints name the step. A text
// box with the focus keeps Ctrl+Z for its own undo of the typing.
class ChangeStepButtons : public QObject {
    Q_OBJECT
public:
    ChangeStepButtons(QWidget *window, ConfController &controller);

    // Puts the buttons at the right end of `row`; returns what is left of it.
    QRect placeInRow(const QRect &row);

    QAction *undoAction() const { return undo_; }
    QAction *redoAction() const { return redo_; }

private:
    void refresh();

    ConfController &controller_;
    QAction *undo_;
    QAction *redo_;
    QToolButton *undoButton_;
    QToolButton *redoButton_;
};
