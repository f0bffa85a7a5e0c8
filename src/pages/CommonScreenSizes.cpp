/*
 * Builds the list of known screen sizes from a fixed table plus the primary screen's size in
 * device pixels, sorted by width and then height. contains() and listed() each rebuild the list on
 * every call, so the screen is read again each time.
 */
#include "pages/CommonScreenSizes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

const QSize kCommon[] = {
    {640, 480},   {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},  {1280, 960},
    {1280, 1024}, {1360, 768},  {1366, 768},  {1440, 900},  {1536, 864},  {1600, 900},  {1600, 1200},
    {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1080}, {2560, 1440}, {2560, 1600}, {3440, 1440},
    {3840, 2160},
};

bool widerFirst(const QSize &a, const QSize &b)
{
    // Orders by width, then by height when the widths are equal: 1280x720 comes before 1280x800.
    return a.width() != b.width() ? a.width() < b.width() : a.height() < b.height();
}

} // namespace

std::vector<QSize> CommonScreenSizes::all()
{
    std::vector<QSize> sizes(std::begin(kCommon), std::end(kCommon));
    // The screen in its own pixels, whatever the desktop's scale.
    if (QGuiApplication::instance())
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            // The logical size times the pixel ratio, rounded: a 1280x720 logical screen at ratio
            // 1.5 gives 1920x1080, which is already in the table and so is not added twice.
            const QSize own(int(std::lround(screen->size().width() * screen->devicePixelRatio())),
                            int(std::lround(screen->size().height() * screen->devicePixelRatio())));
            if (std::find(sizes.begin(), sizes.end(), own) == sizes.end())
                sizes.push_back(own);
        }
    std::sort(sizes.begin(), sizes.end(), widerFirst);
    return sizes;
}

bool CommonScreenSizes::contains(int width, int height)
{
    const std::vector<QSize> sizes = all();
    return std::find(sizes.begin(), sizes.end(), QSize(width, height)) != sizes.end();
}

QString CommonScreenSizes::listed(const std::vector<int> &widths, const std::vector<int> &heights)
{
    QStringList pairs;
    // Keeps only the sizes whose width is among widths and whose height is among heights, in the
    // sorted order of all().
    for (const QSize &s : all())
        if (std::find(widths.begin(), widths.end(), s.width()) != widths.end()
            && std::find(heights.begin(), heights.end(), s.height()) != heights.end())
            pairs << QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    return pairs.join(QStringLiteral("; "));
}
