#pragma once
#include "core/CurveRow.h"

#include <QObject>

class JoystickPage;
class QListWidget;
class QMenu;

// Copies the selected axis's curve and pastes it onto another axis of the
// same page: Ctrl+C and Ctrl+V in the axis list, or its context menu. A
// paste goes into the selected axis's row and through the editor's bars and
// boxes, as a preset does; the file changes only at a save.
class AxisCurveClipboard : public QObject {
    Q_OBJECT
public:
    AxisCurveClipboard(JoystickPage *page, QListWidget *axisList);

    bool hasCurve() const { return held_; }
    const CurveRow &curve() const { return curve_; }

    bool copy();
    bool paste();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMenu(const QPoint &globalPos);

    JoystickPage *page_;
    QListWidget *axisList_;
    CurveRow curve_;
    bool held_ = false;
};
