/*
 * Fills points 1..10 of a CurveRow from a per-point formula through one helper; the dead zone and
 * smoothing entries are never touched.
 */
#include "core/CurvePresets.h"

#include <stdexcept>

namespace {
template <class PointValue> void setPoints(CurveRow &row, PointValue value)
{
    for (int i = CurveRow::FirstPoint; i <= CurveRow::LastPoint; ++i)
        row[i] = value(i);
}
} // namespace

void CurvePresets::standard(CurveRow &row)
{
    setPoints(row, [](int i) { return i * i; });
}

void CurvePresets::linear(CurveRow &row)
{
    setPoints(row, [](int i) { return 10 * i; });
}

void CurvePresets::all100(CurveRow &row)
{
    setPoints(row, [](int) { return 100; });
}

void CurvePresets::all0(CurveRow &row)
{
    setPoints(row, [](int) { return 0; });
}

void CurvePresets::linearity(CurveRow &row, int level)
{
    // Checked before any point is written, so a bad level leaves the row unchanged.
    if (level < 0 || level > MaxLinearityLevel)
        throw std::out_of_range("linearity level " + std::to_string(level));
    // Level 0 gives the linear curve and level 10 gives all 100; for example, level 5 at i = 2
    // gives 5 * 8 + 20 = 60. Point 10 is always 100.
    setPoints(row, [level](int i) { return level * (10 - i) + 10 * i; });
}
