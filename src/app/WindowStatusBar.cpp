#include "app/WindowStatusBar.h"

#include <QLabel>

#include <algorithm>

namespace {
const int kPanelWidths[2] = {230, 250};
} // namespace

WindowStatusBar::WindowStatusBar(QWidget *window) : QStatusBar(window)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setGeometry(0, 568, 602, 19);
    setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setFixedWidth(kPanelWidths[i]);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        addWidget(panels_[i]);
    }
}

void WindowStatusBar::showPanels()
{
    panels_[0]->setText(tr(" Halvane версия 2.55A (21 июля 2006г)"));
    panels_[1]->setText(tr(" Контролируемых параметров: 124[+-]31"));
    // A panel grows only where its text would be cut (another system's
    // style and font rendering, a translation).
    for (int i = 0; i < 2; ++i) {
        QLabel *panel = panels_[i];
        // A framed label sets its text in by half an "x" (its default indent).
        const QFontMetrics metrics = panel->fontMetrics();
        const int needed = metrics.horizontalAdvance(panel->text()) + 2 * panel->frameWidth()
            + metrics.horizontalAdvance(QLatin1Char('x')) / 2 + 1;
        panel->setFixedWidth(std::max(kPanelWidths[i], needed));
    }
}

QStringList WindowStatusBar::panelTexts() const
{
    return {panels_[0]->text(), panels_[1]->text()};
}

// A note beside the two panels, sunken as they are.
QLabel *WindowStatusBar::addNote(const char *name, const QString &text, const QString &hint)
{
    auto *note = new QLabel(text, this);
    note->setObjectName(QLatin1String(name));
    note->setFrameShape(QFrame::Panel);
    note->setFrameShadow(QFrame::Sunken);
    note->setToolTip(hint);
    addWidget(note, 1);
    return note;
}

void WindowStatusBar::showNote(const QString &text)
{
    if (!note_)
        note_ = addNote("StatusNote", QString(), QString());
    note_->setText(text);
    note_->setToolTip(text);
    note_->setVisible(!text.isEmpty());
    makeRoomForNotes();
}

QString WindowStatusBar::note() const
{
    return note_ ? note_->text() : QString();
}

bool WindowStatusBar::noteShown() const
{
    return note_ && !note_->isHidden();
}

void WindowStatusBar::showChangedOnDisk(bool changed)
{
    if (changed && !changedNote_) {
        changedNote_ = addNote("ChangedOnDisk", tr("Conf.ini изменен"),
                               tr("Файл \"Conf.ini\" изменен на диске другой программой. «Записать» "
                                  "внесёт ваши изменения в файл, каким он стал, и сохранит изменения "
                                  "другой программы; спросит, только если вы и она изменили один и тот "
                                  "же ключ."));
    }
    if (changedNote_)
        changedNote_->setVisible(changed);
    makeRoomForNotes();
}

QString WindowStatusBar::changedOnDiskNote() const
{
    return changedNote_ && !changedNote_->isHidden() ? changedNote_->text() : QString();
}

void WindowStatusBar::showEscapeNote()
{
    if (!escapeNote_)
        escapeNote_ = addNote("EscapeNote", tr("Esc — только в окне"),
                              tr("Без сервера X (сеанс Wayland) клавиша Escape завершает программу, только "
                                 "когда активно её окно."));
    makeRoomForNotes();
}

void WindowStatusBar::showMarkersNote(bool shown)
{
    if (shown && !markersNote_)
        markersNote_ = addNote("MarkersNote", tr("Ctrl+M — изменённые"),
                               tr("Ctrl+M отмечает параметры, которые отличаются от \"Conf.ini\""));
    if (markersNote_)
        markersNote_->setVisible(shown);
    makeRoomForNotes();
}

// The two panels leave the status bar little room: while a note shows, it
// takes the place of the version panel (its text stays set).
void WindowStatusBar::makeRoomForNotes()
{
    bool note = false;
    for (const QLabel *label : {changedNote_, markersNote_, escapeNote_, note_})
        note = note || (label && !label->isHidden());
    panels_[0]->setHidden(note);
    // What a save did takes the room of the count panel too, until the next change.
    panels_[1]->setHidden(noteShown());
}
