/*
 * Implements a QLineEdit that turns every key press into characters and routes them through
 * NumberRules, which owns the stored value and its limits. Typing only edits the text. Enter,
 * losing the focus and the stepping keys hand the text to rules_. rules_ shows the result through
 * setText and announces a commit through the valueCommitted callback. An AppError from rules_
 * becomes commitFailed. reportingError_ is set meanwhile, so the focus the error box takes does
 * not start another commit.
 */
#include "controls/NumberEdit.h"
#include "controls/ReadableColour.h"

#include "core/AppError.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

// The first callback is how rules_ shows a value, the second how it reports a commit.
NumberEdit::NumberEdit(QWidget *parent)
    : QLineEdit(parent),
      rules_([this](const std::string &text) { setText(QString::fromStdString(text)); },
             [this] { emit valueCommitted(this); })
{
    // Shows the initial stored value, so the box never starts empty.
    redisplay();
}

NumberEdit *NumberEdit::createWindowBox(QWidget *parent, const QString &objectName, int max)
{
    auto *box = new NumberEdit(parent);
    box->setObjectName(objectName);
    box->setTolerance(1);
    box->setStep(1);
    box->setLargeStep(5);
    box->setErrorBeep(true);
    box->setIntValue(0);
    box->setMin(0);
    box->setMax(max);
    // Min is 0, so only digits are typed: three characters hold values up to 999.
    box->setMaxLength(3);
    box->setBoxColour(box->palette().color(QPalette::ToolTipBase));
    // No raised frame: paintEvent draws a one-pixel line instead.
    box->setFrame(false);
    box->setTextMargins(2, 0, 2, 0);
    return box;
}

void NumberEdit::setBoxColour(const QColor &colour)
{
    const QColor ink = ReadableColour::inkOn(colour);
    // Disabled text is the per-channel midpoint of ink and fill. For example, black ink on white
    // gives (0+255)/2 = 127, a mid grey.
    const QColor faded((ink.red() + colour.red()) / 2, (ink.green() + colour.green()) / 2,
                       (ink.blue() + colour.blue()) / 2);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::Disabled, QPalette::Text, faded);
    setPalette(palette);
}

double NumberEdit::value() const
{
    return NumberRules::valueOfText(text().toStdString());
}

int NumberEdit::intValue() const
{
    return NumberRules::intValueOfText(text().toStdString());
}

void NumberEdit::setValue(double value) { rules_.setValue(value); }
void NumberEdit::setIntValue(int value) { rules_.setIntValue(value); }
void NumberEdit::setMin(double value) { rules_.setMin(value); }
void NumberEdit::setMax(double value) { rules_.setMax(value); }
void NumberEdit::setTolerance(double value) { rules_.setTolerance(value); }
void NumberEdit::setStep(double value) { rules_.setStep(value); }
void NumberEdit::setLargeStep(double value) { rules_.setLargeStep(value); }
void NumberEdit::setShift(double value) { rules_.setShift(value); }
void NumberEdit::redisplay() { rules_.redisplay(); }

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        // The stepping keys return before keyPressed is emitted, so handlers never see them.
        return stepBy(rules_.step());
    case Qt::Key_Down:
        return stepBy(-rules_.step());
    case Qt::Key_PageUp:
        return stepBy(rules_.largeStep());
    case Qt::Key_PageDown:
        return stepBy(-rules_.largeStep());
    default:
        break;
    }

    emit keyPressed(event);

    // The characters a key press produces; keys that produce none (caret
    // movement, Delete, the Insert clipboard keys) get the usual handling.
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    // Enter and Escape become '\r' and '\x1b', so typeCharacter decides every key in one place.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return typeCharacter(u'\r');
    if (key == Qt::Key_Escape)
        return typeCharacter(u'\x1b');
    if (key == Qt::Key_Backspace)
        return typeCharacter(control ? u'\x7f' : u'\b');
    // Ctrl+A..Z become codes 1..26 (Ctrl+C is 3). typeCharacter has no case for them, so they end
    // in reject.
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
        return typeCharacter(static_cast<char16_t>(key - Qt::Key_A + 1));  // Ctrl+C, Ctrl+V...
    const QString typed = event->text();
    // No text, or a leading control character: caret keys, Delete and the like keep QLineEdit's
    // handling.
    if (typed.isEmpty() || typed.at(0).unicode() < 0x20 || typed.at(0).unicode() == 0x7f) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // Each character of a multi-character text goes through the same filter.
    for (const QChar character : typed)
        typeCharacter(character.unicode());
}

void NumberEdit::typeCharacter(char16_t character)
{
    if (character >= u'0' && character <= u'9') {
        insert(QString(QChar(character)));  // within MaxLength, over the selection
    } else if (character == u'\b') {
        backspace();
    } else if (character == u'-') {
        toggleSign();
    } else if (character == u'.' || character == u',') {
        insertDecimalSeparator();
    } else if (character == u'\r') {
        // The text is selected only when the commit succeeds; a failed one leaves the bad text as
        // typed.
        if (commit())
            selectAll();
    } else if (character == u'\x1b') {
        // Escape throws the typing away by showing the stored value again.
        redisplay();
        selectAll();
    } else {
        reject();
    }
}

void NumberEdit::toggleSign()
{
    // A minimum of 0 or more leaves no room for a negative value.
    if (rules_.minimum() >= 0)
        return reject();
    std::u16string edited = text().toStdU16String();
    int caret = cursorPosition();
    // The caret is passed by reference so that NumberRules can move it along with the sign.
    if (!NumberRules::toggleSign(edited, caret, maxLength()))
        return reject();
    setText(QString::fromStdU16String(edited));
    setCursorPosition(caret);
}

void NumberEdit::insertDecimalSeparator()
{
    if (!rules_.decimalsAllowed())
        return reject();
    std::u16string edited = text().toStdU16String();
    // With a selection, the separator replaces it from its start.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    int caret = start;
    if (!NumberRules::insertDecimalSeparator(edited, start, selectionLength(), caret, maxLength()))
        return reject();
    setText(QString::fromStdU16String(edited));
    setCursorPosition(caret);
}

void NumberEdit::stepBy(double delta)
{
    try {
        rules_.stepBy(text().toStdString(), delta);
        selectAll();
    } catch (const AppError &error) {
        showError(error.what());
    }
}

bool NumberEdit::commit()
{
    try {
        rules_.commit(text().toStdString());
        return true;
    } catch (const AppError &error) {
        showError(error.what());
        return false;
    }
}

void NumberEdit::showError(const char *message)
{
    // The error box opens during the emit and takes the focus; focusOutEvent sees this flag and
    // skips the commit.
    reportingError_ = true;
    emit commitFailed(QString::fromUtf8(message));
    reportingError_ = false;
}

void NumberEdit::reject()
{
    if (errorBeep_)
        QApplication::beep();
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or another popup does not take the focus for good.
    if (event->reason() == Qt::PopupFocusReason || reportingError_)
        return;
    // The result is dropped: on failure the text stays in the box, and commitFailed has already
    // been raised.
    commit();
}

void NumberEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // Only flat boxes, such as createWindowBox's, get the drawn border.
    if (hasFrame())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Shrunk by one so that the right and bottom edges fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
