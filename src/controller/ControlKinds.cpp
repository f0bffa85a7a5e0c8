/*
 * Maps a widget to one of eight fixed kind descriptors by testing its class, the more specific
 * classes first. Callers get a pointer to a file-level constant, so two results for the same kind
 * are the same pointer and can be compared directly. Widgets of no listed class get nullptr.
 */
#include "controller/ControlKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSlider>
#include <QWidget>
#include <cstring>

namespace {
// One descriptor per kind. The value property is the one whose value a save writes; list boxes,
// labels and charts have none.
const ControlKind kCheck{ControlKindId::Check, "check", "checked"};
const ControlKind kList{ControlKindId::List, "list", "currentIndex"};
const ControlKind kBar{ControlKindId::Bar, "bar", "value"};
const ControlKind kEdit{ControlKindId::Edit, "edit", "text"};
const ControlKind kNumber{ControlKindId::Number, "number", "text"};
const ControlKind kListBox{ControlKindId::ListBox, "listbox", nullptr};
const ControlKind kLabel{ControlKindId::Label, "label", nullptr};
const ControlKind kChart{ControlKindId::Chart, "chart", nullptr};

// Walks the meta-object chain from the widget's own class up to the root, comparing class names.
// This matches a class by name alone, without including its header.
bool inherits(const QWidget *w, const char *className)
{
    for (const QMetaObject *m = w->metaObject(); m; m = m->superClass())
        if (std::strcmp(m->className(), className) == 0)
            return true;
    return false;
}
} // namespace

const ControlKind *controlKindOf(const QWidget *w)
{
    if (!w)
        return nullptr;
    if (qobject_cast<const QCheckBox *>(w))
        return &kCheck;
    if (qobject_cast<const QComboBox *>(w))
        return &kList;
    if (qobject_cast<const QSlider *>(w))
        return &kBar;
    // Tested before QLineEdit, so a NumberEdit that is also a line edit gets "number" rather than
    // "edit".
    if (inherits(w, "NumberEdit"))
        return &kNumber;
    if (qobject_cast<const QLineEdit *>(w))
        return &kEdit;
    // List widgets and views over a model (the conf.ini listing) alike.
    if (qobject_cast<const QListView *>(w))
        return &kListBox;
    if (qobject_cast<const QLabel *>(w))
        return &kLabel;
    if (inherits(w, "CurveChart"))
        return &kChart;
    return nullptr;
}
