#include "core/FileDiff.h"

#include "core/LineDiff.h"

#include <algorithm>

namespace FileDiff {
namespace {

// Each line with its LF, so that a last line without one differs from the
// same text with it.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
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
    Middle m;
    // The line that holds the first difference, and `context` lines before it.
    const auto lineStart = [&](size_t pos) {  // of the line that holds byte pos
        const size_t lf = pos == 0 ? std::string_view::npos : a.rfind('\n', pos - 1);
        return lf == std::string_view::npos ? 0 : lf + 1;
    };
    size_t begin = lineStart(head);
    for (size_t k = 0; k < context && begin > 0; ++k)
        begin = lineStart(begin - 1);
    // Lines that start inside the common tail are the same in both; `context` of them stay.
    const auto nextLine = [&](size_t from) {
        const size_t lf = a.find('\n', from);
        return lf == std::string_view::npos ? a.size() : lf + 1;
    };
    size_t end = nextLine(a.size() - tail);
    for (size_t k = 0; k < context && end < a.size(); ++k)
        end = nextLine(end);
    m.begin = begin;
    m.endBefore = end;
    m.endAfter = b.size() - (a.size() - end);
    m.firstLine = size_t(std::count(a.begin(), a.begin() + long(begin), '\n'));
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
    const LineEdits edits = lineEdits(a, b);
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
