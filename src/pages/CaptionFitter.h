#pragma once
#include <QObject>
#include <QString>

class QWidget;

// Narrows a control's font (narrower letters, then smaller) until its
// caption fits a width: our fonts run wider than the ones the pages were laid
// out for, and a cut caption is unreadable.
//
// Measuring text in narrowed faces loads a font of its own for every step,
// the larger part of building a page, so a control that is not on screen yet
// is fitted when it is first shown: the pages behind other tabs cost nothing
// until the player opens them.
class CaptionFitter : public QObject {
public:
    // Fits now when the control is visible, else when it is first shown.
    // With resizeToText the control then takes its text's size (labels).
    // A width of 0 leaves the font alone.
    static void fitWhenShown(QWidget *control, const QString &text, int width, bool resizeToText = false);
    // Fits at once.
    static void fit(QWidget *control, const QString &text, int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CaptionFitter(QWidget *control, const QString &text, int width, bool resizeToText);
    static void fitAndSize(QWidget *control, const QString &text, int width, bool resizeToText);

    QString text_;
    int width_;
    bool resizeToText_;
};
