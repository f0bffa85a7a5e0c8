#include "core/LineDiff.h"

#include <unordered_map>

namespace {

std::vector<bool> markUnknownLines(const std::vector<std::string_view> &before,
                                   const std::vector<std::string_view> &after)
{
    std::unordered_map<std::string_view, int> seen;
    for (std::string_view line : before)
        ++seen[line];
    std::vector<bool> changed(after.size(), false);
    for (size_t i = 0; i < after.size(); ++i) {
        auto it = seen.find(after[i]);
        if (it == seen.end() || it->second == 0)
            changed[i] = true;
        else
            --it->second;
    }
    return changed;
}

} // namespace

std::vector<bool> changedLines(const std::vector<std::string_view> &before, const std::vector<std::string_view> &after,
                               int maxEdits)
{
    return lineEdits(before, after, maxEdits).added;
}

// Myers' O((N+M)D) difference: the furthest-reaching path on each diagonal,
// one array per edit count kept for the walk back.
LineEdits lineEdits(const std::vector<std::string_view> &before, const std::vector<std::string_view> &after,
                    int maxEdits)
{
    const int n = int(before.size());
    const int m = int(after.size());
    const int offset = maxEdits + 1;
    std::vector<int> v(size_t(2 * offset + 1), 0);
    std::vector<std::vector<int>> trace;
    int found = -1;
    for (int d = 0; d <= maxEdits && found < 0; ++d) {
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            int x;
            if (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                x = v[size_t(offset + k + 1)];  // a line of `after` added
            else
                x = v[size_t(offset + k - 1)] + 1;  // a line of `before` removed
            int y = x - k;
            while (x < n && y < m && before[size_t(x)] == after[size_t(y)]) {
                ++x;
                ++y;
            }
            v[size_t(offset + k)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return {markUnknownLines(after, before), markUnknownLines(before, after)};

    std::vector<bool> changed(size_t(m), false);
    std::vector<bool> removed(size_t(n), false);
    int x = n;
    int y = m;
    for (int d = found; d > 0; --d) {
        const std::vector<int> &pv = trace[size_t(d)];
        const int k = x - y;
        const bool down = k == -d || (k != d && pv[size_t(offset + k - 1)] < pv[size_t(offset + k + 1)]);
        const int prevK = down ? k + 1 : k - 1;
        const int prevX = pv[size_t(offset + prevK)];
        const int prevY = prevX - prevK;
        while (x > prevX && y > prevY) {  // the common run after the edit
            --x;
            --y;
        }
        if (down)
            changed[size_t(prevY)] = true;  // after[prevY] was added
        else
            removed[size_t(prevX)] = true;  // before[prevX] was removed
        x = prevX;
        y = prevY;
    }
    return {removed, changed};
}
