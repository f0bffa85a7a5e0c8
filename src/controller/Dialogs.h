#pragma once
#include <QString>

class QMessageBox;
class QWidget;

// Every box the program shows goes through here. In the window they are
// QMessageBox dialogs; in automation mode (no window) they become one line
// each on standard error ("warning: ...", "error: ...", "message: ...") and a
// confirmation is answered Yes.
namespace Dialogs {

void setAutomation(bool on);
bool automation();

// Every text is shown as plain text: texts from files, folder names and the
// command line are never taken as markup.

// The toolkit's standard warning: caption "Предупреждение" ("Warning" in
// English), warning icon, OK.
void warning(const QString &text);
// The same warning with one more button, `offer`: true when it is clicked.
// In automation mode the warning goes to standard error and the answer is false.
bool warningOffering(const QString &text, const QString &offer);
// An error box: the text with a full stop added when it does not end in one,
// the application's title as caption, error icon, OK.
void error(const QString &text);
// A plain box with its own caption and one OK button.
void message(const QString &caption, const QString &text);
// Yes/No without an icon; true for Yes. `details`, when given, goes into the
// box's details area.
bool confirm(const QString &text, const QString &caption, const QString &details = QString());

// What to do with unsaved changes when the window is closed.
enum class UnsavedAnswer { Save, Discard, Cancel };
// Asks it: buttons "Записать", "Не записывать", "Отмена", caption "Halvane",
// no icon. Never asked in automation mode (there is no window to close).
UnsavedAnswer askUnsaved(const QString &text, const QString &details);

// What to do with a conf.ini that another program changed since it was read.
enum class ChangedAnswer { Reload, Overwrite, Cancel };
// Asks it: buttons "Перечитать", "Записать поверх", "Отмена", caption
// "Halvane", no icon. In automation mode the text goes to standard error as
// an error ("error: ...", exit status 1) and the answer is Cancel.
ChangedAnswer askChanged(const QString &text);

// What to do when a key the player changed was changed in conf.ini too.
enum class ConflictAnswer { TakeFile, KeepMine, Cancel };
// Asks it: buttons "Взять из файла", "Оставить мои", "Отмена", caption
// "Halvane", no icon. In automation mode the text goes to standard error as
// an error (exit status 1) and the answer is Cancel.
ConflictAnswer askConflict(const QString &text);

// What to do with a conf.ini that another program cut short since it was
// read (whole sections gone, a last line cut in two).
enum class CutShortAnswer { TakeFile, WriteLoaded, Cancel };
// Asks it: buttons "Взять файл как есть", "Записать на загруженную версию",
// "Отмена" (the default), caption "Halvane", no icon. In automation mode the
// text goes to standard error as an error (exit status 1) and the answer is
// Cancel: nothing is written.
CutShortAnswer askCutShort(const QString &text);

// Gives Escape to the dialog or menu of ours that is open (the popup menu,
// else the modal dialog, else the active or any shown window other than
// `mainWindow`), as if the key had been pressed in it: its Cancel. False when
// none is open.
bool escapeToOpenDialog(const QWidget *mainWindow);

// The box's "Show Details…" button takes no Enter: after it was clicked,
// Enter is still the default button's (call after setDetailedText, on a box
// with no action-role button of its own).
void keepEnterOnDefault(QMessageBox &box);

// The platform's default sound.
void beep();

// True once an error box was shown (automation's exit status 1).
bool errorShown();

// The exit status when the folder check ends the program: 0 in the window;
// in automation mode 2.
int endStatus();

} // namespace Dialogs
