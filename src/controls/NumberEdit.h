#pragma once
#include "core/NumberRules.h"

#include <QLineEdit>

class QKeyEvent;

// A single-line edit box for one number: the stored value stays inside
// Min..Max and on the grid Shift + k * Tolerance, only the characters a
// number needs can be typed, and the arrow and page keys step the value.
//
// Typing changes only the text. The stored value follows the text at a
// commit: Enter, losing the focus, or a stepping key (which commits first,
// then steps, so one press can raise valueCommitted twice). Value and intValue
// always convert the current text, committed or not, and raise AppError
// ("'<text>' is not a valid floating point value") when it is no number;
// a commit that fails changes nothing and raises commitFailed with that
// error (the window shows it in an error box).
// A non-number gets into the text only by pasting through the context menu.
//
// The decimal separator is "." whatever the system locale says: conf.ini
// and the game write numbers that way, and the boxes must read them alike.
class NumberEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double storedValue READ storedValueAsDouble)
    Q_PROPERTY(double Min READ minimum WRITE setMin)
    Q_PROPERTY(double Max READ maximum WRITE setMax)

public:
    explicit NumberEdit(QWidget *parent = nullptr);

    // A box as the main window uses them: Tolerance 1, Step 1, LargeStep 5,
    // beeping, 0 in Min..max, at most 3 characters, flat border on the
    // tooltip colour. Raises no valueCommitted.
    static NumberEdit *createWindowBox(QWidget *parent, const QString &objectName, int max);
    // Fills the box with `colour` and writes on it in black or white,
    // whichever reads better, and in a shade between the two when disabled.
    void setBoxColour(const QColor &colour);

    double value() const;
    int intValue() const;  // halves round to the even neighbour
    void setValue(double value);
    void setIntValue(int value);

    double minimum() const { return rules_.minimum(); }
    double maximum() const { return rules_.maximum(); }
    double tolerance() const { return rules_.tolerance(); }
    double step() const { return rules_.step(); }
    double largeStep() const { return rules_.largeStep(); }
    double shift() const { return rules_.shift(); }
    bool errorBeep() const { return errorBeep_; }
    bool decimalsAllowed() const { return rules_.decimalsAllowed(); }
    void setMin(double value);
    void setMax(double value);
    void setTolerance(double value);
    void setStep(double value);
    void setLargeStep(double value);
    void setShift(double value);
    void setErrorBeep(bool on) { errorBeep_ = on; }

    double storedValueAsDouble() const { return rules_.storedValue(); }

    // Snaps the stored value to the grid and shows it; raises nothing.
    void redisplay();

signals:
    // The stored value changed (never while the user only types). The
    // argument is the box itself, so one handler can serve several boxes.
    void valueCommitted(NumberEdit *sender);
    // Every key press except the four stepping keys, before the box handles
    // it. A page handler may act on it (move the focus on, for instance);
    // the box still handles the key afterwards, so it is never consumed.
    void keyPressed(QKeyEvent *event);
    // A commit failed: the text is no number. The owner shows the message;
    // the box ignores the focus it loses while that happens.
    void commitFailed(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void typeCharacter(char16_t character);
    void toggleSign();
    void insertDecimalSeparator();
    void stepBy(double delta);
    bool commit();
    void reject();
    void showError(const char *message);

    NumberRules rules_;
    bool errorBeep_ = true;
    // While an error box is up, the box loses the focus to it; committing
    // the same bad text again would open box after box.
    bool reportingError_ = false;
};
