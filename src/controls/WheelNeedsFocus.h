#pragma once
#include <QObject>

class QWidget;

// Sliders and drop-down lists change their value under the mouse wheel. On a
// page that scrolls (a small screen), a turn of the wheel meant for the page
// would change whatever setting passes under the pointer. Guarded ones take
// the wheel only while they have the focus (a click or Tab gives it, the
// wheel no longer does); otherwise the wheel goes on to the page under them.
class WheelNeedsFocus : public QObject {
    Q_OBJECT
public:
    explicit WheelNeedsFocus(QObject *parent = nullptr);

    // Guards ROOT and every slider and list inside it (scroll bars keep the
    // wheel: scrolling is what they are for).
    void guard(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
