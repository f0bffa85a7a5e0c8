#pragma once
#include <array>
#include <cstdint>

// The response curve of one axis: entry 0 the dead zone, 1..10 the curve
// points, 11 the smoothing. -1 marks an unset entry: the editor leaves its
// controls alone for it and the file gets it back as -1.
struct CurveRow {
    static constexpr int Size = 12;
    static constexpr int DeadZone = 0;
    static constexpr int FirstPoint = 1;
    static constexpr int LastPoint = 10;
    static constexpr int Smoothing = 11;
    static constexpr int32_t Unset = -1;

    std::array<int32_t, Size> entries;

    CurveRow() { entries.fill(Unset); }

    int32_t &operator[](int n) { return entries.at(n); }
    int32_t operator[](int n) const { return entries.at(n); }
    bool operator==(const CurveRow &other) const { return entries == other.entries; }
    bool operator!=(const CurveRow &other) const { return !(*this == other); }
};
