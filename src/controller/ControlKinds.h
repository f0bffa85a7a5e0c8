#pragma once

class QWidget;

// Per widget type, the kind of settings control it is, as the automation mode
// names it. How each kind is set from code and which signal is the user's
// change: check boxes setChecked / toggled, lists setCurrentIndex / activated,
// bars setValue / valueChanged, edit boxes setText / textEdited, number boxes
// their value / valueCommitted, list boxes (any QListView) setCurrentIndex / clicked. Setting from code raises no user signal for lists
// and runs the change handlers of check boxes and bars only on a real change.
enum class ControlKindId { Check, List, Bar, Edit, Number, ListBox, Label, Chart };

struct ControlKind {
    ControlKindId id;
    const char *name;  // "check", "list", "bar", "edit", "number", "listbox", "label", "chart"
    // The property that holds the value a save writes; nullptr for kinds that
    // hold no setting of their own. Its notify signal follows every change.
    const char *valueProperty;
};

// nullptr for widgets that are no settings control.
const ControlKind *controlKindOf(const QWidget *w);
