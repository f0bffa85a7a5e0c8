#pragma once
#include <QtCore/qnamespace.h>
#include <cstddef>
#include <vector>

// The items of a screen size list (width or height): the game's own sizes,
// the common sizes of today's screens and this computer's screen, each once,
// smallest first. The lists write their item's text, so the order is the
// player's alone.
// The screen is asked when the list is first used (the application must be
// running); it reads as the vector of its values.
class ScreenSizeList {
public:
    ScreenSizeList(std::vector<int> gameSizes, std::vector<int> modernSizes, Qt::Orientation side);

    const std::vector<int> &values() const;
    operator const std::vector<int> &() const { return values(); }
    std::vector<int>::const_iterator begin() const { return values().begin(); }
    std::vector<int>::const_iterator end() const { return values().end(); }
    std::size_t size() const { return values().size(); }

    // `base` and each of `more` that it does not hold yet, in ascending order.
    static std::vector<int> appended(std::vector<int> base, const std::vector<int> &more);

private:
    std::vector<int> gameSizes_;
    std::vector<int> modernSizes_;
    Qt::Orientation side_;
    mutable std::vector<int> values_;
};
