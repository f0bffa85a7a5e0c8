#pragma once
#include "settings/BindingRow.h"

// The binding half of a row in a page's own table (a check box, a list, a
// bar): the kind, the key and its defaults, without the control, which the
// row already names. Plain data, so that a page's table costs nothing until
// its section is first asked for.
struct KeyBinding {
    BindingKind kind = BindingKind::Flag;
    const char *key = nullptr;  // nullptr: the key is named as the control
    int readDefault = 0;        // booleans as 0/1
    int offset = 0;             // Index: k
    int checkedValue = 0;       // TwoValue: C
    int uncheckedValue = 0;     // TwoValue: U
    bool declared = false;      // false: the page binds the control in its section table itself

    // The section table's row for the control of that name (the key read
    // and written under one name).
    BindingRow rowFor(const char *control) const;
};

// The kinds a row of a page's table can carry, in the forms of Bind's short
// constructors; without a key name, the key is named as the control.
namespace Key {
constexpr KeyBinding make(BindingKind kind, const char *key, int readDefault)
{
    KeyBinding b;
    b.kind = kind;
    b.key = key;
    b.readDefault = readDefault;
    b.declared = true;
    return b;
}
constexpr KeyBinding Flag(const char *key, bool d) { return make(BindingKind::Flag, key, d ? 1 : 0); }
constexpr KeyBinding Flag(bool d) { return Flag(nullptr, d); }
constexpr KeyBinding Presence(const char *key = nullptr) { return make(BindingKind::Presence, key, 0); }
constexpr KeyBinding TwoValue(const char *key, int on, int off, int d)
{
    KeyBinding b = make(BindingKind::TwoValue, key, d);
    b.checkedValue = on;
    b.uncheckedValue = off;
    return b;
}
constexpr KeyBinding TwoValue(int on, int off, int d) { return TwoValue(nullptr, on, off, d); }
constexpr KeyBinding Index(const char *key, int k, int d)
{
    KeyBinding b = make(BindingKind::Index, key, d);
    b.offset = k;
    return b;
}
constexpr KeyBinding Index(int k, int d) { return Index(nullptr, k, d); }
constexpr KeyBinding Position(const char *key, int d) { return make(BindingKind::Position, key, d); }
constexpr KeyBinding Position(int d) { return Position(nullptr, d); }
} // namespace Key
