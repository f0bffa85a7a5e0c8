#pragma once
#include "core/CurveRow.h"

// The ready-made curves. Each sets the ten curve points (entries 1..10) and
// leaves the dead zone and the smoothing alone.
class CurvePresets {
public:
    static constexpr int MaxLinearityLevel = 10;

    static void standard(CurveRow &row);   // "Стандартная": point i = i * i
    static void linear(CurveRow &row);     // "Линейная": point i = 10 * i
    static void all100(CurveRow &row);     // "Все по 100"
    static void all0(CurveRow &row);       // "Все по 0"
    // Lifts the straight line toward the flat line at 100 by level tenths of
    // the remaining distance: point i = level * (10 - i) + 10 * i.
    static void linearity(CurveRow &row, int level);
};
