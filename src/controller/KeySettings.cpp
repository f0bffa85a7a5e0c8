/*
 * Answers which page and control set one key of conf.ini. It converts the section and key to file
 * text, asks ConfKeyOwners for the owning control's name, then takes that name's page, caption and
 * list items from the catalogue. It also looks up the key-table row that writes the key.
 */
#include "controller/KeySettings.h"

#include "controller/PageRegistry.h"
#include "controller/ConfKeyOwners.h"
#include "controls/FileText.h"
#include "core/IniNames.h"
#include "pages/Pages.h"
#include "settings/BindingRow.h"
#include "settings/SettingCatalogue.h"

namespace {

// The key tables' row that writes the key, or nullptr.
const BindingRow *rowWriting(const std::string &section, const std::string &key)
{
    for (const SectionTable *table : tablesInLoadOrder()) {
        if (!IniNames::same(table->section, section))
            continue;
        // Rows that write no key are skipped even when their keyRead matches, and the first
        // matching row in load order wins.
        for (const BindingRow &r : table->rows)
            if (!r.keyWritten.empty() && (IniNames::same(r.keyWritten, key) || IniNames::same(r.keyRead, key)))
                return &r;
    }
    return nullptr;
}

} // namespace

KeySettings::KeySettings(const SettingCatalogue &catalogue) : catalogue_(catalogue) {}

KeySetting KeySettings::of(const QString &section, const QString &key) const
{
    KeySetting s;
    s.pageName = QStringLiteral("Conf.ini");
    const std::string fileSection = toFileText(section), fileKey = toFileText(key);
    const QString owner = ConfKeyOwners::instance().ownerOf(fileSection, fileKey);
    // An unowned key keeps page -1, the caption empty and row nullptr, so callers show it as the
    // file holds it.
    if (owner.isEmpty())
        return s;
    if (const CatalogueEntry *e = catalogue_.find(owner)) {
        s.page = e->page;
        s.pageName = PageRegistry::caption(e->page);
        s.caption = (e->title.isEmpty() ? e->caption : e->title).trimmed();
        s.items = e->items;
    }
    // With no catalogue entry, or neither a title nor a caption, the owner's own name stands in.
    if (s.caption.isEmpty())
        s.caption = owner;
    s.curve = owner == QLatin1String("Canal");
    s.row = rowWriting(fileSection, fileKey);
    return s;
}
