/*
 * Wraps the program's message boxes behind one set of functions. With automation on, warnings,
 * errors and messages go to stderr as "kind: text" lines instead, confirm answers yes, and
 * askChanged counts as an error and cancels. g_errorShown records that an error was reported in
 * either mode and is read back through errorShown. askUnsaved has no automation path and always
 * shows its box.
 */
#include "app/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <unistd.h>

namespace {
bool g_automation = false;
bool g_errorShown = false;

void toStderr(const char *kind, const QString &text)
{
    // Each line is flushed, so it appears in order with other output.
    std::fprintf(stderr, "%s: %s\n", kind, text.toUtf8().constData());
    std::fflush(stderr);
}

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
    if (g_automation)
        return toStderr("warning", text);
    QMessageBox::warning(owner(), QStringLiteral("Warning"), text, QMessageBox::Ok);
}

void error(const QString &text)
{
    // Set before the automation branch, so both paths record the error.
    g_errorShown = true;
    QString shown = text;
    // "File not found" is shown as "File not found."; text already ending in a full stop is kept
    // as is.
    if (!shown.endsWith(QLatin1Char('.')))
        shown += QLatin1Char('.');
    if (g_automation)
        return toStderr("error", shown);
    QMessageBox::critical(owner(), QApplication::applicationDisplayName(), shown, QMessageBox::Ok);
}

void message(const QString &caption, const QString &text)
{
    if (g_automation)
        return toStderr("message", text);
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner());
    box.exec();
}

bool confirm(const QString &text, const QString &caption, const QString &details)
{
    if (g_automation)
        return true;
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, owner());
    // The details appear behind the box's details button only when non-empty.
    if (!details.isEmpty())
        box.setDetailedText(details);
    return box.exec() == QMessageBox::Yes;
}

UnsavedAnswer askUnsaved(const QString &text, const QString &details)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Halvane"), text, QMessageBox::NoButton, owner());
    QPushButton *save = box.addButton(QCoreApplication::translate("Dialogs", "Записать"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QCoreApplication::translate("Dialogs", "Не записывать"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QCoreApplication::translate("Dialogs", "Отмена"), QMessageBox::RejectRole);
    // Enter saves and Escape cancels; any close other than the save or discard button counts as
    // cancel.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedAnswer::Save;
    if (box.clickedButton() == discard)
        return UnsavedAnswer::Discard;
    return UnsavedAnswer::Cancel;
}

ChangedAnswer askChanged(const QString &text)
{
    if (g_automation) {
        // Under automation a changed file is reported as an error and the write is cancelled.
        g_errorShown = true;
        toStderr("error", text);
        return ChangedAnswer::Cancel;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Halvane"), text, QMessageBox::NoButton, owner());
    QPushButton *reload = box.addButton(QCoreApplication::translate("Dialogs", "Перечитать"), QMessageBox::AcceptRole);
    QPushButton *overwrite
        = box.addButton(QCoreApplication::translate("Dialogs", "Записать поверх"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QCoreApplication::translate("Dialogs", "Отмена"), QMessageBox::RejectRole);
    // Enter cancels too, so neither reload nor overwrite happens without a deliberate click.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == reload)
        return ChangedAnswer::Reload;
    if (box.clickedButton() == overwrite)
        return ChangedAnswer::Overwrite;
    return ChangedAnswer::Cancel;
}

void beep()
{
    QApplication::beep();
}

void endProgram()
{
    // At once: nothing else of the pass runs and nothing is written.
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit skips destructors and atexit handlers, hence the manual flushes above; the code is 2
    // under automation and 0 otherwise.
    _exit(g_automation ? 2 : 0);
}

} // namespace Dialogs
