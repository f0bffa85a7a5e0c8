/*
 * Measures contrast as the ratio of relative luminances, following the accessibility guidelines'
 * formula. It uses that ratio to pick black or white ink, or to move a colour's lightness until it
 * reaches kMinimumContrast against a background.
 */
#include "controls/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace ReadableColour {

namespace {
double channel(double c)
{
    // Undoes the sRGB gamma of one channel in 0..1; for example, 0.5 becomes about 0.214.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

double contrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 offset keeps black finite: black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor on(const QColor &colour, const QColor &background)
{
    if (contrast(colour, background) >= kMinimumContrast)
        return colour;
    // Away from the background's lightness, keeping hue and saturation; the
    // far end (black or white) always passes.
    const bool darken = contrast(background, Qt::black) >= contrast(background, Qt::white);
    const QColor hsl = colour.toHsl();
    // Up to 20 steps of 5% toward lightness 0 or 1; step 20 reaches pure black or white.
    for (int step = 1; step <= 20; ++step) {
        const double l = darken ? hsl.lightnessF() * (1.0 - step / 20.0)
                                : hsl.lightnessF() + (1.0 - hsl.lightnessF()) * step / 20.0;
        const QColor tried = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l).toRgb();
        if (contrast(tried, background) >= kMinimumContrast)
            return tried;
    }
    return inkOn(background);
}

QColor inkOn(const QColor &background)
{
    return contrast(background, Qt::black) >= contrast(background, Qt::white) ? QColor(Qt::black)
                                                                             : QColor(Qt::white);
}

} // namespace ReadableColour
