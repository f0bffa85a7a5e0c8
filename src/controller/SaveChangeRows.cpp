/*
 * Turns the difference between conf.ini's text before and after a save into rows for the
 * confirmation. Each changed line gets its section and the page and caption of the control owning
 * its key. Its old and new values are shown as that control would show them. Curve lines split
 * into separate rows for dead zone, points and smoothing, and points equal to a ready-made curve
 * show that curve's name. Rows are sorted stably by page, and changeRowsText prints them grouped
 * under page names.
 */
#include "controller/SaveChangeRows.h"

#include "controls/FileText.h"
#include "core/CurvePresets.h"
#include "core/CurveRow.h"
#include "core/FileDiff.h"
#include "core/IniFile.h"
#include "settings/BindingRow.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace {

QString lineOf(std::string_view line)
{
    // Trailing CR and LF are dropped so Windows line ends neither show in the dialog nor break the
    // comparisons below.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return fromFileText(std::string(line));
}

// The section a line at `offset` of `text` belongs to: the last header above it.
QString sectionAt(const std::string &text, std::size_t offset)
{
    std::size_t end = offset;
    // Walks back one line per step, taking the text between the previous newline and end. For
    // "[a]\nk=1" and offset 4, the first slice is empty and the second is "[a]", giving "a". The
    // line that starts at offset is never examined, so a changed header reports the section above
    // it.
    while (end > 0) {
        const std::size_t start = text.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const QString line = lineOf(std::string_view(text).substr(from, end - from)).trimmed();
        // The name is what lies between '[' and the first ']', trimmed: "[ sound ] ;x" gives
        // "sound".
        if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']')))
            return line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed();
        if (start == std::string::npos)
            break;
        end = start;
    }
    // A line above every header belongs to no section.
    return QString();
}

QString valueOf(const QString &line)
{
    // Everything after the first '=' is the value: "k = a=b" gives "a=b". A line with no '=' gives
    // an empty value.
    const int at = line.indexOf(QLatin1Char('='));
    return at < 0 ? QString() : line.mid(at + 1).trimmed();
}

QString switchText(bool on)
{
    return on ? QCoreApplication::translate("SaveConfirmation", "вкл.") : QCoreApplication::translate("SaveConfirmation", "выкл.");
}

// The value as the key's control shows it: read as the load reads it.
QString shownValue(const KeySetting &s, const QString &section, const QString &value)
{
    if (!s.row)
        return value;
    const BindingRow &r = *s.row;
    const std::string sectionText = toFileText(section);
    // A one-line file holding just this key under keyRead lets readRowValue parse the value
    // exactly as the load parses the real file.
    IniFile entry(IniFile::InMemory{}, "[" + sectionText + "]\r\n" + r.keyRead + "=" + toFileText(value) + "\r\n");
    const RowValue v = readRowValue(r, entry, sectionText);
    // An index outside the control's items falls back to the raw text.
    const auto item = [&](long long index) { return index >= 0 && index < s.items.size() ? s.items[int(index)] : value; };
    switch (r.kind) {
    case BindingKind::Flag:
        // A word (true) reads as the default: the file's text says more.
        if (entry.readBool(sectionText, r.keyRead, true) != entry.readBool(sectionText, r.keyRead, false))
            return value;
        // A flag whose text reads the same under either default shows as on when nonzero and off
        // when zero.
        return switchText(v.number != 0);
    case BindingKind::Presence:
        // The key exists on this side, so a presence box shows as ticked whatever the value.
        return switchText(true);
    case BindingKind::TwoValue:
        // Only the box's two values show as on or off; any other number or text is shown raw.
        if (v.isNumber && (v.number == r.checkedValue || v.number == r.uncheckedValue))
            return switchText(v.number == r.checkedValue);
        return value;
    case BindingKind::Index:
        // The number less the row's offset picks the item. With offset 1, the value 3 shows
        // items[2].
        return v.isNumber ? item(static_cast<long long>(v.number) - r.offset) : value;
    case BindingKind::ValueList: {
        const auto at = std::find(r.values.begin(), r.values.end(), v.number);
        // The number's position in the row's values picks the item. A number not in the list shows
        // raw.
        return v.isNumber && at != r.values.end() ? item(at - r.values.begin()) : value;
    }
    case BindingKind::Keyword: {
        const auto at = std::find(r.words.begin(), r.words.end(), v.text);
        return at != r.words.end() ? item(at - r.words.begin()) : value;
    }
    default:
        return value;
    }
}

