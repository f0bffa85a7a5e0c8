/*
 * Turns the command line into a list of actions and runs them one after another against the loaded
 * window, with no one at the keyboard. parseCommandLine stops at the first bad argument and leaves
 * its text in usageError; runAutomation then hands each action to runAction, lets Qt handle
 * pending events after each, and stops once the controller has ended. Controls are found by object
 * name, with their pages built only when needed, and each kind is dumped and set through one row
 * of a table indexed by ControlKindId. A UsageError thrown anywhere ends the run with status 64,
 * while error boxes only turn the status into 1.
 */
#include "automation/Automation.h"

#include "controller/ConfKeyOwners.h"
#include "confview/ConfListing.h"

#include "controller/Dialogs.h"
#include "controller/ConfController.h"
#include "joystick/JoystickPage.h"
#include "controller/ControlKinds.h"
#include "core/IniFile.h"
#include "core/KeyEdits.h"
#include "controls/FileText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QSlider>
#include <QValidator>
#include "controller/PageControl.h"
#include "launch/SaveAndStart.h"
#include "setups/ControllerSetups.h"
#include "setups/SetupLibrary.h"
#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Thrown where a name, value or key from the command line cannot be used; runAutomation catches
// it, prints its text after "usage:" and returns 64, so no later action runs.
struct UsageError {
    QString text;
};

// Keeps the list's order; an empty list gives an empty JSON array.
QJsonArray toArray(const QStringList &list)
{
    QJsonArray a;
    for (const QString &s : list)
        a.append(s);
    return a;
}

// What the dump shows of each kind beside its kind, enabled state and hint.
void dumpCheck(const QWidget *w, QJsonObject &e)
{
    // Reached only through the table row for ControlKindId::Check, so the static cast takes the
    // widget as that kind's class; every dump and set function below relies on its row in the same
    // way.
    auto *c = static_cast<const QCheckBox *>(w);
    e["checked"] = c->isChecked();
    e["text"] = c->text();
}

void dumpList(const QWidget *w, QJsonObject &e)
{
    auto *c = static_cast<const QComboBox *>(w);
    // currentIndex is -1 when the list has no current item, and currentText is then empty.
    e["index"] = c->currentIndex();
    e["text"] = c->currentText();
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    e["items"] = toArray(items);
}

void dumpBar(const QWidget *w, QJsonObject &e)
{
    auto *c = static_cast<const QSlider *>(w);
    e["position"] = c->value();
    e["min"] = c->minimum();
    e["max"] = c->maximum();
}

void dumpEdit(const QWidget *w, QJsonObject &e)
{
    e["text"] = static_cast<const QLineEdit *>(w)->text();
}

void dumpNumber(const QWidget *w, QJsonObject &e)
{
    e["text"] = static_cast<const QLineEdit *>(w)->text();
    // The stored value, Min and Max are dynamic properties of the number box; a property the box
    // lacks reads as 0.
    e["value"] = w->property("storedValue").toDouble();
    e["min"] = w->property("Min").toDouble();
    e["max"] = w->property("Max").toDouble();
    // The base colour is written by name, in the form #rrggbb.
    e["color"] = w->palette().color(QPalette::Base).name();
}

void dumpListBox(const QWidget *w, QJsonObject &e)
{
    // A list widget or a view over a model: the rows as the list shows them.
    auto *c = static_cast<const QListView *>(w);
    e["index"] = c->currentIndex().row();   // -1 for none
    QStringList items;
    QStringList hints;
    bool anyHint = false;
    // Without a model both lists stay empty, and items is written as an empty array.
    if (const QAbstractItemModel *model = c->model()) {
        for (int i = 0; i < model->rowCount(); ++i) {
            items << model->index(i, 0).data(Qt::DisplayRole).toString();
            // A hint is kept for every row, empty ones included, so that itemHints[i] belongs to
            // items[i].
            hints << model->index(i, 0).data(Qt::ToolTipRole).toString();
            anyHint = anyHint || !hints.back().isEmpty();
        }
    }
    e["items"] = toArray(items);
    // Only where an item has one (an axis whose curve line is odd).
    if (anyHint)
        e["itemHints"] = toArray(hints);
}

