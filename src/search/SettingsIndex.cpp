#include "search/SettingsIndex.h"

#include "app/PageControl.h"
#include "pages/Pages.h"
#include "app/ControlKinds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

// The label that names a control: just above it, or just left of it on its
// line. Labels take their size only when first shown, so their position
// alone counts.
QString nearbyLabel(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return {};
    const QRect r = control->geometry();
    const QLabel *best = nullptr;
    int bestDistance = 1 << 30;
    for (const QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QPoint p = label->pos();
        int distance = -1;
        if (p.y() < r.top() && r.top() - p.y() <= 24 && p.x() >= r.left() - 12 && p.x() <= r.left() + r.width() / 2)
            distance = r.top() - p.y();
        else if (std::abs(p.y() - r.top()) <= 8 && p.x() < r.left() && r.left() - p.x() <= 200)
            distance = r.left() - p.x();
        if (distance >= 0 && distance < bestDistance && !label->text().isEmpty()) {
            best = label;
            bestDistance = distance;
        }
    }
    return best ? best->text() : QString();
}

QString captionOf(const QWidget *control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return nearbyLabel(control);
}

QString contextOf(const QWidget *control)
{
    QStringList parts;
    if (auto *frame = qobject_cast<const QGroupBox *>(control->parentWidget()))
        parts << frame->title().trimmed();
    if (auto *list = qobject_cast<const QComboBox *>(control))
        for (int i = 0; i < list->count(); ++i)
            parts << list->itemText(i);
    return parts.join(QLatin1Char('\n'));
}

bool holdsSetting(const QWidget *w)
{
    const ControlKind *kind = controlKindOf(w);
    return kind && (kind->valueProperty || kind->id == ControlKindId::ListBox);
}

} // namespace

QString SettingsIndex::fold(const QString &text)
{
    QString folded = text.toCaseFolded();
    folded.replace(QChar(0x0451), QChar(0x0435));  // ё -> е
    return folded;
}

SettingsIndex::SettingsIndex(QWidget *window, const PageControl *pages)
{
    QHash<const QWidget *, size_t> byControl;
    auto entryFor = [&](QWidget *control) -> SettingEntry & {
        auto it = byControl.constFind(control);
        if (it != byControl.constEnd())
            return entries_[*it];
        SettingEntry e;
        e.control = control;
        e.page = pages->pageOf(control);
        e.pageCaption = pages->tabText(e.page);
        e.caption = captionOf(control);
        e.hint = control->toolTip();
        e.context = contextOf(control);
        byControl.insert(control, entries_.size());
        entries_.push_back(e);
        return entries_.back();
    };

    for (const SectionTable *table : keyTables()) {
        for (const BindingRow &row : table->rows) {
            auto *control = window->findChild<QWidget *>(QString::fromStdString(row.control));
            if (!control || !holdsSetting(control))
                continue;
            SettingEntry &e = entryFor(control);
            e.section = QString::fromStdString(table->section);
            for (const std::string &key : {row.keyRead, row.keyWritten}) {
                const QString k = QString::fromStdString(key);
                if (!k.isEmpty() && !e.keys.contains(k, Qt::CaseInsensitive))
                    e.keys << k;
            }
        }
    }
    // The controls no table names (the joystick page's own, the address
    // octets) count where they have something to find them by.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || !holdsSetting(w) || byControl.contains(w))
            continue;
        if (!captionOf(w).isEmpty() || !w->toolTip().isEmpty())
            entryFor(w);
    }

    // Page order, then as the page reads: top to bottom, left to right.
    auto placeOf = [](const SettingEntry &e) {
        const QPoint p = e.control->mapTo(e.control->window(), QPoint(0, 0));
        return std::make_tuple(e.page, p.y(), p.x());
    };
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const SettingEntry &a, const SettingEntry &b) { return placeOf(a) < placeOf(b); });

    folded_.reserve(entries_.size());
    for (const SettingEntry &e : entries_)
        folded_.push_back(Folded{fold(e.control->objectName() + QLatin1Char('\n') + e.keys.join(QLatin1Char('\n'))),
                                 fold(e.caption), fold(e.section), fold(e.hint), fold(e.pageCaption),
                                 fold(e.context)});
}

std::vector<const SettingEntry *> SettingsIndex::find(const QString &query) const
{
    const QStringList words = fold(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<std::pair<int, size_t>> hits;
    if (words.isEmpty())
        return {};
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Folded &f = folded_[i];
        int score = 0;
        for (const QString &word : words) {
            int best = 0;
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
