#include "controller/ConfKeyOwners.h"

#include "core/AxisSlot.h"
#include "core/IniNames.h"
#include "core/JoystickCurves.h"
#include "pages/Pages.h"

const ConfKeyOwners &ConfKeyOwners::instance()
{
    static const ConfKeyOwners owners;
    return owners;
}

ConfKeyOwners::ConfKeyOwners()
{
    for (const SectionTable *table : keyTables()) {
        for (const BindingRow &row : table->rows) {
            const QString control = QString::fromStdString(row.control);
            for (const std::string &key : {row.keyRead, row.keyWritten})
                if (!key.empty())
                    add(table->section, key, control);
        }
    }
    // The joystick page's curves of every axis (the axis list is where a
    // curve is chosen); its force feedback switch is a key table's row.
    for (int slot = 0; slot < AxisSlot::Count; ++slot)
        add(JoystickCurves::Section, AxisSlot(slot).curveKey(), QStringLiteral("Canal"));
}

std::string ConfKeyOwners::nameOf(std::string_view section, std::string_view key)
{
    return IniNames::folded(section) + '\n' + IniNames::folded(key);
}

void ConfKeyOwners::add(std::string_view section, std::string_view key, const QString &control)
{
    owners_.emplace(nameOf(section, key), control);  // the first row that names a key owns it
}

QString ConfKeyOwners::ownerOf(std::string_view section, std::string_view key) const
{
    const auto it = owners_.find(nameOf(section, key));
    return it == owners_.end() ? QString() : it->second;
}
