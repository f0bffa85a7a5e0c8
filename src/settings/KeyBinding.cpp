/*
 * Turns a page table's plain KeyBinding into the section table's BindingRow for one control,
 * dispatching on its kind to the matching Bind constructor.
 */
#include "settings/KeyBinding.h"

#include <QtGlobal>

BindingRow KeyBinding::rowFor(const char *control) const
{
    if (!declared)
        qFatal("the row of %s declares no key", control);
    // A null key takes the control's name: Key::Flag(true) on control "X" binds key "X".
    const char *name = key ? key : control;
    switch (kind) {
    case BindingKind::Flag:
        return Bind::Flag(control, name, readDefault != 0);
    case BindingKind::Presence:
        return Bind::Presence(control, name);
    case BindingKind::TwoValue:
        return Bind::TwoValue(control, name, checkedValue, uncheckedValue, readDefault);
    case BindingKind::Index:
        return Bind::Index(control, name, offset, readDefault);
    case BindingKind::Position:
        return Bind::Position(control, name, readDefault);
    default:
        qFatal("the row of %s: a kind a page's table cannot carry", control);
    }
    return {};
}