void dumpLabel(const QWidget *w, QJsonObject &e)
{
    e["text"] = static_cast<const QLabel *>(w)->text();
}

void dumpChart(const QWidget *w, QJsonObject &e)
{
    // A missing "points" property gives an empty array, and a missing "axisMax" gives 0.
    e["points"] = QJsonArray::fromVariantList(w->property("points").toList());
    e["max"] = w->property("axisMax").toInt();
}

// The widget named so, its page built first when it is not yet; so are the
// pages of the other controls its settings row needs (a row stands for its
// key once all of them exist). Pages no action names stay unbuilt.
QWidget *findWidget(const AutomationTarget &form, const QString &name)
{
    PageControl *pages = form.pages;
    QWidget *w = form.window->findChild<QWidget *>(name);
    // Pages are built one at a time from the first, with a new search after each, so only pages up
    // to the one holding the widget get built; when no page holds it, every page ends up built and
    // null comes back.
    for (int i = 0; !w && i < pages->count(); ++i) {
        pages->buildPage(i);
        w = form.window->findChild<QWidget *>(name);
    }
    // A name the model knows as a control of a settings row but has not bound yet makes further
    // pages build, in order, until it is bound or every page is built.
    for (int i = 0; w && !form.controller->model().isControlBound(name) && form.controller->model().isControlOfRow(name)
                    && i < pages->count();
         ++i)
        pages->buildPage(i);
    return w;
}

QWidget *findControl(const AutomationTarget &form, const QString &name)
{
    QWidget *w = findWidget(form, name);
    // A widget that exists but that controlKindOf does not recognise is refused in the same way as
    // a name no widget has.
    if (!w || !controlKindOf(w))
        throw UsageError{QStringLiteral("unknown control %1").arg(name)};
    return w;
}

int toInt(const QString &value, const QString &what)
{
    // QString::toInt clears ok for text that is no number, and for a number beyond int, so each of
    // these becomes a usage error naming the control or option.
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("%1: '%2' is not a whole number").arg(what, value)};
    return v;
}