// The ready-made curve the ten points form, or the points themselves.
QString curvePoints(const QStringList &numbers)
{
    // With too few numbers to hold every point, whatever numbers follow FirstPoint are listed as
    // they are.
    if (numbers.size() < CurveRow::LastPoint + 1)
        return numbers.mid(CurveRow::FirstPoint).join(QLatin1Char(' '));
    const QStringList points = numbers.mid(CurveRow::FirstPoint, CurveRow::LastPoint);
    const auto formedBy = [&](void (*preset)(CurveRow &)) {
        CurveRow row;
        preset(row);
        for (int n = CurveRow::FirstPoint; n <= CurveRow::LastPoint; ++n)
            if (points[n - 1] != QString::number(row[n]))
                return false;
        return true;
    };
    struct Named {
        void (*preset)(CurveRow &);
        const char *name;
    };
    static const Named named[] = {
        {CurvePresets::standard, QT_TRANSLATE_NOOP("JoystickPage", "Стандартная")},
        {CurvePresets::linear, QT_TRANSLATE_NOOP("JoystickPage", "Линейная")},
        {CurvePresets::all100, QT_TRANSLATE_NOOP("JoystickPage", "Все по 100")},
        {CurvePresets::all0, QT_TRANSLATE_NOOP("JoystickPage", "Все по 0")},
    };
    for (const Named &n : named)
        if (formedBy(n.preset))
            return QCoreApplication::translate("JoystickPage", n.name);
    // Each linearity level from 1 to MaxLinearityLevel - 1 is tried. The name shows the level
    // times ten, so level 3 reads as 30.
    for (int level = 1; level < CurvePresets::MaxLinearityLevel; ++level) {
        CurveRow row;
        CurvePresets::linearity(row, level);
        bool same = true;
        for (int n = CurveRow::FirstPoint; n <= CurveRow::LastPoint && same; ++n)
            same = points[n - 1] == QString::number(row[n]);
        if (same)
            return QCoreApplication::translate("JoystickPage", "Линейная кривая %1%").arg(level * 10);
    }
    // Points matching no preset are listed as they are, joined by single spaces.
    return points.join(QLatin1Char(' '));
}

void addCurveRows(std::vector<SettingChange> &rows, const SettingChange &line, bool added, bool removed)
{
    const QStringList was = line.oldText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList now = line.newText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString axis = QCoreApplication::translate("SaveConfirmation", "Кривая оси %1").arg(line.key);
    // A position missing from a line reads as empty, so a shorter line differs from a longer one
    // at the positions it lacks.
    const auto entry = [](const QStringList &numbers, int n) { return n < numbers.size() ? numbers[n] : QString(); };
    const auto shown = [&](const QString &text, bool missing) {
        // The missing side of an added line shows as not set, and that of a removed line as being
        // removed.
        return missing ? (added ? QCoreApplication::translate("SaveConfirmation", "не задан") : QCoreApplication::translate("SaveConfirmation", "удаляется")) : text;
    };
    const auto add = [&](const QString &caption, const QString &a, const QString &b) {
        SettingChange row = line;
        row.caption = caption;
        row.oldText = shown(a, added);
        row.newText = shown(b, removed);
        rows.push_back(row);
    };
    // Rows are added only for the parts that differ, so changing one smoothing number gives a
    // single row.
    if (entry(was, CurveRow::DeadZone) != entry(now, CurveRow::DeadZone))
        add(axis + QStringLiteral(": ") + QCoreApplication::translate("SaveConfirmation", "мёртвая зона"), entry(was, CurveRow::DeadZone),
            entry(now, CurveRow::DeadZone));
    if (was.mid(CurveRow::FirstPoint, CurveRow::LastPoint) != now.mid(CurveRow::FirstPoint, CurveRow::LastPoint))
        add(axis, curvePoints(was), curvePoints(now));
    if (entry(was, CurveRow::Smoothing) != entry(now, CurveRow::Smoothing))
        add(axis + QStringLiteral(": ") + QCoreApplication::translate("SaveConfirmation", "сглаживание"), entry(was, CurveRow::Smoothing),
            entry(now, CurveRow::Smoothing));
}

} // namespace

