/*
 * Keeps two recorded values for each bound control of the window: its value as the page built it
 * (form default) and its value after the last load or save (loaded). It draws a small bar beside a
 * control whose current value differs from the loaded one while the toggle action is checked, and
 * a bar in the mid colour beside an unchanged control whose key is unset. Entries live in the
 * vector tracked_, and index_ maps each widget to its position there. takeFormDefaults or
 * trackControls must run before the load pass, and takeLoadedState after it and after each save.
 * While marking is on, each control's value-property notify signal reaches controlChanged, which
 * redraws that entry. The event filter replaces each tracked control's context menu with revert,
 * reset and toggle actions. Controls the model owns take their change state and revert from
 * ModelHooks.
 */
#include "app/ChangeMarkers.h"

#include "controls/NumberEdit.h"
#include "core/AppError.h"
#include "controller/ControlKinds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QSlider>

#include <cstring>
#include <memory>

namespace {

// The bar is 3 px wide and ends 2 px left of the control: a control at x=10 gets its bar at
// x=5..7.
constexpr int kMarkerWidth = 3;
constexpr int kMarkerGap = 2;

// Null for a widget with no entry in the control-kind table; track uses that null to skip the
// widget.
const char *valuePropertyOf(const QWidget *w)
{
    const ControlKind *kind = controlKindOf(w);
    return kind ? kind->valueProperty : nullptr;
}

// The QVariant has the type of the widget kind's own property, so comparisons with recorded values
// compare like with like.
QVariant valueOf(const QWidget *w)
{
    return w->property(valuePropertyOf(w));
}

// As the user would set it: the handlers that follow a user's edit run.
void setAsUser(QWidget *w, const QVariant &value)
{
    // click() rather than setChecked, so the clicked and toggled handlers run as for a mouse
    // click; the state check keeps a click from flipping a box that already matches.
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        if (box->isChecked() != value.toBool())
            box->click();
    } else if (auto *list = qobject_cast<QComboBox *>(w)) {
        const int index = value.toInt();
        if (list->currentIndex() != index) {
            list->setCurrentIndex(index);
            if (index >= 0)
                emit list->activated(index);
        }
    } else if (auto *bar = qobject_cast<QSlider *>(w)) {
        // The slider emits valueChanged itself, and only when the value really changes.
        bar->setValue(value.toInt());
    } else if (auto *number = qobject_cast<NumberEdit *>(w)) {
        // The box stores the value and shows it, also over a typed text it
        // has not committed; valueCommitted follows a real change only.
        try {
            // A text NumberRules rejects throws AppError, which is swallowed, so the box keeps its
            // previous stored value.
            number->setValue(NumberRules::valueOfText(value.toString().toStdString()));
        } catch (const AppError &) {
        }
        number->redisplay();
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // setText emits only textChanged, so textEdited and editingFinished are emitted in the
        // order a user's edit would produce them; equal text fires nothing.
        const QString text = value.toString();
        if (edit->text() != text) {
            edit->setText(text);
            emit edit->textEdited(text);
            emit edit->editingFinished();
        }
    }
}

} // namespace

// Parented to the window, so this object and toggle_ go when the window goes.
ChangeMarkers::ChangeMarkers(QWidget *window, std::function<bool(const QWidget *)> isBound,
                             std::function<bool(const QWidget *)> isUnset)
    : QObject(window), window_(window), isBound_(std::move(isBound)), isUnset_(std::move(isUnset)),
      toggle_(new QAction(this))
{
    toggle_->setText(tr("Отмечать изменённые параметры"));
    toggle_->setCheckable(true);
    toggle_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    toggle_->setShortcutContext(Qt::WindowShortcut);
    // Toggling connects or disconnects every control's change signal and redraws all bars.
    connect(toggle_, &QAction::toggled, this, &ChangeMarkers::setMarking);
}

QString ChangeMarkers::revertCaption()
{
    return tr("Вернуть значение из файла");
}

QString ChangeMarkers::defaultCaption()
{
    return tr("Значение по умолчанию");
}

QString ChangeMarkers::unsetCaption()
{
    return tr("В \"Conf.ini\" не задан");
}

