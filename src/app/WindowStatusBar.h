#pragma once
#include <QStatusBar>
#include <QStringList>

class QLabel;

// The window's status bar: the version and count panels, and the notes
// that take their room while they show (what a save did, conf.ini changed on
// disk, how to see the changed settings, Escape only in the window).
class WindowStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit WindowStatusBar(QWidget *window);

    // The panels' texts, each panel widened where its text would be cut.
    void showPanels();
    QStringList panelTexts() const;

    // What a save did, or a Ctrl+S with nothing to save (empty: none).
    void showNote(const QString &text);
    QString note() const;
    bool noteShown() const;
    void showChangedOnDisk(bool changed);
    // The note that conf.ini changed on disk; empty when none shows.
    QString changedOnDiskNote() const;
    // Without an X server no key is system-wide: Escape works only in the window.
    void showEscapeNote();
    // "Ctrl+M — изменённые", while there are changes and the marks are off.
    void showMarkersNote(bool shown);

private:
    QLabel *addNote(const char *name, const QString &text, const QString &hint);
    void makeRoomForNotes();

    QLabel *panels_[2] = {nullptr, nullptr};
    QLabel *note_ = nullptr;
    QLabel *changedNote_ = nullptr;
    QLabel *markersNote_ = nullptr;
    QLabel *escapeNote_ = nullptr;
};
