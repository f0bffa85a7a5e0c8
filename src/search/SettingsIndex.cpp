/*
 * Builds the list of settings the search looks through, from the pages' key tables and the
 * catalogue, and answers queries over it. Each entry is kept alongside a folded copy of its texts,
 * in the same order, so that find compares folded words with folded fields and returns pointers
 * into the entries. Entries are sorted by page and by place on the page, which is the order of
 * equal matches.
 */
#include "search/SettingsIndex.h"

#include "controller/PageRegistry.h"
#include "pages/Pages.h"
#include "settings/SettingCatalogue.h"

#include <QHash>
#include <QPoint>

#include <algorithm>
#include <tuple>

// Used for both the stored texts and the query, so a word typed with е matches one written with ё.
QString SettingsIndex::fold(const QString &text)
{
    QString folded = text.toCaseFolded();
    folded.replace(QChar(0x0451), QChar(0x0435));  // ё -> е
    return folded;
}

SettingsIndex::SettingsIndex(const SettingCatalogue &catalogue)
{
    struct Placed {
        SettingEntry entry;
        QPoint place;
    };
    std::vector<Placed> placed;
    QHash<QString, size_t> byName;
    // Gives the existing entry for a name or appends a new one, so a control bound by several rows
    // becomes one entry; byName keeps an index, not a reference, because push_back may move the
    // vector.
    auto entryFor = [&](const CatalogueEntry &c) -> SettingEntry & {
        auto it = byName.constFind(c.name);
        if (it != byName.constEnd())
            return placed[*it].entry;
        SettingEntry e;
        e.name = c.name;
        e.page = c.page;
        e.pageCaption = PageRegistry::caption(c.page);
        e.caption = c.caption;
        e.hint = c.hint;
        e.context = c.context;
        byName.insert(c.name, placed.size());
        placed.push_back(Placed{e, c.place});
        return placed.back().entry;
    };

    for (const SectionTable *table : keyTables()) {
        for (const BindingRow &row : table->rows) {
            const CatalogueEntry *c = catalogue.find(QString::fromStdString(row.control));
            if (!c)
                continue;  // no setting of its own (a label that shows a bar's position)
            SettingEntry &e = entryFor(*c);
            // A control bound in two tables keeps the section of the last one read.
            e.section = QString::fromStdString(table->section);
            // A row that reads and writes the same key adds it once; keys differing only in case
            // count as one.
            for (const std::string &key : {row.keyRead, row.keyWritten}) {
                const QString k = QString::fromStdString(key);
                if (!k.isEmpty() && !e.keys.contains(k, Qt::CaseInsensitive))
                    e.keys << k;
            }
        }
    }
    // The controls no table names (the joystick page's own) count where
    // they have something to find them by.
    for (const CatalogueEntry &c : catalogue.entries())
        if (!byName.contains(c.name) && (!c.caption.isEmpty() || !c.hint.isEmpty()))
            entryFor(c);

    // Page order, then as the page reads: top to bottom, left to right.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        // Stable sort: entries at the same page and place keep the order they were added in.
        return std::make_tuple(a.entry.page, a.place.y(), a.place.x())
            < std::make_tuple(b.entry.page, b.place.y(), b.place.x());
    });

    entries_.reserve(placed.size());
    folded_.reserve(placed.size());
    for (const Placed &p : placed) {
        const SettingEntry &e = p.entry;
        entries_.push_back(e);
        // The name and the keys are joined with line breaks, so find can test a whole name or key
        // by splitting, or part of one with contains.
        folded_.push_back(Folded{fold(e.name + QLatin1Char('\n') + e.keys.join(QLatin1Char('\n'))), fold(e.caption),
                                 fold(e.section), fold(e.hint), fold(e.pageCaption), fold(e.context)});
    }
}

// A linear search by exact name; nullptr when no entry has it.
const SettingEntry *SettingsIndex::entry(const QString &name) const
{
    for (const SettingEntry &e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

std::vector<const SettingEntry *> SettingsIndex::find(const QString &query) const
{
    // Words are split on spaces after folding; an empty or blank query finds nothing.
    const QStringList words = fold(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<std::pair<int, size_t>> hits;
    if (words.isEmpty())
        return {};
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Folded &f = folded_[i];
        int score = 0;
        for (const QString &word : words) {
            int best = 0;
            // Each word scores by the best field it occurs in; for the query "vol sound", a key
            // exactly "vol" gives 100 and "sound" in the caption 50, 150 in all.
            if (f.names.split(QLatin1Char('\n')).contains(word))
                best = 100;
            else if (f.names.contains(word))
                best = 60;
            else if (f.caption.contains(word))
                best = 50;
            else if (f.hint.contains(word))
                best = 30;
            else if (f.section.contains(word))
                best = 25;
            else if (f.page.contains(word))
                best = 20;
            else if (f.context.contains(word))
                best = 10;
            // A word found nowhere drops the entry, so every word must match.
            if (best == 0) {
                score = 0;
                break;
            }
            score += best;
        }
        if (score > 0)
            hits.emplace_back(-score, i);
    }
    std::stable_sort(hits.begin(), hits.end());
    std::vector<const SettingEntry *> found;
    for (const auto &hit : hits)
        found.push_back(&entries_[hit.second]);
    return found;
}