void ChangeMarkers::track(QWidget *w)
{
    // Unnamed widgets, widgets with no value property, unbound ones and ones already tracked are
    // skipped, so repeated scans of the same page add nothing.
    if (w->objectName().isEmpty() || !valuePropertyOf(w) || !isBound_(w) || index_.contains(w))
        return;
    // The size before push_back is the new entry's position: with two tracked, the new one gets
    // index 2.
    index_.insert(w, tracked_.size());
    const QVariant value = valueOf(w);
    // Both values start as the current one, so a newly tracked control shows no change until
    // takeLoadedState.
    tracked_.push_back(Tracked{w, value, value});
    w->installEventFilter(this);
    // If marking is already on, a control tracked late starts following its changes at once.
    if (toggle_->isChecked())
        follow(tracked_.back(), true);
}

// An empty list is first filled from every descendant of the window; an existing list is kept and
// only its values are taken again. loaded is set too, so nothing is marked before the load.
void ChangeMarkers::takeFormDefaults()
{
    if (tracked_.empty()) {
        for (QWidget *w : window_->findChildren<QWidget *>())
            track(w);
    }
    for (Tracked &t : tracked_)
        t.formDefault = t.loaded = valueOf(t.control);
}

void ChangeMarkers::trackControls(QWidget *page)
{
    for (QWidget *w : page->findChildren<QWidget *>())
        track(w);
}

void ChangeMarkers::takeLoadedState(QWidget *page)
{
    // Only controls under the page take a new loaded value; the others keep theirs.
    for (Tracked &t : tracked_) {
        if (page->isAncestorOf(t.control)) {
            t.loaded = valueOf(t.control);
            refresh(t);
        }
    }
}

void ChangeMarkers::takeLoadedState()
{
    // Called with nothing tracked, the form defaults are taken first and so equal the loaded
    // values.
    if (tracked_.empty())
        takeFormDefaults();
    for (Tracked &t : tracked_) {
        t.loaded = valueOf(t.control);
        refresh(t);
    }
}

QList<QWidget *> ChangeMarkers::controls() const
{
    QList<QWidget *> list;
    for (const Tracked &t : tracked_)
        list << t.control;
    return list;
}

ChangeMarkers::Tracked *ChangeMarkers::find(const QWidget *control)
{
    auto it = index_.constFind(control);
    // The pointer points into the vector, so it holds only until track appends another entry.
    return it == index_.constEnd() ? nullptr : &tracked_[*it];
}

const ChangeMarkers::Tracked *ChangeMarkers::find(const QWidget *control) const
{
    auto it = index_.constFind(control);
    return it == index_.constEnd() ? nullptr : &tracked_[*it];
}

bool ChangeMarkers::isChanged(const QWidget *control) const
{
    const Tracked *t = find(control);
    // A model-owned control asks the hooks; any other compares its current value with the loaded
    // one. An untracked control is never changed.
    if (t && ownedByModel(control))
        return hooks_.isChanged(control);
    return t && valueOf(control) != t->loaded;
}

void ChangeMarkers::refreshAll()
{
    for (Tracked &t : tracked_)
        refresh(t);
}

bool ChangeMarkers::isMarked(const QWidget *control) const
{
    const Tracked *t = find(control);
    // True only once a bar was built and is now shown.
    return t && t->marker && !t->marker->isHidden();
}

QWidget *ChangeMarkers::markerOf(const QWidget *control) const
{
    const Tracked *t = find(control);
    return t ? t->marker : nullptr;
}

void ChangeMarkers::revertToLoaded(QWidget *control)
{
    Tracked *t = find(control);
    if (!t)
        return;
    // The model restores its own row, a key the file lacks included; any other control is set as a
    // user would, so its handlers run.
    if (ownedByModel(control))
        hooks_.revert(control);
    else
        setAsUser(control, t->loaded);
    refresh(*t);
}

void ChangeMarkers::resetToDefault(QWidget *control)
{
    Tracked *t = find(control);
    if (!t)
        return;
    // Each path sets the control as a user would before the model is told of the choice.
    setAsUser(control, t->formDefault);
    // The default is the player's choice even where the control showed it.
    if (ownedByModel(control))
        hooks_.chosen(control);
    refresh(*t);
}

