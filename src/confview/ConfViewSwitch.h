#pragma once
#include <QObject>
#include <functional>
#include <string>

class ConfKeysView;
class KeyEdits;
class PageControl;
class QListView;
class QToolButton;
class QWidget;
class SettingCatalogue;

// The page "Conf.ini" shows the file as text (the listing) or as a table of
// its keys; the switch sits at the right of a tool bar over them, "История…"
// at its left. Only the switch exists at start: the table is built when "Ключи"
// is first chosen, from the file as it is then; after that every load and
// save hands it the file they read.
class ConfViewSwitch : public QObject {
    Q_OBJECT
public:
    ConfViewSwitch(QWidget *page, QListView *listing, PageControl *pages, KeyEdits &edits,
                   const SettingCatalogue &catalogue, std::function<std::string()> readFile);

    QToolButton *textButton() const { return text_; }
    QToolButton *keysButton() const { return keys_; }
    // "История…", at the tool bar's left: the earlier versions of the file.
    QToolButton *historyButton() const { return history_; }
    // nullptr until "Ключи" is first chosen.
    ConfKeysView *keysView() const { return view_; }

    void showKeys(bool on);
    // The file as a load or a save read it.
    void fileRead(const std::string &bytes);
    // After a save: marks the keys it changed.
    void markChanges();
    // Ctrl+F while the table shows: its filter takes the focus (false: the
    // listing shows).
    bool focusKeysFilter();

signals:
    // The player asked to see the control that owns a key.
    void ownerActivated(const QString &owner, const QString &key);

private:
    void markListedChanges();

    QWidget *page_;
    QListView *listing_;
    PageControl *pages_;
    KeyEdits &edits_;
    const SettingCatalogue &catalogue_;
    std::function<std::string()> readFile_;
    QToolButton *text_;
    QToolButton *keys_;
    QToolButton *history_;
    ConfKeysView *view_ = nullptr;
};
