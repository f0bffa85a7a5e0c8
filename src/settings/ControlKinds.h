#pragma once
#include <QVariant>

class QWidget;

// Per widget type: the name the automation uses for it, the property that
// holds its value, and the signal that means "the user changed it". Setting
// the value property from code raises no user signal for lists (activated)
// and runs change handlers of check boxes and bars only on a real change.
struct ControlKind {
    const char *name;           // "check", "list", "bar", "edit", "number", "listbox", "label", "chart"
    const char *valueProperty;  // nullptr where there is none
};

// nullptr for widgets that are no settings control.
const ControlKind *controlKindOf(const QWidget *w);

QVariant controlValue(const QWidget *w);
void setControlValue(QWidget *w, const QVariant &value);
