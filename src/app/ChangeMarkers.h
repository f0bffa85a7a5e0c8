#pragma once
#include <QHash>
#include <QObject>
#include <QVariant>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// Marks the settings whose value differs from what the load read: a small
// bar in the palette's highlight colour beside each such control, while the
// toggle is on. Every bound control's context menu goes back to what the
// load read or to the form default (the control as the page built it).
//
// The states are read through each widget type's value property (see
// ControlKinds), so no page needs code of its own. A save makes what it
// wrote the new "read" state: the marks then show what a save would change.
// The markers and menus are built when first needed; at start-up this costs
// two passes over the controls' values.
class ChangeMarkers : public QObject {
    Q_OBJECT
public:
    // isBound tells the controls that stand for a key of the file from the
    // ones that only show or edit other state (the curve editor); isUnset
    // tells the controls whose key conf.ini does not hold (they show the form
    // default): while marking, those get a bar of their own, in the
    // palette's mid colour, and their menu says so.
    ChangeMarkers(QWidget *window, std::function<bool(const QWidget *)> isBound,
                  std::function<bool(const QWidget *)> isUnset = nullptr);

    // Where the model of values holds what is changed: whether a control's
    // row is changed, how it goes back to the file's value (a key the file
    // lacks: unset again), and that the player chose what a control shows.
    struct ModelHooks {
        std::function<bool(const QWidget *)> owns;  // the control stands for a row of the model
        std::function<bool(const QWidget *)> isChanged;
        std::function<void(QWidget *)> revert;
        std::function<void(QWidget *)> chosen;
    };
    void setModelHooks(ModelHooks hooks) { hooks_ = std::move(hooks); }
    // Brings every marker up to date (after the model took an edit).
    void refreshAll();

    // Checkable, Ctrl+M; the window offers it in its context menu.
    QAction *toggleAction() const { return toggle_; }

    // Before the load pass: the page as built.
    void takeFormDefaults();
    // After the load pass and after each save.
    void takeLoadedState();
    // A page built after the start: its controls as built are their form
    // defaults; once the load's values are in, what they show is "loaded".
    void trackControls(QWidget *page);
    void takeLoadedState(QWidget *page);

    QList<QWidget *> controls() const;
    bool isChanged(const QWidget *control) const;
    // A marker shows beside the control (changed, or its key unset).
    bool isMarked(const QWidget *control) const;
    bool isUnset(const QWidget *control) const { return isUnset_ && isUnset_(control); }
    QWidget *markerOf(const QWidget *control) const;

    // Set the control as a user would, so that its change handlers run.
    void revertToLoaded(QWidget *control);
    void resetToDefault(QWidget *control);

    static QString revertCaption();
    static QString defaultCaption();
    static QString unsetCaption();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void setMarking(bool on);
    void controlChanged();

private:
    struct Tracked {
        QWidget *control;
        QVariant formDefault;
        QVariant loaded;
        QWidget *marker = nullptr;
    };

    bool ownedByModel(const QWidget *control) const { return hooks_.owns && hooks_.owns(control); }
    ModelHooks hooks_;
    Tracked *find(const QWidget *control);
    const Tracked *find(const QWidget *control) const;
    void refresh(Tracked &t);
    void track(QWidget *control);
    void follow(Tracked &t, bool on);
    void showMenu(Tracked &t, const QPoint &globalPos);

    QWidget *window_;
    std::function<bool(const QWidget *)> isBound_;
    std::function<bool(const QWidget *)> isUnset_;
    QAction *toggle_;
    std::vector<Tracked> tracked_;
    QHash<const QWidget *, size_t> index_;
};
