/*
 * Sends every box the program shows through one switch. In automation mode a box becomes a line on
 * standard error and the call returns a fixed answer at once; otherwise it is a modal QMessageBox
 * in plain text, parented to the active window. The error flag is only ever set to true, by
 * error() and by the automation refusals of the three questions about conf.ini, and is read later
 * for the exit status. The four three-button questions share askThreeWay, which returns a button
 * index; each caller maps that index through its own array.
 */
#include "controller/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace {
// Set by setAutomation and read by every box.
bool g_automation = false;
bool g_errorShown = false;

// Flushed right away, so the line is written before the program goes on or ends.
void toStderr(const char *kind, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", kind, text.toUtf8().constData());
    std::fflush(stderr);
}

// May be null when none of the program's windows is active; the box then has no parent.
QWidget *owner()
{
    return QApplication::activeWindow();
}
} // namespace

namespace Dialogs {

void setAutomation(bool on) { g_automation = on; }
bool automation() { return g_automation; }
bool errorShown() { return g_errorShown; }

void warning(const QString &text)
{
    // Nothing waits for a click in automation mode, so the box is never built.
    if (g_automation)
        return toStderr("warning", text);
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Dialogs", "Предупреждение"), text, QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool warningOffering(const QString &text, const QString &offer)
{
    // In automation mode the offer is never taken.
    if (g_automation) {
        toStderr("warning", text);
        return false;
    }
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Dialogs", "Предупреждение"), text, QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    QPushButton *offered = box.addButton(offer, QMessageBox::ActionRole);
    box.exec();
    // Clicking OK or closing the box leaves clickedButton other than `offered`, so both give
    // false.
    return box.clickedButton() == offered;
}

void error(const QString &text)
{
    // Set before the automation branch, so the error counts in both modes.
    g_errorShown = true;
    QString shown = text;
    // A text like "Нет файла" is shown as "Нет файла.", while "Готово." stays as it is. A text
    // ending in "?" or "!" still gets a full stop.
    if (!shown.endsWith(QLatin1Char('.')))
        shown += QLatin1Char('.');
    if (g_automation)
        return toStderr("error", shown);
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), shown, QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void message(const QString &caption, const QString &text)
{
    if (g_automation)
        return toStderr("message", text);
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool confirm(const QString &text, const QString &caption, const QString &details)
{
    // Answered Yes without writing anything to standard error.
    if (g_automation)
        return true;
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, owner());
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    keepEnterOnDefault(box);
    return box.exec() == QMessageBox::Yes;
}

namespace {

// A box with the program's caption, no icon and three buttons (accept,
// destructive, reject); the index of the button clicked, the reject one
// (2) when the box was closed otherwise.
int askThreeWay(const QString &text, const QString &details, const char *accept, const char *destructive,
                int defaultButton)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Halvane"), text, QMessageBox::NoButton, owner());
    box.setTextFormat(Qt::PlainText);
    QPushButton *buttons[3] = {
        box.addButton(QCoreApplication::translate("Dialogs", accept), QMessageBox::AcceptRole),
        box.addButton(QCoreApplication::translate("Dialogs", destructive), QMessageBox::DestructiveRole),
        box.addButton(QCoreApplication::translate("Dialogs", "Отмена"), QMessageBox::RejectRole),
    };
    // The index is the caller's choice: askUnsaved passes 0 (save), the other questions pass 2
    // (cancel).
    box.setDefaultButton(buttons[defaultButton]);
    // Escape clicks the cancel button.
    box.setEscapeButton(buttons[2]);
    if (!details.isEmpty())
        box.setDetailedText(details);
    keepEnterOnDefault(box);
    box.exec();
    // Only the first two buttons are checked. Anything else, including closing the box, falls
    // through to 2.
    for (int i = 0; i < 2; ++i)
        if (box.clickedButton() == buttons[i])
            return i;
    return 2;
}

} // namespace

UnsavedAnswer askUnsaved(const QString &text, const QString &details)
{
    // The array order must match the button order in askThreeWay: accept, destructive, reject.
    static const UnsavedAnswer answers[] = {UnsavedAnswer::Save, UnsavedAnswer::Discard, UnsavedAnswer::Cancel};
    return answers[askThreeWay(text, details, QT_TRANSLATE_NOOP("Dialogs", "Записать"),
                               QT_TRANSLATE_NOOP("Dialogs", "Не записывать"), 0)];
}

ChangedAnswer askChanged(const QString &text)
{
    if (g_automation) {
        // The refusal counts as an error, so the exit status shows that nothing was written.
        g_errorShown = true;
        toStderr("error", text);
        return ChangedAnswer::Cancel;
    }
    static const ChangedAnswer answers[] = {ChangedAnswer::Reload, ChangedAnswer::Overwrite, ChangedAnswer::Cancel};
    return answers[askThreeWay(text, QString(), QT_TRANSLATE_NOOP("Dialogs", "Перечитать"),
                               QT_TRANSLATE_NOOP("Dialogs", "Записать поверх"), 2)];
}

ConflictAnswer askConflict(const QString &text)
{
    if (g_automation) {
        g_errorShown = true;
        toStderr("error", text);
        return ConflictAnswer::Cancel;
    }
    static const ConflictAnswer answers[] = {ConflictAnswer::TakeFile, ConflictAnswer::KeepMine,
                                             ConflictAnswer::Cancel};
    return answers[askThreeWay(text, QString(), QT_TRANSLATE_NOOP("Dialogs", "Взять из файла"),
                               QT_TRANSLATE_NOOP("Dialogs", "Оставить мои"), 2)];
}

CutShortAnswer askCutShort(const QString &text)
{
    if (g_automation) {
        g_errorShown = true;
        toStderr("error", text);
        return CutShortAnswer::Cancel;
    }
    static const CutShortAnswer answers[] = {CutShortAnswer::TakeFile, CutShortAnswer::WriteLoaded,
                                             CutShortAnswer::Cancel};
    return answers[askThreeWay(text, QString(), QT_TRANSLATE_NOOP("Dialogs", "Взять файл как есть"),
                               QT_TRANSLATE_NOOP("Dialogs", "Записать на загруженную версию"), 2)];
}

void keepEnterOnDefault(QMessageBox &box)
{
    // A focused button that is an auto default takes Enter itself; this one
    // would only fold the details away again. It is the box's one button of
    // the action role: the boxes that call this add none of their own.
    for (QPushButton *b : box.findChildren<QPushButton *>())
        if (box.buttonRole(b) == QMessageBox::ActionRole)
            b->setAutoDefault(false);
}

bool escapeToOpenDialog(const QWidget *mainWindow)
{
    // Searched in a fixed order: popup menu, modal dialog, any active window other than the main
    // one, then any visible top-level window of dialog type.
    QWidget *dialog = QApplication::activePopupWidget();
    if (!dialog)
        dialog = QApplication::activeModalWidget();
    if (!dialog && QApplication::activeWindow() != mainWindow)
        dialog = QApplication::activeWindow();
    if (!dialog) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != mainWindow && w->isVisible() && w->isWindow() && w->windowType() == Qt::Dialog) {
                dialog = w;
                break;
            }
    }
    if (!dialog)
        return false;
    // To the widget with the focus, as a real key press: a button or edit
    // that does not use Escape passes it up to the dialog, which cancels.
    QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    // Posted, not sent: the press and release are delivered after the current event is handled, so
    // true is returned before the dialog closes. Posting the release as well keeps the key pair
    // complete.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    return true;
}

void beep()
{
    QApplication::beep();
}

int endStatus()
{
    // In automation mode this status is 2, apart from the status 1 that follows a shown error.
    return g_automation ? 2 : 0;
}

} // namespace Dialogs