void sendKey(QWidget *w, int key, const QString &text = QString())
{
    // Press, then release, both delivered synchronously, so the widget has handled the key when
    // this returns; Type passes key 0 with a text to deliver a bare character.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

int keyCode(const QString &name)
{
    // Names are matched exactly, so "enter" or "ESCAPE" is an unknown key and a usage error.
    static const QHash<QString, int> keys{
        {"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},    {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
        {"Space", Qt::Key_Space},  {"Tab", Qt::Key_Tab},       {"Backspace", Qt::Key_Backspace},
        {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right},
    };
    auto it = keys.find(name);
    if (it == keys.end())
        throw UsageError{QStringLiteral("unknown key %1").arg(name)};
    return *it;
}

QString keyText(int key)
{
    // The text a keyboard would attach to each key; the arrow and page keys carry none.
    switch (key) {
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    default: return QString();
    }
}

// How --set gives each kind a value, as the user would: the change raises
// the same signal a click or an edit does.
void setCheck(QWidget *w, const QString &name, const QString &value)
{
    // Only 0 and 1 pass; 2 or -1 is a usage error, as is text that is no number.
    const int v = toInt(value, name);
    if (v != 0 && v != 1)
        throw UsageError{QStringLiteral("%1: a check box takes 1 or 0").arg(name)};
    auto *c = static_cast<QCheckBox *>(w);
    // The box is clicked only when its state differs, so setting the value it already shows clicks
    // nothing; setControl still records the choice afterwards.
    if (c->isChecked() != (v == 1))
        c->click();
}

void setList(QWidget *w, const QString &name, const QString &value)
{
    auto *c = static_cast<QComboBox *>(w);
    const int i = toInt(value, name);
    if (i < 0 || i >= c->count())
        throw UsageError{QStringLiteral("%1 has no item %2").arg(name).arg(i)};
    // setCurrentIndex signals only when the index changes, while activated is the signal a user's
    // pick raises; emitting it by hand runs those handlers even when the index stays the same.
    c->setCurrentIndex(i);
    emit c->activated(i);
}

void setBar(QWidget *w, const QString &name, const QString &value)
{
    // QSlider::setValue clamps to the slider's range: with a range of 0 to 10, a value of 15 lands
    // on 10, and no error is raised.
    static_cast<QSlider *>(w)->setValue(toInt(value, name));
}

void setEdit(QWidget *w, const QString &name, const QString &value)
{
    auto *c = static_cast<QLineEdit *>(w);
    // What the box would refuse as typed is refused here too, not changed on the way to the file.
    if (c->validator()) {
        // validate takes its arguments by reference and may change them, hence the copies; only
        // Acceptable passes, so text the validator calls Intermediate is refused as well.
        QString text = value;
        int at = 0;
        if (c->validator()->validate(text, at) != QValidator::Acceptable)
            throw UsageError{QStringLiteral("%1: the value holds a line break or characters that Windows-1251 "
                                            "cannot hold")
                                 .arg(name)};
    }
    // setText alone raises neither textEdited nor editingFinished, which only typing raises; both
    // are emitted so that the handlers of a typed edit run.
    c->setText(value);
    emit c->textEdited(value);
    emit c->editingFinished();
}

void setNumber(QWidget *w, const QString &, const QString &value)
{
    // Focus, then the text, then Return: the box takes the value through its own key handling, as
    // if it had been typed and confirmed.
    w->setFocus();
    static_cast<QLineEdit *>(w)->setText(value);
    sendKey(w, Qt::Key_Return, QStringLiteral("\r"));
}

void setListBox(QWidget *w, const QString &name, const QString &value)
{
    auto *c = static_cast<QListView *>(w);
    const int i = toInt(value, name);
    // A list with no model has no rows, so every index is refused.
    if (!c->model() || i < 0 || i >= c->model()->rowCount())
        throw UsageError{QStringLiteral("%1 has no item %2").arg(name).arg(i)};
    const QModelIndex row = c->model()->index(i, 0);
    c->setCurrentIndex(row);
    emit c->clicked(row);   // a list widget turns it into itemClicked
}

// One row per kind of control: how the dump shows it and how --set sets it
// (no set function: the kind holds no value to set).
struct KindHandlers {
    ControlKindId kind;
    void (*dump)(const QWidget *w, QJsonObject &entry);
    void (*set)(QWidget *w, const QString &name, const QString &value);
};

constexpr KindHandlers kKindHandlers[] = {
    {ControlKindId::Check, dumpCheck, setCheck},
    {ControlKindId::List, dumpList, setList},
    {ControlKindId::Bar, dumpBar, setBar},
    {ControlKindId::Edit, dumpEdit, setEdit},
    {ControlKindId::Number, dumpNumber, setNumber},
    {ControlKindId::ListBox, dumpListBox, setListBox},
    {ControlKindId::Label, dumpLabel, nullptr},
    {ControlKindId::Chart, dumpChart, nullptr},
};

// Checked at compile time: row i holds kind i, and the table ends at Chart, so handlersOf can
// index by the kind's number; a kind added without its row, or a row out of order, stops the
// build.
constexpr bool rowsInKindOrder()
{
    for (size_t i = 0; i < std::size(kKindHandlers); ++i)
        if (kKindHandlers[i].kind != ControlKindId(i))
            return false;
    return std::size(kKindHandlers) == size_t(ControlKindId::Chart) + 1;
}
static_assert(rowsInKindOrder(), "one row per kind, in the order of ControlKindId");

const KindHandlers &handlersOf(const ControlKind &kind)
{
    // No bounds check here: the static_assert above keeps the index inside the table.
    return kKindHandlers[size_t(kind.id)];
}

QJsonObject controlEntry(const QWidget *w, const ControlKind &kind)
{
    // Every entry starts with kind, enabled and hint; the kind's own dump then adds its fields to
    // the same object.
    QJsonObject e;
    e["kind"] = QString::fromLatin1(kind.name);
    e["enabled"] = w->isEnabled();
    e["hint"] = w->toolTip();
    handlersOf(kind).dump(w, e);
    return e;
}

void setControl(const AutomationTarget &form, const QString &name, const QString &value)
{
    // The order of checks matters: an unknown name is a usage error, a disabled control gives an
    // error box and lets the run go on (status 1 at the end), and a kind without a set function is
    // a usage error.
    QWidget *w = findControl(form, name);
    const KindHandlers &handlers = handlersOf(*controlKindOf(w));
    if (!w->isEnabled()) {
        Dialogs::error(QStringLiteral("%1 is disabled").arg(name));
        return;
    }
    if (!handlers.set)
        throw UsageError{QStringLiteral("%1 cannot be set").arg(name)};
    handlers.set(w, name, value);
    // Setting a control is the player's choice, also of the value it showed:
    // a key the file lacks is then written.
    form.controller->chooseControl(name);
}

// Why a name or value given to --set-key or --remove-key cannot go into the file.
QString keyProblemText(KeyEdits::Problem problem, const QString &what)
{
    switch (problem) {
    case KeyEdits::Problem::None:
        return {};
    case KeyEdits::Problem::Empty:
        return QStringLiteral("the %1 is empty").arg(what);
    case KeyEdits::Problem::LineBreak:
        return QStringLiteral("the %1 holds a line break").arg(what);
    case KeyEdits::Problem::Equals:
        return QStringLiteral("the %1 holds '='").arg(what);
    case KeyEdits::Problem::BadStart:
        return QStringLiteral("the %1 starts with '[', ']' or ';'").arg(what);
    case KeyEdits::Problem::ClosingBracket:
        return QStringLiteral("the %1 holds ']'").arg(what);
    case KeyEdits::Problem::Control:
        return QStringLiteral("the %1 holds a control character").arg(what);
    }
    // Reached only when problem holds a value outside the listed enumerators.
    return {};
}

void checkKeyText(const QString &option, const QString &text, KeyEdits::Problem (*check)(std::string_view),
                  const QString &what)
{
    // The check runs on the bytes that would be written; when the text does not come back
    // unchanged through toFileText and fromFileText, it held characters Windows-1251 lacks, and
    // that is reported only when no other problem was found.
    QString problem = keyProblemText(check(toFileText(text)), what);
    if (problem.isEmpty() && fromFileText(toFileText(text)) != text)
        problem = QStringLiteral("the %1 holds characters that Windows-1251 cannot hold").arg(what);
    if (!problem.isEmpty())
        throw UsageError{QStringLiteral("%1: %2").arg(option, problem)};
}

// --set-key and --remove-key: a pending edit of one key that no page owns,
// written by a later --save.
void queueKeyEdit(const AutomationTarget &form, const AutomationAction &a)
{
    const bool remove = a.kind == AutomationAction::RemoveKey;
    const QString option = remove ? QStringLiteral("--remove-key") : QStringLiteral("--set-key");
    // The parser guarantees a slash in the name, and the split is made at the first one:
    // "Video/Width" gives section "Video" and key "Width", while "A/B/C" gives section "A" and key
    // "B/C".
    const int slash = a.name.indexOf(QLatin1Char('/'));
    const QString section = a.name.left(slash);
    const QString key = a.name.mid(slash + 1);
    checkKeyText(option, section, KeyEdits::checkSection, QStringLiteral("section"));
    checkKeyText(option, key, KeyEdits::checkKey, QStringLiteral("key"));
    if (!remove)
        checkKeyText(option, a.value, KeyEdits::checkValue, QStringLiteral("value"));
    const std::string s = toFileText(section);
    const std::string k = toFileText(key);
    // A key that a page's control owns must be changed through that control, so queuing it here is
    // a usage error that names the control.
    const QString owner = ConfKeyOwners::instance().ownerOf(s, k);
    if (!owner.isEmpty())
        throw UsageError{QStringLiteral("%1: [%2] %3 belongs to the control %4: set it through its control "
                                        "(--set %4=VALUE)")
                             .arg(option, section.trimmed(), key.trimmed(), owner)};
    KeyEdits &edits = form.controller->keyEdits();
    if (!remove) {
        edits.set(s, k, toFileText(a.value));
        return;
    }
    const KeyEdits::Edit *pending = edits.find(s, k);
    IniFile conf(form.controller->confPath());
    // conf.ini is read from disk on each call. A key in the file with no pending removal is queued
    // for removal. A key missing from the file but pending as a set is only dropped from the
    // queue. Every other case is a usage error: a key in neither place, or one whose removal is
    // already pending.
    const bool inFile = conf.valueExists(s, k);
    if (inFile && !(pending && pending->remove))
        edits.remove(s, k);
    else if (!inFile && pending && !pending->remove)
        edits.drop(s, k);  // a key only an earlier --set-key adds
    else
        throw UsageError{QStringLiteral("%1: conf.ini has no key [%2] %3").arg(option, section.trimmed(), key.trimmed())};
}

// --setups, --setup-save, --setup-apply, --setup-export, --setup-import: a
// setup that is not there is a usage error; a file refused or a folder that
// cannot be written, an error box.
void runSetupAction(const AutomationTarget &form, const AutomationAction &a)
{
    // The host and library are built anew for each setup action, over the same controller.
    ControllerSetups host(*form.controller);
    SetupLibrary library(host);
    if (a.kind == AutomationAction::Setups) {
        const QByteArray names = library.names().join(QLatin1Char('\n')).toUtf8();
        std::fwrite(names.constData(), 1, size_t(names.size()), stdout);
        // The names are joined by line feeds, and a final line feed follows only when something
        // was written, so with no setups nothing is printed.
        if (!names.isEmpty())
            std::fputc('\n', stdout);
        std::fflush(stdout);
        return;
    }
    // Apply and export need an existing setup; save and import do not, and for import a.name holds
    // the file to read.
    const bool named = a.kind == AutomationAction::SetupApply || a.kind == AutomationAction::SetupExport;
    if (named && !library.exists(a.name))
        throw UsageError{QStringLiteral("no setup named '%1' (--setups lists them)").arg(a.name)};
    QString name;
    // Export gets its name and file from the NAME=FILE split, as a.name and a.value.
    const QString failure = a.kind == AutomationAction::SetupSave  ? library.saveCurrent(a.name, true)
        : a.kind == AutomationAction::SetupApply                   ? library.apply(a.name)
        : a.kind == AutomationAction::SetupExport                  ? library.exportTo(a.name, a.value)
                                                                   : library.importFrom(a.name, name, true);
    // A failure text turns into an error box; the run goes on, and the exit status becomes 1.
    if (!failure.isEmpty())
        Dialogs::error(failure);
}

void runAction(const AutomationTarget &form, const AutomationAction &a)
{
    switch (a.kind) {
    case AutomationAction::Dump: {
        // Compact JSON followed by a line feed, flushed at once so each dump reaches the reader
        // before the next action runs.
        const QByteArray json = dumpState(form);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        break;
    }
    case AutomationAction::Set:
        setControl(form, a.name, a.value);
        break;
    case AutomationAction::Click: {
        // findWidget rather than findControl is used, so any QAbstractButton can be clicked, check
        // boxes included, whether or not it has a control kind.
        auto *b = qobject_cast<QAbstractButton *>(findWidget(form, a.name));
        if (!b)
            throw UsageError{QStringLiteral("unknown button %1").arg(a.name)};
        if (!b->isEnabled()) {
            Dialogs::error(QStringLiteral("%1 is disabled").arg(a.name));
            return;
        }
        b->click();
        // As with --set, a click counts as the player's choice of that control.
        form.controller->chooseControl(a.name);
        break;
    }
    case AutomationAction::Type: {
        QWidget *w = findControl(form, a.name);
        w->setFocus();
        // Each QChar goes out as its own key event with key 0; a character outside the Basic
        // Multilingual Plane therefore arrives as two events, one for each UTF-16 unit.
        for (const QChar ch : a.value)
            sendKey(w, 0, QString(ch));
        break;
    }
    case AutomationAction::Key: {
        QWidget *w = findControl(form, a.name);
        w->setFocus();
        const int key = keyCode(a.value);
        sendKey(w, key, keyText(key));
        break;
    }
    case AutomationAction::Save:
        // The save goes through the window's own SAVEBtn, so it runs the same handler a click on
        // that button does.
        form.window->findChild<QAbstractButton *>(QStringLiteral("SAVEBtn"))->click();
        break;
    case AutomationAction::Undo:
        form.controller->undo();
        break;
    case AutomationAction::Redo:
        form.controller->redo();
        break;
    case AutomationAction::Diff: {
        // Printed as it is, with no line feed added.
        const std::string diff = form.controller->pendingDiff();
        std::fwrite(diff.data(), 1, diff.size(), stdout);
        std::fflush(stdout);
        break;
    }
    case AutomationAction::SetKey:
    case AutomationAction::RemoveKey:
        queueKeyEdit(form, a);
        break;
    case AutomationAction::Setups:
    case AutomationAction::SetupSave:
    case AutomationAction::SetupApply:
    case AutomationAction::SetupExport:
    case AutomationAction::SetupImport:
        runSetupAction(form, a);
        break;
    case AutomationAction::GameProgram:
        form.window->findChild<SaveAndStart *>()->chooseGameProgram(a.value);
        break;
    case AutomationAction::SaveAndStart:
        // Pressed whether or not the button has turned itself off: its own
        // check says why it cannot start the game.
        form.window->findChild<SaveAndStart *>()->run();
        break;
    }
}

// The editor ended because the game started, not because of the folder check.
bool gameStarted(const AutomationTarget &form)
{
    // A window without a SaveAndStart counts as not started.
    const auto *start = form.window->findChild<SaveAndStart *>();
    return start && start->started();
}

} // namespace

CommandLine parseCommandLine(const QStringList &args)
{
    CommandLine cl;
    // On a missing value, usageError is set and an empty text returned; the loop's condition then
    // stops the parse at the next turn.
    auto needValue = [&](int &i, const QString &opt) -> QString {
        if (i + 1 >= args.size()) {
            cl.usageError = QStringLiteral("%1 needs a value").arg(opt);
            return QString();
        }
        return args[++i];
    };
    auto splitPair = [&](const QString &opt, const QString &v, AutomationAction::Kind kind) {
        // eq <= 0 refuses both a value without '=' and an empty name: "=1" is refused, while
        // "Check1=" is accepted with an empty value.
        const int eq = v.indexOf('=');
        if (eq <= 0) {
            cl.usageError = QStringLiteral("%1 takes NAME=VALUE, not '%2'").arg(opt, v);
            return;
        }
        cl.actions.push_back({kind, v.left(eq), v.mid(eq + 1)});
    };
    // Parsing starts after the program's name and stops at the first usage error.
    for (int i = 1; i < args.size() && cl.usageError.isEmpty(); ++i) {
        const QString &a = args[i];
        if (a == "--help" || a == "--version") {
            // Answered before anything else runs: no window, no game folder.
            (a == "--help" ? cl.help : cl.version) = true;
            break;
        }
        if (a == "--game-folder") {
            cl.gameFolder = needValue(i, a);
            // The index of the value itself, which main uses to read the folder's raw bytes from
            // argv; when the value is missing, usageError is already set and main exits before it
            // is read.
            cl.gameFolderArgument = i;
        } else if (a == "--lang") {
            cl.language = needValue(i, a);
            // Only "en" and "ru" are accepted, and they are checked only when a value was given.
            if (cl.usageError.isEmpty() && cl.language != "en" && cl.language != "ru")
                cl.usageError = QStringLiteral("--lang takes en or ru, not '%1'").arg(cl.language);
        } else if (a == "--dump") {
            cl.actions.push_back({AutomationAction::Dump, {}, {}});
        } else if (a == "--save") {
            cl.actions.push_back({AutomationAction::Save, {}, {}});
        } else if (a == "--save-and-start") {
            cl.actions.push_back({AutomationAction::SaveAndStart, {}, {}});
        } else if (a == "--game-program") {
            const QString v = needValue(i, a);
            if (cl.usageError.isEmpty())
                cl.actions.push_back({AutomationAction::GameProgram, {}, v});
        } else if (a == "--undo" || a == "--redo") {
            cl.actions.push_back({a == "--undo" ? AutomationAction::Undo : AutomationAction::Redo, {}, {}});
        } else if (a == "--diff") {
            cl.actions.push_back({AutomationAction::Diff, {}, {}});
        } else if (a == "--click") {
            const QString v = needValue(i, a);
            if (cl.usageError.isEmpty())
                cl.actions.push_back({AutomationAction::Click, v, {}});
        } else if (a == "--set" || a == "--type" || a == "--key") {
            const QString v = needValue(i, a);
            if (cl.usageError.isEmpty())
                splitPair(a, v,
                          a == "--set" ? AutomationAction::Set
                                       : a == "--type" ? AutomationAction::Type : AutomationAction::Key);
        } else if (a == "--setups") {
            cl.actions.push_back({AutomationAction::Setups, {}, {}});
        } else if (a == "--setup-save" || a == "--setup-apply" || a == "--setup-import") {
            const QString v = needValue(i, a);
            if (cl.usageError.isEmpty())
                cl.actions.push_back({a == "--setup-save"    ? AutomationAction::SetupSave
                                          : a == "--setup-apply" ? AutomationAction::SetupApply
                                                                 : AutomationAction::SetupImport,
                                      v, {}});
        } else if (a == "--setup-export") {
            const QString v = needValue(i, a);
            if (cl.usageError.isEmpty())
                splitPair(a, v, AutomationAction::SetupExport);
        } else if (a == "--set-key" || a == "--remove-key") {
            const QString v = needValue(i, a);
            // Leaves the argument loop at once; the loop would stop on the usage error anyway.
            if (!cl.usageError.isEmpty())
                break;
            const bool set = a == "--set-key";
            // For --set-key the name ends at the first '='; for --remove-key the whole argument is
            // the name. The slash is looked for in the name only, so "Video=a/b" is refused for
            // lacking one.
            const int eq = set ? v.indexOf('=') : int(v.size());
            const int slash = v.left(eq).indexOf('/');
            if (eq < 0 || slash < 0)
                cl.usageError = QStringLiteral("%1 takes %2, not '%3'").arg(a, set ? "SECTION/KEY=VALUE" : "SECTION/KEY", v);
            else
                cl.actions.push_back({set ? AutomationAction::SetKey : AutomationAction::RemoveKey, v.left(eq),
                                      set ? v.mid(eq + 1) : QString()});
        } else {
            cl.usageError = QStringLiteral("unknown argument '%1'").arg(a);
        }
    }
    return cl;
}

QString commandLineHelp()
{
    return QStringLiteral(
        "usage: halvane [--game-folder DIR] [ACTION...]\n"
        "Without an action it opens the window; actions run in order on the loaded settings, with no window.\n"
        "  --game-folder DIR  work on the game in DIR (default: the folder the program is in)\n"
        "  --lang en|ru       the window's language (default: Russian when the locale's language is ru, uk\n"
        "                     or be, or the locale is C or POSIX or not set; English for every other)\n"
        "  --dump             print the window's state as one line of JSON\n"
        "  --set NAME=VALUE   set a control: check box 1/0, list item index, bar position, text, list box row\n"
        "  --click NAME       click a button or check box\n"
        "  --type NAME=TEXT   type TEXT into a control key by key\n"
        "  --key NAME=KEY     press one key: Enter, Escape, Up, Down, Left, Right, PageUp, PageDown, Space, Tab, Backspace\n"
        "  --set-key SECTION/KEY=VALUE  set a key that no page owns, adding it where missing; --save writes it\n"
        "  --remove-key SECTION/KEY     remove a key that no page owns; --save writes it\n"
        "  --setups           print the names of the game folder's setups, one a line\n"
        "  --setup-save NAME  keep the window's values of the pages' keys as the setup NAME (replacing it)\n"
        "  --setup-apply NAME take the setup's values as changes; --save writes them\n"
        "  --setup-export NAME=FILE     write the setup into FILE\n"
        "  --setup-import FILE          add the setup FILE holds (refused: keys no page owns, other lines)\n"
        "  --save             press \"Записать\" and answer Yes\n"
        "  --diff             print what a save would change in conf.ini as a unified diff; writes nothing\n"
        "  --undo, --redo     undo the last change (a step: one control, a curve, a setup, a key), or redo it\n"
        "  --game-program PATH  the game's .exe for --save-and-start under Wine, Bottles or Windows, as if\n"
        "                     chosen in its file dialog (remembered for the game folder)\n"
        "  --save-and-start   press \"Записать и запустить игру\": save as --save does, start the game\n"
        "                     (Steam, Lutris, Bottles, Wine or Windows, as the game folder's place tells),\n"
        "                     end the program; later actions do not run\n"
        "  --help             print this help and exit\n"
        "  --version          print the name and version and exit\n"
        "Exit status: 0 nothing reported, 1 an error box, 2 the folder check ended the program, 64 a usage error\n"
        "(among them a key a page owns, or a key to remove that conf.ini does not hold).\n");
}

int runAutomation(const AutomationTarget &form, const std::vector<AutomationAction> &actions)
{
    // keepSteps is given true only when some action in the list undoes or redoes.
    form.controller->keepSteps(std::any_of(actions.begin(), actions.end(), [](const AutomationAction &a) {
        return a.kind == AutomationAction::Undo || a.kind == AutomationAction::Redo;
    }));
    try {
        for (const AutomationAction &a : actions) {
            // Once the controller has ended, as after --save-and-start or through the folder
            // check, the remaining actions are skipped.
            if (form.controller->ended())
                break;
            runAction(form, a);
            // Pending events are handled before the next action, so its reads see what the last
            // action set off.
            QApplication::processEvents();
        }
        if (form.controller->ended())
            return gameStarted(form) ? (Dialogs::errorShown() ? 1 : 0) : Dialogs::endStatus();
    } catch (const UsageError &e) {
        // A usage error abandons every remaining action and prints a single line.
        std::fprintf(stderr, "usage: %s\n", e.text.toUtf8().constData());
        return 64;
    }
    return Dialogs::errorShown() ? 1 : 0;
}

QByteArray dumpState(const AutomationTarget &form)
{
    QJsonObject root;
    root["title"] = form.title;
    root["page"] = form.pages->currentWidget()->objectName();
    root["status"] = toArray(form.statusTexts());
    root["ActiveUser"] = form.controller->activeUser();
    QStringList listing;
    for (int i = 0; i < form.listing->count(); ++i)
        listing << form.listing->text(i);
    root["listing"] = toArray(listing);
    QJsonArray changed;
    // The row indices of the listing that the last save changed or added.
    for (int row : form.listing->changedRows())
        changed.append(row);
    root["listingChanged"] = changed;

    QJsonObject controls;
    // findChildren searches all descendants; Qt's internal children named "qt_…" and unnamed
    // widgets are skipped, and when two widgets share a name, the one found later replaces the
    // earlier entry.
    const auto widgets = form.window->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (const ControlKind *kind = controlKindOf(w)) {
            // Pictures are QLabels too, but hold no text to speak of.
            if (qobject_cast<const QLabel *>(w) && name.startsWith(QLatin1String("Image")))
                continue;
            QJsonObject entry = controlEntry(w, *kind);
            // A key conf.ini lacks: the game decides (the window's unset style).
            if (form.controller->model().isControlUnset(name))
                entry["unset"] = true;
            controls[name] = entry;
        }
    }
    root["controls"] = controls;
    // The joystick page adds its own part to the same root object.
    form.joystick()->dump(root);
    // Compact output keeps the whole state on one line.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}
