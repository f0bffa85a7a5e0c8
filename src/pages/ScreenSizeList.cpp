/*
 * Merges the game's sizes with the modern sizes and the primary screen's size in device pixels,
 * sorted ascending. values() builds this list once and caches it in values_.
 */
#include "pages/ScreenSizeList.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <algorithm>
#include <cmath>

ScreenSizeList::ScreenSizeList(std::vector<int> gameSizes, std::vector<int> modernSizes, Qt::Orientation side)
    : gameSizes_(std::move(gameSizes)), modernSizes_(std::move(modernSizes)), side_(side)
{
}

std::vector<int> ScreenSizeList::appended(std::vector<int> base, const std::vector<int> &more)
{
    // Skips values of zero or less and any value already in base, so a value repeated in more is
    // added only once.
    for (int v : more)
        if (v > 0 && std::find(base.begin(), base.end(), v) == base.end())
            base.push_back(v);
    std::sort(base.begin(), base.end());
    return base;
}

const std::vector<int> &ScreenSizeList::values() const
{
    if (values_.empty()) {
        std::vector<int> more = modernSizes_;
        // The screen in its own pixels, whatever the desktop's scale.
        if (QGuiApplication::instance())
            if (const QScreen *screen = QGuiApplication::primaryScreen()) {
                const QSize size = screen->size();
                const int logical = side_ == Qt::Horizontal ? size.width() : size.height();
                // A logical width of 1536 at a ratio of 1.25 rounds to 1920.
                more.push_back(int(std::lround(logical * screen->devicePixelRatio())));
            }
        values_ = appended(gameSizes_, more);
    }
    return values_;
}