std::vector<SettingChange> saveChangeRows(const std::string &before, const std::string &after,
                                          const KeySettingLookup &settingOf)
{
    std::vector<std::pair<int, SettingChange>> rows;  // the page's place, the row
    // Lines owned by no page sort after every page, since 1 << 20 exceeds any page index.
    const auto place = [](int page) { return page < 0 ? 1 << 20 : page; };
    for (const FileDiff::Change &c : FileDiff::changes(before, after)) {
        const QString oldLine = c.hasBefore ? lineOf(c.before) : QString();
        const QString newLine = c.hasAfter ? lineOf(c.after) : QString();
        // The section comes from the after text when the line exists there, else from the before
        // text, at the line's distance from the start of that text.
        const QString section = c.hasAfter ? sectionAt(after, std::size_t(c.after.data() - after.data()))
                                           : sectionAt(before, std::size_t(c.before.data() - before.data()));
        const QString any = c.hasAfter ? newLine : oldLine;
        const int equals = any.indexOf(QLatin1Char('='));
        // Section headers, comments and other lines without '=' get a row under "Conf.ini" with no
        // key, showing the whole trimmed lines as old and new.
        if (equals < 0 || any.trimmed().startsWith(QLatin1Char(';'))) {
            // A section header or a line that is no key.
            rows.push_back({place(-1), {QStringLiteral("Conf.ini"), section, any.trimmed(), QString(),
                                        oldLine.trimmed(), newLine.trimmed()}});
            continue;
        }
        const QString key = any.left(equals).trimmed();
        const KeySetting s = settingOf(section, key);
        // The control's caption stands in for the key when one is known.
        SettingChange row{s.pageName, section, s.caption.isEmpty() ? key : s.caption, key,
                          c.hasBefore ? valueOf(oldLine) : QString(), c.hasAfter ? valueOf(newLine) : QString()};
        if (s.curve) {
            std::vector<SettingChange> curve;
            // Every curve row keeps the owner's page, so the dead zone, points and smoothing rows
            // stay together under it.
            addCurveRows(curve, row, !c.hasBefore, !c.hasAfter);
            for (SettingChange &r : curve)
                rows.push_back({place(s.page), std::move(r)});
            continue;
        }
        // An unticked presence box is what a missing key means.
        const bool presence = s.row && s.row->kind == BindingKind::Presence;
        // A presence key absent before shows as off, since that is what the unticked box meant.
        row.oldText = c.hasBefore ? shownValue(s, section, row.oldText)
                                  : (presence ? switchText(false) : QCoreApplication::translate("SaveConfirmation", "не задан"));
        row.newText = c.hasAfter ? shownValue(s, section, row.newText) : QCoreApplication::translate("SaveConfirmation", "удаляется");
        rows.push_back({place(s.page), std::move(row)});
    }
    // The sort is stable, so rows within one page keep the order in which the file's changes were
    // listed.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<SettingChange> out;
    for (auto &r : rows)
        out.push_back(std::move(r.second));
    return out;
}

QString changeRowsText(const std::vector<SettingChange> &rows)
{
    QStringList lines;
    QString group;
    for (const SettingChange &c : rows) {
        // A page-name line is written whenever the group changes, and always before the first row
        // even if its name is empty. For rows (Sound, a), (Sound, b), (Conf.ini, c), the text is
        // "Sound", two indented rows, "Conf.ini" and one indented row.
        if (lines.isEmpty() || c.group != group) {
            group = c.group;
            lines << group;
        }
        lines << QStringLiteral("    %1: %2 → %3").arg(c.caption, c.oldText, c.newText);
    }
    return lines.join(QLatin1Char('\n'));
}
