#include "core/FileDiff.h"

#include "core/LineDiff.h"

#include <algorithm>

namespace FileDiff {
namespace {

// Whether a line starts at byte i: a line ends after a line feed, a carriage
// return and a line feed, or a carriage return alone (old Mac line ends), as
// the game, the store and the listing read the file. The end of the text
// counts as a start.
bool lineStartsAt(std::string_view t, size_t i)
{
    if (i == 0 || i >= t.size())
        return true;
    return t[i - 1] == '\n' || (t[i - 1] == '\r' && t[i] != '\n');
}

// Each line with its end, so that a last line without one differs from the
// same text with it.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos)
            end = text.size();
        else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            end += 2;
        else
            ++end;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

// The lines that end before byte `end` of t.
size_t linesBefore(std::string_view t, size_t end)
{
    size_t lines = size_t(std::count(t.begin(), t.begin() + long(end), '\n'));
    for (size_t i = t.find('\r'); i < end; i = t.find('\r', i + 1)) {
        if (i + 1 >= t.size() || t[i + 1] != '\n')
            ++lines;
    }
    return lines;
}

// Where the two texts differ, in whole lines, with `context` lines more on
// each side: the common head and tail are left out, so a change of a few
// lines in a huge file costs little. Both parts start at `begin`, line
// `firstLine` (from 0) of both texts.
struct Middle {
    size_t begin = 0, endBefore = 0, endAfter = 0, firstLine = 0;
};

Middle middleOf(std::string_view a, std::string_view b, size_t context)
{
    const size_t shorter = std::min(a.size(), b.size());
    const size_t head = size_t(std::mismatch(a.begin(), a.begin() + long(shorter), b.begin()).first - a.begin());
    size_t tail = 0;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    // The start of the line that holds the first difference, a start in both
    // texts (a carriage return there may end a line in one and not the other).
    size_t begin = head;
    while (begin > 0 && !(lineStartsAt(a, begin) && lineStartsAt(b, begin)))
        --begin;
    for (size_t k = 0; k < context && begin > 0; ++k) {
        --begin;
        while (begin > 0 && !lineStartsAt(a, begin))
            --begin;
    }
    // The first line that starts inside the common tail, in both texts;
    // `context` more lines stay.
    const size_t shift = b.size() - a.size();  // modulo arithmetic: b's position is p + shift
    size_t end = a.size() - tail;
    while (end < a.size() && !(lineStartsAt(a, end) && lineStartsAt(b, end + shift)))
        ++end;
    for (size_t k = 0; k < context && end < a.size(); ++k) {
        ++end;
        while (end < a.size() && !lineStartsAt(a, end))
            ++end;
    }
    Middle m;
    m.begin = begin;
    m.endBefore = end;
    m.endAfter = end + shift;
    m.firstLine = linesBefore(a, begin);
    return m;
}

std::string_view withoutLineEnd(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// One step of the walk over both files.
struct Step {
    enum Kind { Same, Removed, Added } kind;
    size_t before;  // index into the old lines (Same, Removed)
    size_t after;   // index into the new lines (Same, Added)
};

std::vector<Step> walk(const std::vector<std::string_view> &a, const std::vector<std::string_view> &b)
{
    const LineEdits edits = lineEdits(a, b);  // one script for both sides
    std::vector<Step> steps;
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && edits.removed[i]) {
            steps.push_back({Step::Removed, i++, j});
        } else if (j < b.size() && edits.added[j]) {
            steps.push_back({Step::Added, i, j++});
        } else {
            steps.push_back({Step::Same, i++, j++});
        }
    }
    return steps;
}

void appendLine(std::string &out, char mark, std::string_view line)
{
    out += mark;
    if (!line.empty() && line.back() == '\r') {
        // A line ended by a carriage return alone: shown as a line of the
        // diff, which ends at a line feed.
        line.remove_suffix(1);
        out.append(line);
        out += '\n';
        return;
    }
    out.append(line);
    if (line.empty() || line.back() != '\n')
        out += "\n\\ No newline at end of file\n";
}

std::string range(size_t start, size_t count)
{
    // diff -u names an empty range by the line before it.
    const size_t first = count == 0 ? start : start + 1;
    return count == 1 ? std::to_string(first) : std::to_string(first) + "," + std::to_string(count);
}

} // namespace

std::vector<Change> changes(std::string_view before, std::string_view after)
{
    const Middle m = middleOf(before, after, 0);
    const std::vector<std::string_view> a = splitLines(before.substr(m.begin, m.endBefore - m.begin));
    const std::vector<std::string_view> b = splitLines(after.substr(m.begin, m.endAfter - m.begin));
    std::vector<Change> out;
    std::vector<std::string_view> removed, added;
    const auto flush = [&] {
        for (size_t n = 0; n < std::max(removed.size(), added.size()); ++n) {
            Change c;
            c.hasBefore = n < removed.size();
            c.hasAfter = n < added.size();
            if (c.hasBefore)
                c.before = withoutLineEnd(removed[n]);
            if (c.hasAfter)
                c.after = withoutLineEnd(added[n]);
            out.push_back(c);
        }
        removed.clear();
        added.clear();
    };
    for (const Step &s : walk(a, b)) {
        if (s.kind == Step::Removed)
            removed.push_back(a[s.before]);
        else if (s.kind == Step::Added)
            added.push_back(b[s.after]);
        else
            flush();
    }
    flush();
    return out;
}

std::string unified(std::string_view before, std::string_view after, const std::string &name, int context)
{
    if (before == after)
        return std::string();
    const size_t ctx = size_t(std::max(context, 0));
    const Middle m = middleOf(before, after, ctx);
    const std::vector<std::string_view> a = splitLines(before.substr(m.begin, m.endBefore - m.begin));
    const std::vector<std::string_view> b = splitLines(after.substr(m.begin, m.endAfter - m.begin));
    const std::vector<Step> steps = walk(a, b);

    std::string out = "--- a/" + name + "\n+++ b/" + name + "\n";
    size_t k = 0;
    while (k < steps.size()) {
        // The next change, and the hunk around it: changes closer than twice
        // the context join one hunk.
        while (k < steps.size() && steps[k].kind == Step::Same)
            ++k;
        if (k == steps.size())
            break;
        const size_t start = k >= ctx ? k - ctx : 0;
        size_t end = k;
        size_t sameRun = 0;
        for (size_t t = k; t < steps.size(); ++t) {
            if (steps[t].kind == Step::Same) {
                if (++sameRun > 2 * ctx)
                    break;
            } else {
                sameRun = 0;
                end = t;
            }
        }
        const size_t stop = std::min(steps.size(), end + 1 + ctx);
        size_t oldCount = 0, newCount = 0;
        for (size_t t = start; t < stop; ++t) {
            oldCount += steps[t].kind != Step::Added;
            newCount += steps[t].kind != Step::Removed;
        }
        out += "@@ -" + range(m.firstLine + steps[start].before, oldCount) + " +"
            + range(m.firstLine + steps[start].after, newCount) + " @@\n";
        for (size_t t = start; t < stop; ++t) {
            const Step &s = steps[t];
            if (s.kind == Step::Removed)
                appendLine(out, '-', a[s.before]);
            else if (s.kind == Step::Added)
                appendLine(out, '+', b[s.after]);
            else
                appendLine(out, ' ', a[s.before]);
        }
        k = stop;
    }
    return out;
}

} // namespace FileDiff
