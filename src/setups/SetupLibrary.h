#pragma once
#include "core/SetupStore.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <vector>

class SetupsHost;

// The named setups of the window's game folder, in the window's words: each
// call reads the folder again (another window may have changed it) and
// returns what went wrong as a sentence to show, empty when all went well.
class SetupLibrary {
    Q_DECLARE_TR_FUNCTIONS(SetupLibrary)
public:
    explicit SetupLibrary(SetupsHost &host);

    QStringList names() const;
    bool exists(const QString &name) const;

    // What applying the setup would change: a key's value in the window
    // (empty when no value is set) and in the setup.
    struct Difference {
        QString section, key;
        QString window, setup;
        bool windowSet = true;
    };
    std::vector<Difference> differences(const QString &name) const;

    QString saveCurrent(const QString &name, bool replace);
    QString apply(const QString &name);
    QString rename(const QString &from, const QString &to);
    QString remove(const QString &name);
    // Writes the setup into an .ini file of the player's choice.
    QString exportTo(const QString &name, const QString &path) const;
    // Reads a setup from a file: `name` gets its name (the file's own name
    // line, else the file's name). Refuses a file that is not a setup of the
    // keys the pages own; an existing setup of that name is replaced only
    // when `replace`.
    QString importFrom(const QString &path, QString &name, bool replace);

private:
    SetupStore store() const;
    QString outcomeText(SetupStore::Outcome outcome, const QString &name) const;
    static QString problemText(const SetupFile::Result &read);

    SetupsHost &host_;
};
