#include "core/LineDiff.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace {

// Both files' lines as numbers (equal lines, equal numbers): the searches
// compare integers.
struct Numbered {
    std::vector<int> a, b;
};

Numbered number(const std::vector<std::string_view> &before, const std::vector<std::string_view> &after)
{
    std::unordered_map<std::string_view, int> ids;
    ids.reserve(before.size() + after.size());
    Numbered out;
    out.a.reserve(before.size());
    out.b.reserve(after.size());
    for (std::string_view line : before)
        out.a.push_back(ids.emplace(line, int(ids.size())).first->second);
    for (std::string_view line : after)
        out.b.push_back(ids.emplace(line, int(ids.size())).first->second);
    return out;
}

// Where a part of the problem is split, and whether each half must be solved
// minimally (a split the bound forced leaves one half to the bound again).
struct Split {
    int x = 0, y = 0;
    bool loMinimal = true, hiMinimal = true;
};

class Differ {
public:
    Differ(const std::vector<int> &a, const std::vector<int> &b, LineEdits &out)
        : a_(a), b_(b), out_(out), offset_(int(b.size()) + 1),
          fd_(a.size() + b.size() + 3), bd_(a.size() + b.size() + 3)
    {
        // About the square root of the lines on both sides, never below 4096
        // (GNU diff's bound): a split that costs more takes the best point found.
        long diagonals = long(a.size() + b.size()) + 3;
        tooExpensive_ = 1;
        for (; diagonals != 0; diagonals >>= 2)
            tooExpensive_ <<= 1;
        tooExpensive_ = std::max(tooExpensive_, 4096);
    }

    void run()
    {
        // A stack of parts instead of recursion: no depth to run out of.
        struct Part {
            int xoff, xlim, yoff, ylim;
            bool minimal;
        };
        std::vector<Part> parts{{0, int(a_.size()), 0, int(b_.size()), false}};
        while (!parts.empty()) {
            Part p = parts.back();
            parts.pop_back();
            while (p.xoff < p.xlim && p.yoff < p.ylim && a_[size_t(p.xoff)] == b_[size_t(p.yoff)])
                ++p.xoff, ++p.yoff;
            while (p.xoff < p.xlim && p.yoff < p.ylim && a_[size_t(p.xlim - 1)] == b_[size_t(p.ylim - 1)])
                --p.xlim, --p.ylim;
            if (p.xoff == p.xlim) {
                for (int y = p.yoff; y < p.ylim; ++y)
                    out_.added[size_t(y)] = true;
            } else if (p.yoff == p.ylim) {
                for (int x = p.xoff; x < p.xlim; ++x)
                    out_.removed[size_t(x)] = true;
            } else {
                const Split s = split(p.xoff, p.xlim, p.yoff, p.ylim, p.minimal);
                parts.push_back({s.x, p.xlim, s.y, p.ylim, s.hiMinimal});
                parts.push_back({p.xoff, s.x, p.yoff, s.y, s.loMinimal});
            }
        }
    }

private:
    int &fd(int k) { return fd_[size_t(k + offset_)]; }
    int &bd(int k) { return bd_[size_t(k + offset_)]; }

    // The middle of a shortest path through the part (both ends differ, so
    // it is at least one edit long), found by a search from each end along
    // the diagonals k = x - y until they overlap.
    Split split(int xoff, int xlim, int yoff, int ylim, bool minimal)
    {
        const int dmin = xoff - ylim, dmax = xlim - yoff;
        const int fmid = xoff - yoff, bmid = xlim - ylim;
        int fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
        const bool odd = ((fmid - bmid) & 1) != 0;
        fd(fmid) = xoff;
        bd(bmid) = xlim;
        for (int c = 1;; ++c) {
            // One edit more from the start.
            if (fmin > dmin)
                fd(--fmin - 1) = -1;
            else
                ++fmin;
            if (fmax < dmax)
                fd(++fmax + 1) = -1;
            else
                --fmax;
            for (int d = fmax; d >= fmin; d -= 2) {
                const int lo = fd(d - 1), hi = fd(d + 1);
                int x = lo >= hi ? lo + 1 : hi;
                int y = x - d;
                while (x < xlim && y < ylim && a_[size_t(x)] == b_[size_t(y)])
                    ++x, ++y;
                fd(d) = x;
                if (odd && bmin <= d && d <= bmax && bd(d) <= x)
                    return Split{x, y, true, true};
            }
            // One edit more from the end.
            if (bmin > dmin)
                bd(--bmin - 1) = INT_MAX;
            else
                ++bmin;
            if (bmax < dmax)
                bd(++bmax + 1) = INT_MAX;
            else
                --bmax;
            for (int d = bmax; d >= bmin; d -= 2) {
                const int lo = bd(d - 1), hi = bd(d + 1);
                int x = lo < hi ? lo : hi - 1;
                int y = x - d;
                while (xoff < x && yoff < y && a_[size_t(x - 1)] == b_[size_t(y - 1)])
                    --x, --y;
                bd(d) = x;
                if (!odd && fmin <= d && d <= fmax && x <= fd(d))
                    return Split{x, y, true, true};
            }
            if (minimal || c < tooExpensive_)
                continue;
            // Too dear: the point either search brought furthest, with the
            // half behind it solved (it lies on a shortest path from its end).
            int fxybest = -1, fxbest = 0;
            for (int d = fmax; d >= fmin; d -= 2) {
                int x = std::min(fd(d), xlim);
                int y = x - d;
                if (ylim < y)
                    x = ylim + d, y = ylim;
                if (fxybest < x + y)
                    fxybest = x + y, fxbest = x;
            }
            int bxybest = INT_MAX, bxbest = 0;
            for (int d = bmax; d >= bmin; d -= 2) {
                int x = std::max(xoff, bd(d));
                int y = x - d;
                if (y < yoff)
                    x = yoff + d, y = yoff;
                if (x + y < bxybest)
                    bxybest = x + y, bxbest = x;
            }
            if ((xlim + ylim) - bxybest < fxybest - (xoff + yoff))
                return Split{fxbest, fxybest - fxbest, true, false};
            return Split{bxbest, bxybest - bxbest, false, true};
        }
    }

    const std::vector<int> &a_, &b_;
    LineEdits &out_;
    int offset_;
    std::vector<int> fd_, bd_;  // the furthest x on each diagonal, from the start and from the end
    int tooExpensive_ = 4096;
};

} // namespace

LineEdits lineEdits(const std::vector<std::string_view> &before, const std::vector<std::string_view> &after)
{
    LineEdits out;
    out.removed.assign(before.size(), false);
    out.added.assign(after.size(), false);
    const Numbered n = number(before, after);
    Differ(n.a, n.b, out).run();
    return out;
}

std::vector<bool> changedLines(const std::vector<std::string_view> &before, const std::vector<std::string_view> &after)
{
    return lineEdits(before, after).added;
}
