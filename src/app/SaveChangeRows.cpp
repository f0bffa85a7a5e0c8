/*
 * Turns the line diff of conf.ini before and after a save into confirmation rows. For each changed
 * line it finds the section header above it and splits the key from the value. It then emits one
 * row for the line, or, for a curve changed in place in [rts_joystick], one row per differing
 * number. lineOf and sectionAt read the raw text; curvePart names a curve position.
 */
#include "app/SaveChangeRows.h"

#include "core/FileDiff.h"
#include "controls/FileText.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString lineOf(std::string_view line)
{
    // Strips any run of CR and LF at the end, so CRLF and LF files give the same text.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return fromFileText(std::string(line));
}

// The section a line at `offset` of `text` belongs to: the last header above it.
QString sectionAt(const std::string &text, std::size_t offset)
{
    // end is the exclusive end of the slice being tested. When offset is a line start, the first
    // slice is empty and the search begins with the line above, so a changed header line is filed
    // under the section before it. Reaching the start of the text without a header gives an empty
    // name.
    std::size_t end = offset;
    while (end > 0) {
        const std::size_t start = text.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const QString line = lineOf(std::string_view(text).substr(from, end - from)).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']')))
            return line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed();
        if (start == std::string::npos)
            break;
        end = start;
    }
    return QString();
}

QString curvePart(int n)
{
    // Position 0 of a curve is its dead zone, 11 is its smoothing, and 1 to 10 are its points.
    if (n == 0)
        return QCoreApplication::translate("SaveConfirmation", "мёртвая зона");
    if (n == 11)
        return QCoreApplication::translate("SaveConfirmation", "сглаживание");
    return QCoreApplication::translate("SaveConfirmation", "точка %1").arg(n);
}

} // namespace

std::vector<SettingChange> saveChangeRows(const std::string &before, const std::string &after,
                                          const std::function<QString(const QString &, const QString &)> &captionOf)
{
    std::vector<SettingChange> rows;
    for (const FileDiff::Change &c : FileDiff::changes(before, after)) {
        const QString oldLine = c.hasBefore ? lineOf(c.before) : QString();
        const QString newLine = c.hasAfter ? lineOf(c.after) : QString();
        // A removed line has no place in the new text, so its section is looked up in the old
        // text. The pointer difference assumes that the change's views point into before and
        // after.
        const QString section = c.hasAfter ? sectionAt(after, std::size_t(c.after.data() - after.data()))
                                           : sectionAt(before, std::size_t(c.before.data() - before.data()));
        // The new line when there is one, otherwise the removed one, decides whether this is a key
        // line.
        const QString any = c.hasAfter ? newLine : oldLine;
        const int equals = any.indexOf(QLatin1Char('='));
        if (equals < 0 || any.trimmed().startsWith(QLatin1Char(';'))) {
            // A section header or a line that is no key.
            rows.push_back({section, any.trimmed(), QString(), oldLine.trimmed(), newLine.trimmed()});
            continue;
        }
        const QString key = any.left(equals).trimmed();
        const auto valueOf = [](const QString &line) {
            const int at = line.indexOf(QLatin1Char('='));
            return at < 0 ? QString() : line.mid(at + 1).trimmed();
        };
        const QString oldValue = c.hasBefore ? valueOf(oldLine) : QString();
        const QString newValue = c.hasAfter ? valueOf(newLine) : QString();
        QString caption = captionOf(section, key);
        // Only a curve line present on both sides is split; an added or removed curve line falls
        // through to one row.
        if (section.compare(QLatin1String("rts_joystick"), Qt::CaseInsensitive) == 0 && c.hasBefore && c.hasAfter) {
            const QStringList was = oldValue.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QStringList now = newValue.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString axis = QCoreApplication::translate("SaveConfirmation", "Кривая оси %1").arg(key);
            // Twelve positions are compared, and a missing number counts as empty: "0 1 2" to "0 1
            // 3" gives one row, "точка 2", with old 2 and new 3.
            for (int n = 0; n < 12; ++n) {
                const QString a = n < was.size() ? was[n] : QString();
                const QString b = n < now.size() ? now[n] : QString();
                if (a != b)
                    rows.push_back({section, axis + QStringLiteral(": ") + curvePart(n), key, a, b});
            }
            continue;
        }
        // A key that no control owns uses the key itself as its caption.
        rows.push_back({section, caption.isEmpty() ? key : caption, key, oldValue, newValue});
    }
    return rows;
}