void ChangeMarkers::follow(Tracked &t, bool on)
{
    // The slot is found by its signature in this object's meta-object, and the signal through the
    // notify signal of the control kind's value property, which differs per widget type.
    const int slot = metaObject()->indexOfSlot("controlChanged()");
    const QMetaObject *meta = t.control->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(valuePropertyOf(t.control)));
    // UniqueConnection keeps repeated toggles and late tracking from connecting the same signal
    // twice.
    if (on)
        QMetaObject::connect(t.control, property.notifySignalIndex(), this, slot, Qt::UniqueConnection);
    else
        QMetaObject::disconnect(t.control, property.notifySignalIndex(), this, slot);
}

void ChangeMarkers::setMarking(bool on)
{
    // Every entry is redrawn either way, so unset-key bars stay when marking is turned off while
    // change bars hide.
    for (Tracked &t : tracked_) {
        follow(t, on);
        refresh(t);
    }
}

void ChangeMarkers::controlChanged()
{
    // sender() is the control whose value-property notify signal fired.
    if (Tracked *t = find(qobject_cast<QWidget *>(sender())))
        refresh(*t);
}

void ChangeMarkers::refresh(Tracked &t)
{
    const bool changed = isChanged(t.control);
    // A key the file lacks is marked whether or not the toggle is on.
    const bool show = (toggle_->isChecked() && changed) || (!changed && isUnset(t.control));
    if (!show) {
        if (t.marker)
            t.marker->hide();
        return;
    }
    if (!t.marker) {
        // A bar left of the control, as tall as its text.
        auto *marker = new QWidget(t.control->parentWidget());
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        marker->setAutoFillBackground(true);
        const QRect r = t.control->geometry();
        // At most 15 px and centred: a control 21 px tall at top 40 gets a bar 15 px tall at 43.
        const int height = std::min(r.height(), 15);
        // max(0) keeps the bar inside the parent for a control near its left edge.
        marker->setGeometry(std::max(0, r.left() - kMarkerGap - kMarkerWidth), r.top() + (r.height() - height) / 2,
                            kMarkerWidth, height);
        t.marker = marker;
    }
    // The palette's highlight for a change, its mid colour for a key the
    // file does not set.
    QPalette palette = t.marker->palette();
    palette.setColor(QPalette::Window, palette.color(changed ? QPalette::Highlight : QPalette::Mid));
    t.marker->setPalette(palette);
    // raise keeps the bar above any sibling built later.
    t.marker->raise();
    t.marker->show();
}

// Only context-menu events of tracked controls are taken (true), so the control's own menu does
// not open as well.
bool ChangeMarkers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ContextMenu)
        return false;
    Tracked *t = find(qobject_cast<QWidget *>(watched));
    if (!t)
        return false;
    showMenu(*t, static_cast<QContextMenuEvent *>(event)->globalPos());
    return true;
}

void ChangeMarkers::showMenu(Tracked &t, const QPoint &globalPos)
{
    // An edit box keeps its own commands above ours.
    auto *edit = qobject_cast<QLineEdit *>(t.control);
    // The unique_ptr deletes the menu once exec returns; a line edit keeps its standard editing
    // commands.
    std::unique_ptr<QMenu> menu(edit ? edit->createStandardContextMenu() : new QMenu(t.control));
    if (edit)
        menu->addSeparator();
    QWidget *control = t.control;
    if (isUnset(control))
        menu->addAction(unsetCaption())->setEnabled(false);
    QAction *revert = menu->addAction(revertCaption());
    // The lambdas capture the widget and look its entry up again when triggered, rather than
    // holding the entry itself.
    connect(revert, &QAction::triggered, this, [this, control] { revertToLoaded(control); });
    revert->setEnabled(ownedByModel(control) ? isChanged(control) : valueOf(control) != t.loaded);
    QAction *reset = menu->addAction(defaultCaption());
    connect(reset, &QAction::triggered, this, [this, control] { resetToDefault(control); });
    // Reset is offered only while the value differs from the form default.
    reset->setEnabled(valueOf(control) != t.formDefault);
    menu->addSeparator();
    // The shared toggle action, so marking can be switched from any control's menu.
    menu->addAction(toggle_);
    menu->exec(globalPos);
}
